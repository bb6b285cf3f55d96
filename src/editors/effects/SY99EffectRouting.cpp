/*
 * Works out which controls of the routing diagram show, starting from the link mode, the number of
 * send-matrix columns and whether each effect type takes two inputs. The helpers only switch
 * visibility flags in a fresh SY99RoutingControls. The Effect 2 box's position is then set for
 * serial or parallel layout.
 */
#include "editors/effects/SY99EffectRouting.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr int FirstLine = 4;
constexpr int FirstLevel = 10;

void ShowRow(SY99RoutingControls& c, int sendLine, int columns) {
    for (int j = 0; j < columns; ++j) c.Check[static_cast<std::size_t>(4 * (sendLine - 1) + j)] = true;
    c.SendLabel[static_cast<std::size_t>(sendLine - 1)] = true;
}

void ShowLines(SY99RoutingControls& c, std::initializer_list<int> lines) {
    // Line numbers are the window's indices, so Line(4) goes to slot 0.
    for (int l : lines) c.Line[static_cast<std::size_t>(l - FirstLine)] = true;
}

void ShowLevel(SY99RoutingControls& c, int index) {
    // Level 10 uses slot 0 of both the label array and the slider array.
    c.LevelLabel[static_cast<std::size_t>(index - FirstLevel)] = true;
    c.LevelSlider[static_cast<std::size_t>(index - FirstLevel)] = true;
}

}  // namespace

SY99RoutingControls Draw_SY99_Effect_Routing(const SY99RoutingControls& shown, int linkMode, int columns,
                                             int listIndex1, int listIndex2) {
    if (linkMode == SY99LinkOff) {
        // Off keeps every other flag and the box position exactly as they were.
        SY99RoutingControls c = shown;
        c.Picture = false;
        return c;
    }
    // A value above 4 would otherwise index past the four check columns of a row.
    const int n = std::clamp(columns, 0, 4);
    SY99RoutingControls c;  // every variable part hidden
    // Both branches below overwrite this position. It is kept only for the struct's starting
    // value.
    c.Effect2Left = shown.Effect2Left;
    c.Effect2Top = shown.Effect2Top;
    c.Picture = true;

    ShowRow(c, 1, n);
    ShowLines(c, {4});
    c.Box[0] = true;
    ShowLevel(c, 10);
    if (SY99TwoInputType(listIndex1)) {
        ShowRow(c, 2, n);
        ShowLines(c, {5, 6});
        ShowLevel(c, 11);
    }
    const bool twoInput2 = SY99TwoInputType(listIndex2);
    if (linkMode == SY99LinkSerial) {
        c.Box[1] = true;
        ShowLevel(c, 12);
        c.Effect2Left = SY99Effect2Left;
        c.Effect2Top = SY99Effect2SerialTop;
        c.Box[2] = true;
        ShowLevel(c, 13);
        if (twoInput2) {
            ShowRow(c, 3, n);
            ShowLines(c, {7, 9, 11, 12, 13});
            ShowLevel(c, 14);
        }
    } else {
        ShowRow(c, 3, n);
        c.Effect2Left = SY99Effect2Left;
        c.Effect2Top = SY99Effect2ParallelTop;
        c.Box[2] = true;
        ShowLevel(c, 13);
        ShowLines(c, {7, 10, 9});
        if (twoInput2) {
            ShowRow(c, 4, n);
            ShowLines(c, {8});
            ShowLevel(c, 14);
        }
    }
    return c;
}

}  // namespace corvane

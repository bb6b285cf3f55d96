#pragma once
// The routing diagram of the SY99 effects window's frame "Routing and
// Levels": which of its prepared controls show for a link mode, a number
// of send matrix columns and the two effects' types, and where the Effect 2
// box stands. Nothing is drawn; the controls are shown, hidden and moved.
#include <array>

namespace corvane {

// Link modes (SY99EffectLinkMode): any mode but Off and Serial draws as Parallel.
constexpr int SY99LinkOff = 0;
constexpr int SY99LinkSerial = 1;
constexpr int SY99LinkParallel = 2;

// A type list index above this is a two-input type ("52: Reverb Hall &
// Plate" to "63: Symphonic & Delay L,R").
constexpr int SY99LastOneInputListIndex = 50;
constexpr bool SY99TwoInputType(int listIndex) {
    return listIndex > SY99LastOneInputListIndex;
}

// The Effect 2 box's places in the picture (twips).
constexpr int SY99Effect2Left = 3510;
constexpr int SY99Effect2SerialTop = 135;
constexpr int SY99Effect2ParallelTop = 630;

// The diagram's variable controls, by their indices in the window.
struct SY99RoutingControls {
    bool Picture = false;               // Picture1(1)
    std::array<bool, 16> Check{};       // Check3D1(0)-(15): 4 x (send line - 1) + column
    std::array<bool, 4> SendLabel{};    // Label2(1)-(4)
    std::array<bool, 10> Line{};        // Line1(4)-(13), at index line - 4
    std::array<bool, 3> Box{};          // Frame1(0)-(2)
    std::array<bool, 5> LevelLabel{};   // Label2(10)-(14)
    std::array<bool, 5> LevelSlider{};  // VScroll1(10)-(14)
    int Effect2Left = SY99Effect2Left;  // Frame1(2)
    int Effect2Top = SY99Effect2SerialTop;
    bool operator==(const SY99RoutingControls&) const = default;
};

// The controls after a drawing: `shown` are the controls as they stand
// (mode Off hides the picture and keeps the rest as it was), `columns` the
// send matrix columns in use (1-4: the elements, 1 for a drum voice),
// listIndex1 and listIndex2 the type lists' indices (-1 for none).
SY99RoutingControls Draw_SY99_Effect_Routing(const SY99RoutingControls& shown, int linkMode, int columns,
                                             int listIndex1, int listIndex2);

}  // namespace corvane

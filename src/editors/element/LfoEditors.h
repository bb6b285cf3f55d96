#pragma once
// The LFO windows of an element on the grid frame: AFMLFO_Editor, the main
// LFO (cells 0 to 6) and the sub LFO (cells 7 to 11) of an AFM element in
// group 5 (byte 270 + parameter of the element), and AWMLFO_Editor, the one
// LFO of an AWM element (cells 0 to 6) in group 7 (byte parameter + 1).
// Values are stored as shown. Beside each wave cell a picture shows the
// wave's shape: one of six images (Image1 0 to 5, in the order of the main
// wave list), chosen again every time the cell takes a value.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editors/element/GridEditorModel.h"

namespace corvane {

namespace LfoCell {
constexpr int Wave = 0;
constexpr int Speed = 1;
constexpr int DelayTime = 2;
constexpr int AModDepth = 3;
constexpr int PModDepth = 4;
constexpr int FModDepth = 5;
constexpr int InitialPhase = 6;
// The AFM window's sub LFO.
constexpr int SubWave = 7;
constexpr int SubSpeed = 8;
constexpr int SubDecayMode = 9;
constexpr int SubDelayTime = 10;
constexpr int SubPModDepth = 11;
}  // namespace LfoCell

constexpr int AfmLfoCellCount = 12;
constexpr int AwmLfoCellCount = 7;

// The slider's top end (a cell's largest value) by cell, one table for both
// windows; the bottom end is always 0.
inline constexpr std::array<std::int16_t, AfmLfoCellCount> LfoSliderTop = {5,  99, 99, 127, 127, 127,
                                                                           99, 3,  99, 1,   99,  127};

std::span<const EditorCell> AfmLfoCells();
std::span<const EditorCell> AwmLfoCells();

// ValueNames and the header entry of each list cell's section.
std::vector<std::string> AfmLfoValueNames();
std::vector<std::string> AwmLfoValueNames();
std::vector<std::int16_t> AfmLfoSections();
std::vector<std::int16_t> AwmLfoSections();

// The image a wave cell shows for value v: the main wave's Image1(v), the
// sub wave's Image1(v) below 2 and Image1(2v - 1) for 2 and 3 (Square,
// Sample&Hold); NoWaveImage for a value with no wave (no picture then).
constexpr int LfoWaveImageCount = 6;
constexpr int NoWaveImage = -1;
int MainWaveImage(int v);
int SubWaveImage(int v);

// The model of both LFO windows: the frame with the wave pictures. WaveImages
// holds the image each picture box shows, by box: box 0 beside cell 0 and,
// in the AFM window, box 1 beside cell 7.
class LfoEditorModel : public GridEditorModel {
public:
    std::vector<int> WaveImages;

    // The picture of a wave cell for the wave `wave`: box 0 for cell 0, box
    // 1 for cell 7; nothing for another cell.
    void Show_Wave_Picture(int wave, int cell);
    // The picture box beside a cell, or -1.
    static int PictureOf(int cell);

protected:
    LfoEditorModel(const WindowDesign& design, std::span<const EditorCell> rows, std::vector<std::string> names,
                   std::vector<std::int16_t> sections, int pictures);
    // A wave cell's picture follows every value it shows.
    void Value_Shown(int cell, int value) override { Show_Wave_Picture(value, cell); }
};

// AFMLFO_Editor: Show_All_Values first leaves no cell current, so that the
// end of a Reset sets the slider without sending.
class AfmLfoModel : public LfoEditorModel {
public:
    AfmLfoModel();
    void Show_All_Values() override;
};

// AWMLFO_Editor: the cell stays current through a Reset, so that setting the
// slider to the remembered cell's opening value sends it once more, with the
// audition note, when the slider had been moved.
class AwmLfoModel : public LfoEditorModel {
public:
    AwmLfoModel();

protected:
    void Reset_Ending(int remembered) override;
};

}  // namespace corvane

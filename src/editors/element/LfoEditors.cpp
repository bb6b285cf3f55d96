/*
 * Defines the cell rows, value-name lists and section tables of the AFM and AWM LFO windows, and
 * their models on the grid frame. Each row carries its cell number in its first address, and its
 * group and parameter in its second. Its range runs from 0 to that cell's LfoSliderTop entry, and
 * it uses the plain codec. LfoEditorModel turns every value a wave cell shows into an image for
 * its picture box. The AFM and AWM models differ only in how a Reset ends.
 */
#include "editors/element/LfoEditors.h"

namespace corvane {

namespace {

constexpr std::int16_t AfmElementGroup = 5;
constexpr std::int16_t AwmElementGroup = 7;

// The header entries of the sections of ValueNames.
constexpr std::int16_t MainWaves = 0;
// Entries 7 to 9 stay empty, so the main wave section ends after Sample&Hold.
constexpr std::int16_t SubWaves = 10;
constexpr std::int16_t SubModes = 18;

// Example: the Wave cell (0) gets the range 0 to 5, and SubDecayMode (cell 9) 0 to 1.
constexpr EditorCell LfoRow(const char* name, int cell, std::int16_t group, std::int16_t parameter, CellTextRule text) {
    return {name, {static_cast<std::int16_t>(cell), 0, 0, 0},   {group, 0, 0, parameter},
            0,    LfoSliderTop[static_cast<std::size_t>(cell)], PlainCodec,
            text};
}

// Group 5: byte 270 + parameter of the AFM element.
constexpr std::array<EditorCell, AfmLfoCellCount> AfmLfoRows = {{
    LfoRow("Wave", LfoCell::Wave, AfmElementGroup, 18, NoTextRule),
    LfoRow("Speed", LfoCell::Speed, AfmElementGroup, 13, NumberRule),
    LfoRow("Delay Time", LfoCell::DelayTime, AfmElementGroup, 14, NumberRule),
    LfoRow("A Mod Depth", LfoCell::AModDepth, AfmElementGroup, 16, NumberRule),
    LfoRow("P Mod Depth", LfoCell::PModDepth, AfmElementGroup, 15, NumberRule),
    LfoRow("F Mod Depth", LfoCell::FModDepth, AfmElementGroup, 17, NumberRule),
    LfoRow("Initial Phase", LfoCell::InitialPhase, AfmElementGroup, 19, NumberRule),
    LfoRow("Sub LFO Wave", LfoCell::SubWave, AfmElementGroup, 21, NoTextRule),
    LfoRow("Sub LFO Speed", LfoCell::SubSpeed, AfmElementGroup, 22, NumberRule),
    LfoRow("Sub LFO Decay Mode", LfoCell::SubDecayMode, AfmElementGroup, 23, NoTextRule),
    LfoRow("Sub LFO Delay Time", LfoCell::SubDelayTime, AfmElementGroup, 24, NumberRule),
    LfoRow("Sub LFO P Mod Depth", LfoCell::SubPModDepth, AfmElementGroup, 25, NumberRule),
}};

// Group 7: byte parameter + 1 of the AWM element.
constexpr std::array<EditorCell, AwmLfoCellCount> AwmLfoRows = {{
    LfoRow("Wave", LfoCell::Wave, AwmElementGroup, 23, NoTextRule),
    LfoRow("Speed", LfoCell::Speed, AwmElementGroup, 18, NumberRule),
    LfoRow("Delay Time", LfoCell::DelayTime, AwmElementGroup, 19, NumberRule),
    LfoRow("A Mod Depth", LfoCell::AModDepth, AwmElementGroup, 21, NumberRule),
    LfoRow("P Mod Depth", LfoCell::PModDepth, AwmElementGroup, 20, NumberRule),
    LfoRow("F Mod Depth", LfoCell::FModDepth, AwmElementGroup, 22, NumberRule),
    LfoRow("Initial Phase", LfoCell::InitialPhase, AwmElementGroup, 24, NumberRule),
}};

// Entry 0 is the header; values 0 to 5 follow in the order of the six wave images.
const char* const MainWaveNames[] = {"Main LFO Waves", "Triangle", "Saw Down",   "Saw Up",
                                     "Square",         "Sine",     "Sample&Hold"};

constexpr int NoPictureBox = -1;

}  // namespace

std::span<const EditorCell> AfmLfoCells() {
    return AfmLfoRows;
}

std::span<const EditorCell> AwmLfoCells() {
    return AwmLfoRows;
}

std::vector<std::string> AwmLfoValueNames() {
    return {std::begin(MainWaveNames), std::end(MainWaveNames)};
}

std::vector<std::string> AfmLfoValueNames() {
    std::vector<std::string> names = AwmLfoValueNames();
    // Padding to 10 places the sub wave header at entry 10, so sub wave value v is entry 11 + v.
    names.resize(SubWaves);  // entries 7 to 9 empty
    for (const char* n : {"Sub LFO Waves", "Triangle", "Saw Down", "Square", "Sample&Hold"}) names.emplace_back(n);
    // Padding to 18 places the mode header at 18, so Delay is entry 19 and Decay is entry 20.
    names.resize(SubModes);  // entries 15 to 17 empty
    for (const char* n : {"Sub LFO Modes", "Delay", "Decay"}) names.emplace_back(n);
    return names;
}

std::vector<std::int16_t> AfmLfoSections() {
    // Every cell apart from the three list cells is a number cell.
    std::vector<std::int16_t> sections(AfmLfoCellCount, NumberCell);
    sections[LfoCell::Wave] = MainWaves;
    sections[LfoCell::SubWave] = SubWaves;
    sections[LfoCell::SubDecayMode] = SubModes;
    return sections;
}

std::vector<std::int16_t> AwmLfoSections() {
    // A single entry: cell 0 is the only list cell, and the cells past it read as number cells.
    return {MainWaves};
}

int MainWaveImage(int v) {
    // Only 0 to 5 have an image.
    return v >= 0 && v < LfoWaveImageCount ? v : NoWaveImage;
}

int SubWaveImage(int v) {
    if (v < 0 || v > 3) return NoWaveImage;
    // Example: 0 gives 0, 1 gives 1, 2 (Square) gives 3 and 3 (Sample&Hold) gives 5, matching
    // where those waves sit in the main list.
    return v < 2 ? v : 2 * v - 1;
}

LfoEditorModel::LfoEditorModel(const WindowDesign& design, std::span<const EditorCell> rows,
                               std::vector<std::string> names, std::vector<std::int16_t> sections, int pictures)
    : GridEditorModel(design, rows, std::move(names), std::move(sections)),
      WaveImages(static_cast<std::size_t>(pictures), NoWaveImage) {}

int LfoEditorModel::PictureOf(int cell) {
    if (cell == LfoCell::Wave) return 0;
    return cell == LfoCell::SubWave ? 1 : NoPictureBox;
}

void LfoEditorModel::Show_Wave_Picture(int wave, int cell) {
    const int box = PictureOf(cell);
    // The AWM model has one box, so a value shown for cell 7 would find no box 1 and change
    // nothing.
    if (box == NoPictureBox || static_cast<std::size_t>(box) >= WaveImages.size()) return;
    WaveImages[static_cast<std::size_t>(box)] = cell == LfoCell::SubWave ? SubWaveImage(wave) : MainWaveImage(wave);
}

AfmLfoModel::AfmLfoModel()
    : LfoEditorModel(*FindWindowDesign("AFMLFO_Editor"), AfmLfoRows, AfmLfoValueNames(), AfmLfoSections(), 2) {}

void AfmLfoModel::Show_All_Values() {
    // With the cell cleared, a Reset's values go out only because the reset is running.
    // Command1_Click saved the cell beforehand, so the frame's Reset_Ending reselects it without
    // sending.
    CurrentCell = NoSelectedCell;
    LfoEditorModel::Show_All_Values();
}

AwmLfoModel::AwmLfoModel()
    : LfoEditorModel(*FindWindowDesign("AWMLFO_Editor"), AwmLfoRows, AwmLfoValueNames(), AwmLfoSections(), 1) {}

void AwmLfoModel::Reset_Ending(int remembered) {
    if (remembered == NoSelectedCell) {
        CurrentCell = NoSelectedCell;
        return;
    }
    // The slider's move raises its change event with the cell current.
    Put_Slider_At(remembered, true);
}

}  // namespace corvane

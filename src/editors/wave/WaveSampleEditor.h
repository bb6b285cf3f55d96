#pragma once
// The wave and sample editor's configuration kept in step with the
// synthesizer: the user waveform and sample headers for the run, the copy in
// "WAVSAMPS.DAT" compared with a fresh download at every opening and closing,
// each sample's pitch measured against a reading at pitch parameter 0, and
// the waveform table read back after a first or last sample changes.
//
// The window (WaveSampleWindow) lays out, fills and selects in its grids;
// this model runs the sequences and holds the window's flags.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editors/wave/WaveSampleData.h"
#include "editors/wave/WaveSampleState.h"

namespace corvane {

class WaveComboWindow;

// Texts of the editor.
constexpr const char* WaveInitFailedText =
    "Can't initialise the editor - try resetting your SYnth or restarting Corvane";
constexpr const char* WavePitchFailedText =
    " Sample data not available from MIDI - try resetting your SYnth or restarting Corvane";
constexpr const char* WaveUpdateQuestion =
    "Your current SY wave and sample configuration does not match Corvane's data. Do you want to update Corvane ?";
constexpr const char* WaveSaveQuestion = "Do you want to save the changes you made to your wave and sample data ?";
constexpr const char* WaveSaveFailedText =
    "Couldn't save your wave and sample data in WAVSAMPS.DAT - the file was left as it was";
constexpr const char* WaveInitialisingStatus = "Initialising - please wait";
// The Tag after the opening: failed, or filled and shown.
constexpr const char* WaveTagFailed = "True";
constexpr const char* WaveTagShown = "False";
// Wave_Send_Parameter_And_Reload while another download of the editor runs:
// nothing sent.
constexpr int WaveEditorBusy = -2;

// The window that opened the editor, whose wave list is refilled after a
// difference was found; no window when it has closed meanwhile.
struct WaveListOpener {
    WaveComboWindow* window = nullptr;
    int listIndex = -1;  // Combo2's current ListIndex
};

// What the sequences ask of the window.
class WaveSampleWindow {
public:
    virtual ~WaveSampleWindow() = default;
    // Places the controls (the first opening only).
    virtual void Wave_Layout_Editor() = 0;
    // Fills the grids from the headers: mode 0 both, 1 the waveform grid.
    virtual void Wave_Fill_Grids(int count, int mode) = 0;
    // Makes a column the grid's current one (its cell-change event runs).
    virtual void Set_Grid_Column(int grid, int column) = 0;
    virtual void Wave_Select_Cell(int grid, int initial) = 0;
    // The highest value of the sample row slider VScroll1(1).
    virtual void Set_Sample_Row_Max(int max) = 0;
    virtual void Show_Window() = 0;
    // Closes the window (runs Form_QueryUnload again).
    virtual void Close_Window() = 0;
    // Before a download of the editor (a Reset, a waveform table read back,
    // the closing): a name changed in a name box without a key and not sent
    // yet goes out, so that the synthesizer holds the name the box shows.
    virtual void Wave_Send_Edited_Names() = 0;
    // Drum_Editor for a drum voice, else AWM_Editor.
    virtual WaveListOpener Wave_List_Opener(bool drumVoice) = 0;
};

// The synthesizer image: the sample headers (code 34) and the waveform
// headers (code 31) downloaded and assembled in "WSAMPS.TMP". The image, with
// the messages received in the counts; on any failure (no sample or no
// waveform header, a step of the scratch file failing) an empty image and
// both counts -1. The scratch file is gone and the receive store empty
// afterwards.
WaveImage Dump_Wave_Samples_To_Temp(std::int32_t& sampleCount, std::int32_t& waveCount);

// Reads "WAVSAMPS.DAT" into fileImage (WavSampsFileSize bytes: a shorter file
// padded with zeros) and downloads synthImage; `changed` set when the file's
// first WavSampsFileSize bytes differ from the image (a shorter file always
// differs). False when the file is missing or empty (nothing downloaded) or
// the download failed.
bool Compare_Wave_Samples_File(bool& changed, WaveImage& fileImage, WaveImage& synthImage);

// Fills PitchCeilings and PitchOffsets of samples 0 to SampleCount - 1 from a
// reading with each pitch parameter at 0, then sends every sample's pitch as
// PitchOffsets holds it (clamped to what can be sent and its ceiling). 0, or
// -1 when fewer headers arrived.
int Read_Sample_Headers_From_Synth();

class WaveSampleEditor {
public:
    explicit WaveSampleEditor(WaveSampleWindow& window) : window_(window) {}

    // The opening (reset 0, from Form_Load) and Reset (-1): the outcome in Tag.
    void Initialise_Wave_Sample_Editor(int reset);
    // Loads the headers from "WAVSAMPS.DAT" (with reset 0 after the
    // comparison and the offer to update it): the index of the last valid
    // sample record, or -1.
    int Load_Wave_Sample_Data(int reset);
    // Sends a waveform's "From" (parameter 8) or "To" (9) and reads the 64
    // waveform headers back: 0, -1 when they did not all arrive (headers and
    // grid kept), WaveEditorBusy while another download runs. A call made
    // while a reload runs (a slider step between its requests) sends nothing
    // then: the last such value is sent and reloaded once that reload ends,
    // and the first call returns the outcome of the last reload.
    int Wave_Send_Parameter_And_Reload(int waveform, int parameter, int value);
    // The closing: compares and offers to save. True when the window may
    // close now; false while a download of the editor runs, the close then
    // running once that download ends.
    bool Form_QueryUnload();

    // True while a sequence of the editor downloads: the window's own events
    // do nothing meanwhile.
    bool Downloading() const { return depth_ > 0; }

    std::string Tag;
    std::int16_t GridEventsBusy = 0;
    std::int16_t InitialSelection = 0;
    std::array<int, 2> ValueCol{};

private:
    class Running;
    struct PendingStep {
        int waveform, parameter, value;
    };
    void CloseIfAsked();
    int SendAndReload(int waveform, int parameter, int value);

    WaveSampleWindow& window_;
    int depth_ = 0;
    bool closeAsked_ = false;
    bool reloading_ = false;
    std::optional<PendingStep> pendingStep_;
};

}  // namespace corvane

/*
 * Builds the program-wide Globals at start-up from constant tables, and derives file paths and
 * note names from them. Initialise_Globals sets ProgramDir, which the two path helpers read, then
 * resets counters and MIDI state. It copies the message names, graph numbers, note names and
 * cut-off texts into their global slots. The wired algorithm-table setup runs before the tables,
 * and the wave names and main window come last, once every table is filled.
 */
#include "voicedata/Globals.h"

#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// These eight names go to slots 1..8 of MidiChannelMessageNames; slot 0 is not written.
constexpr std::array<const char*, 8> ChannelNames = {"Note Off",       "Note On",        "Key Aftertouch",
                                                     "Control Change", "Program Change", "Channel Aftertouch",
                                                     "Pitch Bend",     "System Message"};

// These sixteen names fill slots 1..16 of MidiSystemMessageNames in the order listed.
constexpr std::array<const char*, 16> SystemNames = {"System Exclusive",
                                                     "MTC Quarter Frame",
                                                     "Song Position Pointer",
                                                     "Song Select",
                                                     "Undefined",
                                                     "Undefined",
                                                     "Tune Request",
                                                     "System Exclusive End",
                                                     "Timing Clock",
                                                     "Undefined",
                                                     "Start",
                                                     "Continue",
                                                     "Stop",
                                                     "Undefined",
                                                     "Active Sensing",
                                                     "System Reset"};

// Runs of GraphParamNumbers: entries first..last hold value, value + 1, ...
struct GraphRun {
    // first and last are inclusive entry numbers of GraphParamNumbers.
    int first, last, value;
};
// For example, {3, 8, 1} makes entries 3..8 hold 1..6; entries in no run, such as 16..19, keep the
// 0 from the fill.
constexpr std::array<GraphRun, 17> GraphRuns = {{{1, 1, 13},
                                                 {2, 2, 0},
                                                 {3, 8, 1},
                                                 {9, 9, 14},
                                                 {10, 15, 6},
                                                 {20, 28, 27},
                                                 {32, 35, 1},
                                                 {39, 43, 5},
                                                 {52, 57, 3},
                                                 {59, 65, 9},
                                                 {70, 70, 1},
                                                 {71, 78, 17},
                                                 {81, 85, 80},
                                                 {90, 91, 85},
                                                 {102, 105, 6},
                                                 {109, 113, 10},
                                                 {121, 128, 88}}};

// Filter cut-off texts 0-127: 0-65 in hertz, 66-127 in kilohertz.
constexpr std::array<const char*, 128> CutoffTexts = {
    "0.000", "1.000", "1.756", "3.082", "5.415", "9.506", "16.69", "29.29", "51.40", "54.10", "56.98", "59.92", "63.09",
    "66.38", "69.91", "73.56", "77.74", "81.45", "85.81", "90.29", "95.01", "100.1", "105.3", "110.7", "116.6", "122.7",
    "129.1", "136.0", "143.1", "150.7", "158.5", "166.9", "175.5", "184.8", "194.6", "204.6", "215.4", "226.7", "238.7",
    "251.2", "264.3", "278.3", "292.8", "308.3", "324.4", "341.4", "359.5", "378.1", "398.2", "419.4", "441.1", "464.4",
    "488.7", "514.1", "541.2", "569.3", "599.5", "630.9", "664.5", "699.2", "735.1", "774.3", "814.8", "857.6", "902.7",
    "950.3", "1.000", "1.052", "1.108", "1.167", "1.228", "1.292", "1.359", "1.431", "1.507", "1.585", "1.669", "1.756",
    "1.847", "1.994", "2.047", "2.155", "2.269", "2.388", "2.514", "2.643", "2.785", "2.930", "3.085", "3.243", "3.417",
    "3.596", "3.786", "3.982", "4.191", "4.415", "4.646", "4.886", "5.144", "5.412", "5.693", "5.996", "6.314", "6.649",
    "6.982", "7.357", "7.732", "8.157", "8.585", "9.015", "9.510", "10.01", "10.52", "11.08", "11.64", "12.27", "12.90",
    "13.61", "14.28", "15.02", "15.88", "16.68", "17.61", "18.45", "19.47", "20.59", "21.52", "22.43"};

constexpr std::array<const char*, 12> PitchClasses = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

}  // namespace

Globals& ProgramGlobals() {
    // Every caller gets the same shared Globals instance.
    return ModuleState<Globals>();
}

std::string WorkingCopyPath() {
    // After Initialise_Globals, ProgramDir ends in '/', so plain concatenation gives the full
    // path.
    return ProgramGlobals().ProgramDir + WorkingCopyName;
}

std::string PreviousWorkingCopyPath() {
    return ProgramGlobals().ProgramDir + PreviousWorkingCopyName;
}

std::string NoteName(int note) {
    if (note < 0) return "";
    // The note is non-negative here, so note % 12 indexes PitchClasses safely. For example, 60
    // gives "C3" (60 % 12 = 0, 60 / 12 - 2 = 3), and 0 gives "C-2".
    return std::string(PitchClasses[static_cast<std::size_t>(note % 12)]) + std::to_string(note / 12 - 2);
}

void Initialise_Globals(const std::string& programDir) {
    const Wiring& wiring = ProgramWiring();
    Globals& g = ProgramGlobals();
    // A '/' is added unless one is already there; an empty directory becomes "/".
    g.ProgramDir = programDir.empty() || programDir.back() != '/' ? programDir + "/" : programDir;
    g.HelpFile = g.ProgramDir + HelpFileName;

    CallIfWired(wiring.Initialise_Algorithm_Table);

    // Only slots 1..5 are reset; slot 0 is left as it was.
    for (int i = 1; i <= 5; ++i) g.PrevPointIndex[static_cast<std::size_t>(i)] = 0;

    g.CurrentFileTitle.clear();
    g.CurrentFileDir.clear();
    g.NewLine = "\r\n";

    g.MidiInBufferCount = 3;
    g.MidiInBufferSize = 2048;
    g.SysexStoreStep = 16384;
    MidiState& ms = Midi();
    // The MIDI state lives apart from Globals but is reset here as well, so it starts in the same
    // state on every start-up.
    ms.DumpsExpected = -1;
    ms.SynthDeviceNo = -1;
    ms.SynthTxChannel = -1;
    ms.SynthRxChannel = -1;
    g.RequestMemoryType = 0;
    g.LastEditorButton = -1;

    // The index shift keeps the names 1-based, matching how the tables are filled.
    for (std::size_t i = 0; i < ChannelNames.size(); ++i) g.MidiChannelMessageNames[i + 1] = ChannelNames[i];
    for (std::size_t i = 0; i < SystemNames.size(); ++i) g.MidiSystemMessageNames[i + 1] = SystemNames[i];

    g.VoiceLengthTable = MakeVoiceLengthTable();

    g.GraphParamNumbers.fill(0);
    for (const GraphRun& run : GraphRuns)
        for (int e = run.first; e <= run.last; ++e)
            g.GraphParamNumbers[static_cast<std::size_t>(e)] = static_cast<std::int16_t>(run.value + e - run.first);

    // Notes 0..128 are named; for example, 128 gives "G#8". Slots 129..150 hold empty strings.
    for (int n = 0; n <= 150; ++n) g.NoteNames[static_cast<std::size_t>(n)] = n <= 128 ? NoteName(n) : std::string();

    for (std::size_t i = 0; i < CutoffTexts.size(); ++i) g.CutoffFreqTexts[i] = CutoffTexts[i];

    CallIfWired(wiring.Initialise_Wave_Names);
    // The main window is shown only after every table above is in place.
    CallIfWired(wiring.Show_Main_Window);
}

}  // namespace corvane

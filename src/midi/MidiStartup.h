#pragma once
// Bringing the MIDI side up: the command-line switches, the device count,
// choice and opening, the detection of the synthesizer by dump requests (its
// device number, its model, its channels) or the user naming the model, every
// outcome handled with the user, and at the end the input loop running or the
// program off-line.
#include <cstdint>
#include <string>

namespace corvane {

// Results of Setup_Midi, read by Handle_Midi_Init_Result.
enum MidiSetupResult : std::int32_t {
    SetupOffline = 0,
    SetupSY77 = 1,
    SetupSY99 = 2,
    SetupQuit = 3,
    SetupNoSynth = 4,     // devices open, no synthesizer answered
    SetupModelNamed = 5,  // devices open, the user named the model
    SetupBadAnswer = 6,   // the detection received an unexpected answer
};

// Results of Handle_Midi_Init_Result.
constexpr std::int32_t InitOnline = 0;
constexpr std::int32_t InitExit = -1;
constexpr std::int32_t InitRetry = -2;
constexpr std::int32_t InitOffline = -3;

// Results of Detect_Synth besides the model (1, 2).
constexpr std::int32_t DetectBadAnswer = -1;
constexpr std::int32_t DetectNoSynth = -2;

// The status line once the program is on-line or off-line.
constexpr const char* WelcomeText = "Welcome to Corvane - Press F1 for Help";
// Status_Label 3 stands this far right of the status line when off-line, in twips.
constexpr int OfflineLabelGapTwips = 25;
// The character of a reply to the first detection request that marks it as a
// voice dump ("LM  8101VC": the ninth character of the identifier).
constexpr std::size_t DetectIdCharAt = 14;
constexpr char DetectIdChar = 'V';
// The system setup's bytes read by the detection.
constexpr std::size_t SetupTxChannelAt = 79;
constexpr std::size_t SetupRxChannelAt = 80;
constexpr std::size_t SetupSwitchAt = 84;

// Finds the machine's MIDI system, unless the command line starts the
// program without MIDI: the devices are counted, which for the program's
// real devices chooses the system (the check that a JACK server answers may
// take up to two seconds). The start-up runs it before the main window is
// shown, so that the window is not left undrawn while the check waits; the
// set-up's own count then finds the system chosen.
void Find_Midi_System(const std::string& commandLine);

// Runs Setup_Midi and Handle_Midi_Init_Result until the set-up is not to be
// repeated; then stays off-line, exits the program, or empties the receive
// store and starts the input loop (Midi_Input_Loop) and returns.
void Start_Midi();

// One set-up: the MidiSetupResult.
std::int32_t Setup_Midi();
// What a set-up's result means: InitOnline, InitExit, InitRetry or InitOffline.
std::int32_t Handle_Midi_Init_Result(std::int32_t result);

// Asks the user for the model: 0 when named (SynthType 1 or 2), -1 for no
// synthesizer (the devices are closed).
std::int32_t Ask_Synth_Type();
// Finds the synthesizer's device number and model: 1 SY77, 2 SY99,
// DetectNoSynth or DetectBadAnswer. A search that finds nothing keeps the
// device number it started with.
std::int32_t Detect_Synth();
// Tells an SY77 (silent on the SY99 request) from an SY99: 1, 2, or -1.
std::int32_t Detect_Synth_Stage2();
// Reads SynthTxChannel and SynthRxChannel from the system setup (both 0 when
// it does not come).
void Check_Synth_Channels();

// True when `commandLine`, trimmed of blanks, is one of the two spellings of
// a switch.
bool CommandLineIs(const std::string& commandLine, char lower);

}  // namespace corvane

#pragma once
// What becomes of the receive store once a download is complete, and of the
// system-exclusive data the synthesizer sends while nothing was asked for:
// the question whether to save it, the passive downloads that wait for the
// rest of a dump sent from the synthesizer's panel, and the log line of a
// short message. Every road ends with the receive store empty and idle.
#include <cstdint>
#include <string>

namespace corvane {

// Texts of the completion.
constexpr const char* ShortSysexText = "Short Sysex Received :";
constexpr const char* CompletedStatus = "Download completed successfully";
constexpr const char* EndedShortStatus = "Download ended short - timed out";
constexpr const char* SaveDownloadTitle = "Save Download";
constexpr const char* SavePatchesTitle = "Save Patches";
constexpr const char* SaveFailedText = "Couldn't save sysex dumps";

// A store of this many bytes or fewer is logged as a short message.
constexpr std::int32_t ShortSysexMax = 11;

// How a message that arrived unasked is handled.
enum class UnsolicitedAction {
    ShortMessage,  // logged
    Passive,       // a passive Request_Dump of the code
    PassiveSingle, // a passive wait for the SY99 part of a single patch
    PassiveSample, // a passive wait for a Sample Dump Standard sample
    SaveDirect,    // offered for saving at once
    Sequencer,     // the sequencer setup and whatever follows it, collected
};

struct UnsolicitedClass {
    UnsolicitedAction action;
    std::int16_t code;
    std::int32_t expected;  // PassiveSingle: the expected total
};

// Recognises the first message of a store of `length` bytes for a model
// (SynthType): the first row whose bytes are all there and match wins;
// anything else is an unrecognised dump (code 95).
UnsolicitedClass Classify_Unsolicited(const std::uint8_t* store, std::int32_t length, std::int16_t synthType);

// The store holds every packet the running download expected (or, idle, one
// that arrived unasked): offered for saving, or handed to
// Handle_Unsolicited_Sysex.
void Dump_Complete(const std::uint8_t* store, std::int32_t length);

// A store whose first message arrived unasked: logged when short, saved at
// once, or the start of a passive download of the rest. Empties the store.
void Handle_Unsolicited_Sysex(const std::uint8_t* store, std::int32_t length);

// Asks whether to save `length` bytes of `store` as what `code` downloads
// (45: PatchView's patch buffer before it closes), and writes the file the
// user names. Empties the receive store last in every case. `mode` is
// "Direct" from every caller.
void Save_Received_Dumps(std::int16_t code, const std::uint8_t* store, std::int32_t length, const std::string& mode);

// As Save_Received_Dumps, for a download that ended short because waits timed
// out: the status line shows EndedShortStatus, and the question says that
// the download of what `code` downloads ended short, names `timedOut` (what
// timed out) and offers to save the data that came.
void Save_Short_Dumps(std::int16_t code, const std::uint8_t* store, std::int32_t length, const std::string& timedOut);

// The Save dialog, then `length` bytes of `data` written to the file chosen:
// the status line then shows its name, `doneText` (" saved ( "), the file's
// length and " bytes )"; "Couldn't save sysex dumps" when the file cannot be
// written in full; a dialog without a file empties the status line and the
// memory panel. True when the file was written.
bool Save_Dump_To_Chosen_File(const std::uint8_t* data, std::int32_t length, const std::string& doneText);

// The size of a store in a save question: up to 1000 bytes the count and
// "bytes", above it the thousands rounded half to even and "kb".
struct DumpSize {
    std::int32_t value;
    const char* unit;
};
DumpSize Dump_Size(std::int32_t length);

}  // namespace corvane

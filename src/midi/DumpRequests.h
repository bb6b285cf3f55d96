#pragma once
// Fetching data from the synthesizer: one dump request per memory number,
// then a wait for each expected packet that polls the MIDI input itself until
// the packet arrives or the kind's time-out passes, and what a time-out means
// for each kind (go on, give up, no synthesizer, end quietly, save, or ask).
//
// The packets are stored by the receive path (MidiReceive.h), which also
// completes a download when the expected count is reached.
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// Results of a download besides the count of packets received.
constexpr std::int32_t DumpFailed = -1;
constexpr std::int32_t NoSynthAnswered = -2;  // codes 41 and 42

// Decisions of Handle_Request_Timeout.
constexpr int TimeoutEnd = 0;            // end with the count received
constexpr int TimeoutFail = -1;          // end with -1
constexpr int TimeoutNoSynth = -2;       // end with -2
constexpr int TimeoutNextMemory = -3;    // go on with the next memory number

// The texts of the passive download and of the time-outs.
constexpr const char* PanQuestion =
    "Which Pan data memory do you want to download - Internal (YES) or Preset (NO)";
constexpr const char* AllVoicesCompletedText = "Download of all voices completed";
constexpr const char* NoPatchesStatus = "Timeout - no patches received";
constexpr const char* InitialisingText = " Initialising ";
constexpr const char* DirectSaveMode = "Direct";
constexpr const char* NoSampleKind = "No Sample";
constexpr const char* ReadyText = "Ready";

// PatchView's data-type options that codes 7 and 8 select.
constexpr int PatchViewVoiceOption = 4;
constexpr int PatchViewMultiOption = 5;

// Runs the download of a DumpTypeCode as its table row says (DumpFormats.h):
// the count of packets received (DumpsReceived at the end), -1 when it
// failed, -2 when no synthesizer answered (codes 41 and 42). Code 1 runs the
// voices (code 0) first unless passive; codes 5 and 27, when passive, go on
// with the multis as a passive code 1; code 3 asks for the pan memory; codes 7
// and 8 send nothing and show PatchView. Any other code requests nothing and
// returns 0. A download started while another waits returns -1 at once and
// sends nothing, unless it is that download's time-out retry.
std::int32_t Request_Dump(std::int16_t code, bool passive);

// Request_Dump's result, and whether a wait of that download timed out short
// of the packets the kind needs: a time-out that, outside a run that
// collects several kinds into one store, raises the time-out dialog. Not so
// the time-outs that find a kind's end (song data, a Sample Dump Standard
// sample or empty sample slot, the SY99 sample headers, the waveform
// reload).
struct DumpOutcome {
    std::int32_t result = 0;
    bool timedOut = false;
};
DumpOutcome Request_Dump_Outcome(std::int16_t code, bool passive);

// Requests and waits: for each memory number from first to last one request
// (none when passive), then packetsPerRequest packets, each within timeoutMs
// of the request or of the packet before it. For codes 14 and 33 the time-out
// is rewritten during the wait (SdsPacketMs, SdsFirstDataMs). A passive
// download (but code 1) finds its first packet already stored. A packet that
// reached the input in time counts however late the wait takes it, and so
// does everything that reached it before. For the wave and sample editor's
// downloads of the user waveform and sample header tables (codes 31, 32 and
// 34: "LM  0040WV", "LM  0040SA", one message a request) and for the names
// downloads (codes 50 to 53) only a message that names the kind and memory
// number asked for answers a request. A names download lists the late answer
// of one of its own requests that timed out under the memory number the
// answer names, whenever it comes, and after its last request gives the
// requests still unanswered as long again as its latest answer took.
// Whatever else comes (what was queued before the request went out, a late
// answer of an earlier download) is taken out of the store again. In a run
// that collects several kinds into one store (SysexCollectState not idle,
// not passive; but for a Sample Dump Standard, song or names download) only
// a message of the kind asked for ("LM  " and the identifier's two kind
// letters: an SY99's "LM  8101VC" answers "LM  0040VC" too) answers a
// request, and whatever else comes (the late answer of a kind before) stays
// in the store in its order of arrival while the wait goes on within its
// time-out. The count received, or the time-out's result (-1, -2).
std::int32_t Request_And_Wait(std::int32_t expectedTotal, std::int16_t code, std::int32_t packetsPerRequest,
                              Byte format, const std::string& identifier, Byte memoryType, int firstMemory,
                              int lastMemory, std::int32_t& timeoutMs, bool passive);

// A message that answers, late, a request at which the last download of the
// wave and sample editor's tables (codes 31, 32, 34) or of names (codes 50
// to 53) timed out: true, and that request is then forgotten once the last
// packet of its answer came. It is no dump sent unasked. Every download that
// begins forgets those requests too, unless it is of the same run of
// downloads (KeepLateRequests).
bool Take_Late_Answer(const std::uint8_t* message, std::int32_t length);

// Marks, for its life, a run of downloads that the user sees as one (the
// names update, kind by kind and memory type by memory type): a download
// that begins within it keeps the requests an earlier one of the run gave up
// on. Their late answers are taken out of the store like any other message
// that answers no request of the running download, and, arriving after the
// run, are still no dump sent unasked (Take_Late_Answer).
class KeepLateRequests {
public:
    KeepLateRequests();
    ~KeepLateRequests();
    KeepLateRequests(const KeepLateRequests&) = delete;
    KeepLateRequests& operator=(const KeepLateRequests&) = delete;
};

// The request of a code for one memory number: codes 10 to 12 the
// SequencerRequestMessage, codes 14 and 33 the SdsDumpRequest (the memory
// number is the sample number), every other code the DumpRequestMessage. The
// identifier is padded with blanks or cut to IdLength characters.
std::vector<Byte> Build_Dump_Request(std::int16_t code, int memoryNumber, Byte format, const std::string& identifier,
                                     Byte memoryType);

// The progress texts of a download: the memory panel for the detection, the
// sample number for a Sample Dump Standard download, else "Downloading ..."
// in the status line.
void Show_Download_Progress(std::int16_t code, int memoryNumber, int packet);

// What a time-out means for the code (TimeoutEnd, TimeoutFail,
// TimeoutNoSynth, TimeoutNextMemory); it may show the time-out dialog. A
// time-out short of the kind's packets (the dialog's) is noted for
// Request_Dump_Outcome.
int Handle_Request_Timeout(std::int16_t code, int memoryNumber, int packet, bool passive);

// The time-out dialog of a download cut short: save what arrived, or try
// again (a complete new download inside this one's time-out). Works on
// CurrentDumpType and the receive state; empties the store last, unless the
// user asked for the retry, whose packets and count stay for the caller, or
// kept what arrived (answered Yes to saving it) during a KeepArrivedDumps.
void Handle_Dump_Timeout();

// Marks, for its life, downloads whose caller goes on with the packets that
// arrived: when the time-out dialog's save question is answered Yes, they
// stay in the store (and in DumpsReceived) for that caller, which empties
// the store itself.
class KeepArrivedDumps {
public:
    KeepArrivedDumps();
    ~KeepArrivedDumps();
    KeepArrivedDumps(const KeepArrivedDumps&) = delete;
    KeepArrivedDumps& operator=(const KeepArrivedDumps&) = delete;
};

// Refills DumpTypeNames.
void Init_Dump_Type_Names();

// Packets awaited per request and patches counted in the progress text for a
// code whose count is the model's SynthType: never 0, also while no model is
// known.
std::int32_t PacketsPerPatch();

}  // namespace corvane

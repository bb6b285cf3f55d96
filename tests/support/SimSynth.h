#pragma once
// A simulated SY77 or SY99 as the program sees it over MIDI: its memories
// (voices with their SY99 extra messages, multis, pans, micro tunings, master
// control, system setup, sequencer data, user waveform and sample headers,
// Sample Dump Standard samples) and an edit buffer; it answers dump requests
// addressed to its device number with bulk dumps, takes bulk dumps into its
// memories or edit buffer, applies the voice parameter changes of every group
// to the voice in its edit buffer (through an addressing table of its own)
// and system setup changes to its system setup, and records remote switches,
// the page numbers keyed with them, notes and channel messages.
//
// It can be told to stay silent, to answer late (on its clock, its packets
// then spaced as the MIDI wire spaces them), to answer at the MIDI wire's
// speed or to drop chosen replies. It runs in-process on the virtual MIDI bus
// (Attach), or inside the corvane_simsynth program on JACK ports.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "support/VirtualMidi.h"

namespace corvane::test {

// Device numbers besides 0-15.
constexpr int SimDeviceAll = 16;  // answers every device number
constexpr int SimDeviceOff = -1;  // takes no system-exclusive message

// Memory types of requests and dumps.
constexpr int SimInternal = 0;
constexpr int SimPreset1 = 2;
constexpr int SimPreset2 = 3;
constexpr int SimEditBuffer = 127;

struct SimSynthConfig {
    int model = 2;         // 1 SY77, 2 SY99
    int deviceNumber = 0;  // 0-15, SimDeviceAll or SimDeviceOff
    int rxChannel = 0;     // 0-15
    int txChannel = 0;
    // Voices of the internal memory and of each preset bank at start (the
    // voices of SimVoices.h; the rest stay empty); multis of the internal memory and of preset 1 (there
    // are no preset 2 multis); sample and waveform headers in memory numbers
    // from 0: the other sample slots stay silent, while the other entries of
    // an SY99's waveform table (it always has UserWaveformCount) are empty
    // headers (blank name, no first or last sample).
    int internalVoices = 64;
    int presetVoices = 64;
    int multis = 16;
    int presetMultis = 16;
    int samples = 0;
    int waveforms = 0;
};

// Entries of an SY99's user waveform table.
constexpr int UserWaveformCount = 64;

// The user samples and waveforms the simulator holds from its start
// (SimSynthConfig's samples and waveforms): each waveform names samples,
// each sample plays a zone of keys from C-1 (12) to B7 (119) shared with the
// other samples of its waveform and stands at pitch 0, whose parameter is
// SimPitchCentre; its pitch bytes P at a parameter q are
// SimPitchBytesAtZero - q.
constexpr int SimPitchCentre = 5376;
constexpr int SimPitchBytesAtZero = 2 * SimPitchCentre;

// What the synthesizer can send from its own panel, unasked.
enum class PanelDump {
    SingleVoice,        // the edit buffer's voice (and its SY99 part), memory type 127
    SingleMulti,        // multi 0 (and its SY99 part), memory type 127
    Bank,               // the 64 internal voices, memory type 0
    BankWithMultis,     // ... followed by the 16 multis
    Pan,                // the 32 pans
    MicroTuning,        // the 2 micro tunings
    MasterControl,      // the one master control message
    SystemSetup,        // the system setup
    SequencerSetup,     // the sequencer setup alone
    SequencerWithSong,  // ... followed by the song data ("LM  KSEQ  ")
    Waveforms,          // the user waveforms in use (not the empty entries)
    SdsSample,          // Sample Dump Standard sample 0: header and packets
    Unknown,            // a bulk dump of an identifier it does not know
};

struct SimParameterChange {
    int group, sub1, sub2, parameter, value1, value2;
};

// A bulk dump: F0h 43h n format, byte count, identifier, 14 bytes, memory
// type, memory number, `data`, checksum, F7h.
MidiBytes BuildBulkMessage(const char* id, int memoryType, int memoryNumber, const MidiBytes& data,
                           std::uint8_t format = 0x7A);
// Splits a byte string into its system-exclusive messages (F0h .. F7h).
std::vector<MidiBytes> SplitSysex(const MidiBytes& bytes);

class SimSynth {
public:
    explicit SimSynth(SimSynthConfig config = {}, Clock* clock = nullptr);

    const SimSynthConfig& Config() const { return config_; }
    int Model() const { return config_.model; }

    // Memories. A voice is its voice message, for an SY99 followed by its
    // extra message (as VoiceBuilder builds it); memory types 0, 2 and 3.
    void SetVoice(int memoryType, int number, const MidiBytes& voice);
    void ClearVoice(int memoryType, int number);
    std::optional<MidiBytes> Voice(int memoryType, int number) const;
    const MidiBytes& EditBuffer() const { return editBuffer_; }
    // What its panel shows for a parameter of the voice in its edit buffer,
    // read by its own display rules: a detune in sign and magnitude, note
    // shifts, fine tunes and pans about their centres, and each field of a
    // byte that holds several (an element's output group and micro-tune
    // switch, a drum key's output group and alternate group) on its own;
    // empty for a parameter the voice has not.
    std::vector<int> PanelValues(int group, int sub1, int parameter) const;
    // A multi with its SY99 addition, of the internal memory or of memory
    // type 0 or 2 (SimPreset1).
    void SetMulti(int number, const MidiBytes& multi);
    void SetMulti(int memoryType, int number, const MidiBytes& multi);
    std::optional<MidiBytes> Multi(int number) const;
    std::optional<MidiBytes> Multi(int memoryType, int number) const;
    void SetWaveform(int number, const MidiBytes& message);
    void SetSample(int number, const MidiBytes& message);
    // A waveform header as a request for it is answered: an SY99's entry
    // that holds no waveform is an empty header.
    std::optional<MidiBytes> Waveform(int number) const;
    std::optional<MidiBytes> Sample(int number) const;
    // A sample's pitch parameter as last changed (SimPitchCentre for a
    // sample it held from its start, 0 when its header was set): its pitch
    // bytes P are the bytes at parameter 0 less the parameter.
    int SamplePitchParameter(int number) const;
    void SetSdsSample(int number, const MidiBytes& dump);  // header and packets
    void SetSequencerData(const std::string& id, const std::vector<MidiBytes>& messages);
    // A byte of the system setup message, by its offset in the message (79
    // transmit channel, 80 receive channel, 84 the switch that the program
    // turns off).
    void SetSystemSetupByte(std::size_t offset, std::uint8_t value);
    const MidiBytes& SystemSetup() const { return systemSetup_; }

    // Behaviour.
    bool silent = false;           // answers nothing
    double replyDelaySeconds = 0;  // answers this late on its clock
    // With a delay, a reply of several messages comes one message after
    // another: each is due when its bytes have crossed the wire at
    // WireBytesPerSecond after the one before it. False: all due at once.
    bool spaceReplies = true;
    // At the wire's speed every reply takes the time its bytes take to cross
    // the MIDI wire, one message after another: each is due when its last
    // byte has arrived, counted from the end of the one before it (or from
    // when it was asked for, after any delay). Off, replies without a delay
    // go out at once.
    bool wireSpeed = false;
    static constexpr double WireBytesPerSecond = 3125;  // 31250 baud, ten bits a byte
    std::set<int> dropReplies;                          // numbers (from 1) of reply messages never sent
    // Answers a stalled link holds back: the reply messages of a kind (the
    // identifier's last two letters, "SS" for the sequencer setup) that name
    // a memory number come `seconds` later than they would; the replies
    // after them wait behind them, in their order.
    struct HeldAnswer {
        std::string kind;
        int memory = 0;
        double seconds = 0;
    };
    std::vector<HeldAnswer> heldAnswers;

    // The way out (set by Attach, or by the program that runs it).
    std::function<void(const MidiBytes&)> send;
    // What arrives: whole messages, or parts of a system-exclusive one.
    void Receive(const MidiBytes& bytes);
    // Sends the replies that are due.
    void Poll();
    // Replies waiting for their time.
    std::size_t PendingReplies() const { return pending_.size(); }

    // Sends a dump as its panel does, through the replies' way out (so
    // `silent`, the delay and the dropped replies apply); the messages sent.
    std::vector<MidiBytes> SendFromPanel(PanelDump what);

    // Runs on a device of the virtual bus.
    void Attach(VirtualMidiBus& bus, const std::string& device);

    // What it was sent.
    std::vector<MidiBytes> received;  // every message, whole
    std::vector<SimParameterChange> parameterChanges;
    std::vector<int> remoteSwitches;
    std::vector<int> keyedPages;
    std::vector<MidiBytes> channelMessages;  // short messages on any channel
    struct Note {
        int note, velocity;  // a note-off counts as velocity 0
    };
    std::vector<Note> notes;  // on the receive channel
    // Bulk messages refused: a wrong checksum, or a four-element voice sent
    // to an internal memory outside bank D (0-47).
    int badChecksums = 0;
    int repliesSent = 0;  // reply messages counted (dropped ones included)

private:
    using Slots = std::map<int, MidiBytes>;

    bool Addressed(std::uint8_t deviceByte, std::uint8_t base) const;
    std::uint8_t OwnDevice() const;
    void Handle(const MidiBytes& m);
    void HandleRequest(const MidiBytes& m);
    void HandleSequencerRequest(const MidiBytes& m);
    void HandleSdsRequest(const MidiBytes& m);
    void HandleParameterChange(const MidiBytes& m);
    void ApplyVoiceParameter(const SimParameterChange& c);
    // Group 14 on the waveform (sub-address 2 = 5) or sample (6) header
    // sub-address 1 (SimWaveSamples.cpp).
    void ApplyWaveParameter(const SimParameterChange& c);
    // The user samples and waveforms it holds from its start.
    void BuildWaveSamples();
    void HandleBulk(const MidiBytes& m);
    void HandleShort(const MidiBytes& m);
    void Reply(const MidiBytes& message, int memoryType, int memoryNumber);
    void ReplyRaw(const MidiBytes& message);
    double Now() const;

    SimSynthConfig config_;
    Clock* clock_;
    std::map<int, Slots> voices_;  // by memory type
    MidiBytes editBuffer_;
    Slots multis_, waveforms_, samples_, sdsSamples_, pans_, microTunings_;
    Slots presetMultis_;  // preset 1
    std::map<int, int> samplePitch_;  // pitch parameters by sample number
    // The multis of a memory type (the edit buffer's are the internal ones),
    // none for a type without multis.
    const Slots* MultiBank(int memoryType) const;
    Slots* MultiBank(int memoryType);
    MidiBytes masterControl_, systemSetup_;
    std::map<std::string, std::vector<MidiBytes>> sequencer_;
    // The slot the last voice or multi message went to, for the SY99 part
    // that follows it: memory type (or 127) and number.
    std::optional<std::pair<int, int>> lastVoiceSlot_, lastMultiSlot_;
    MidiBytes partial_;  // a system-exclusive message not yet ended
    std::string pageDigits_;
    bool keyingPage_ = false;
    struct Pending {
        double due;
        MidiBytes bytes;
    };
    std::deque<Pending> pending_;
    double lastDue_ = 0;  // when the last reply queued is due
};

}  // namespace corvane::test

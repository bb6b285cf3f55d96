// The input path over JACK: what the synthesizer sends reaches the receive
// store through the program's own reading of its JACK port, and a
// system-exclusive message that never ends neither deafens the input nor
// makes the program grow.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/rtmidi/JackMidiPorts.h"

namespace corvane {
namespace {

using Steady = std::chrono::steady_clock;

// The process's resident memory in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A JACK client that sends one long run of bytes as fast as the port
// buffers take it (an F0h and data bytes that never end), then a Note On.
class JackFlood {
public:
    JackFlood(const std::string& name, std::size_t bytes) : data_(bytes, 0x11) {
        data_[0] = 0xF0;
        jack_status_t status;
        client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
        if (!client_) return;
        port_ = jack_port_register(client_, "Flood", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!port_ || jack_set_process_callback(client_, &JackFlood::Process, this) != 0 ||
            jack_activate(client_) != 0) {
            port_ = nullptr;
        }
    }
    ~JackFlood() {
        if (client_) {
            jack_deactivate(client_);
            jack_client_close(client_);
        }
    }
    JackFlood(const JackFlood&) = delete;
    JackFlood& operator=(const JackFlood&) = delete;

    bool Ready() const { return port_ != nullptr; }
    std::string PortName() const { return jack_port_name(port_); }
    // Sends one Note Off in the next period (to see that a new connection
    // carries what is sent).
    void Probe() { probe_ = true; }
    void Start() { started_ = true; }
    bool NoteSent() const { return noteSent_; }
    Steady::time_point NoteTime() const { return noteTime_; }

private:
    static int Process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<JackFlood*>(arg);
        void* buffer = jack_port_get_buffer(self->port_, frames);
        jack_midi_clear_buffer(buffer);
        if (self->probe_.exchange(false)) {
            const jack_midi_data_t off[] = {0x80, 0x3C, 0x00};
            jack_midi_event_write(buffer, 0, off, sizeof off);
        }
        if (!self->started_ || self->noteSent_) return 0;
        std::size_t& pos = self->pos_;
        while (pos < self->data_.size()) {
            const std::size_t room = jack_midi_max_event_size(buffer);
            if (room < 256) return 0;  // the rest goes next period
            const std::size_t n = std::min({room - 64, self->data_.size() - pos, std::size_t{8192}});
            if (jack_midi_event_write(buffer, 0, self->data_.data() + pos, n) != 0) return 0;
            pos += n;
        }
        const jack_midi_data_t note[] = {0x90, 0x3C, 0x40};
        if (jack_midi_event_write(buffer, 0, note, sizeof note) == 0) {
            self->noteTime_ = Steady::now();
            self->noteSent_ = true;
        }
        return 0;
    }

    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    std::atomic<bool> probe_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> noteSent_{false};
    Steady::time_point noteTime_;
};

TEST_F(JackEndToEnd, AnSY99BankOf128MessagesArrivesInTheReceiveStoreByteForByte) {
    const std::string name = Name("Bank Sim");
    SimProcess sim({"--model", "99", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    test::SimSynthConfig config;
    config.model = 2;
    const test::SimSynth same(config);
    MidiBytes bank;
    for (int n = 0; n < 64; ++n) {
        const auto voice = same.Voice(test::SimInternal, n);
        ASSERT_TRUE(voice);
        bank.insert(bank.end(), voice->begin(), voice->end());
    }
    std::vector<MidiBytes> completed;
    ProgramWiring().Dump_Complete = [&](const std::uint8_t* store, std::int32_t length) {
        completed.emplace_back(store, store + length);
    };
    auto request = [&](int number) {
        MidiBytes r = VoiceRequest("LM  0040VC", 0);
        r[29] = static_cast<std::uint8_t>(number);
        SendLong(r);
    };
    auto pollUntil = [&](std::int32_t packets, std::chrono::milliseconds limit) {
        const auto end = Steady::now() + limit;
        while (Midi().DumpsReceived < packets && Steady::now() < end) {
            Midi_Input_Loop_Turn();
            driver->WaitNotification(std::chrono::milliseconds(5));
        }
    };

    // The first request may be lost while the new connection is being made:
    // asked again until an answer came, and what still comes of the answers
    // let pass before the bank is asked for (counted as a detection is).
    Reset_Sysex_Receive();
    Midi().CurrentDumpType = 42;
    for (int attempt = 0; attempt < 3 && Midi().DumpsReceived == 0; ++attempt) {
        request(0);
        pollUntil(1, std::chrono::milliseconds(3000));
    }
    ASSERT_GT(Midi().DumpsReceived, 0);
    for (std::int32_t before = -1; before != Midi().DumpsReceived;) {
        before = Midi().DumpsReceived;
        pollUntil(before + 1, std::chrono::milliseconds(500));
    }
    Reset_Sysex_Receive();
    Midi().CurrentDumpType = 5;
    Midi().DumpsExpected = 128;
    for (int n = 0; n < 64; ++n) request(n);
    pollUntil(128, std::chrono::milliseconds(20000));

    EXPECT_EQ(Midi().DumpsReceived, 128);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0] == bank) << "a bank of " << completed[0].size() << " bytes, " << bank.size() << " sent";
}

// GCC names an address sanitizer build by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizerBuild = true;
#elif defined(__has_feature)
constexpr bool AddressSanitizerBuild = __has_feature(address_sanitizer);
#else
constexpr bool AddressSanitizerBuild = false;
#endif

TEST_F(JackEndToEnd, SysexThatNeverEndsNeitherDeafensTheInputNorGrowsTheProgram) {
    constexpr std::size_t FloodBytes = 8u << 20;
    JackFlood flood(Name("Flood"), FloodBytes);
    ASSERT_TRUE(flood.Ready());
    const std::string sinkName = Name("Sink");
    auto sink = OpenJackMidiInput(OpenJackMidiClient(sinkName), "Sink", "", [](const std::uint8_t*, std::size_t) {});
    ASSERT_TRUE(sink);
    ASSERT_TRUE(OpenPorts(sinkName + ":Sink", flood.PortName()));
    // The new connection carries what is sent (a loaded server may take some
    // periods to put it into effect): all of the flood goes through it.
    // A probe that comes late but comes is taken within its second: one sent
    // again may come later still, and is taken before the flood starts.
    const auto takeInput = [&](Steady::duration during, bool stopAtData) {
        bool came = false;
        for (const auto until = Steady::now() + during; !(came && stopAtData) && Steady::now() < until;) {
            bool taken = true;
            while (taken && !(came && stopAtData)) came = Poll_Midi_Input(taken) == MM_MIM_DATA || came;
            driver->WaitNotification(std::chrono::milliseconds(5));
        }
        return came;
    };
    bool probeCame = false;
    int probes = 0;
    for (; probes < 20 && !probeCame; ++probes) {
        flood.Probe();
        probeCame = takeInput(std::chrono::seconds(1), true);
    }
    ASSERT_TRUE(probeCame) << "the flood's connection carries nothing";
    if (probes > 1) takeInput(std::chrono::seconds(1), false);
    Reset_Sysex_Receive();
    // What the completion of each unasked packet comes to: a reset.
    std::size_t stored = 0;
    ProgramWiring().Dump_Complete = [&](const std::uint8_t*, std::int32_t length) {
        stored += static_cast<std::size_t>(length);
        Reset_Sysex_Receive();
    };

    const std::size_t start = ResidentBytes();
    std::size_t peak = start;
    flood.Start();
    bool noteCame = false;
    Steady::time_point noteArrived;
    const auto end = Steady::now() + std::chrono::seconds(40);
    while (!noteCame && Steady::now() < end) {
        bool taken = true;
        while (taken && !noteCame) {
            if (Poll_Midi_Input(taken) == MM_MIM_DATA) {
                noteArrived = Steady::now();
                noteCame = true;
            }
        }
        peak = std::max(peak, ResidentBytes());
        driver->WaitNotification(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(flood.NoteSent());
    // What this proves: the flood neither deafened the input nor left it
    // behind. A deafened input never hands the note on; one that hears takes
    // it once it has worked through what it still held of the flood. The
    // 10 s bound is far above that, so that a loaded machine in the sanitizer
    // build stays inside it; an input still behind the flood after it fails.
    ASSERT_TRUE(noteCame) << "the note after the flood never came";
    EXPECT_LT(noteArrived - flood.NoteTime(), std::chrono::seconds(10));
    // It came buffer by buffer as it arrived. (A loaded machine can make a
    // JACK client miss a period, whose events are then gone: most of it, not
    // all of it, is certain to arrive.)
    EXPECT_EQ(stored % 2048, 0u);
    EXPECT_GT(stored, FloodBytes / 2);
    // (The address sanitizer keeps freed memory aside: it grows by design.)
    if (!AddressSanitizerBuild) {
        EXPECT_LT(peak - start, std::size_t{4} << 20);
    }
}

}  // namespace
}  // namespace corvane

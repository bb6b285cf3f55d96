// The program's MIDI devices over a real MIDI system: JACK, with the
// simulated synthesizer running as its own program. Skipped when no JACK
// server answers (test.sh starts one).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiSenders.h"
#include "midi/state/MidiState.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "platform/rtmidi/RtMidiDevices.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"

extern char** environ;

namespace corvane {
namespace {

using test::MidiBytes;

// corvane_simsynth as a child process: started with an argument list, ready
// once it says so, ended by closing its input.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args) {
        args.insert(args.begin(), CORVANE_SIMSYNTH);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~SimProcess() {
        if (toChild_ >= 0) close(toChild_);
        if (pid_ > 0) {
            // It ends when its input closes (its output then closes too).
            if (!WaitForOutput(3000)) kill(pid_, SIGKILL);
            int status;
            waitpid(pid_, &status, 0);
        }
        if (fromChild_ >= 0) close(fromChild_);
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool WaitReady() {
        std::string said;
        while (said.find("ready\n") == std::string::npos) {
            if (!WaitForOutput(10000)) return false;
            char buf[64];
            const ssize_t n = read(fromChild_, buf, sizeof buf);
            if (n <= 0) return false;
            said.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }

private:
    bool WaitForOutput(int ms) {
        pollfd p{fromChild_, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
};

class JackEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!JackServerAnswers()) GTEST_SKIP() << "no JACK server";
        ResetAllState();
        ProgramGlobals().MidiInBufferCount = 3;
        ProgramGlobals().MidiInBufferSize = 2048;
        ProgramGlobals().SysexStoreStep = 16384;
        s.clock.stepPerRead = 0.01;
        MidiSystemOptions jackOnly;
        jackOnly.alsaSequencer.clear();
        jackOnly.clientName = "Corvane test " + std::to_string(getpid());
        devices = CreateSystemMidiDevices(jackOnly);
        driver = dynamic_cast<MidiDriver*>(devices.get());
        Sys().midi = devices.get();
    }
    void TearDown() override {
        if (Sys().midi) Close_Midi_Devices(-1);
        ResetAllState();
    }

    std::string Name(const char* what) { return std::string(what) + " " + std::to_string(getpid()); }

    // Lists the devices and opens the simulator's ports.
    bool OpenPortsOf(const std::string& name) {
        std::int32_t outs = 0, ins = 0;
        if (List_Midi_Devices(outs, ins) != 0) return false;
        ProgramWiring().Show_Midi_Configure = [name] {
            for (int list : {ConfigureOutputList, ConfigureInputList}) {
                auto& l = Midi().Midi_Configure.Combo1[list];
                const std::string port = name + (list == ConfigureOutputList ? " In" : " Out");
                for (int k = 0; k < l.ListCount(); ++k)
                    if (l.items[static_cast<std::size_t>(k)].find(port + ":") == 0) l.listIndex = k;
            }
            Midi_Configure_OK();
        };
        if (Select_Midi_Devices() != 0) return false;
        return Open_Midi_Devices(Midi().MidiOutDeviceId, Midi().MidiInDeviceId) == 0;
    }

    void SendLong(MidiBytes m) {
        MidiHeader& h = Midi().OutHeader;
        h = MidiHeader{};
        h.lpData = m.data();
        h.dwBufferLength = static_cast<std::uint32_t>(m.size());
        devices->OutPrepareHeader(Midi().MidiOutHandle, &h);
        EXPECT_EQ(devices->OutLongMsg(Midi().MidiOutHandle, &h), MMSYSERR_NOERROR);
        devices->OutUnprepareHeader(Midi().MidiOutHandle, &h);
    }

    // What arrives until `count` messages came or nothing more comes within
    // the time-out: long messages as bytes, short ones unpacked.
    std::vector<MidiBytes> Receive(std::size_t count, int timeoutMs = 3000) {
        std::vector<MidiBytes> got;
        while (got.size() < count && driver->WaitNotification(std::chrono::milliseconds(timeoutMs))) {
            MidiInNotification n;
            while (devices->InPeekNotification(n)) {
                if (n.id == MM_MIM_LONGDATA && n.header) {
                    got.emplace_back(n.header->lpData, n.header->lpData + n.header->dwBytesRecorded);
                    n.header->dwBytesRecorded = 0;
                    devices->InAddBuffer(Midi().MidiInHandle, n.header);
                } else if (n.id == MM_MIM_DATA) {
                    MidiBytes m;
                    const int len = ShortMessageLength(static_cast<std::uint8_t>(n.message));
                    for (int i = 0; i < len; ++i) m.push_back(static_cast<std::uint8_t>(n.message >> (8 * i)));
                    got.push_back(m);
                }
            }
        }
        return got;
    }

    test::ScopedServices s;
    std::unique_ptr<MidiDevices> devices;
    MidiDriver* driver = nullptr;
};

MidiBytes Sysex(std::size_t length, std::uint8_t seed) {
    MidiBytes m(length);
    m.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < length; ++i) m[i] = static_cast<std::uint8_t>((seed + i * 7) % 128);
    m.back() = 0xF7;
    return m;
}

// A dump request of device 0 for voice 0 of a memory type.
MidiBytes VoiceRequest(const char* id, std::uint8_t memoryType) {
    MidiBytes request(31, 0);
    request[0] = 0xF0;
    request[1] = 0x43;
    request[2] = 0x20;
    request[3] = 0x7A;
    std::memcpy(request.data() + 4, id, 10);
    request[28] = memoryType;
    request[30] = 0xF7;
    return request;
}

TEST_F(JackEndToEnd, SysexAndChannelMessagesCrossIntactInOrder) {
    const std::string name = Name("Echo Sim");
    SimProcess sim({"--echo", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));

    // The new connection is made: a tune request comes back.
    bool connected = false;
    for (int attempt = 0; attempt < 3 && !connected; ++attempt) {
        devices->OutShortMsg(Midi().MidiOutHandle, 0xF6);
        connected = !Receive(1, 1000).empty();
    }
    ASSERT_TRUE(connected);

    const MidiBytes voice = Sysex(1564, 1), change = Sysex(11, 2);
    SendLong(voice);
    devices->OutShortMsg(Midi().MidiOutHandle, 0x403C90);
    SendLong(change);
    devices->OutShortMsg(Midi().MidiOutHandle, 0x05C3);
    devices->OutShortMsg(Midi().MidiOutHandle, 0xF6);
    SendLong(voice);

    const auto got = Receive(6);
    const std::vector<MidiBytes> expected = {voice, {0x90, 0x3C, 0x40}, change, {0xC3, 0x05}, {0xF6}, voice};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "message " << i;
}

TEST_F(JackEndToEnd, TheSY99AnswersItsVoiceRequestAndTheSY77StaysSilent) {
    const MidiBytes request = VoiceRequest("LM  0040VC", 2);

    {
        const std::string name = Name("SY99 Sim");
        SimProcess sim({"--model", "99", "--name", name});
        ASSERT_TRUE(sim.WaitReady());
        ASSERT_TRUE(OpenPortsOf(name));
        // A request sent while the new connection is still being made can be
        // lost on the way; the synthesizer answers each one, so ask again.
        std::vector<MidiBytes> got;
        for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
            SendLong(request);
            got = Receive(2);
        }
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(std::string(got[0].begin() + 6, got[0].begin() + 16), "LM  8101VC");
        EXPECT_EQ(std::string(got[1].begin() + 6, got[1].begin() + 16), "LM  0040VC");
        for (const auto& m : got) EXPECT_TRUE(MessageChecksumOk(m.data(), m.size()));
        Close_Midi_Devices(-1);
    }
    const std::string name = Name("SY77 Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    SendLong(request);
    EXPECT_TRUE(Receive(1, 500).empty());
}

TEST_F(JackEndToEnd, AParameterChangeReachesTheSynthesizersEditBuffer) {
    const std::string name = Name("Edit Sim");
    SimProcess sim({"--model", "99", "--device", "4", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Loaded() = LoadedVoice{};
    Midi().SynthDeviceNo = 3;
    Midi().SynthRxChannel = 0;

    // The first character of the edit buffer's voice name (group 2 parameter
    // 1), then the edit buffer asked for; the device byte of each is put in
    // by the senders. Sent again while the new connection is being made.
    MidiBytes request = VoiceRequest("LM  8101VC", 127);
    std::vector<MidiBytes> got;
    for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
        std::int16_t high = 0, low = 'Q';
        Send_Parameter_Change(2, 0, 0, 1, high, low, 0);
        ASSERT_TRUE(Send_Sysex(request));
        got = Receive(1);
    }
    ASSERT_EQ(got.size(), 1u);
    ASSERT_GT(got[0].size(), VoiceHeader::Name + 10);
    EXPECT_EQ(std::string(got[0].begin() + VoiceHeader::Name, got[0].begin() + VoiceHeader::Name + 10), "QNIT VOICE");
    EXPECT_TRUE(MessageChecksumOk(got[0].data(), got[0].size()));
    EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Name], 'Q');
}

}  // namespace
}  // namespace corvane

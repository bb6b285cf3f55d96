#pragma once
// What the end-to-end tests over JACK share: the simulated synthesizer as a
// program of its own, and a fixture that starts a JACK server of the test's
// own (so tests run beside each other) and opens the program's MIDI devices
// on it. The tests skip themselves where jackd is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "midi/MidiDeviceSetup.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "platform/rtmidi/RtMidiDevices.h"
#include "support/JackServer.h"
#include "support/PipedProcess.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/TestPaths.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

using test::MidiBytes;

// corvane_simsynth as a child process: started with an argument list, ready
// once it says so, ended by closing its input.
class SimProcess : public test::PipedProcess {
public:
    explicit SimProcess(std::vector<std::string> args) : PipedProcess(WithProgram(std::move(args))) {}

    // Sends a line to its input and returns the line it answers with ("" when
    // none comes).
    std::string Ask(const std::string& line) {
        Tell(line);
        std::string said;
        while (said.find('\n') == std::string::npos)
            if (!ReadSome(said, 5000)) return {};
        return said.substr(0, said.find('\n'));
    }

    bool WaitReady() {
        std::string said;
        while (said.find("ready\n") == std::string::npos)
            if (!ReadSome(said, 10000)) return false;
        return true;
    }

private:
    static std::vector<std::string> WithProgram(std::vector<std::string> args) {
        args.insert(args.begin(), CORVANE_SIMSYNTH);
        return args;
    }
};

// A dump request of device 0 for voice 0 of a memory type.
inline MidiBytes VoiceRequest(const char* id, std::uint8_t memoryType) {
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

class JackEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnPath("jackd")) GTEST_SKIP() << "jackd is not installed";
        server = std::make_unique<test::OwnJackServer>();
        ASSERT_TRUE(server->WaitAnswering()) << server->StartFailure();
        ResetAllState();
        ProgramGlobals().MidiInBufferCount = 3;
        ProgramGlobals().MidiInBufferSize = 2048;
        ProgramGlobals().SysexStoreStep = 16384;
        s.clock.stepPerRead = 0.01;
        MidiSystemOptions jackOnly;
        jackOnly.alsaSequencer.clear();
        jackOnly.jackAnswerMs = 10000;  // a loaded machine's server may be slow to accept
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

    // The device dialog, when shown, chooses the output and input whose JACK
    // port names begin with these texts and is confirmed.
    static void ChoosePortsInDialog(const std::string& outputPort, const std::string& inputPort) {
        ProgramWiring().Show_Midi_Configure = [outputPort, inputPort] {
            for (int list : {ConfigureOutputList, ConfigureInputList}) {
                auto& l = Midi().Midi_Configure.Combo1[list];
                const std::string& port = list == ConfigureOutputList ? outputPort : inputPort;
                for (int k = 0; k < l.ListCount(); ++k)
                    if (l.items[static_cast<std::size_t>(k)].find(port) == 0) l.listIndex = k;
            }
            Midi_Configure_OK();
        };
    }

    // Lists the devices and opens the output and input whose JACK port names
    // begin with these texts.
    bool OpenPorts(const std::string& outputPort, const std::string& inputPort) {
        std::int32_t outs = 0, ins = 0;
        if (List_Midi_Devices(outs, ins) != 0) return false;
        ChoosePortsInDialog(outputPort, inputPort);
        if (Select_Midi_Devices() != 0) return false;
        return Open_Midi_Devices(Midi().MidiOutDeviceId, Midi().MidiInDeviceId) == 0;
    }
    // Opens the simulator's ports.
    bool OpenPortsOf(const std::string& name) { return OpenPorts(name + " In:", name + " Out:"); }

    // A voice is asked for until the new connection carries the answer; the
    // answer is taken past the program.
    bool ConnectionAnswers() {
        std::vector<MidiBytes> got;
        for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
            SendLong(VoiceRequest("LM  8101VC", 0));
            got = Receive(1);
        }
        return got.size() == 1;
    }

    // Waits for the simulator started under `name`, opens its ports, takes it
    // as a synthesizer of `type` at device 0 and checks that the new
    // connection carries an answer. Use under ASSERT_NO_FATAL_FAILURE.
    void ConnectTo(SimProcess& sim, const std::string& name, std::int16_t type) {
        ASSERT_TRUE(sim.WaitReady());
        ASSERT_TRUE(OpenPortsOf(name));
        Midi().SynthType = type;
        Midi().SynthDeviceNo = 0;
        ASSERT_TRUE(ConnectionAnswers());
    }

    // The simulator's edit buffer asked for past the program: the voice
    // messages that answer.
    std::vector<MidiBytes> EditBufferDump() {
        SendLong(VoiceRequest("LM  8101VC", test::SimEditBuffer));
        std::vector<MidiBytes> got;
        for (const MidiBytes& m : Receive(1))
            if (m.size() > 100) got.push_back(m);
        return got;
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

    // Declared first, so the server goes last.
    std::unique_ptr<test::OwnJackServer> server;
    test::ScopedServices s;
    std::unique_ptr<MidiDevices> devices;
    MidiDriver* driver = nullptr;
};

inline MidiBytes Sysex(std::size_t length, std::uint8_t seed) {
    MidiBytes m(length);
    m.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < length; ++i) m[i] = static_cast<std::uint8_t>((seed + i * 7) % 128);
    m.back() = 0xF7;
    return m;
}

}  // namespace corvane

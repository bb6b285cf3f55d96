// The program's own JACK ports: one client carries its input and output;
// what an output still holds when it closes goes out first; a send waits for
// a server that runs its cycles slowly and fails only on one that runs none;
// a port given back is taken again under its name and hears or feeds only
// its new peer; a message sent as soon as a connection is made arrives. Each
// test runs on a JACK server of its own; skipped where jackd is not
// installed.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtmidi/JackMidiPorts.h"
#include "platform/rtmidi/RtMidiDevices.h"
#include "support/JackServer.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Steady = std::chrono::steady_clock;

// Waits until `done` holds, `limit` at the most; whether it holds.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = Steady::now() + limit;
    while (!done() && Steady::now() < deadline) std::this_thread::sleep_for(5ms);
    return done();
}

// A system-exclusive message of `length` bytes whose data says `tag`.
Bytes Sysex(std::size_t length, int tag) {
    Bytes m(length, 0);
    m.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < length; ++i) m[i] = static_cast<std::uint8_t>((i * 3 + tag) & 0x7F);
    m.back() = 0xF7;
    return m;
}

// An input port on a client of its own that keeps what arrives.
class Sink {
public:
    explicit Sink(const std::string& name)
        : port_(OpenRtMidiVirtualInput(MidiSystemApi::Jack, name, "In",
                                       [this](const std::uint8_t* bytes, std::size_t length) {
                                           const std::lock_guard lock(mutex_);
                                           bytes_.insert(bytes_.end(), bytes, bytes + length);
                                       })),
          name_(name + ":In") {}
    bool ok() const { return port_ != nullptr; }
    const std::string& port() const { return name_; }
    Bytes Arrived() {
        const std::lock_guard lock(mutex_);
        return bytes_;
    }
    // What arrived once `count` bytes have (10 s at the most).
    Bytes WaitArrived(std::size_t count) {
        WaitFor([&] { return Arrived().size() >= count; });
        return Arrived();
    }

private:
    std::mutex mutex_;
    Bytes bytes_;
    std::unique_ptr<MidiInPort> port_;
    std::string name_;
};

// A JACK client of the test's own: it reads the server's ports, clients and
// connections, and holds the server's cycles when the test asks. The test
// servers run synchronously: no cycle starts before every client has
// finished the one before, so while this client holds a cycle no other
// client runs a further one; and a client fed from its output port runs its
// part of a cycle only once this one lets that cycle go. A held cycle is let
// go by itself after HoldLimit, within the server's client time-out (10 s).
// The waits for the server's answers are guards against a hang only: a
// loaded machine answers well within them.
class TestClient {
public:
    explicit TestClient(const std::string& server) {
        jack_status_t status;
        client_ = jack_client_open("ports test", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                   &status, server.c_str());
        if (!client_) return;
        out_ = jack_port_register(client_, "Gate", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!out_ || jack_set_process_callback(client_, &TestClient::Process, this) != 0 ||
            jack_set_client_registration_callback(client_, &TestClient::Registered, this) != 0 ||
            jack_set_port_connect_callback(client_, &TestClient::PortsConnected, this) != 0 ||
            jack_activate(client_) != 0) {
            jack_client_close(client_);
            client_ = nullptr;
        }
    }
    ~TestClient() {
        if (!client_) return;
        Free();
        jack_client_close(client_);
    }
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool ok() const { return client_ != nullptr; }
    // The full name of its output port, which carries nothing: a port of the
    // program connected from it runs each cycle after this client.
    std::string Gate() const { return jack_port_name(out_); }

    static constexpr auto HoldLimit = 7s;

    // Holds the next cycle, and every one after it until Free; true once a
    // cycle is held (10 s at the most).
    bool Hold() {
        holding_ = true;
        return WaitFor([this] { return held_.load(); });
    }
    // Lets the held cycle end; true once the next one is held (10 s at the
    // most): a client fed from the gate has then run one cycle more.
    bool Release() {
        const std::uint64_t held = holds_.load();
        released_ = held;
        return WaitFor([this, held] { return holds_.load() > held && held_.load(); });
    }
    // The cycles run freely again.
    void Free() {
        holding_ = false;
        WaitFor([this] { return !held_.load(); });
    }

    // The full names of the server's MIDI ports.
    std::vector<std::string> Ports() const {
        std::vector<std::string> names;
        if (const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, 0)) {
            for (const char** p = ports; *p; ++p) names.emplace_back(*p);
            jack_free(ports);
        }
        return names;
    }
    // The full names of the ports the port of that full name is connected to.
    std::set<std::string> Connections(const std::string& port) const {
        std::set<std::string> names;
        const jack_port_t* p = jack_port_by_name(client_, port.c_str());
        if (!p) return names;
        if (const char** ports = jack_port_get_all_connections(client_, p)) {
            for (const char** c = ports; *c; ++c) names.emplace(*c);
            jack_free(ports);
        }
        return names;
    }
    // True once the server has said that it made the connection from the
    // port `from` to the port `to` (full names), 10 s at the most. The server
    // says so as soon as it is made, even while a cycle is held; the ports'
    // lists of connections change only with the cycle after it.
    bool WaitConnectionMade(const std::string& from, const std::string& to) {
        return WaitFor(
            [&] {
                const std::lock_guard lock(mutex_);
                return made_.count(from + " > " + to) > 0;
            });
    }
    // The clients that registered after this one and are still there.
    std::set<std::string> Clients() {
        const std::lock_guard lock(mutex_);
        return clients_;
    }

private:
    static int Process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<TestClient*>(arg);
        jack_midi_clear_buffer(jack_port_get_buffer(self->out_, frames));
        if (!self->holding_) return 0;
        const std::uint64_t ticket = self->holds_.fetch_add(1) + 1;
        self->held_ = true;
        const auto until = Steady::now() + HoldLimit;
        while (self->holding_ && self->released_.load() < ticket && Steady::now() < until)
            std::this_thread::sleep_for(200us);
        self->held_ = false;
        return 0;
    }
    static void PortsConnected(jack_port_id_t from, jack_port_id_t to, int connecting, void* arg) {
        auto* self = static_cast<TestClient*>(arg);
        const jack_port_t* a = jack_port_by_id(self->client_, from);
        const jack_port_t* b = jack_port_by_id(self->client_, to);
        if (!connecting || !a || !b) return;
        const std::lock_guard lock(self->mutex_);
        self->made_.emplace(std::string(jack_port_name(a)) + " > " + jack_port_name(b));
    }
    static void Registered(const char* name, int registering, void* arg) {
        auto* self = static_cast<TestClient*>(arg);
        const std::lock_guard lock(self->mutex_);
        if (registering) {
            self->clients_.emplace(name);
        } else {
            self->clients_.erase(name);
        }
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* out_ = nullptr;
    std::atomic<bool> holding_{false};
    std::atomic<bool> held_{false};
    std::atomic<std::uint64_t> holds_{0};     // cycles held so far
    std::atomic<std::uint64_t> released_{0};  // the last of them let go
    std::mutex mutex_;
    std::set<std::string> clients_;
    std::set<std::string> made_;  // "from > to" of each connection made
};

class JackMidiPortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnPath("jackd")) GTEST_SKIP() << "jackd is not installed";
        server_ = std::make_unique<test::OwnJackServer>();
        ASSERT_TRUE(server_->WaitAnswering()) << server_->StartFailure();
        test_ = std::make_unique<TestClient>(server_->name());
        ASSERT_TRUE(test_->ok());
    }
    void TearDown() override {
        if (test_) test_->Free();
        test_.reset();
        server_.reset();
    }

    // The program's ports whose full names begin with `client`, sorted.
    std::vector<std::string> PortsOf(const std::string& client) const {
        std::vector<std::string> names;
        for (const std::string& name : test_->Ports())
            if (name.rfind(client, 0) == 0) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<test::OwnJackServer> server_;
    std::unique_ptr<TestClient> test_;
};

// Input and output are ports of one client of the program: one more client
// would run on every period of the server. Both carry what they should.
TEST_F(JackMidiPortsTest, InputAndOutputAreTwoPortsOfOneClient) {
    Sink synthIn("synth in");
    ASSERT_TRUE(synthIn.ok());
    const auto synthOut = OpenRtMidiVirtualOutput(MidiSystemApi::Jack, "synth out", "Out");
    ASSERT_NE(synthOut, nullptr);
    ASSERT_TRUE(WaitFor([&] { return test_->Clients() == std::set<std::string>{"synth in", "synth out"}; }));

    const auto system = CreateRtMidiPortSystem(MidiSystemApi::Jack, "Prog");
    std::mutex mutex;
    Bytes heard;
    std::unique_ptr<MidiInPort> in;
    std::unique_ptr<MidiOutPort> out;
    ASSERT_EQ(system->OpenInput(
                  "synth out:Out",
                  [&](const std::uint8_t* bytes, std::size_t length) {
                      const std::lock_guard lock(mutex);
                      heard.insert(heard.end(), bytes, bytes + length);
                  },
                  in),
              MMSYSERR_NOERROR);
    ASSERT_EQ(system->OpenOutput(synthIn.port(), out), MMSYSERR_NOERROR);

    EXPECT_EQ(PortsOf("Prog"), (std::vector<std::string>{"Prog:Prog In", "Prog:Prog Out"}));
    // The clients that listed the ports are gone again: one client is left.
    EXPECT_TRUE(WaitFor([&] { return test_->Clients().size() == 3; }));
    EXPECT_EQ(test_->Clients(), (std::set<std::string>{"synth in", "synth out", "Prog"}));
    EXPECT_EQ(test_->Connections("Prog:Prog In"), std::set<std::string>{"synth out:Out"});
    EXPECT_EQ(test_->Connections("Prog:Prog Out"), std::set<std::string>{synthIn.port()});

    const Bytes toSynth = {0x90, 0x3C, 0x40};
    const Bytes fromSynth = {0xC0, 0x05};
    ASSERT_EQ(out->Send(toSynth.data(), toSynth.size()), MMSYSERR_NOERROR);
    ASSERT_EQ(synthOut->Send(fromSynth.data(), fromSynth.size()), MMSYSERR_NOERROR);
    EXPECT_EQ(synthIn.WaitArrived(toSynth.size()), toSynth);
    EXPECT_TRUE(WaitFor([&] {
        const std::lock_guard lock(mutex);
        return heard == fromSynth;
    })) << "the input did not hear the synthesizer";
}

// What an output still holds when it is closed reaches the synthesizer, in
// order: when the program's client lives on (its input is open), and when
// the client closes with the output.
TEST_F(JackMidiPortsTest, ClosingAnOutputSendsWhatItStillHoldsFirst) {
    const auto synthOut = OpenRtMidiVirtualOutput(MidiSystemApi::Jack, "synth out", "Out");
    ASSERT_NE(synthOut, nullptr);
    for (const bool inputOpen : {true, false}) {
        SCOPED_TRACE(inputOpen ? "the input stays open" : "the client closes with the output");
        Sink synthIn(inputOpen ? "synth A" : "synth B");
        ASSERT_TRUE(synthIn.ok());
        const auto system = CreateRtMidiPortSystem(MidiSystemApi::Jack, "Prog");
        std::unique_ptr<MidiInPort> in;
        if (inputOpen) {
            ASSERT_EQ(system->OpenInput(
                          "synth out:Out", [](const std::uint8_t*, std::size_t) {}, in),
                      MMSYSERR_NOERROR);
        }
        std::unique_ptr<MidiOutPort> out;
        ASSERT_EQ(system->OpenOutput(synthIn.port(), out), MMSYSERR_NOERROR);

        // Far more than a cycle carries; closed at once.
        Bytes sent;
        for (int m = 0; m < 40; ++m) {
            const Bytes sysex = Sysex(2000, m);
            const Bytes change = {0xC0, static_cast<std::uint8_t>(m)};
            ASSERT_EQ(out->Send(sysex.data(), sysex.size()), MMSYSERR_NOERROR);
            ASSERT_EQ(out->Send(change.data(), change.size()), MMSYSERR_NOERROR);
            sent.insert(sent.end(), sysex.begin(), sysex.end());
            sent.insert(sent.end(), change.begin(), change.end());
        }
        out.reset();
        const Bytes arrived = synthIn.WaitArrived(sent.size());
        EXPECT_EQ(arrived.size(), sent.size());
        EXPECT_TRUE(arrived == sent) << "what was sent before the close arrived changed or out of order";
    }
}

// While the program's client lives on (the port of the other direction is
// open on it), a port closed and opened again is the same port under its
// name, connected to its new peer only: an output feeds only the
// synthesizer it was opened for, an input hears only its own.
TEST_F(JackMidiPortsTest, APortOpenedAgainKeepsItsNameAndServesOnlyItsNewPeer) {
    Sink synthA("synth A"), synthB("synth B");
    ASSERT_TRUE(synthA.ok() && synthB.ok());
    const auto outA = OpenRtMidiVirtualOutput(MidiSystemApi::Jack, "source A", "Out");
    const auto outB = OpenRtMidiVirtualOutput(MidiSystemApi::Jack, "source B", "Out");
    ASSERT_TRUE(outA && outB);
    const auto system = CreateRtMidiPortSystem(MidiSystemApi::Jack, "Prog");
    constexpr int Rounds = 4;

    {
        SCOPED_TRACE("the output, opened again while the input is open");
        std::unique_ptr<MidiInPort> in;
        ASSERT_EQ(system->OpenInput(
                      "source A:Out", [](const std::uint8_t*, std::size_t) {}, in),
                  MMSYSERR_NOERROR);
        Bytes toA, toB;
        for (int round = 0; round < Rounds; ++round) {
            Sink& peer = round % 2 == 0 ? synthA : synthB;
            std::unique_ptr<MidiOutPort> out;
            ASSERT_EQ(system->OpenOutput(peer.port(), out), MMSYSERR_NOERROR) << "round " << round;
            EXPECT_EQ(PortsOf("Prog"), (std::vector<std::string>{"Prog:Prog In", "Prog:Prog Out"}))
                << "round " << round;
            EXPECT_EQ(test_->Connections("Prog:Prog Out"), std::set<std::string>{peer.port()}) << "round " << round;
            const Bytes note = {0x90, static_cast<std::uint8_t>(round), 0x40};
            ASSERT_EQ(out->Send(note.data(), note.size()), MMSYSERR_NOERROR);
            (round % 2 == 0 ? toA : toB).insert((round % 2 == 0 ? toA : toB).end(), note.begin(), note.end());
        }
        // Each output sent all it held before it closed.
        EXPECT_EQ(synthA.WaitArrived(toA.size()), toA);
        EXPECT_EQ(synthB.WaitArrived(toB.size()), toB);
    }
    {
        SCOPED_TRACE("the input, opened again while the output is open");
        std::unique_ptr<MidiOutPort> out;
        ASSERT_EQ(system->OpenOutput(synthA.port(), out), MMSYSERR_NOERROR);
        for (int round = 0; round < Rounds; ++round) {
            const bool fromA = round % 2 == 0;
            std::mutex mutex;
            Bytes heard;
            std::unique_ptr<MidiInPort> in;
            ASSERT_EQ(system->OpenInput(
                          fromA ? "source A:Out" : "source B:Out",
                          [&](const std::uint8_t* bytes, std::size_t length) {
                              const std::lock_guard lock(mutex);
                              heard.insert(heard.end(), bytes, bytes + length);
                          },
                          in),
                      MMSYSERR_NOERROR)
                << "round " << round;
            EXPECT_EQ(PortsOf("Prog"), (std::vector<std::string>{"Prog:Prog In", "Prog:Prog Out"}))
                << "round " << round;
            EXPECT_EQ(test_->Connections("Prog:Prog In"),
                      std::set<std::string>{fromA ? "source A:Out" : "source B:Out"})
                << "round " << round;
            // The other source first: were it still heard, it would come no
            // later than the port's own.
            const Bytes other = {0xC0, 0x11};
            const Bytes own = {0xC0, 0x22};
            ASSERT_EQ((fromA ? outB : outA)->Send(other.data(), other.size()), MMSYSERR_NOERROR);
            ASSERT_EQ((fromA ? outA : outB)->Send(own.data(), own.size()), MMSYSERR_NOERROR);
            EXPECT_TRUE(WaitFor([&] {
                const std::lock_guard lock(mutex);
                return std::search(heard.begin(), heard.end(), own.begin(), own.end()) != heard.end();
            })) << "round "
                << round << ": the input did not hear its own source";
            in.reset();
            EXPECT_EQ(heard, own) << "round " << round;
        }
    }
}

// A send waits for room as long as the server runs cycles, however slowly:
// it fails only when no cycle has come for the stall limit, counted from the
// last cycle, not from the start of the wait. The test's client runs the
// server's cycles here, held or one at a time.
//
// The wait below spans two slow cycles, so the pace is over half the limit;
// a loaded machine only lengthens that wait, and a cycle let go comes after
// the pace late by up to Slack and still within the limit. A stopped server
// stays stopped for twice the limit.
TEST_F(JackMidiPortsTest, ASendWaitsForASlowServerAndFailsOnAStoppedOne) {
    constexpr auto Limit = 3500ms;
    constexpr auto Pace = 2000ms;
    constexpr auto Slack = 1500ms;
    static_assert(2 * Pace > Limit && Pace + Slack <= Limit && TestClient::HoldLimit >= 2 * Limit);
    Sink synth("synth");
    ASSERT_TRUE(synth.ok());
    const auto client = OpenJackMidiClient("Prog");
    ASSERT_NE(client, nullptr);
    // The program's client runs each cycle after the test's.
    const auto in = OpenJackMidiInput(client, "In", test_->Gate(), [](const std::uint8_t*, std::size_t) {});
    const auto out = OpenJackMidiOutput(client, "Out", synth.port(), Limit);
    ASSERT_TRUE(in && out);
    const std::uint8_t clock = 0xF8;

    // Stopped: what fits goes into the output's ring, and the send after it
    // fails once the limit has passed without a cycle.
    ASSERT_TRUE(test_->Hold());
    std::size_t fit = 0;
    int result = MMSYSERR_NOERROR;
    auto lastSend = Steady::now();
    for (; fit < 1000000 && (result = out->Send(&clock, 1)) == MMSYSERR_NOERROR; ++fit) lastSend = Steady::now();
    const auto failedAfter = Steady::now() - lastSend;
    test_->Free();
    ASSERT_NE(result, MMSYSERR_NOERROR) << "a million messages went to a stopped server";
    EXPECT_GE(failedAfter, Limit);
    EXPECT_LT(failedAfter, 10s);
    ASSERT_EQ(synth.WaitArrived(fit).size(), fit) << "the messages held while the server stopped did not all come";

    // Slow: the ring full of one-byte messages again, then a long message.
    // A cycle moves fewer bytes of one-byte messages out of the ring than a
    // piece of the long message takes, so its first piece waits for two
    // cycles, longer than the limit. Three slow cycles (one to spare), then
    // the rest goes at the server's own pace.
    ASSERT_TRUE(test_->Hold());
    for (std::size_t i = 0; i < fit; ++i) ASSERT_EQ(out->Send(&clock, 1), MMSYSERR_NOERROR) << "message " << i;
    const Bytes sysex = Sysex(40000, 5);
    std::atomic<bool> started{false}, done{false};
    Steady::duration took{};
    std::thread sender([&] {
        // Timed from before the first slow cycle is let go.
        const auto start = Steady::now();
        started = true;
        result = out->Send(sysex.data(), sysex.size());
        took = Steady::now() - start;
        done = true;
    });
    WaitFor([&] { return started.load(); });
    for (int cycles = 0; cycles < 3 && !done; ++cycles) {
        std::this_thread::sleep_for(Pace);
        if (!done && !test_->Release()) break;
    }
    test_->Free();
    sender.join();
    EXPECT_EQ(result, MMSYSERR_NOERROR) << "the send failed although the server ran a cycle every " << Pace.count()
                                        << " ms";
    EXPECT_GT(took, Limit) << "the send took no longer than the limit: nothing here was slow";
    const Bytes arrived = synth.WaitArrived(2 * fit + sysex.size());
    ASSERT_EQ(arrived.size(), 2 * fit + sysex.size());
    EXPECT_TRUE(std::equal(sysex.begin(), sysex.end(), arrived.end() - static_cast<std::ptrdiff_t>(sysex.size())));
}

// A connection carries what is sent from the cycle after it is made: a
// message sent as soon as the output is open must still arrive. The test
// holds the server in a cycle while the output opens and connects: that
// cycle began before the connection, and an output that came back from its
// opening without waiting for cycles has the message ready for it.
TEST_F(JackMidiPortsTest, AMessageSentAsSoonAsTheOutputIsOpenArrives) {
    Sink synth("synth");
    ASSERT_TRUE(synth.ok());
    const auto client = OpenJackMidiClient("Prog");
    ASSERT_NE(client, nullptr);
    // The program's client runs each cycle after the test's.
    const auto in = OpenJackMidiInput(client, "In", test_->Gate(), [](const std::uint8_t*, std::size_t) {});
    ASSERT_NE(in, nullptr);
    ASSERT_TRUE(test_->Hold());

    const Bytes note = {0x90, 0x3C, 0x40};
    std::atomic<bool> opened{false}, sent{false};
    int result = -1;
    std::unique_ptr<MidiOutPort> out;
    std::thread opener([&] {
        out = OpenJackMidiOutput(client, "Out", synth.port());
        opened = true;
        if (out) result = out->Send(note.data(), note.size());
        sent = true;
    });
    // Once the connection is made, an opening that does not wait for the
    // cycles comes back at once: then the message is sent before the held
    // cycle goes on. An opening that waits needs the cycles let go, one at
    // a time, and gives up after a second of none.
    const bool made = test_->WaitConnectionMade("Prog:Out", synth.port());
    if (WaitFor([&] { return opened.load(); }, 200ms)) WaitFor([&] { return sent.load(); }, 2s);
    for (int cycles = 0; cycles < 50 && !sent; ++cycles) test_->Release();
    test_->Free();
    opener.join();
    EXPECT_TRUE(made) << "the server did not say it made the connection";
    ASSERT_EQ(result, MMSYSERR_NOERROR);
    EXPECT_EQ(synth.WaitArrived(note.size()), note) << "the message sent as the connection was made is lost";
}

}  // namespace
}  // namespace corvane

// The MIDI start-up next to a JACK server of the test's own, under a name of
// its own (never the machine's default server): started without MIDI the
// program opens no JACK client, and a server that has stopped answering
// keeps the start-up waiting only briefly, after which it goes on off-line.
// Skipped where jackd is not installed.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "midi/MidiStartup.h"
#include "platform/ModuleState.h"
#include "platform/rtmidi/RtMidiDevices.h"
#include "support/JackServer.h"
#include "support/ScopedServices.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

using test::OnPath;
using test::OwnJackServer;

// Runs `work` on a thread of its own and waits for it at most `limit`; a
// work still running is left to end by itself (it owns what it uses).
template <typename T>
std::optional<T> WithinLimit(std::function<T()> work, std::chrono::milliseconds limit) {
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<T> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, work = std::move(work)] {
        T r = work();
        const std::lock_guard lock(shared->mutex);
        shared->result = r;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    shared->done.wait_for(lock, limit, [&] { return shared->result.has_value(); });
    return shared->result;
}

// The JACK clients that register on a server, as another client sees them.
class ClientWatch {
public:
    explicit ClientWatch(const std::string& server) {
        jack_status_t status;
        client_ =
            jack_client_open("corvane-test-watch", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                             &status, server.c_str());
        if (!client_) return;
        jack_set_client_registration_callback(client_, &ClientWatch::Registered, this);
        if (jack_activate(client_) != 0) {
            jack_client_close(client_);
            client_ = nullptr;
        }
    }
    ~ClientWatch() {
        if (client_) jack_client_close(client_);
    }
    ClientWatch(const ClientWatch&) = delete;
    ClientWatch& operator=(const ClientWatch&) = delete;
    bool ok() const { return client_ != nullptr; }
    int registered() const { return registered_.load(); }
    int unregistered() const { return unregistered_.load(); }
    // True once a client has registered (at most 10 seconds).
    bool WaitRegistered() const {
        for (int i = 0; i < 200 && registered_.load() == 0; ++i) std::this_thread::sleep_for(50ms);
        return registered_.load() > 0;
    }

private:
    static void Registered(const char*, int registering, void* self) {
        (registering ? static_cast<ClientWatch*>(self)->registered_ : static_cast<ClientWatch*>(self)->unregistered_)
            .fetch_add(1);
    }
    jack_client_t* client_ = nullptr;
    std::atomic<int> registered_{0};
    std::atomic<int> unregistered_{0};
};

class JackStartupBound : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("jackd")) GTEST_SKIP() << "jackd is not installed";
        // The program's own client opens go to this server.
        server_ = std::make_unique<OwnJackServer>();
        ASSERT_TRUE(server_->WaitAnswering()) << server_->StartFailure();
        ResetAllState();
        options_.alsaSequencer = "/nonexistent/snd/seq";
    }
    void TearDown() override {
        ResetAllState();
        server_.reset();
    }

    std::unique_ptr<OwnJackServer> server_;
    MidiSystemOptions options_;
};

TEST_F(JackStartupBound, WithoutMidiNoJackClientOpensUntilTheDevicesAreSetUp) {
    ClientWatch watch(server_->name());
    ASSERT_TRUE(watch.ok());
    test::ScopedServices s;
    auto devices = CreateSystemMidiDevices(options_);
    Sys().midi = devices.get();
    Midi().CommandLine = "n";
    Start_Midi();
    EXPECT_EQ(Midi().SynthType, SynthNone);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(watch.registered(), 0) << "a JACK client opened at a start without MIDI";

    // Counting the devices (Midi > Configure) brings the server in.
    EXPECT_EQ(devices->InGetNumDevs(), 0);
    EXPECT_TRUE(watch.WaitRegistered());
    Sys().midi = nullptr;
}

// A JACK client runs on every cycle of the server while it is open: the
// clients that only list the ports are closed once they have listed them.
TEST_F(JackStartupBound, ListingTheDevicesLeavesNoJackClientOpen) {
    ClientWatch watch(server_->name());
    ASSERT_TRUE(watch.ok());
    auto devices = CreateSystemMidiDevices(options_);
    EXPECT_EQ(devices->InGetNumDevs(), 0);
    EXPECT_EQ(devices->OutGetNumDevs(), 0);
    MidiInCaps in;
    EXPECT_NE(devices->InGetDevCaps(0, in), MMSYSERR_NOERROR);
    ASSERT_TRUE(watch.WaitRegistered());
    for (int i = 0; i < 100 && watch.unregistered() < watch.registered(); ++i) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(watch.unregistered(), watch.registered()) << "a client that lists the ports stays open";
}

TEST_F(JackStartupBound, AServerThatStoppedAnsweringLeavesTheStartUpOffLine) {
    server_->Stall();
    // Well short of the time such a server keeps a client's open waiting.
    const MidiSystemOptions options = options_;
    const auto chosen = WithinLimit<MidiSystemApi>([options] { return ChooseMidiSystem(options); }, 10s);
    ASSERT_TRUE(chosen.has_value()) << "the start-up still waits for the stalled server";
    EXPECT_EQ(*chosen, MidiSystemApi::None);

    // The whole MIDI start-up: no device to choose, off-line, no dialog.
    test::ScopedServices s;
    auto devices = CreateSystemMidiDevices(options_);
    Sys().midi = devices.get();
    Start_Midi();
    EXPECT_EQ(Midi().SynthType, SynthNone);
    EXPECT_EQ(Midi().MidiInputOn, 0);
    EXPECT_TRUE(s.ui.boxes.empty());
    Sys().midi = nullptr;
}

// The program finds the MIDI system before it shows its main window; beside
// a stalled server that takes the check's bound, and the start-up then
// finds the system chosen instead of waiting for the server again.
TEST_F(JackStartupBound, AStalledServerIsWaitedForOnceBeforeTheStartUp) {
    // A long bound for the check, so that a second wait for the server stands
    // far apart from a start-up that takes a loaded machine a moment.
    options_.jackAnswerMs = 6000;
    server_->Stall();
    test::ScopedServices s;
    const std::shared_ptr<MidiDevices> devices = CreateSystemMidiDevices(options_);
    Sys().midi = devices.get();
    const auto found = WithinLimit<bool>(
        [devices] {
            Find_Midi_System("");
            return true;
        },
        30s);
    ASSERT_TRUE(found.has_value()) << "finding the system still waits for the stalled server";

    // Half the bound a second check would take.
    const auto started = WithinLimit<bool>(
        [devices] {
            Start_Midi();
            return true;
        },
        3000ms);
    ASSERT_TRUE(started.has_value()) << "the start-up waited for the server again";
    EXPECT_EQ(Midi().SynthType, SynthNone);
    EXPECT_EQ(Midi().MidiInputOn, 0);
    EXPECT_TRUE(s.ui.boxes.empty());
    Sys().midi = nullptr;
}

}  // namespace
}  // namespace corvane

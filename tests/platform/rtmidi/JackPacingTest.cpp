// What an output port on JACK sends back to back reaches the port it is
// connected to whole: each JACK cycle carries only one buffer of MIDI, so the
// sender must spread a flood over the cycles the server runs. Between two
// ports of the test's own on a JACK server of its own; skipped where jackd
// is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtmidi/RtMidiDevices.h"
#include "support/JackServer.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

class JackPacing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnPath("jackd")) GTEST_SKIP() << "jackd is not installed";
        server_ = std::make_unique<test::OwnJackServer>();
        ASSERT_TRUE(server_->WaitAnswering()) << server_->StartFailure();
        sink_ = OpenRtMidiVirtualInput(MidiSystemApi::Jack, "pacing sink", "pacing sink In",
                                       [this](const std::uint8_t* bytes, std::size_t length) {
                                           const std::lock_guard lock(mutex_);
                                           arrived_.insert(arrived_.end(), bytes, bytes + length);
                                       });
        ASSERT_NE(sink_, nullptr);
        system_ = CreateRtMidiPortSystem(MidiSystemApi::Jack, "pacing source");
        std::string name;
        for (int i = 0; i < system_->OutputCount(); ++i)
            if (system_->OutputName(i, name) == 0 && name.find("pacing sink") != std::string::npos) break;
        ASSERT_NE(name.find("pacing sink"), std::string::npos) << "the sink's port is not listed";
        ASSERT_EQ(system_->OpenOutput(name, out_), 0);
        // The new connection carries what is sent (a loaded server may take
        // some periods to put it into effect) before the test's own sends.
        // A probe that comes late but comes is seen within its second; one
        // sent again may come later still, and is let in before the clearing.
        const std::uint8_t probe[3] = {0x80, 0x3C, 0x00};
        bool came = false;
        int probes = 0;
        for (; probes < 20 && !came; ++probes) {
            ASSERT_EQ(out_->Send(probe, 3), 0);
            const auto until = std::chrono::steady_clock::now() + 1s;
            while (!(came = !Arrived().empty()) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(came) << "the connection to the sink carries nothing";
        if (probes > 1) std::this_thread::sleep_for(1s);
        const std::lock_guard lock(mutex_);
        arrived_.clear();
    }
    void TearDown() override {
        out_.reset();
        system_.reset();
        sink_.reset();
        server_.reset();
    }

    // What arrived once `count` bytes have (at most 20 s), and a little
    // longer for any that should not come.
    std::vector<std::uint8_t> WaitArrived(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (Arrived().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(200ms);
        return Arrived();
    }
    std::vector<std::uint8_t> Arrived() {
        const std::lock_guard lock(mutex_);
        return arrived_;
    }

    static constexpr std::uint8_t Clock = 0xF8;
    std::unique_ptr<test::OwnJackServer> server_;
    std::unique_ptr<MidiInPort> sink_;
    std::unique_ptr<MidiPortSystem> system_;
    std::unique_ptr<MidiOutPort> out_;
    std::mutex mutex_;
    std::vector<std::uint8_t> arrived_;
};

// One-byte messages cost a JACK event each: a cycle's buffer holds far fewer
// of them than the bytes it holds.
TEST_F(JackPacing, AFloodOfOneByteMessagesArrivesWhole) {
    constexpr std::size_t Count = 20000;
    for (std::size_t i = 0; i < Count; ++i) ASSERT_EQ(out_->Send(&Clock, 1), 0) << "message " << i;
    const auto arrived = WaitArrived(Count);
    EXPECT_EQ(arrived.size(), Count);
    EXPECT_EQ(static_cast<std::size_t>(std::count(arrived.begin(), arrived.end(), Clock)), arrived.size());
}

// Long system-exclusive messages of a bank's size, then short ones, back to
// back: every byte arrives, in order.
TEST_F(JackPacing, LongAndShortMessagesBackToBackArriveWholeAndInOrder) {
    std::vector<std::uint8_t> sent;
    for (int m = 0; m < 64; ++m) {
        std::vector<std::uint8_t> sysex(6000, 0);
        sysex.front() = 0xF0;
        for (std::size_t i = 1; i + 1 < sysex.size(); ++i) sysex[i] = static_cast<std::uint8_t>((i * 7 + m) & 0x7F);
        sysex.back() = 0xF7;
        ASSERT_EQ(out_->Send(sysex.data(), sysex.size()), 0);
        sent.insert(sent.end(), sysex.begin(), sysex.end());
        for (int k = 0; k < 200; ++k) {
            const std::uint8_t change[2] = {0xC0, static_cast<std::uint8_t>((m + k) & 0x7F)};
            ASSERT_EQ(out_->Send(change, 2), 0);
            sent.insert(sent.end(), change, change + 2);
        }
    }
    const auto arrived = WaitArrived(sent.size());
    EXPECT_EQ(arrived.size(), sent.size());
    EXPECT_TRUE(arrived == sent) << "the bytes arrived changed or out of order";
}

// A server that has stopped running cycles takes what fits in the sender's
// ring; the send after it fails within seconds instead of waiting for ever,
// and a further send fails at once. Once the server runs again, what is sent
// arrives.
TEST_F(JackPacing, AStalledServerFailsTheSendInsteadOfHangingIt) {
    std::vector<std::uint8_t> sysex(6000, 0x11);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    server_->Stall();
    auto start = std::chrono::steady_clock::now();
    int result = 0;
    for (int m = 0; m < 16 && result == 0; ++m) result = out_->Send(sysex.data(), sysex.size());
    EXPECT_NE(result, 0) << "sixteen long messages went to a stalled server";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
    // It fails at once; waiting again would take the stall limit (5 s).
    start = std::chrono::steady_clock::now();
    EXPECT_NE(out_->Send(sysex.data(), sysex.size()), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms) << "a second send waited again";
    server_->Resume();

    const std::uint8_t note[3] = {0x90, 0x3C, 0x40};
    bool sent = false;
    for (int tries = 0; tries < 100 && !sent; ++tries) {
        sent = out_->Send(note, 3) == 0;
        if (!sent) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(sent) << "the server runs again, yet sending fails";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    auto arrived = Arrived();
    while (!(arrived.size() >= 3 && std::equal(note, note + 3, arrived.end() - 3)) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        arrived = Arrived();
    }
    ASSERT_GE(arrived.size(), 3u);
    EXPECT_TRUE(std::equal(note, note + 3, arrived.end() - 3)) << "the note sent after the stall did not arrive";
}

}  // namespace
}  // namespace corvane

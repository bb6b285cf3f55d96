// The MIDI driver over the virtual bus: what the program's input and output
// see of the bytes that cross.
#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include "support/VirtualMidi.h"

namespace corvane {
namespace {

using test::MidiBytes;

// Builds a message of exactly length bytes: F0h, then data bytes (seed + 3i) mod 128, which always
// stay below 80h and so never read as a status byte, then F7h. For example, Sysex(5, 1) gives F0
// 04 07 0A F7.
MidiBytes Sysex(std::size_t length, std::uint8_t seed) {
    MidiBytes m(length);
    m.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < length; ++i) m[i] = static_cast<std::uint8_t>((seed + i * 3) % 128);
    m.back() = 0xF7;
    return m;
}

// What the program took from its input: long messages by their bytes,
// short messages packed, and other notifications by id.
struct Taken {
    // id is the notification kind. bytes is filled only when the notification carries a header.
    // message holds a short message packed with its status in the low byte, so 90 3C 40 reads
    // 0x403C90.
    MidiInMessage id;
    MidiBytes bytes;
    std::uint32_t message = 0;
};

class DriverTest : public ::testing::Test {
protected:
    // Each of the three queued buffers holds 2048 bytes, so any longer message arrives split
    // across buffers.
    static constexpr std::uint32_t BufferSize = 2048;

    // The input and output open on the same virtual device. The three buffers are prepared before
    // they are queued, since an unprepared one is refused, and queued before the input starts. The
    // final drain takes the open notification, so each test starts with no notifications waiting.
    void SetUp() override {
        bus().AddDevice("Synth");
        ASSERT_EQ(midi.InOpen(in, "Synth"), MMSYSERR_NOERROR);
        ASSERT_EQ(midi.OutOpen(out, "Synth"), MMSYSERR_NOERROR);
        for (auto& b : blocks) b.assign(BufferSize, 0);
        for (int i = 0; i < 3; ++i) {
            headers[i].lpData = blocks[i].data();
            headers[i].dwBufferLength = BufferSize;
            ASSERT_EQ(midi.InPrepareHeader(in, &headers[i]), MMSYSERR_NOERROR);
            ASSERT_EQ(midi.InAddBuffer(in, &headers[i]), MMSYSERR_NOERROR);
        }
        ASSERT_EQ(midi.InStart(in), MMSYSERR_NOERROR);
        Drain();  // the open notification
    }

    test::VirtualMidiBus& bus() { return midi.Bus(); }

    // Takes every notification; a returned buffer is queued again unless
    // `requeue` is false.
    std::vector<Taken> Drain(bool requeue = true) {
        std::vector<Taken> taken;
        MidiInNotification n;
        while (midi.InPeekNotification(n)) {
            Taken t{n.id, {}, n.message};
            if (n.header) {
                // The bytes are copied out before the buffer is queued again, because once queued
                // the driver may fill it anew. Drain(false) keeps returned buffers out of the
                // queue, so a test can count how many buffers remain queued.
                t.bytes.assign(n.header->lpData, n.header->lpData + n.header->dwBytesRecorded);
                if (requeue) midi.InAddBuffer(in, n.header);
            }
            taken.push_back(t);
        }
        return taken;
    }

    test::VirtualMidiDevices midi;
    MidiHandle in = 0, out = 0;
    // Each header's lpData points into the matching block here.
    std::vector<std::uint8_t> blocks[3];
    MidiHeader headers[3];
};

// Short messages come as MM_MIM_DATA, packed low byte first (C0 05 becomes 0x05C0). Sysex comes as
// MM_MIM_LONGDATA with its bytes; the 1564-byte one fits in one buffer. Across both kinds, the
// order of delivery is kept.
TEST_F(DriverTest, SysexAndChannelMessagesOfEveryLengthArriveIntactInOrder) {
    const MidiBytes voice = Sysex(1564, 1);
    const MidiBytes change = Sysex(11, 2);
    const std::vector<MidiBytes> sent = {{0xC0, 0x05}, voice, {0x90, 0x3C, 0x40}, {0xF6}, change, {0xF8}, {0xD0, 0x20}};
    for (const auto& m : sent) bus().Deliver("Synth", m);

    const auto taken = Drain();
    ASSERT_EQ(taken.size(), sent.size());
    EXPECT_EQ(taken[0].id, MM_MIM_DATA);
    EXPECT_EQ(taken[0].message, 0x05C0u);
    EXPECT_EQ(taken[1].id, MM_MIM_LONGDATA);
    EXPECT_EQ(taken[1].bytes, voice);
    EXPECT_EQ(taken[2].message, 0x403C90u);
    EXPECT_EQ(taken[3].message, 0xF6u);
    EXPECT_EQ(taken[4].bytes, change);
    EXPECT_EQ(taken[5].message, 0xF8u);
    EXPECT_EQ(taken[6].message, 0x20D0u);
}

TEST_F(DriverTest, ABankArrivingWhileTheProgramIsBusyWaitsForBuffersAndKeepsItsOrder) {
    // 128 messages and a note arrive while the program takes nothing (a
    // modal dialog); only three buffers are queued.
    std::vector<MidiBytes> bank;
    // Even i gives 1564 bytes and odd i gives 129. With three buffers, requeued by each Drain, the
    // bank comes back over many rounds. A round that takes nothing ends the loop, and 200 rounds
    // bound it.
    for (int i = 0; i < 128; ++i) {
        bank.push_back(Sysex(i % 2 ? 129 : 1564, static_cast<std::uint8_t>(i)));
        bus().Deliver("Synth", bank.back());
    }
    bus().Deliver("Synth", {0x90, 60, 45});

    std::vector<Taken> taken;
    for (int rounds = 0; rounds < 200; ++rounds) {
        auto more = Drain();
        if (more.empty()) break;
        taken.insert(taken.end(), more.begin(), more.end());
    }
    ASSERT_EQ(taken.size(), 129u);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(taken[static_cast<std::size_t>(i)].bytes, bank[static_cast<std::size_t>(i)]) << i;
    // The note, 90 3C 2D with 45 = 2Dh, comes last: it waited behind the bank rather than
    // overtaking it.
    EXPECT_EQ(taken.back().message, 0x2D3C90u);
}

TEST_F(DriverTest, AMessageLongerThanABufferFillsTheNextOne) {
    // 2148 bytes: the first buffer comes back full with 2048 bytes, and the last 100, ending in
    // F7h, come in the next buffer.
    const MidiBytes big = Sysex(BufferSize + 100, 5);
    bus().Deliver("Synth", big);
    const auto taken = Drain();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].bytes, MidiBytes(big.begin(), big.begin() + BufferSize));
    EXPECT_EQ(taken[1].bytes, MidiBytes(big.begin() + BufferSize, big.end()));
}

// The first part, which has no F7h, yields nothing. The second part completes it into one
// five-byte message. Then the status byte 90h ends an open sysex: F0 43 comes back as
// MM_MIM_LONGERROR, and 90 3C 40 becomes a note on.
TEST_F(DriverTest, SysexInPartsIsJoinedAndAStatusByteCutsItShort) {
    bus().Deliver("Synth", {0xF0, 0x43, 0x10});
    EXPECT_TRUE(Drain().empty());
    bus().Deliver("Synth", {0x34, 0xF7});
    auto taken = Drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].bytes, (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0xF7}));

    bus().Deliver("Synth", {0xF0, 0x43, 0x90, 0x3C, 0x40});
    taken = Drain();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].id, MM_MIM_LONGERROR);
    EXPECT_EQ(taken[0].bytes, (MidiBytes{0xF0, 0x43}));
    EXPECT_EQ(taken[1].message, 0x403C90u);
}

TEST_F(DriverTest, AMessageCutShortRightAfterAFullBufferGivesBackNoEmptyBuffer) {
    // F0h plus 2047 data bytes, exactly one full buffer with no end. The note then ends the sysex
    // right at the buffer's end, and no empty buffer comes back for that end.
    MidiBytes part = Sysex(BufferSize + 1, 4);
    part.pop_back();  // F0h and data up to the buffer's end, no F7h yet
    bus().Deliver("Synth", part);
    bus().Deliver("Synth", {0x90, 0x3C, 0x40});
    const auto taken = Drain(false);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].id, MM_MIM_LONGDATA);
    EXPECT_EQ(taken[0].bytes, part);
    EXPECT_EQ(taken[1].message, 0x403C90u);
    // The two buffers that got nothing are still queued.
    bus().Deliver("Synth", Sysex(11, 1));
    bus().Deliver("Synth", Sysex(12, 1));
    EXPECT_EQ(Drain(false).size(), 2u);
}

TEST_F(DriverTest, AFloodOfShortMessagesThatNobodyTakesIsCappedButLongDataStillComes) {
    const std::size_t cap = MidiDriver::MaxQueuedShortMessages;
    // cap + 100 timing clocks with no one taking them: only cap are kept. The sysex that follows
    // still arrives, as the last of cap + 1 notifications.
    bus().Deliver("Synth", MidiBytes(cap + 100, 0xF8));  // timing clock
    bus().Deliver("Synth", Sysex(11, 1));
    const auto taken = Drain();
    ASSERT_EQ(taken.size(), cap + 1);
    EXPECT_EQ(taken.back().id, MM_MIM_LONGDATA);
    EXPECT_EQ(taken.back().bytes, Sysex(11, 1));
    // Taken, the queue has room again.
    bus().Deliver("Synth", {0x90, 0x3C, 0x40});
    ASSERT_EQ(Drain().size(), 1u);
}

TEST_F(DriverTest, ASysexMessageThatNeverEndsComesBackBufferByBufferAndANoteCutsItShort) {
    // Pieces as a port system hands them over while they arrive: the
    // buffers come back full one after another, nothing waits for an F7h.
    bus().Deliver("Synth", {0xF0, 0x43});
    // 2 + 40 × 250 = 10002 bytes. Four full buffers, 8192 bytes, come back at once, each requeued
    // by Drain, and 1810 bytes wait.
    for (int i = 0; i < 40; ++i) bus().Deliver("Synth", MidiBytes(250, 0x11));
    auto taken = Drain();
    ASSERT_EQ(taken.size(), 4u);  // 2 + 10000 bytes: four full buffers so far
    for (const auto& t : taken) {
        EXPECT_EQ(t.id, MM_MIM_LONGDATA);
        EXPECT_EQ(t.bytes.size(), BufferSize);
    }
    bus().Deliver("Synth", {0x90, 0x3C, 0x40});
    taken = Drain();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].id, MM_MIM_LONGERROR);
    // The 1810 waiting bytes come back as MM_MIM_LONGERROR when the note ends the sysex, followed
    // by the note.
    EXPECT_EQ(taken[0].bytes.size(), 2 + 10000 - 4 * BufferSize);
    EXPECT_EQ(taken[1].message, 0x403C90u);
}

TEST(DriverPendingMemory, TinyPiecesWaitingForABufferHoldNoMoreMemoryThanTheCap) {
    // One byte a delivery while no buffer is queued: what waits is capped by
    // the memory it holds, not by its bytes alone.
    constexpr std::size_t cap = 256u << 10;
    // This constructor's argument caps what the input may hold while no buffer is queued: 256 KiB
    // here.
    test::VirtualMidiDevices midi(cap);
    midi.Bus().AddDevice("Synth");
    MidiHandle in = 0;
    ASSERT_EQ(midi.InOpen(in, "Synth"), MMSYSERR_NOERROR);
    midi.InStart(in);
    // mallinfo2().uordblks is glibc's count of heap bytes in use. After F0h and four million-odd
    // one-byte pieces, the growth must stay under the cap plus 64 KiB of slack.
    const std::size_t before = mallinfo2().uordblks;
    midi.Bus().Deliver("Synth", {0xF0});
    const MidiBytes one = {0x11};
    for (std::size_t i = 0; i < 4 * cap; ++i) midi.Bus().Deliver("Synth", one);
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after > before ? after - before : 0, cap + (64u << 10));

    // Once buffers come, what was kept arrives and the input goes on.
    std::vector<std::uint8_t> block(64u << 10);
    MidiHeader h;
    h.lpData = block.data();
    h.dwBufferLength = static_cast<std::uint32_t>(block.size());
    midi.InPrepareHeader(in, &h);
    std::size_t bytes = 0;
    bool noteCame = false;
    // The single 64 KiB buffer is queued again whenever it is not in the queue. The note is sent
    // at round 50, and the loop ends once it is seen. More than one byte but no more than cap
    // arrive, so only what was kept comes through.
    for (int round = 0; round < 100 && !noteCame; ++round) {
        if (round == 50) midi.Bus().Deliver("Synth", {0x90, 0x3C, 0x40});
        if (!(h.dwFlags & MHDR_INQUEUE)) midi.InAddBuffer(in, &h);
        MidiInNotification n;
        while (midi.InPeekNotification(n)) {
            if (n.header) bytes += n.header->dwBytesRecorded;
            noteCame = noteCame || (n.id == MM_MIM_DATA && n.message == 0x403C90u);
        }
    }
    EXPECT_GT(bytes, 1u);
    EXPECT_LE(bytes, cap);
    EXPECT_TRUE(noteCame);
    // Reset hands the buffer back before the input closes and before block and h leave scope.
    midi.InReset(in);
    midi.InClose(in);
}

TEST_F(DriverTest, StrayBytesAreReportedAsErrors) {
    // Data bytes with no status before them, and a note on short a data byte, each come back as
    // MM_MIM_ERROR: three notifications in all.
    bus().Deliver("Synth", {0x3C, 0x40});
    bus().Deliver("Synth", {0x90, 0x3C});  // one data byte short
    const auto taken = Drain();
    ASSERT_EQ(taken.size(), 3u);
    for (const auto& t : taken) EXPECT_EQ(t.id, MM_MIM_ERROR);
}

TEST_F(DriverTest, RunningStatusIsExpandedUntilASystemMessageEndsIt) {
    // 90h carries over to the following pairs, even in a later delivery. C1h takes one data byte
    // per message, so 05 and 06 become two program changes. F8h does not end the running status,
    // so 07 is still a C1h message. The sysex does end it, so 3C and 40 afterwards are errors.
    bus().Deliver("Synth", {0x90, 0x3C, 0x40, 0x3E, 0x40});
    bus().Deliver("Synth", {0x3C, 0x00});  // running status goes on across deliveries
    bus().Deliver("Synth", {0xC1, 0x05, 0x06});
    bus().Deliver("Synth", {0xF8, 0x07});  // a real-time byte leaves it alone
    bus().Deliver("Synth", {0xF0, 0x43, 0xF7, 0x3C, 0x40});
    const auto taken = Drain();
    const std::vector<std::pair<MidiInMessage, std::uint32_t>> expected = {
        {MM_MIM_DATA, 0x403C90u}, {MM_MIM_DATA, 0x403E90u}, {MM_MIM_DATA, 0x003C90u}, {MM_MIM_DATA, 0x05C1u},
        {MM_MIM_DATA, 0x06C1u},   {MM_MIM_DATA, 0xF8u},     {MM_MIM_DATA, 0x07C1u},   {MM_MIM_LONGDATA, 0},
        {MM_MIM_ERROR, 0x3Cu},    {MM_MIM_ERROR, 0x40u}};
    ASSERT_EQ(taken.size(), expected.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].id, expected[i].first) << i;
        if (taken[i].id != MM_MIM_LONGDATA) {
            EXPECT_EQ(taken[i].message, expected[i].second) << i;
        }
    }
}

TEST_F(DriverTest, AStoppedInputRecordsNothingAndAResetGivesEveryBufferBack) {
    // What arrives while the input is stopped is dropped, not held: after the restart only the
    // second message comes.
    midi.InStop(in);
    bus().Deliver("Synth", Sysex(11, 1));
    EXPECT_TRUE(Drain().empty());
    midi.InStart(in);
    bus().Deliver("Synth", Sysex(11, 1));
    EXPECT_EQ(Drain().size(), 1u);

    // Close and unprepare both refuse with MIDIERR_STILLPLAYING while buffers are queued. InReset
    // returns every buffer marked prepared and done, no longer in the queue.
    EXPECT_EQ(midi.InClose(in), MIDIERR_STILLPLAYING);  // buffers are queued
    EXPECT_EQ(midi.InUnprepareHeader(in, &headers[0]), MIDIERR_STILLPLAYING);
    midi.InReset(in);
    for (const auto& h : headers) EXPECT_EQ(h.dwFlags, MHDR_PREPARED | MHDR_DONE);
    // The returned buffers are freed after the close: no notification of
    // them outlives it.
    EXPECT_EQ(midi.InClose(in), MMSYSERR_NOERROR);
    const auto taken = Drain(false);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].id, MM_MIM_CLOSE);
    EXPECT_TRUE(bus().openInputs.empty());
}

TEST_F(DriverTest, BuffersMustBePreparedAndNotQueuedTwice) {
    std::vector<std::uint8_t> block(16);
    MidiHeader h;
    h.lpData = block.data();
    h.dwBufferLength = 16;
    // An unprepared header is refused, a header already in the queue is refused again, and a
    // handle that was never opened gives MMSYSERR_INVALHANDLE.
    EXPECT_EQ(midi.InAddBuffer(in, &h), MIDIERR_UNPREPARED);
    midi.InPrepareHeader(in, &h);
    EXPECT_EQ(midi.InAddBuffer(in, &h), MMSYSERR_NOERROR);
    EXPECT_EQ(midi.InAddBuffer(in, &h), MIDIERR_STILLPLAYING);
    EXPECT_EQ(midi.InAddBuffer(999, &h), MMSYSERR_INVALHANDLE);
}

TEST_F(DriverTest, ShortMessagesGoOutWithTheLengthTheirStatusImplies) {
    struct Case {
        std::uint32_t packed;
        MidiBytes bytes;
    };
    const Case cases[] = {
        {0x403C90, {0x90, 0x3C, 0x40}},  // note on
        {0x7F07B3, {0xB3, 0x07, 0x7F}},  // controller
        {0x2205C1, {0xC1, 0x05}},        // program change: the third byte stays home
        {0x1140D0, {0xD0, 0x40}},        // channel pressure
        {0x4000E0, {0xE0, 0x00, 0x40}},  // pitch bend
        {0x0312F1, {0xF1, 0x12}},        // quarter frame
        {0x0201F2, {0xF2, 0x01, 0x02}},  // song position
        {0x3344F6, {0xF6}},              // tune request
        {0x0000FE, {0xFE}},              // active sensing
    };
    // Only as many data bytes as the status implies go out. The bytes above them in the packed
    // value, such as 22h in 0x2205C1, are not sent.
    for (const auto& c : cases) EXPECT_EQ(midi.OutShortMsg(out, c.packed), MMSYSERR_NOERROR);
    const auto& got = bus().Sent("Synth");
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i].bytes) << i;

    // 40h is a data byte, and F0h and F7h begin and end long messages, so none of them can go out
    // as a short message.
    for (std::uint32_t bad : {0x40u, 0xF0u, 0xF7u}) EXPECT_EQ(midi.OutShortMsg(out, bad), MMSYSERR_INVALPARAM);
}

TEST_F(DriverTest, LongMessagesNeedAPreparedHeaderAndReportARefusal) {
    MidiBytes m = Sysex(1564, 3);
    MidiHeader h;
    h.lpData = m.data();
    h.dwBufferLength = static_cast<std::uint32_t>(m.size());
    // The header's whole buffer goes out as one message, and only once the header is prepared.
    // With sendResult set, the bus refuses the send, and the bus's error code comes back from
    // OutLongMsg.
    EXPECT_EQ(midi.OutLongMsg(out, &h), MIDIERR_UNPREPARED);
    midi.OutPrepareHeader(out, &h);
    EXPECT_EQ(midi.OutLongMsg(out, &h), MMSYSERR_NOERROR);
    ASSERT_EQ(bus().Sent("Synth").size(), 1u);
    EXPECT_EQ(bus().Sent("Synth")[0], m);
    bus().sendResult = MMSYSERR_ERROR;
    EXPECT_EQ(midi.OutLongMsg(out, &h), MMSYSERR_ERROR);
}

}  // namespace
}  // namespace corvane

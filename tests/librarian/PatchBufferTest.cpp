/*
 * Tests for the patch buffer's growable byte block, its entry index and the text that labels each
 * buffer entry. The block test follows one block from allocation through a growth step and then a
 * fresh allocation. The index test checks where each value passed to SetIndex ends up. The text
 * tests check how memory type and number are shown and which name bytes are shown as blanks.
 */
#include <gtest/gtest.h>

#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/buffer/PatchEntryText.h"
#include "platform/ModuleState.h"

namespace corvane {
namespace {

TEST(PatchBuffer, AllocatesAnEmptyBlockAndGrowsByStepsKeepingItsContent) {
    ResetAllState();
    // Appending before any block has been allocated fails with -1.
    EXPECT_EQ(AppendToSYBuffer(nullptr, 0, 16384), -1);  // no block yet
    ASSERT_FALSE(AllocSYBuffer(16384));
    EXPECT_EQ(PatchBuffer().SYBufferSize, 16384);
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
    std::vector<std::uint8_t> packet(2000, 7);
    // Eight packets of 2000 bytes make 16000 bytes, which still fit in one 16384-byte block, so
    // the size does not change.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(AppendToSYBuffer(packet.data(), packet.size(), 16384), 0);
    EXPECT_EQ(PatchBuffer().SYBufferSize, 16384);
    packet.assign(2000, 9);
    // This ninth packet would bring the total to 18000, past 16384, so the block grows by one
    // 16384-byte step to 32768; the 7s end at byte 15999 and the 9s start at 16000.
    ASSERT_EQ(AppendToSYBuffer(packet.data(), packet.size(), 16384), 0);
    EXPECT_EQ(PatchBuffer().SYBufferSize, 32768);
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 18000);
    EXPECT_EQ(PatchBuffer().SYBufferStore[15999], 7);
    EXPECT_EQ(PatchBuffer().SYBufferStore[16000], 9);
    // A fresh block forgets the old content.
    ASSERT_FALSE(AllocSYBuffer(16384));
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
}

TEST(PatchBuffer, IndexRunsFromMinusOne) {
    ResetAllState();
    // With these arguments, IndexAt(-1) returns the first value, the offsets 0 and 100 fall at
    // positions 1 and 2, and the end offset 150 falls at position 3; labels are numbered from one
    // as well, so label 2 is "b".
    PatchBuffer().SetIndex(3, {0, 100}, 150, {"a", "b"});
    EXPECT_EQ(PatchBuffer().IndexAt(-1), 3);
    EXPECT_EQ(PatchBuffer().EntryCount(), 2);
    EXPECT_EQ(PatchBuffer().IndexAt(2), 100);
    EXPECT_EQ(PatchBuffer().IndexAt(3), 150);
    EXPECT_EQ(PatchBuffer().SYBufferLabels[2], "b");
}

TEST(PatchEntryText, MemoryTypeZeroShowsAsOne) {
    const std::uint8_t name[] = {'N', 0xF7, 'X'};
    // Memory type 0 is shown as 1 and number 4 as 5; the byte 0xF7 in the name is shown as a
    // blank.
    EXPECT_EQ(PatchEntryText("VC", 0, 4, name, 3), "(VC 1  5)   N X");
    // Only memory type zero is changed, so type 2 stays 2; the number is always shown plus one,
    // and a length of 1 shows only the first name byte.
    EXPECT_EQ(PatchEntryText("VC", 2, 0, name, 1), "(VC 2  1)   N");
    EXPECT_EQ(PatchEntryText("MU", 3, 63, name, 1), "(MU 3  64)   N");
}

// A name byte from 32 to 126 shows as itself, every other byte as a blank:
// the edges of that range, in the middle of a waveform's name.
TEST(PatchEntryText, OnlyTheBytes32To126OfANameShowAsThemselves) {
    struct Case {
        std::uint8_t byte;
        char shown;
    };
    const Case cases[] = {{0, ' '},   {31, ' '},  {32, ' '},  {33, '!'},   {'A', 'A'}, {125, '}'},
                          {126, '~'}, {127, ' '}, {128, ' '}, {0xF7, ' '}, {255, ' '}};
    for (const Case& c : cases) {
        // The byte is traced as an int so a failing case names its number rather than a raw
        // character.
        SCOPED_TRACE(static_cast<int>(c.byte));
        const std::uint8_t name[] = {'<', c.byte, '>'};
        const std::string shown = std::string("<") + c.shown + ">";
        EXPECT_EQ(ShownName(name, 3), shown);
        // Memory type 0 and number 0 give the prefix "(WV 1  1)", followed by three blanks and
        // then the shown name.
        EXPECT_EQ(PatchEntryText("WV", 0, 0, name, 3), "(WV 1  1)   " + shown);
    }
}

}  // namespace
}  // namespace corvane

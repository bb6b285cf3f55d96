// Renaming and drag and drop in the Voice List without its window: the
// characters a name takes, the caption forms, where a drag follows the
// pointer, the page turns at the list's edges and where moved voices go.
#include <gtest/gtest.h>

#include <string>

#include "platform/ModuleState.h"
#include "shell/VoiceDrop.h"
#include "shell/VoiceList.h"
#include "shell/VoiceRename.h"

namespace corvane {
namespace {

TEST(VoiceRename, ANameTakesTheCharacters32To126AndTenAtMost) {
    struct Case {
        std::string box, name;
    };
    const Case cases[] = {
        {"Pad", "Pad"},
        {" ~Tilde~ ", " ~Tilde~ "},
        {"P\xE9"
         "a\x7F"
         "d\x01",
         "Pad"},
        {"Twelve chars", "Twelve cha"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(NameBoxText(c.box), c.name);
    }
}

TEST(VoiceRename, EitherLibraryFormOfTheCaptionAndNoOther) {
    struct Case {
        const char* caption;
        bool library;
    };
    const Case cases[] = {
        {"Corvane - Voice Editor and Librarian : (Library - VOICE 003   )", true},
        {"Corvane - Voice Editor and Librarian  : (Library - VOICE 003   )", true},
        {"Corvane - Voice Editor and Librarian : (Edit - VOICE 003  )", false},
        {"Corvane - Voice Editor and Librarian  : (SY PatchView)", false},
        {"Corvane - Voice Editor and Librarian  ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLibraryCaption(c.caption), c.library) << c.caption;
    // The name follows the Edit form's dash directly.
    EXPECT_EQ(RenamedCaption("Pad       "), "Corvane - Voice Editor and Librarian : (Edit -Pad       )");
}

TEST(VoiceDrag, TheDragFollowsThePointerLeftOf4400AndAbove3100) {
    struct Case {
        float x, y;
        bool tracks;
    };
    const Case cases[] = {
        {0, 0, true}, {4399, 3099, true}, {4400, 10, false}, {10, 3100, false}, {5000, 3250, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DragTracksAt(c.x, c.y), c.tracks) << c.x << "," << c.y;
}

TEST(VoiceDrag, TheMarkerTurnsThePageAtTheListsEdges) {
    // The marker over bank D stands at Left 3930, over bank A at 210; the
    // list is 5000 wide: the edges lie beyond 4750 and below 250.
    struct Case {
        int markerLeft;
        float x;
        int page, pages, expected;
    };
    const Case cases[] = {
        {3930, 1136, 1, 3, 2},  // 4751: the right edge
        {3930, 1135, 1, 3, 0},  // 4750: not beyond it
        {3930, 1200, 3, 3, 0},  // no page after the last
        {210, 354, 2, 3, 1},    // 249: the left edge
        {210, 355, 2, 3, 0},    // 250
        {210, 0, 1, 3, 0},      // no page before the first
        {1460, 600, 2, 3, 0},   // the middle of the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.markerLeft) + " + " + std::to_string(c.x));
        EXPECT_EQ(EdgePage(c.markerLeft, c.x, 5000, c.page, c.pages), c.expected);
    }
}

TEST(VoiceDrag, APageTurnsAtMostEvery500ms) {
    ResetAllState();
    EXPECT_FALSE(EdgePagingDue(499)) << "500 ms past the start of the clock at the earliest";
    EXPECT_TRUE(EdgePagingDue(500));
    VoiceList().LastAutoScrollTime = 0xFFFFFF00u;  // just before the clock wraps
    EXPECT_FALSE(EdgePagingDue(0xFFFFFF00u + 200));
    EXPECT_FALSE(EdgePagingDue(243));  // 499 ms later, across the wrap
    EXPECT_TRUE(EdgePagingDue(244));
    ResetAllState();
}

TEST(VoiceDrag, MovedVoicesGoToTheDropPositionLessTheVoicesMovedPlusOne) {
    struct Case {
        int drop, selected, expected;
    };
    const Case cases[] = {{10, 3, 8}, {10, 1, 10}, {2, 3, 1}, {1, 1, 1}, {150, 1, 150}};
    for (const Case& c : cases) EXPECT_EQ(MovedVoicesPosition(c.drop, c.selected), c.expected) << c.drop;
}

TEST(VoiceDrag, VoicesAreFetchedWithTheModelsOwnIdentifier) {
    EXPECT_STREQ(FetchIdentifier(1), "LM  8101VC");
    EXPECT_STREQ(FetchIdentifier(2), "LM  0040VC");
    EXPECT_STREQ(FetchIdentifier(0), "LM  0040VC");
}

}  // namespace
}  // namespace corvane

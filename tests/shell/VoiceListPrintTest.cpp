// Printing the voice list without Qt: the listing's layout, and the print
// run through the recording printer (the dialog, the range, the copies, the
// status line and pointer, the failures).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "shell/VoiceListPrint.h"
#include "support/ScopedServices.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

// Ten-character names "VOICE 0001" ... with entry 0 empty, as VoiceNames holds them.
std::vector<std::string> NamesOf(int n) {
    // Entry 0 is left empty so that names[v] is voice v, as the listing reads them.
    std::vector<std::string> names(1);
    // 10000 + v, less its leading digit, gives four zero-padded digits: v = 7 gives "10007", which
    // becomes "0007". This holds up to v = 9999.
    for (int v = 1; v <= n; ++v) names.push_back("VOICE " + std::to_string(10000 + v).substr(1));
    return names;
}

// The listing's structure in one line: "T" a title line, "a,b" or "a" the
// block of those sets, "|" a page break. Empty and name lines are left out.
std::string Shape(const std::vector<ListingItem>& listing) {
    std::string shape;
    auto add = [&shape](const std::string& s) { shape += (shape.empty() ? "" : " ") + s; };
    for (const ListingItem& item : listing) {
        if (item.pageBreak) {
            add("|");
        } else if (!item.cells.empty() && item.cells[0].text.starts_with("Voice listing for ")) {
            add("T");
        } else if (!item.cells.empty() && item.cells[0].text.starts_with("Voice Set")) {
            std::string block;
            for (const PrintCell& cell : item.cells) {
                // Skipping the nine characters of "Voice Set" leaves " 12 " for "Voice Set 12 ";
                // stoi skips the leading space and stops at the trailing one, giving 12.
                const int set = std::stoi(cell.text.substr(9));
                block += (block.empty() ? "" : ",") + std::to_string(set);
            }
            add(block);
        }
    }
    return shape;
}

TEST(VoiceListing, SetsGoInGroupsOfEightAsBlocksOfTwo) {
    struct Case {
        const char* what;
        int n, first, last, copies;
        const char* shape;
    };
    // Sets are counted as voices in 64s rounded up. 640 voices make ten sets: eight on the first
    // page in blocks of two, then 9 and 10. 577 voices also make ten sets, the tenth holding one
    // voice. A range from 2 to 10 is nine sets, so the first page takes 2 to 9.
    const Case cases[] = {
        {"50 voices", 50, 1, 1, 1, "T 1 |"},
        {"128 voices", 128, 1, 2, 1, "T 1,2 |"},
        {"320 voices", 320, 1, 5, 1, "T 1,2 3,4 5 |"},
        {"640 voices", 640, 1, 10, 1, "T 1,2 3,4 5,6 7,8 | 9,10 |"},
        {"577 voices: a ninth set of one voice", 577, 1, 10, 1, "T 1,2 3,4 5,6 7,8 | 9,10 |"},
        {"From 2 To 2", 200, 2, 2, 1, "T 2 |"},
        {"From 2 To 3", 200, 2, 3, 1, "T 2,3 |"},
        {"From 2 To 10: groups start at the range's first set", 640, 2, 10, 1, "T 2,3 4,5 6,7 8,9 | 10 |"},
        {"two copies", 50, 1, 1, 2, "T 1 | T 1 |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> names = NamesOf(c.n);
        // The arguments are the names, the voice count, the file title, the date text, the first
        // and last set, and the copies. The title and date reach the title line unchanged.
        EXPECT_EQ(Shape(VoiceListing({&names, c.n, "SET.DAT", "now", c.first, c.last, c.copies})), c.shape);
    }
}

TEST(VoiceListing, ABlockIsHeadingBanksAndSixteenRowsOfNamesUpToTheLastVoice) {
    // 50 voices: banks A-C full, bank D voices 49 and 50 in rows 0 and 1.
    const std::vector<std::string> names = NamesOf(50);
    const std::vector<ListingItem> listing = VoiceListing({&names, 50, "MY SET.DAT", "05/03/24.14:07:09", 1, 1, 1});
    // There are 2 title lines (the title and an empty line), then a block of 21 lines, then a page
    // break. The block is the heading, an empty line, the bank line, an empty line, 16 name rows
    // and a closing empty line.
    ASSERT_EQ(listing.size(), 2u + 21u + 1u);
    EXPECT_EQ(listing[0].cells, (std::vector<PrintCell>{{48, "Voice listing for MY SET.DAT at  05/03/24.14:07:09"}}));
    EXPECT_TRUE(listing[1].cells.empty());
    EXPECT_EQ(listing[2].cells, (std::vector<PrintCell>{{1, "Voice Set 1 "}}));
    EXPECT_TRUE(listing[3].cells.empty());
    EXPECT_EQ(listing[4].cells,
              (std::vector<PrintCell>{{1, "BANK A"}, {16, "BANK B"}, {32, "BANK C"}, {48, "BANK D"}}));
    EXPECT_TRUE(listing[5].cells.empty());
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE(row);
        // The banks stand at columns 1, 16, 32 and 48, and bank B row r is voice r + 17. So row 0
        // lists voices 1, 17, 33 and 49.
        std::vector<PrintCell> expected{{1, names[row + 1]}, {16, names[row + 17]}, {32, names[row + 33]}};
        // With 50 voices, bank D holds only voices 49 and 50, so only rows 0 and 1 get a fourth
        // cell.
        if (row < 2) expected.push_back({48, names[row + 49]});
        EXPECT_EQ(listing[6 + row].cells, expected);
    }
    EXPECT_TRUE(listing[22].cells.empty());
    EXPECT_TRUE(listing[23].pageBreak);
}

TEST(VoiceListing, TheSecondSetOfALineStartsAtColumn64) {
    const std::vector<std::string> names = NamesOf(128);
    const std::vector<ListingItem> listing = VoiceListing({&names, 128, "T", "", 1, 2, 1});
    // The second set repeats the first set's columns moved by 63: 1 becomes 64, 16 becomes 80, and
    // 48 becomes 112.
    EXPECT_EQ(listing[2].cells, (std::vector<PrintCell>{{1, "Voice Set 1 "}, {64, "Voice Set 2 "}}));
    EXPECT_EQ(listing[4].cells, (std::vector<PrintCell>{{1, "BANK A"},
                                                        {16, "BANK B"},
                                                        {32, "BANK C"},
                                                        {48, "BANK D"},
                                                        {64, "BANK A"},
                                                        {80, "BANK B"},
                                                        {96, "BANK C"},
                                                        {112, "BANK D"}}));
    // Row 15: the last voice of each bank, set 2's banks from voice 65 on.
    EXPECT_EQ(listing[6 + 15].cells, (std::vector<PrintCell>{{1, names[16]},
                                                             {16, names[32]},
                                                             {32, names[48]},
                                                             {48, names[64]},
                                                             {64, names[80]},
                                                             {80, names[96]},
                                                             {96, names[112]},
                                                             {112, names[128]}}));
}

TEST(VoiceListing, NamesArePrintedExactlyAsStored) {
    std::vector<std::string> names = NamesOf(3);
    // The length is given so that all ten bytes are kept, control bytes, DEL and 0xFF included.
    // The check expects them in the cell byte for byte.
    names[2] = std::string("A\x01\tB\nC\r\x7F\xFF", 10);
    const std::vector<ListingItem> listing = VoiceListing({&names, 3, "T", "", 1, 1, 1});
    EXPECT_EQ(listing[6].cells, (std::vector<PrintCell>{{1, names[1]}}));
    EXPECT_EQ(listing[7].cells, (std::vector<PrintCell>{{1, names[2]}}));
    EXPECT_EQ(listing[8].cells, (std::vector<PrintCell>{{1, names[3]}}));
    // Three voices fill rows 0 to 2 only; the line after them is the block's closing empty line,
    // not more rows.
    EXPECT_TRUE(listing[9].cells.empty());
}

TEST(VoiceListing, SetCountIsTheVoicesIn64sRoundedUp) {
    // Zero voices give zero sets; 64 give one and 65 give two.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {64, 1}, {65, 2}, {640, 10}, {641, 11}};
    for (const auto& [n, sets] : cases) EXPECT_EQ(VoiceSetCount(n), sets) << n;
}

TEST(VoiceListing, DateAndTimeAreTheShortDateAFullStopAndTheTime) {
    // A program starts in the "C" locale: month/day/year and a 24-hour time.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // tm_mon counts from 0, so 2 is March. tm_isdst = -1 lets mktime decide daylight saving
    // itself, so the local time stays 14:07:09.
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    EXPECT_EQ(ListingDateTime(std::mktime(&local)), "03/05/24.14:07:09");
}

TEST(VoiceListing, ErrorNumbersGiveTheirMessages) {
    EXPECT_EQ(PrintErrorText(PrintCancelledError), "");
    EXPECT_EQ(PrintErrorText(PrinterFailedError), "An error occured whilst printing");
    EXPECT_EQ(PrintErrorText(PrintTransferError), "Couldn't transfer voice list to printer");
    // A number that is not one of the named errors also gets the transfer message.
    EXPECT_EQ(PrintErrorText(28663), "Couldn't transfer voice list to printer");
}

// The print run, on the recording printer.
class PrintVoiceListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The status is set and then its record is cleared, so each test sees only the run's own
        // changes while ExpectPutBack still has the starting text to compare.
        ResetAllState();
        s.ui.SetStatus("Select a voice - double click to edit");
        s.ui.statuses.clear();
        s.ui.log.clear();
        ProgramGlobals().CurrentFileTitle = "SET.DAT";
    }
    void TearDown() override { ResetAllState(); }

    void OpenNames(int n) {
        VoiceSetState& vs = VoiceSet();
        // The index gets n + 2 rows, and row 0's offset carries the voice count, matching the
        // set's layout.
        vs.VoiceIndex.assign(static_cast<std::size_t>(n) + 2, VoiceIndexRow{});
        vs.VoiceIndex[0].offset = n;
        vs.VoiceNames = NamesOf(n);
    }
    // Every page's first line's first text.
    std::vector<std::string> PageStarts() {
        std::vector<std::string> starts;
        for (const auto& page : s.printer.pages)
            starts.push_back(page.empty() || page[0].empty() ? "" : page[0][0].text);
        return starts;
    }
    // The status line and pointer are as they were before the run.
    void ExpectPutBack() {
        EXPECT_EQ(s.ui.status, "Select a voice - double click to edit");
        EXPECT_FALSE(s.ui.busy);
    }

    test::ScopedServices s;
};

TEST_F(PrintVoiceListTest, TheDialogOffersEverySetAndStartsAtThePageShown) {
    OpenNames(200);
    s.printer.result = PrintDialogResult::Cancelled;
    // With 200 voices there are four sets, so the dialog's range runs from 1 to 4. Its From and To
    // both come from the page this slot reports, here 3.
    ProgramWiring().Voice_List_Page = [] { return 3; };
    Print_Voice_List();
    ASSERT_EQ(s.printer.requests.size(), 1u);
    const PrintDialogRequest& r = s.printer.requests[0];
    EXPECT_EQ(r.title, "Print Voices");
    EXPECT_EQ(r.flags, 0x20007u);
    EXPECT_EQ(r.min, 1);
    EXPECT_EQ(r.max, 4);
    EXPECT_EQ(r.from, 3);
    EXPECT_EQ(r.to, 3);
}

TEST_F(PrintVoiceListTest, TheRangeIsFromToWithThePageNumbersFlagElseEverySet) {
    struct Case {
        std::uint32_t flags;
        int from, to;
        const char* firstHeading;
        int pages;
    };
    // Only the 0x20007 case prints the From-To range: its first heading is set 2 and it fits on
    // one page. The other two flag values print all ten sets, starting at set 1 over two pages,
    // whatever From and To say.
    const Case cases[] = {
        {0x20007, 2, 3, "Voice Set 2 ", 1},
        {0x20005, 2, 3, "Voice Set 1 ", 2},  // all: sets 1-8, then 9-10
        {0x20004, 9, 9, "Voice Set 1 ", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        s.printer = test::FakePrinter{};
        OpenNames(640);
        s.printer.answer = {c.flags, c.from, c.to, 1};
        Print_Voice_List();
        ASSERT_TRUE(s.printer.ended);
        ASSERT_GE(s.printer.pages[0].size(), 3u);
        EXPECT_EQ(s.printer.pages[0][2][0].text, c.firstHeading);
        EXPECT_EQ(static_cast<int>(s.printer.pages.size()), c.pages);
    }
}

TEST_F(PrintVoiceListTest, PrintsEachCopyWholeInArial10WithNoEmptyPageAtTheEnd) {
    OpenNames(640);
    // One year of seconds from the clock's start. The expected title is built from the same value,
    // so the test does not depend on the time zone.
    s.clock.dateAndTime = 86400 * 365;
    s.printer.answer = {0x20005, 1, 1, 2};
    Print_Voice_List();
    EXPECT_EQ(s.printer.fontName, "Arial");
    EXPECT_EQ(s.printer.fontPoints, 10);
    EXPECT_TRUE(s.printer.ended);
    EXPECT_FALSE(s.printer.aborted);
    const std::string title = "Voice listing for SET.DAT at  " + ListingDateTime(86400 * 365);
    // Each copy takes two pages, the title page and the page starting with set 9. No third, empty
    // page follows either copy.
    EXPECT_EQ(PageStarts(), (std::vector<std::string>{title, "Voice Set 9 ", title, "Voice Set 9 "}));
    EXPECT_TRUE(s.ui.MessageTexts().empty());
}

TEST_F(PrintVoiceListTest, TheStatusAndHourglassShowTheRunAndArePutBack) {
    OpenNames(64);
    s.printer.answer = {0x20007, 1, 1, 1};
    Print_Voice_List();
    // The status shows the wait text for the run, then the text it had before.
    EXPECT_EQ(s.ui.statuses, (std::vector<std::string>{" Please wait - Printing Voice List",
                                                       "Select a voice - double click to edit"}));
    EXPECT_EQ(s.ui.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(s.printer.ended);
}

TEST_F(PrintVoiceListTest, CancelPrintsNothingShowsNothingAndChangesNothing) {
    OpenNames(64);
    s.printer.result = PrintDialogResult::Cancelled;
    Print_Voice_List();
    // A cancelled dialog begins no document, logs nothing and never shows the hourglass.
    EXPECT_FALSE(s.printer.begun);
    EXPECT_TRUE(s.ui.log.empty());
    EXPECT_TRUE(s.ui.busyChanges.empty());
    EXPECT_EQ(s.ui.status, "Select a voice - double click to edit");
}

TEST_F(PrintVoiceListTest, FailuresShowTheirMessageThenPutTheStatusBack) {
    struct Case {
        const char* what;
        int voices;
        PrintDialogResult dialog;
        const char* failing;
        int failAtLine;
        const char* message;
        bool aborted;
    };
    // A dialog that cannot be shown gives the transfer message and nothing to abort. A failure to
    // begin, to print a line or to start a page aborts the document with the printer message. A
    // failing End shows the printer message without an abort. The new-page case needs 640 voices,
    // since fewer than nine sets never need a second page.
    const Case cases[] = {
        {"the dialog cannot be shown", 64, PrintDialogResult::Failed, "", 0, PrintTransferErrorText, false},
        {"the document cannot begin", 64, PrintDialogResult::Chosen, "Begin", 0, PrinterErrorText, true},
        {"a line fails", 64, PrintDialogResult::Chosen, "Line", 10, PrinterErrorText, true},
        {"a new page fails", 640, PrintDialogResult::Chosen, "NewPage", 0, PrinterErrorText, true},
        {"the document cannot be sent", 64, PrintDialogResult::Chosen, "End", 0, PrinterErrorText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.printer = test::FakePrinter{};
        // The fixture lives across the cases, so the records are cleared for each one.
        s.ui.log.clear();
        s.ui.boxes.clear();
        s.ui.busyChanges.clear();
        OpenNames(c.voices);
        s.printer.result = c.dialog;
        s.printer.answer = {0x20005, 1, 1, 1};
        s.printer.failing = c.failing;
        s.printer.failAtLine = c.failAtLine;
        Print_Voice_List();
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, c.message);
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Critical);
        EXPECT_FALSE(s.printer.ended);
        EXPECT_EQ(s.printer.aborted, c.aborted);
        // The message first, then the status put back.
        ASSERT_GE(s.ui.log.size(), 2u);
        // rfind with position 0 returning 0 means the second-to-last log entry starts with
        // "MsgBox: ", so the message box came just before the status was put back.
        EXPECT_EQ(s.ui.log[s.ui.log.size() - 2].rfind("MsgBox: ", 0), 0u);
        EXPECT_EQ(s.ui.log.back(), "Status: Select a voice - double click to edit");
        ExpectPutBack();
        // The hourglass goes as often as it came.
        EXPECT_EQ(std::count(s.ui.busyChanges.begin(), s.ui.busyChanges.end(), true),
                  std::count(s.ui.busyChanges.begin(), s.ui.busyChanges.end(), false));
    }
}

TEST_F(PrintVoiceListTest, WithoutAPrinterTheListCannotBeHandedOver) {
    OpenNames(64);
    // With no printer service the run shows the transfer message and still restores the status and
    // pointer.
    Sys().printer = nullptr;
    Print_Voice_List();
    EXPECT_EQ(s.ui.MessageTexts(), (std::vector<std::string>{PrintTransferErrorText}));
    ExpectPutBack();
}

}  // namespace
}  // namespace corvane

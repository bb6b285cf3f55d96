// The common editor's element pages without their window: the bar graphs'
// scales, places, values and texts, what a dragged handle and a Reset send,
// and the element lists' rows, cells and lists.
#include <gtest/gtest.h>

#include "editors/common/CommonElementPages.h"
#include "editors/common/CommonTextTables.h"
#include "platform/ModuleState.h"
#include "voicedata/Globals.h"

namespace corvane {

// Google Test finds this printer by argument-dependent lookup because it sits in namespace corvane
// beside CommonSend. It prints a failed send's five fields in the order tab, element, kind, index,
// value, the same order Call takes them.
void PrintTo(const CommonSend& s, std::ostream* os) {
    *os << "(" << s.tab << ", " << s.element << ", " << s.kind << ", " << s.index << ", " << s.value << ")";
}

namespace {

class CommonElementPagesTest : public ::testing::Test {
protected:
    // Each test starts from reset module state with names for notes 0 to 128 in the program
    // globals, which the note-limit texts are read from.
    CommonElementPagesTest() {
        ResetAllState();
        for (int n = 0; n <= 128; ++n) ProgramGlobals().NoteNames[static_cast<std::size_t>(n)] = NoteName(n);
    }
    // Resetting again on teardown keeps one test's globals from reaching the next.
    ~CommonElementPagesTest() override { ResetAllState(); }
};

// Builds the expected send with each field narrowed to std::int16_t, so expectations compare field
// for field with what the pages return.
CommonSend Call(int tab, int element, int kind, int index, int value) {
    return {static_cast<std::int16_t>(tab), static_cast<std::int16_t>(element), static_cast<std::int16_t>(kind),
            static_cast<std::int16_t>(index), static_cast<std::int16_t>(value)};
}

// Sets only the listed header offsets, each truncated to a Byte; every other byte keeps what
// ElementHeader's default construction gives it.
ElementHeader Header(std::initializer_list<std::pair<std::size_t, int>> bytes) {
    ElementHeader h;
    for (const auto& [at, v] : bytes) h[at] = static_cast<Byte>(v);
    return h;
}

// Every tab gets the same horizontal range. The vertical bounds agree with top = 1.75 × max and
// bottom = min − 0.3 × max for the bounds the later tests pass: 127/0 gives 222.25 and −38.1, 7/−7
// gives 12.25 and −9.1, and 63/−63 gives 110.25 and −81.9.
TEST_F(CommonElementPagesTest, EachBarTabHasTheScaleOfItsBounds) {
    struct Case {
        int tab;
        double top, bottom;
    };
    const Case cases[] = {
        {CommonTab::Level, 222.25, -38.1},          {CommonTab::NoteLimit, 222.25, -38.1},
        {CommonTab::VelocityLimit, 222.25, -38.1},  {CommonTab::Detune, 12.25, -9.1},
        {CommonTab::NoteShift, 110.25, -81.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // A fresh state for each case, so bar bounds left by an earlier tab cannot reach this one.
        CommonEditorState w;
        SetBarBounds(w, c.tab);
        const UserScale s = BarGraphScale(w.BarMaxValue, w.BarMinValue);
        EXPECT_DOUBLE_EQ(s.left, -10);
        EXPECT_DOUBLE_EQ(s.right, 150);
        EXPECT_NEAR(s.top, c.top, 1e-9);
        EXPECT_NEAR(s.bottom, c.bottom, 1e-9);
    }
}

TEST_F(CommonElementPagesTest, ABarShowsItsHeaderBytesAsThePageShowsThem) {
    struct Case {
        int tab;
        ElementHeader header;
        BarValues values;
        std::string upper, lower;
    };
    // Detune byte 8 reads as 0 and bytes above it as negatives (11 as −3), while 7 stays 7. Note
    // Shift is the byte minus 64, so 1 is −63. The limit pages take the top from byte 4 or 6 and
    // the bottom from byte 3 or 5 without reordering, so 90/20 shows a top of 20. Numbers at or
    // above zero get a leading space.
    const Case cases[] = {
        {CommonTab::Level, Header({{0, 100}}), {100, 0}, " 100", ""},
        {CommonTab::Detune, Header({{1, 8}}), {0, 0}, " 0", ""},
        {CommonTab::Detune, Header({{1, 11}}), {-3, 0}, "-3", ""},
        {CommonTab::Detune, Header({{1, 7}}), {7, 0}, " 7", ""},
        {CommonTab::NoteShift, Header({{2, 1}}), {-63, 0}, "-63", ""},
        {CommonTab::NoteShift, Header({{2, 64}}), {0, 0}, " 0", ""},
        {CommonTab::NoteLimit, Header({{3, 0}, {4, 127}}), {127, 0}, "G8", "C-2"},
        {CommonTab::VelocityLimit, Header({{5, 0}, {6, 127}}), {127, 0}, " 127", " 0"},
        {CommonTab::VelocityLimit, Header({{5, 90}, {6, 20}}), {20, 90}, " 20", " 90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const BarValues v = ElementBarValues(c.tab, c.header);
        EXPECT_EQ(v.top, c.values.top);
        EXPECT_EQ(v.bottom, c.values.bottom);
        EXPECT_EQ(BarValueText(c.tab, v.top), c.upper);
        // Single-value tabs expect an empty lower text, and their bottom value's text is not
        // checked.
        if (!c.lower.empty()) {
            EXPECT_EQ(BarValueText(c.tab, v.bottom), c.lower);
        }
    }
    // A note byte without a name shows nothing.
    EXPECT_EQ(BarValueText(CommonTab::NoteLimit, 200), "");
    EXPECT_EQ(ElementBarLabel(1), "E1");
    EXPECT_EQ(ElementBarLabel(4), "E4");
}

TEST_F(CommonElementPagesTest, ElementThreesItemsStandInItsColumn) {
    // Columns are 30 units apart per element: element 1's bar starts at 15 and element 3's at 75.
    const BarPlaces level = BarPlacesOf(CommonTab::Level, 3, 127, 0);
    EXPECT_DOUBLE_EQ(level.barLeft, 75);
    EXPECT_DOUBLE_EQ(level.barRight, 90);
    EXPECT_DOUBLE_EQ(level.handleLeft, 81);
    EXPECT_DOUBLE_EQ(level.labelX, 79);
    EXPECT_NEAR(level.labelY, -6.35, 1e-9);
    EXPECT_DOUBLE_EQ(level.kindX, 76);
    EXPECT_NEAR(level.kindY, 158.75, 1e-9);
    EXPECT_NEAR(level.upperTextY, 177.8, 1e-9);
    const BarPlaces shift = BarPlacesOf(CommonTab::NoteShift, 1, 63, -63);
    EXPECT_DOUBLE_EQ(shift.barLeft, 15);
    EXPECT_NEAR(shift.labelY, -66.15, 1e-9);
    EXPECT_NEAR(shift.upperTextY, 107.1, 1e-9);
    const BarPlaces limit = BarPlacesOf(CommonTab::VelocityLimit, 4, 127, 0);
    EXPECT_DOUBLE_EQ(limit.lowerTextX, 106);
    EXPECT_NEAR(limit.lowerTextY, 190.5, 1e-9);
    const auto captions = LimitCaptions(127);
    EXPECT_STREQ(captions[0].text, "High");
    EXPECT_NEAR(captions[0].y, 215.9, 1e-9);
    EXPECT_STREQ(captions[1].text, "Low");
    EXPECT_DOUBLE_EQ(captions[1].x, -9);

    // The value text a drag paints again stands on a whole line.
    const BarTextBox levelBox = UpperValueBox(CommonTab::Level, 2, 127);
    EXPECT_DOUBLE_EQ(levelBox.top, 178);
    EXPECT_DOUBLE_EQ(levelBox.left, 42);
    EXPECT_DOUBLE_EQ(levelBox.right, 67);
    EXPECT_NEAR(levelBox.bottom, 178 - 19.05, 1e-9);
    EXPECT_DOUBLE_EQ(levelBox.textX, 46);
    EXPECT_DOUBLE_EQ(UpperValueBox(CommonTab::Detune, 1, 7).top, 12);      // 11.9
    EXPECT_DOUBLE_EQ(UpperValueBox(CommonTab::NoteShift, 1, 63).top, 107);  // 107.1
    const BarTextBox low = LowerValueBox(1, 127);
    EXPECT_DOUBLE_EQ(low.left, 16);
    EXPECT_NEAR(low.top, 190.5, 1e-9);
}

// The round trip must hold for negative, zero and top values at each handle height. HandleTop
// places the handle half its height above the value: 100 + 7 / 2 = 103.5.
TEST_F(CommonElementPagesTest, AHandleIsReadBackAsTheValueItWasPlacedAt) {
    for (const int v : {-63, -7, 0, 3, 127}) {
        for (const double height : {6.9825, 0.574, 3.1}) EXPECT_EQ(HandleValue(HandleTop(v, height), height), v);
    }
    EXPECT_DOUBLE_EQ(HandleTop(100, 7), 103.5);
}

TEST_F(CommonElementPagesTest, ADragPositionIsHeldWithinThePageAndRoundedHalfToEven) {
    struct Case {
        double y;
        int max, min, value;
    };
    // Rounding is half to even (2.5 to 2, 3.5 to 4, −1.5 to −2) and comes before the clamp. So
    // −63.5 rounds to −64 and is then held at −63, and 300 and 12.2 are held at 127 and 7.
    const Case cases[] = {
        {2.5, 127, 0, 2},   {3.5, 127, 0, 4},     {2.49, 127, 0, 2},  {-0.5, 7, -7, 0},
        {-1.5, 7, -7, -2},  {300, 127, 0, 127},   {127.4, 127, 0, 127}, {-20, 127, 0, 0},
        {12.2, 7, -7, 7},   {-80, 63, -63, -63},  {-63.5, 63, -63, -63},
    };
    for (const Case& c : cases) EXPECT_EQ(DragValue(c.y, c.max, c.min), c.value) << c.y;
}

// The second argument is the handle and the third the 1-based element. Each send carries element −
// 1, the handle as its index, and kind 2. Position −90 is held at −63, and 64.5 rounds to 64.
TEST_F(CommonElementPagesTest, ADraggedHandleSendsItsValueUnderItsOwnIndex) {
    // Pages 0-2: the column from 0 to the value; the element's index.
    BarDrag d = DragBarHandle(CommonTab::NoteShift, 1, 2, -90, 63, -63, 0);
    EXPECT_EQ(d.column.top, -63);
    EXPECT_EQ(d.column.bottom, 0);
    EXPECT_EQ(d.handleValue, -63);
    EXPECT_EQ(d.send, Call(2, 1, 2, 1, -63));
    // ... which the sender stores as 01h.
    EXPECT_EQ(CommonParameterChange(2, 1, 2, 1, d.send.value, 0).low, 1);
    EXPECT_EQ(DragBarHandle(CommonTab::Level, 0, 1, 64.5, 127, 0, 0).send, Call(0, 0, 2, 0, 64));

    // Velocity Limit of element 3: the upper handle 2 over the low value
    // read back from handle 6, and the other way round.
    d = DragBarHandle(CommonTab::VelocityLimit, 2, 3, 100.3, 127, 0, 20);
    EXPECT_EQ(d.send, Call(4, 2, 2, 2, 100));
    EXPECT_EQ(d.column.top, 100);
    EXPECT_EQ(d.column.bottom, 20);
    EXPECT_EQ(d.partnerValue, 20);
    d = DragBarHandle(CommonTab::VelocityLimit, 6, 3, 30, 127, 0, 100);
    EXPECT_EQ(d.send, Call(4, 2, 2, 6, 30));
    EXPECT_EQ(d.column.top, 100);
    EXPECT_EQ(d.column.bottom, 30);
    EXPECT_EQ(d.handleValue, 30);
    EXPECT_EQ(d.partnerValue, 100);
    // A low value above the high one is drawn between the two and sent as it is.
    d = DragBarHandle(CommonTab::NoteLimit, 4, 1, 110, 127, 0, 100);
    EXPECT_EQ(d.send, Call(3, 0, 2, 4, 110));
    EXPECT_EQ(d.column.top, 100);
    EXPECT_EQ(d.column.bottom, 110);

    // Each call reaches the element parameter the handle stands for.
    Build_Param_Number_Table();
    EXPECT_EQ(ParamNumberTable(4, 2, 2, 2), 6);
    EXPECT_EQ(ParamNumberTable(4, 2, 2, 6), 5);
    EXPECT_EQ(ParamNumberTable(3, 0, 2, 0), 4);
    EXPECT_EQ(ParamNumberTable(3, 0, 2, 4), 3);
}

// High handles are numbered element − 1 and low handles element + 3, so element 2 resets indices 1
// and 5 and element 4 resets 3 and 7. Detune sends its one value, and Pan, a list page, sends
// nothing.
TEST_F(CommonElementPagesTest, AResetSendsTheHighThenTheLowValueOfALimitPage) {
    EXPECT_EQ(BarResetSends(CommonTab::NoteLimit, 2, {96, 12}),
              (std::vector<CommonSend>{Call(3, 1, 2, 1, 96), Call(3, 1, 2, 5, 12)}));
    EXPECT_EQ(BarResetSends(CommonTab::VelocityLimit, 4, {127, 0}),
              (std::vector<CommonSend>{Call(4, 3, 2, 3, 127), Call(4, 3, 2, 7, 0)}));
    EXPECT_EQ(BarResetSends(CommonTab::Detune, 3, {-2, 0}), std::vector<CommonSend>{Call(1, 2, 2, 2, -2)});
    EXPECT_TRUE(BarResetSends(CommonTab::Pan, 1, {3, 0}).empty());
}

TEST_F(CommonElementPagesTest, ElementListsShowARowPerElementWithItsCell) {
    // Rows lie 20 units apart per element (element 1 at 20, element 4 at 80). The cell width
    // depends on the tab: 50 for Pan, 15 for Output Select, 10 for Micro Tuning.
    const ElementListRow pan = ElementListRowOf(CommonTab::Pan, 1);
    EXPECT_EQ(pan.title, "Element 1");
    EXPECT_DOUBLE_EQ(pan.titleX, 15);
    EXPECT_DOUBLE_EQ(pan.kindX, 30);
    EXPECT_DOUBLE_EQ(pan.y, 20);
    EXPECT_DOUBLE_EQ(pan.cellLeft, 45);
    EXPECT_DOUBLE_EQ(pan.cellHeight, 7);
    EXPECT_DOUBLE_EQ(pan.cellWidth, 50);
    EXPECT_EQ(ElementListRowOf(CommonTab::OutputSelect, 4).title, "Element 4");
    EXPECT_DOUBLE_EQ(ElementListRowOf(CommonTab::OutputSelect, 4).y, 80);
    EXPECT_DOUBLE_EQ(ElementListRowOf(CommonTab::OutputSelect, 4).cellWidth, 15);
    EXPECT_DOUBLE_EQ(ElementListRowOf(CommonTab::MicroTuning, 2).cellWidth, 10);

    struct Case {
        int tab;
        std::size_t byte;
        int value;
        std::string text;
    };
    // Pan byte 32 is P1, so 95 is P64, and 96 and above have no text. The Output Select cases fit
    // bit 1 of byte 8 for grp1 and bit 2 for grp2. Micro Tuning reads the same byte as on for 0x09
    // and off for 0x06.
    const Case cases[] = {
        {CommonTab::Pan, 7, 0, "I1 "},
        {CommonTab::Pan, 7, 4, "I5"},
        {CommonTab::Pan, 7, 32, "P1 - Center"},
        {CommonTab::Pan, 7, 95, "P64 - Right And Left 2"},
        {CommonTab::Pan, 7, 96, ""},
        {CommonTab::Pan, 7, 255, ""},
        {CommonTab::OutputSelect, 8, 0x09, "off"},
        {CommonTab::OutputSelect, 8, 0x02, "grp1"},
        {CommonTab::OutputSelect, 8, 0x0D, "grp2"},
        {CommonTab::OutputSelect, 8, 0xFF, "both"},
        {CommonTab::MicroTuning, 8, 0x09, "on"},
        {CommonTab::MicroTuning, 8, 0x06, "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ElementCellText(c.tab, Header({{c.byte, c.value}})), c.text);
    }
}

TEST_F(CommonElementPagesTest, TheListsHoldARowForEveryValueAndNothingBeyond) {
    // Each of the 96 pan texts maps back to its own index, so the list and PanValueOfText stay
    // inverse.
    const auto pans = ElementListRows(CommonTab::Pan);
    ASSERT_EQ(pans.size(), 96u);
    EXPECT_EQ(pans[4], "I5");
    EXPECT_EQ(pans[32], "P1 - Center");
    for (int v = 0; v < 96; ++v) EXPECT_EQ(PanValueOfText(pans[static_cast<std::size_t>(v)]), v);
    const auto tables = ElementListRows(CommonTab::MicroTuning);
    ASSERT_EQ(tables.size(), 66u);
    EXPECT_EQ(tables[0], "I1 ");
    EXPECT_EQ(tables[65], MicroTuningNames(65));
    EXPECT_TRUE(ElementListRows(CommonTab::OutputSelect).empty());

    // Micro Tuning rows are valid from 0 to 65 only. A valid row becomes a tab 10, kind 1, index 1
    // send carrying the row, and an out-of-range row gives no send.
    EXPECT_EQ(MicroTuningRow(65), 65);
    EXPECT_EQ(MicroTuningRow(66), std::nullopt);
    EXPECT_EQ(MicroTuningRow(-1), std::nullopt);
    EXPECT_EQ(MicroTuningTableSend(12), Call(10, 0, 1, 1, 12));
    EXPECT_EQ(MicroTuningTableSend(66), std::nullopt);
}

}  // namespace
}  // namespace corvane

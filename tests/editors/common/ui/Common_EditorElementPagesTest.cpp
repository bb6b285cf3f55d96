// The common editor's element pages through the real window, with the
// simulated synthesizer on the virtual bus: the bars and their handles for
// voices of 1, 2 and 4 elements, drags by mouse events that the window
// system delivers (press, moves, release), Reset of a limit page, the pan
// list over its cells, Output Select and Micro Tuning.
#include <QWindow>
#include <cmath>

#include "editors/common/CommonElementPages.h"
#include "editors/common/CommonTextTables.h"
#include "editors/common/ui/Common_EditorFixture.h"
#include "support/VoiceBuilder.h"

namespace corvane {
namespace {

using namespace test;

// Pure blue, the colour the bars are drawn in; PixelAt results are compared against it to tell
// whether a point lies inside a bar.
const QColor Blue(0, 0, 255);

// Opens SY77 or SY99 voices with chosen header or common bytes and drives the element pages with
// real window-level mouse events. The helpers share `pointer`, so Press, MoveTo and Release act at
// one running position in the order a user would make them.
class Common_EditorElementPagesTest : public Common_EditorTest {
protected:
    // A voice of `mode` as Open builds it, with bytes of its element headers
    // (element 1-4) or of its common block (element 0) set first.
    struct VoiceByte {
        // 0 addresses the common block; 1-4 address that element's header.
        int element;
        // Offset inside the header or the common block, not inside the whole voice.
        std::size_t byte;
        Byte value;
    };
    // The voice is built first and only then patched, so bytes not listed keep what BuildVoice
    // gave them (seed 7).
    void OpenWith(int model, int mode, const std::vector<VoiceByte>& bytes) {
        Bytes voice = BuildVoice(
            VoiceSpec{.mode = mode, .model = model, .name = "LIVE EDIT", .seed = 7, .memoryType = SimEditBuffer});
        // The header offsets depend on the mode, so the same element number lands at different
        // places in different modes.
        const VoiceLayout& layout = LayoutOfMode(mode);
        // Element 0 writes at CommonInVoice + byte; elements 1-4 at that header's start + byte.
        for (const VoiceByte& b : bytes)
            voice[b.element == 0 ? CommonInVoice + b.byte
                                 : static_cast<std::size_t>(layout.HeaderAt(b.element - 1)) + b.byte] = b.value;
        // The checksum is recomputed over the layout's length after patching; without this the
        // patched message would carry the checksum of the unpatched bytes.
        SetMessageChecksum(voice.data(), static_cast<std::size_t>(layout.length));
        ASSERT_NO_FATAL_FAILURE(StartWith(model, voice));
        // Clears what the start-up exchange recorded, so each test sees only the traffic its own
        // actions cause.
        Forget();
    }
    // A byte of element e's header in the synthesizer's edit buffer.
    Byte HeaderInSynth(int element, std::size_t byte) const {
        // Finds the header through LayoutOfMode(mode_), the same lookup OpenWith used for writing,
        // and reads the simulator's edit buffer rather than the editor's copy, so it shows what
        // actually arrived.
        return sim->EditBuffer()[static_cast<std::size_t>(LayoutOfMode(mode_).HeaderAt(element - 1)) + byte];
    }
    // A change of element e's header (group 3, sub-address 32 x (e - 1)).
    static MidiBytes ElementChange(int element, int parameter, int value) {
        // F0 43 10 34, group 03, sub-address 32 x (element - 1), 00, parameter, 00, value, F7. For
        // element 3, parameter 6, value 100 this gives sub-address 0x40 and value 0x64.
        return {0xF0, 0x43, 0x10, 0x34, 0x03, static_cast<std::uint8_t>(32 * (element - 1)), 0x00,
                static_cast<std::uint8_t>(parameter), 0x00, static_cast<std::uint8_t>(value), 0xF7};
    }

    // Mouse events as the window system delivers them: to the widget under
    // the pointer, and to the pressed widget until its button is released.
    static QWindow* Window(Common_Editor* w) { return w->window()->windowHandle(); }
    // Widget-local point to global, then to the top-level window's coordinates, the frame QTest
    // needs when it posts events to the QWindow.
    static QPoint InWindow(Common_Editor* w, const QWidget* widget, QPoint local) {
        return Window(w)->mapFromGlobal(widget->mapToGlobal(local));
    }
    // The press goes to the window and not to the handle widget, so the window system picks the
    // receiver and keeps it as the grabber until release, as with a real mouse.
    void Press(Common_Editor* w, int handle, Qt::MouseButton button = Qt::LeftButton) {
        QFrame* h = w->Picture2[static_cast<std::size_t>(handle)];
        // The handle's centre is stored, so a following Release without a move lands on the same
        // spot.
        pointer = InWindow(w, h, h->rect().center());
        QTest::mousePress(Window(w), button, {}, pointer);
    }
    // To the place of `value` in the graph shown (its scale as the press
    // set it), `x` pixels into the surface.
    void MoveTo(Common_Editor* w, double value, int x = 150) {
        DrawingSurface* p = w->Picture1;
        // Rounded to the nearest pixel, since a truncated y could land one value away from the
        // target.
        MoveToPixel(w, static_cast<int>(std::lround(p->ToPixelY(value))), x);
    }
    // Takes a raw pixel, which may lie outside the surface (beyond its height, or negative), to
    // push a handle past the page's bounds.
    void MoveToPixel(Common_Editor* w, int y, int x = 150) {
        pointer = InWindow(w, w->Picture1, QPoint(x, y));
        QTest::mouseMove(Window(w), pointer);
    }
    // A press where the pointer is.
    void PressHere(Common_Editor* w, Qt::MouseButton button) { QTest::mousePress(Window(w), button, {}, pointer); }
    // Released at the last position, so the drag ends where the last move left it.
    void Release(Common_Editor* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Window(w), button, {}, pointer);
    }
    // One press, a single move and a release, which sends exactly one change; the tests rely on
    // that count.
    void Drag(Common_Editor* w, int handle, double value) {
        Press(w, handle);
        MoveTo(w, value);
        Release(w);
    }

    // The value a handle stands at, read back in the graph's scale.
    static int HandleAt(Common_Editor* w, int handle) {
        SetGraphScale(w);
        const QFrame* h = w->Picture2[static_cast<std::size_t>(handle)];
        return HandleValue(w->Picture1->Top(h), w->Picture1->Height(h));
    }
    static void SetGraphScale(Common_Editor* w) {
        // Built from the bar range stored in the editor's state, so it follows whichever page is
        // showing.
        const UserScale s = BarGraphScale(w->State().BarMaxValue, w->State().BarMinValue);
        w->Picture1->Scale(s.left, s.top, s.right, s.bottom);
    }
    // Pixel test in graph units; the surface's image is read directly, so only what was drawn
    // counts, not child widgets.
    static QColor PixelAt(Common_Editor* w, double x, double y) {
        SetGraphScale(w);
        const DrawingSurface* p = w->Picture1;
        return p->Image().pixelColor(static_cast<int>(p->ToPixelX(x)), static_cast<int>(p->ToPixelY(y)));
    }
    // Whether anything is drawn in the box from (x1, y1) to (x2, y2) of the graph.
    static bool InkIn(Common_Editor* w, double x1, double y1, double x2, double y2) {
        SetGraphScale(w);
        const DrawingSurface* p = w->Picture1;
        const QRect box = QRectF(QPointF(p->ToPixelX(x1), p->ToPixelY(y1)), QPointF(p->ToPixelX(x2), p->ToPixelY(y2)))
                              .normalized()
                              .toRect()
                              .intersected(p->Image().rect());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (p->Image().pixelColor(x, y) != p->BackColor) return true;
        return false;
    }
    // The texts printed in the box from (x1, y1) to (x2, y2) of the graph
    // (those whose ink is centred there).
    static std::vector<std::string> TextsIn(Common_Editor* w, double x1, double y1, double x2, double y2) {
        SetGraphScale(w);
        const DrawingSurface* p = w->Picture1;
        // Only texts whose ink centre falls inside the box count, so a text that just overlaps the
        // box edge is not picked up.
        const QRectF box =
            QRectF(QPointF(p->ToPixelX(x1), p->ToPixelY(y1)), QPointF(p->ToPixelX(x2), p->ToPixelY(y2))).normalized();
        std::vector<std::string> texts;
        for (const DrawingSurface::PrintedText& t : p->Printed())
            if (box.contains(t.ink.center())) texts.push_back(t.text.toStdString());
        return texts;
    }
    static bool HasChange(const std::vector<MidiBytes>& sent, const MidiBytes& change) {
        return std::find(sent.begin(), sent.end(), change) != sent.end();
    }

    // The last position an event was sent to, shared by Press, MoveTo, MoveToPixel, PressHere and
    // Release.
    QPoint pointer;
};

// Modes 0, 8 and 9 give voices of 1, 2 and 4 elements. Level 100 is written for every header, so a
// bar drawn for an element the voice lacks would show up as blue ink.
TEST_F(Common_EditorElementPagesTest, OnlyTheVoicesElementsHaveBarsHandlesAndLabels) {
    struct Case {
        int mode;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {{0, {"Afm"}}, {8, {"Afm", "Awm"}}, {9, {"Afm", "Afm", "Awm", "Awm"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<VoiceByte> bytes;
        for (int e = 1; e <= 4; ++e) bytes.push_back({e, ElementHeader::Level, 100});
        ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, c.mode, bytes));
        Common_Editor* w = ShowEditor();
        ASSERT_NE(w, nullptr);
        const int n = static_cast<int>(c.kinds.size());
        // SlotElementKind is indexed by element number, so entry 0 is skipped.
        for (int e = 1; e <= n; ++e) EXPECT_EQ(Loaded().SlotElementKind[static_cast<std::size_t>(e)], c.kinds[e - 1]);

        for (int tab : {CommonTab::Level, CommonTab::NoteLimit}) {
            ClickTab(w, tab);
            const bool limits = tab == CommonTab::NoteLimit;
            for (int e = 1; e <= 4; ++e) {
                SCOPED_TRACE(e);
                const bool shown = e <= n;
                // Each element owns a 30-unit column: x0 is 0, 30, 60 and 90 for elements 1-4.
                const double x0 = 30.0 * (e - 1);
                // Handles 0-3 are the elements' main handles (level or high limit).
                EXPECT_EQ(w->Picture2[static_cast<std::size_t>(e - 1)]->isVisible(), shown);
                // Handles 4-7, element e's at e + 3, are the partner handles and appear only on
                // the limit pages.
                EXPECT_EQ(w->Picture2[static_cast<std::size_t>(e + 3)]->isVisible(), shown && limits);
                // The bar, the label below the baseline and the kind above the bars.
                if (tab == CommonTab::Level) {
                    // At y 50 the point lies inside a bar of level 100 and above the baseline.
                    EXPECT_EQ(PixelAt(w, x0 + 22.5, 50) == Blue, shown);
                }
                // The box from -8 down to -30 holds the element label below the baseline; 140-158
                // holds the kind above the bars.
                EXPECT_EQ(InkIn(w, x0 + 19, -8, x0 + 28, -30), shown);
                EXPECT_EQ(InkIn(w, x0 + 16, 158, x0 + 28, 140), shown);
            }
            if (tab == CommonTab::Level) {
                // The handle stands at the level written into the header, read back in graph
                // units.
                EXPECT_EQ(HandleAt(w, 0), 100);
            }
        }
        EXPECT_TRUE(ParameterChanges().empty());
    }
}

// On a fresh SY77 voice of mode 0, each bar tab's scale is checked.
TEST_F(Common_EditorElementPagesTest, EachBarTabSetsTheScaleOfItsValues) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 0));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    struct Case {
        int tab;
        double top, bottom;
    };
    // For Note and Velocity Limit, 222.25 is 1.75 x 127 and -38.1 is -0.3 x 127. Note Shift's
    // 110.25 and -81.9 are the same fractions of 63, the bound it clamps at below.
    for (const Case c : {Case{CommonTab::Detune, 12.25, -9.1}, Case{CommonTab::NoteShift, 110.25, -81.9},
                         Case{CommonTab::NoteLimit, 222.25, -38.1}, Case{CommonTab::VelocityLimit, 222.25, -38.1}}) {
        SCOPED_TRACE(c.tab);
        ClickTab(w, c.tab);
        const DrawingSurface* p = w->Picture1;
        EXPECT_NEAR(p->ScaleTop(), c.top, 1e-9);
        EXPECT_NEAR(p->ScaleTop() + p->ScaleHeight(), c.bottom, 1e-9);
        // The horizontal span of -10 to 150 is the same on every bar tab; it holds the four
        // 30-unit columns and the captions left of them.
        EXPECT_DOUBLE_EQ(p->ScaleLeft(), -10);
        EXPECT_DOUBLE_EQ(p->ScaleLeft() + p->ScaleWidth(), 150);
    }
    // The Level page ends on the voice volume's scale; a press on a handle
    // gives the graph its own back.
    ClickTab(w, CommonTab::Level);
    // ScaleTop 0 is the voice volume's scale, not the bar graph's; only the press brings the
    // graph's scale back.
    EXPECT_DOUBLE_EQ(w->Picture1->ScaleTop(), 0);
    Press(w, 0);
    EXPECT_NEAR(w->Picture1->ScaleTop(), 222.25, 1e-9);
    Release(w);
    EXPECT_TRUE(ParameterChanges().empty()) << "a press alone sends nothing";
}

// Element 3 of a four-element voice: each move of a handle sends its value
// under its own index, with the audition, also when the value stays.
TEST_F(Common_EditorElementPagesTest, DraggingAVelocityLimitHandleSendsItsValueAtEveryMove) {
    // Mode 7 gives four elements. Element 3's limits run 20-60, so its bar spans a known stretch.
    ASSERT_NO_FATAL_FAILURE(
        OpenWith(SynthSY77, 7, {{3, ElementHeader::VelocityLimitLow, 20}, {3, ElementHeader::VelocityLimitHigh, 60}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::VelocityLimit);
    Forget();

    Press(w, 2);
    // DraggedHandle reports which handle the press captured; -1 means no drag.
    EXPECT_EQ(w->DraggedHandle(), 2);
    MoveTo(w, 100);
    // Velocity high limit is parameter 6; exactly one change goes out for the single move.
    ASSERT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(3, 6, 100)});
    // The same change spelled out: sub-address 0x40 for element 3, 0x06 for the parameter and 0x64
    // for 100.
    EXPECT_EQ(ParameterChanges()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x03, 0x40, 0x00, 0x06, 0x00, 0x64, 0xF7}));
    // Every move also plays the audition notes.
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(HeaderInSynth(3, ElementHeader::VelocityLimitHigh), 100);
    EXPECT_EQ(HandleAt(w, 2), 100);
    // Handle 6 (2 + 4) is element 3's low limit.
    EXPECT_EQ(HandleAt(w, 6), 20) << "the partner keeps its value";
    EXPECT_EQ(PixelAt(w, 82.5, 60), Blue);
    // At y 10 the point lies below the low limit of 20, so the bar starts at the low limit and not
    // at the baseline.
    EXPECT_EQ(PixelAt(w, 82.5, 10), w->Picture1->BackColor) << "the bar starts at the low limit";

    // A move to x 200 leaves the value at 100 and still sends it again.
    MoveTo(w, 100, 200);  // along the line of the same value
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ElementChange(3, 6, 100), ElementChange(3, 6, 100)}));
    Release(w);
    EXPECT_EQ(w->DraggedHandle(), -1);

    // Emptied so that only the next drag's messages are compared.
    arrivals.clear();
    Drag(w, 6, 30);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(3, 5, 30)});
    EXPECT_EQ(HandleAt(w, 6), 30);
    EXPECT_EQ(HandleAt(w, 2), 100);
    // The editor's header copy is indexed by element number too, so [3] is element 3.
    EXPECT_EQ(Loaded().SlotElementHeaders[3][ElementHeader::VelocityLimitLow], 30);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Every handle of a four-element voice drags: its value is sent under its
// own index, and the value texts above the bars show the column's high end
// (upper text) and low end (lower text) as the drag leaves them.
TEST_F(Common_EditorElementPagesTest, EveryHandleDragsAndTheValueTextsFollow) {
    // No bytes patched; the seeded values are overwritten by the drags.
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 7, {}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::VelocityLimit);
    const double max = 127;
    // The upper text box spans 1.7-1.55 x max vertically, 12-37 across the column.
    const auto upperText = [&](int e) {
        const double x0 = 30.0 * (e - 1);
        return TextsIn(w, x0 + 12, 1.7 * max, x0 + 37, 1.55 * max);
    };
    // The lower box sits 1.5-1.35 x max vertically and is shifted 4 units right of the upper box.
    const auto lowerText = [&](int e) {
        const double x0 = 30.0 * (e - 1);
        return TextsIn(w, x0 + 16, 1.5 * max, x0 + 41, 1.35 * max);
    };
    for (int e = 1; e <= 4; ++e) {
        SCOPED_TRACE(e);
        Forget();
        // Values 90 + e and 10 + e differ per element, so a change sent to the wrong element or
        // index would not match.
        Drag(w, e - 1, 90 + e);
        Drag(w, e + 3, 10 + e);
        EXPECT_EQ(ParameterChanges(),
                  (std::vector<MidiBytes>{ElementChange(e, 6, 90 + e), ElementChange(e, 5, 10 + e)}));
        EXPECT_EQ(HandleAt(w, e - 1), 90 + e);
        EXPECT_EQ(HandleAt(w, e + 3), 10 + e);
        // The number is printed with a leading blank, as the limit pages print numbers.
        EXPECT_EQ(upperText(e), std::vector<std::string>{" " + std::to_string(90 + e)});
        EXPECT_EQ(lowerText(e), std::vector<std::string>{" " + std::to_string(10 + e)});
    }
    // The Level page: the value text stands at 1.4 x 127.
    ClickTab(w, CommonTab::Level);
    // Handle 1 is element 2's level, in the column from 30; its text box is at 42-67.
    Drag(w, 1, 64);
    EXPECT_EQ(TextsIn(w, 42, 1.4 * max, 67, 1.25 * max), std::vector<std::string>{" 64"});
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// As drawn, the limit pages print each element's high value above its low
// one: note names on Note Limit, numbers with their leading blank on
// Velocity Limit, beside the captions "High" and "Low".
TEST_F(Common_EditorElementPagesTest, TheLimitPagesPrintEachElementsHighAndLowAsRead) {
    struct Limits {
        Byte low, high;
    };
    // The notes and velocities include the ends 0 and 127 and a pair with equal low and high (100,
    // 100), so edge values are printed too.
    const Limits notes[4] = {{0, 127}, {24, 60}, {3, 11}, {9, 12}};
    const Limits velocities[4] = {{1, 127}, {0, 64}, {10, 99}, {100, 100}};
    std::vector<VoiceByte> bytes;
    for (int e = 1; e <= 4; ++e) {
        const auto at = static_cast<std::size_t>(e - 1);
        bytes.push_back({e, ElementHeader::NoteLimitLow, notes[at].low});
        bytes.push_back({e, ElementHeader::NoteLimitHigh, notes[at].high});
        bytes.push_back({e, ElementHeader::VelocityLimitLow, velocities[at].low});
        bytes.push_back({e, ElementHeader::VelocityLimitHigh, velocities[at].high});
    }
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 9, bytes));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    struct Case {
        int tab;
        std::array<const char*, 4> high, low;
    };
    // Note 0 prints as C-2 and every 12 notes add an octave: 24 is C0, 60 is C3, 127 is G8, 3 is
    // D#-2 and 11 is B-2.
    const Case cases[] = {
        {CommonTab::NoteLimit, {"G8", "C3", "B-2", "C-1"}, {"C-2", "C0", "D#-2", "A-2"}},
        {CommonTab::VelocityLimit, {" 127", " 64", " 99", " 100"}, {" 1", " 0", " 10", " 100"}},
    };
    const double max = 127;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickTab(w, c.tab);
        // The captions stand left of the bars, between x -10 and 14, at the same heights as the
        // values.
        EXPECT_EQ(TextsIn(w, -10, 1.7 * max, 14, 1.55 * max), std::vector<std::string>{"High"});
        EXPECT_EQ(TextsIn(w, -10, 1.5 * max, 14, 1.35 * max), std::vector<std::string>{"Low"});
        for (int e = 1; e <= 4; ++e) {
            SCOPED_TRACE(e);
            const double x0 = 30.0 * (e - 1);
            const auto at = static_cast<std::size_t>(e - 1);
            EXPECT_EQ(TextsIn(w, x0 + 14, 1.7 * max, x0 + 41, 1.55 * max), std::vector<std::string>{c.high[at]});
            EXPECT_EQ(TextsIn(w, x0 + 14, 1.5 * max, x0 + 41, 1.35 * max), std::vector<std::string>{c.low[at]});
        }
    }
    EXPECT_TRUE(ParameterChanges().empty());
}

// The element-list pages name each element of the voice, "Element 1" on,
// with its kind after it, on the element's row.
TEST_F(Common_EditorElementPagesTest, TheListPagesNameEachElementWithItsKind) {
    struct Case {
        int mode;
        std::vector<std::string> kinds;
    };
    // Mode 7 is checked as four AWM elements, beside the mixed kinds of modes 8 and 9.
    const Case cases[] = {{8, {"Afm", "Awm"}}, {9, {"Afm", "Afm", "Awm", "Awm"}}, {7, {"Awm", "Awm", "Awm", "Awm"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, c.mode, {}));
        Common_Editor* w = ShowEditor();
        ASSERT_NE(w, nullptr);
        for (int tab : {CommonTab::Pan, CommonTab::OutputSelect, CommonTab::MicroTuning}) {
            SCOPED_TRACE(tab);
            ClickTab(w, tab);
            const DrawingSurface* p = w->Picture1;
            // The texts left of the cells, row by row (a row from y 20 x e
            // down to the next), in their order across.
            std::vector<std::vector<std::string>> rows(4);
            // Texts at or right of x 45 belong to the cells (which start at 45), so only the names
            // and kinds left of them are gathered.
            for (const DrawingSurface::PrintedText& t : p->Printed()) {
                const QPointF at = t.ink.center();
                if (at.x() >= p->ToPixelX(45)) continue;
                // On these pages y grows downward in pixels with the user value, so row e lies
                // between user y 20e and 20e + 10.
                for (int e = 1; e <= 4; ++e)
                    if (at.y() > p->ToPixelY(20.0 * e) && at.y() < p->ToPixelY(20.0 * e + 10))
                        rows[static_cast<std::size_t>(e - 1)].push_back(t.text.toStdString());
            }
            for (int e = 1; e <= 4; ++e) {
                SCOPED_TRACE(e);
                const auto at = static_cast<std::size_t>(e - 1);
                std::vector<std::string> expected;
                // Rows past the voice's elements must carry no texts at all.
                if (at < c.kinds.size()) expected = {"Element " + std::to_string(e), c.kinds[at]};
                EXPECT_EQ(rows[at], expected);
            }
        }
    }
}

TEST_F(Common_EditorElementPagesTest, ADragSendsTheStoredFormAndHoldsAtThePagesBounds) {
    // An SY99 voice of mode 1 (two elements), detune 3 on element 1 and 12 on element 2.
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY99, 1, {{1, ElementHeader::Detune, 3}, {2, ElementHeader::Detune, 12}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    struct Case {
        int tab, element;
        double value;
        int parameter, stored;
    };
    // Sixty pixels below the surface's bottom edge.
    const int farBelow = w->Picture1->height() + 60;
    // Note Shift is stored as value + 64 (30 goes out as 94). Detune -3 goes out as 11 and 0 as 0.
    // Level and Note Limit go out as shown.
    const Case cases[] = {
        {CommonTab::Level, 1, 64, 0, 64},       {CommonTab::Detune, 2, -3, 1, 11},
        {CommonTab::Detune, 1, 0, 1, 0},        {CommonTab::NoteShift, 1, 30, 2, 94},
        {CommonTab::NoteLimit, 2, 60, 4, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickTab(w, c.tab);
        arrivals.clear();
        Drag(w, c.element - 1, c.value);
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(c.element, c.parameter, c.stored)});
        // The simulator's edit buffer holds the stored form at the parameter's offset in the
        // header.
        EXPECT_EQ(HeaderInSynth(c.element, static_cast<std::size_t>(c.parameter)), c.stored);
    }
    // Past the bottom of Note Shift: -63, stored as 01h; past the top: +63.
    ClickTab(w, CommonTab::NoteShift);
    arrivals.clear();
    Press(w, 1);
    // Both moves land far outside the graph yet send only the bounds, one message each.
    MoveToPixel(w, farBelow);
    MoveToPixel(w, -60);
    Release(w);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ElementChange(2, 2, 0x01), ElementChange(2, 2, 127)}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// On a single-element SY77 voice.
TEST_F(Common_EditorElementPagesTest, OnlyTheLeftButtonDragsAndAnyReleaseEndsTheDrag) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 0));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    // A right-button press captures no handle, so its move and release send nothing.
    Press(w, 0, Qt::RightButton);
    MoveToPixel(w, 100);
    Release(w, Qt::RightButton);
    EXPECT_TRUE(ParameterChanges().empty());

    Press(w, 0);
    MoveTo(w, 50);
    // A right-button press and release in the middle of a left drag end the drag.
    PressHere(w, Qt::RightButton);
    Release(w, Qt::RightButton);
    EXPECT_EQ(w->DraggedHandle(), -1);
    // After the drag has ended, this move and the left release send nothing more; only the move to
    // 50 went out.
    MoveTo(w, 90);
    Release(w);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(1, 0, 50)});
}

// Reset: every element's high limit, then its low, as read, without a note.
TEST_F(Common_EditorElementPagesTest, AResetOfNoteLimitSendsEachElementsHighThenLow) {
    // Lows 11-14 and highs 101-104, one distinct pair per element.
    std::vector<VoiceByte> bytes;
    for (int e = 1; e <= 4; ++e) {
        bytes.push_back({e, ElementHeader::NoteLimitLow, static_cast<Byte>(10 + e)});
        bytes.push_back({e, ElementHeader::NoteLimitHigh, static_cast<Byte>(100 + e)});
    }
    // Mode 2, a four-element voice.
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 2, bytes));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::NoteLimit);
    // Handle 0 is element 1's high limit and handle 7 element 4's low, so one element's high and
    // another's low are both edited.
    Drag(w, 0, 80);
    Drag(w, 7, 40);
    ASSERT_EQ(Loaded().SlotElementHeaders[1][ElementHeader::NoteLimitHigh], 80);
    Forget();

    QTest::mouseClick(w->Command2, Qt::LeftButton);
    std::vector<MidiBytes> expected;
    for (int e = 1; e <= 4; ++e) {
        // High limit is parameter 4 and low limit parameter 3, sent high first for each element.
        expected.push_back(ElementChange(e, 4, 100 + e));
        expected.push_back(ElementChange(e, 3, 10 + e));
    }
    EXPECT_EQ(ParameterChanges(), expected);
    EXPECT_TRUE(Notes().empty());
    // The handles go back to the limits as read: element 1's high 101, element 4's low 14.
    EXPECT_EQ(HandleAt(w, 0), 101);
    EXPECT_EQ(HandleAt(w, 7), 14);
    // The simulator records page 205 as keyed during the Reset.
    EXPECT_EQ(sim->keyedPages, std::vector<int>{205});
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Mode 1, two elements, with pans 32 and 40.
TEST_F(Common_EditorElementPagesTest, APanCellTakesTheListAndAChosenPanIsSent) {
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 1, {{1, ElementHeader::Pan, 32}, {2, ElementHeader::Pan, 40}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Pan);
    ListControl* list = w->Combo1[1];
    ValueCell* first = w->Label1(0);
    ValueCell* second = w->Label1(1);
    // 96 pan entries; a stored pan is its own list index.
    EXPECT_EQ(list->ListCount(), 96);
    // Cell 0 is selected on opening, so the list covers it and the cell hides.
    EXPECT_TRUE(first->isHidden()) << "the list lies over it";
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->ListIndex(), 32);
    EXPECT_EQ(first->CaptionText(), "P1 - Center");
    EXPECT_EQ(second->CaptionText(), "P9 - Left 5");
    EXPECT_TRUE(second->isVisible());
    // The third cell stays hidden because the voice has only two elements.
    EXPECT_TRUE(w->Label1(2)->isHidden());
    // Element 2's cell lies at 45 across and 40 down (row 20 x e), 50 units wide.
    EXPECT_NEAR(w->Picture1->Left(second), 45, 1e-9);
    EXPECT_NEAR(w->Picture1->Top(second), 40, 1e-9);
    EXPECT_NEAR(w->Picture1->Width(second), 50, 1e-9);
    // The list's tag reads "FALSE" while no choice is pending.
    EXPECT_EQ(TagOf(list), "FALSE");
    EXPECT_TRUE(w->Command1->isHidden());

    ClickCell(w, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(list->ListIndex(), 40);
    EXPECT_NEAR(w->Picture1->Left(list), 45, 1e-9);
    // The list is placed 1.5 units above the cell it covers.
    EXPECT_NEAR(w->Picture1->Top(list), 38.5, 1e-9);
    Forget();

    // Index 4 is "I5". Choosing it shows Command1 just right of the cell (45 + 50).
    list->SetListIndex(4);  // "I5"
    EXPECT_EQ(second->CaptionText(), "I5");
    EXPECT_TRUE(w->Command1->isVisible());
    EXPECT_NEAR(w->Picture1->Left(w->Command1), 96, 1e-6);
    EXPECT_NEAR(w->Picture1->Top(w->Command1), 40, 1e-6);
    // Pan is parameter 7 of the element's header.
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(2, 7, 4)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(HeaderInSynth(2, ElementHeader::Pan), 4);
    // The click sends nothing; the next check still sees only the two pan changes.
    QTest::mouseClick(w->Command1, Qt::LeftButton);  // it has nothing to do

    // Back on "P1 - Center", Command1 hides again.
    list->SetListIndex(32);  // "P1 - Center"
    EXPECT_TRUE(w->Command1->isHidden());
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ElementChange(2, 7, 4), ElementChange(2, 7, 32)}));
    EXPECT_TRUE(sim->keyedPages.empty()) << "a choice keys no page";
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// In a four-element voice the list serves every element's cell: the pan
// chosen shows in that cell and goes to that element.
TEST_F(Common_EditorElementPagesTest, EachElementsPanCellTakesTheListAndSendsToItsElement) {
    std::vector<VoiceByte> pans;
    // Pans 10, 20, 30 and 40 as read; the choices 41-44 all differ from them.
    for (int e = 1; e <= 4; ++e) pans.push_back({e, ElementHeader::Pan, static_cast<Byte>(10 * e)});
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 2, pans));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Pan);
    ListControl* list = w->Combo1[1];
    for (int e = 1; e <= 4; ++e) {
        SCOPED_TRACE(e);
        ClickCell(w, e - 1);
        ValueCell* cell = w->Label1(e - 1);
        ASSERT_TRUE(cell->isHidden()) << "the list lies over it";
        Forget();
        const int pan = 40 + e;
        list->SetListIndex(pan);
        // The cell takes the list's text for the chosen index.
        EXPECT_EQ(cell->CaptionText(), list->currentText().toStdString());
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(e, 7, pan)});
        EXPECT_EQ(HeaderInSynth(e, ElementHeader::Pan), pan);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(Common_EditorElementPagesTest, APanWithoutANameShowsAnEmptyCellAndNoList) {
    // Pan 100 lies beyond the 96 entries, so element 1's pan has no name.
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 1, {{1, ElementHeader::Pan, 100}, {2, ElementHeader::Pan, 33}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Pan);
    ListControl* list = w->Combo1[1];
    EXPECT_TRUE(w->Label1(0)->isVisible());
    // The cell stays visible with an empty caption, and the list is hidden instead of covering it.
    EXPECT_EQ(w->Label1(0)->CaptionText(), "");
    EXPECT_TRUE(list->isHidden());
    ClickCell(w, 1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->ListIndex(), 33);
    ClickCell(w, 0);
    // Back on the nameless cell, the list hides again and element 2's cell reappears.
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(w->Label1(1)->isVisible());
    EXPECT_TRUE(ParameterChanges().empty());
}

// Mode 8: the second element's header as read is the first AWM header.
TEST_F(Common_EditorElementPagesTest, AResetOfPanSendsThePansAsRead) {
    // In mode 8 element 2 is the AWM element; its pan as read is 3.
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 8, {{1, ElementHeader::Pan, 50}, {2, ElementHeader::Pan, 3}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Pan);
    ClickCell(w, 1);
    w->Combo1[1]->SetListIndex(70);
    // The edit reached the editor's header copy of element 2 before the Reset.
    ASSERT_EQ(Loaded().SlotElementHeaders[2][ElementHeader::Pan], 70);
    Forget();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    // Only element 2 differs from the voice as read, so it is the only pan sent.
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(2, 7, 3)});
    EXPECT_TRUE(Notes().empty());
    // Pan 3 shows as "I4", one below the "I5" of index 4.
    EXPECT_EQ(w->Label1(1)->CaptionText(), "I4");
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(Common_EditorElementPagesTest, AnOutputSelectCellTakesTheSliderAndSendsItsGroupBits) {
    // The output group is bits 1-2 of this byte: 0x06 is 3 ("both") and 0x09 is 0 ("off").
    ASSERT_NO_FATAL_FAILURE(
        OpenWith(SynthSY77, 1, {{1, ElementHeader::OutputAndMicroTune, 0x06}, {2, ElementHeader::OutputAndMicroTune, 0x09}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::OutputSelect);
    ValueSlider* slider = w->VScroll1[0];
    EXPECT_EQ(w->Label1(0)->CaptionText(), "both");
    EXPECT_EQ(w->Label1(1)->CaptionText(), "off");
    // Output Select cells are 15 units wide.
    EXPECT_NEAR(w->Picture1->Width(w->Label1(0)), 15, 1e-9);
    EXPECT_EQ(w->State().SelectedCell, 0);
    EXPECT_TRUE(slider->isVisible());
    // The slider runs from 3 at the top to 0 at the bottom, one step per group value.
    EXPECT_EQ(slider->Top(), 3);
    EXPECT_EQ(slider->Bottom(), 0);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_TRUE(w->Combo1[1]->isHidden());
    EXPECT_TRUE(ParameterChanges().empty());

    ClickCell(w, 1);
    EXPECT_EQ(w->State().SelectedCell, 1);
    EXPECT_EQ(slider->Value(), 0);
    slider->SetValue(2);
    EXPECT_EQ(w->Label1(1)->CaptionText(), "grp2");
    // Setting 2 replaces bits 1-2 of 0x09 and keeps bits 0 and 3, giving 0x0D.
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(2, 8, 0x0D)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(HeaderInSynth(2, ElementHeader::OutputAndMicroTune), 0x0D);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(Common_EditorElementPagesTest, TheMicroTuningListSendsTheTableAndResetSendsSwitchesThenTheTable) {
    // Mode 4 with table 5 in the common block. Bit 0 of the output byte is the micro-tuning
    // switch: 0x00 is off, 0x09 is on.
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 4,
                                     {{1, ElementHeader::OutputAndMicroTune, 0x00},
                                      {2, ElementHeader::OutputAndMicroTune, 0x09},
                                      {0, MicroTuningTableByte, 5}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::MicroTuning);
    ListControl* list = w->Combo1[1];
    ValueSlider* slider = w->VScroll1[0];
    EXPECT_TRUE(list->isVisible());
    // 66 tables; the table byte is the list index.
    EXPECT_EQ(list->ListCount(), 66);
    EXPECT_EQ(list->ListIndex(), 5);
    EXPECT_NEAR(w->Picture1->Left(list), 45, 1e-9);
    EXPECT_NEAR(w->Picture1->Top(list), 5, 1e-9);
    EXPECT_NEAR(w->Picture1->Width(list), 50, 1e-9);
    EXPECT_EQ(w->Label1(0)->CaptionText(), "off");
    EXPECT_EQ(w->Label1(1)->CaptionText(), "on");
    // The switch slider's top is 1, so it runs 0-1.
    EXPECT_EQ(slider->Top(), 1);
    EXPECT_EQ(w->State().SelectedCell, 0);
    EXPECT_TRUE(ParameterChanges().empty()) << "showing the table sends nothing";
    sim->keyedPages.clear();

    list->SetListIndex(12);
    // The table goes out as a common change of parameter 0x3A; index 12 is sent as 0x0C.
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{CommonChange(0x3A, 0x0C)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(sim->EditBuffer()[CommonInVoice + MicroTuningTableByte], 12);
    EXPECT_TRUE(sim->keyedPages.empty());
    slider->SetValue(1);
    ClickCell(w, 1);
    slider->SetValue(0);
    // Switching element 1 on sets bit 0 (0x01); switching element 2 off clears it and keeps bit 3
    // (0x09 becomes 0x08).
    ASSERT_EQ(HeaderInSynth(1, ElementHeader::OutputAndMicroTune), 0x01);
    ASSERT_EQ(HeaderInSynth(2, ElementHeader::OutputAndMicroTune), 0x08);
    Forget();

    QTest::mouseClick(w->Command2, Qt::LeftButton);
    // Reset sends each element's switch byte as read, then the table as read.
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ElementChange(1, 8, 0x00), ElementChange(2, 8, 0x09),
                                                            CommonChange(0x3A, 5)}));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(list->ListIndex(), 5);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(Common_EditorElementPagesTest, AMicroTuningTableWithoutARowSelectsNoneAndAResetSendsNoTable) {
    // Table 70 lies beyond the 66 rows.
    ASSERT_NO_FATAL_FAILURE(OpenWith(SynthSY77, 0, {{0, MicroTuningTableByte, 70}}));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::MicroTuning);
    EXPECT_EQ(w->Combo1[1]->ListIndex(), -1);
    EXPECT_TRUE(w->Combo1[1]->isVisible());
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    // Byte 7 is where ElementChange puts the parameter number; no message there may carry 0x3A, so
    // Reset sends no table.
    for (const MidiBytes& m : ParameterChanges()) EXPECT_NE(m[7], 0x3A);
    EXPECT_EQ(w->Combo1[1]->ListIndex(), -1);
}

}  // namespace
}  // namespace corvane

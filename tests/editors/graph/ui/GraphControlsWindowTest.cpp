// The envelope windows' own controls on the real "GrandPiano" voice (an AFM
// element in slot 1, an AWM element in slot 2): what they show when their
// windows open, what a click, a tick or a bar sends, the AWM envelope's mode
// with its graph, the loop point's double-click, and Reset.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/ui/WindowFit.h"
#include "editors/graph/GraphControls.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/ui/GraphControlsPanel.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "editors/graph/ui/GraphOpener.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "support/Fixtures.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using namespace test;

// Fixture for the envelope windows' controls. Each test starts on device zero with the real SY77
// voice, opens one window through Open, then reads what its controls sent through ParameterChanges
// and Last, and what the simulator heard through sim.
class GraphControlsWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnDeviceZeroWithRealSY77Voice());
    }
    // The element button, then the toolbar button; a filter envelope window
    // (`kind` 3 or 8) as its filter window's "EG" button opens it.
    GraphEditorWindow* Open(int elementButton, int button, int kind) {
        // Forget runs after the element button but before the window opens, so anything the
        // opening itself sends stays recorded; the first test relies on that to prove that opening
        // sends no parameter.
        Editor_Button_Click(static_cast<std::int16_t>(elementButton));
        Forget();
        GraphEditorWindow* w = nullptr;
        // Filter envelope windows have no toolbar button here: they are loaded by name and opened
        // on the current element. A failed load or open gives nullptr, and the caller's ASSERT_NE
        // stops the test.
        if (kind == GraphKind::AfmFilterEg || kind == GraphKind::AwmFilterEg) {
            const char* name = kind == GraphKind::AfmFilterEg ? "AFMFilterEG_Editor" : "AWMFilterEG_Editor";
            w = dynamic_cast<GraphEditorWindow*>(windows().Load(name));
            if (!w || !Open_Graph_Editor(static_cast<std::int16_t>(kind), Loaded().CurrentElement, w)) return nullptr;
        } else {
            Editor_Button_Click(static_cast<std::int16_t>(button));
            // Every loaded window is scanned, and the last visible graph window of the wanted kind
            // in Names() order is the one taken.
            for (const std::string& name : windows().Names()) {
                auto* g = dynamic_cast<GraphEditorWindow*>(windows().Window(name));
                if (g && g->isVisible() && g->Kind() == kind) w = g;
            }
        }
        // Pending events are processed so that visibility and geometry have settled before the
        // tests read them.
        if (w) QApplication::processEvents();
        return w;
    }
    // Gives a label's text, a group box's title or a button's text; any other widget gives an
    // empty string, so the caption check skips it.
    static QString Text(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        return {};
    }
    // The value last sent of a parameter of a group; -1 when none was.
    static int Last(const std::vector<MidiBytes>& changes, int group, int parameter) {
        // The search runs from the newest message back, so the first match is the latest value.
        // Bytes 4 and 7 hold the group and parameter, and byte 9 holds the value, as the Change
        // and ParameterChange messages these tests compare against are laid out.
        for (auto m = changes.rbegin(); m != changes.rend(); ++m)
            if ((*m)[4] == group && (*m)[7] == parameter) return (*m)[9];
        return -1;
    }
};

// Each of the five window kinds opens without sending a parameter. Every expected caption is
// visible, matched exactly including its leading spaces. The rate scaling bars and their value
// labels must agree with the model.
TEST_F(GraphControlsWindowTest, TheFiveWindowsOpenShowingTheirControlsAndSendNothingOfThem) {
    struct Case {
        int elementButton, button, kind;
        std::vector<std::string> captions;
    };
    // Element button 2 selects the AFM element and 3 the AWM one. The button 0 of the filter cases
    // goes unused, because Open loads those windows by name.
    const Case cases[] = {
        {2,
         12,
         GraphKind::AfmPitchEg,
         {"Pitch EG Switch", "Op1", "Op2", "Op3", "Op4", "Op5", "Op6", "Velocity Switch", "Pitch EG Range", "(Octaves)",
          "0.5", "1", "2", "8", "  Rate Scaling"}},
        {2, 0, GraphKind::AfmFilterEg, {"Rate Scaling", "  Filter1    Filter2"}},
        {3, 8, GraphKind::AwmEg, {"EG Mode", "Normal", "Hold", "Rate Scaling"}},
        {3,
         12,
         GraphKind::AwmPitchEg,
         {"Velocity Switch", "Pitch EG Range", "   (Octaves)", "0.5", "1", "2", "Rate Scaling"}},
        {3, 0, GraphKind::AwmFilterEg, {"Rate Scaling", " Filter1    Filter2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GraphEditorWindow* w = Open(c.elementButton, c.button, c.kind);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->Controls, nullptr);
        // Any parameter change recorded since Forget fails the case, and each one is reported with
        // its parameter byte.
        for (const MidiBytes& m : ParameterChanges()) ADD_FAILURE() << "sent parameter " << int{m[7]};
        std::vector<std::string> shown;
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child->isVisible() && !Text(child).isEmpty()) shown.push_back(Text(child).toStdString());
        for (const std::string& caption : c.captions)
            EXPECT_NE(std::find(shown.begin(), shown.end(), caption), shown.end()) << '"' << caption << '"';
        // Each entry Misfits returns is reported as a separate failure.
        for (const std::string& misfit : Misfits(w)) ADD_FAILURE() << misfit;
        // The rate scaling bars: upside down, 7 at the top, page step 5.
        for (ValueSlider* bar : w->Controls->VScroll1) {
            // A bar slot left null is skipped; the value labels below are checked in the same way.
            if (!bar) continue;
            EXPECT_TRUE(bar->isVisible());
            EXPECT_EQ(bar->Top(), 7);
            EXPECT_EQ(bar->Bottom(), -7);
            EXPECT_EQ(bar->pageStep(), 5);
        }
        // Each bar's value shows beside it as the model holds it.
        GraphControlsModel& m = w->Controls->Model();
        // For each bar, three readings must agree: its caption, the caption the model holds, and
        // the text RateScalingText gives for the model's value.
        for (std::size_t f = 0; f < 2; ++f)
            if (QLabel* value = w->Controls->RateSc[f]) {
                EXPECT_EQ(value->text().toStdString(), m.RateScalingCaption[f]);
                EXPECT_EQ(w->Controls->VScroll1[f]->Value(), m.RateScaling[f]);
                EXPECT_EQ(value->text().toStdString(), RateScalingText(m.RateScaling[f]));
            }
        // Posted deferred deletes are flushed so that the closed window is gone before the next
        // case opens its own.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GraphControlsWindowTest, TickingAnOperatorKeysThePitchEnvelopePageAndResetUnticksIt) {
    GraphEditorWindow* w = Open(2, 12, GraphKind::AfmPitchEg);
    ASSERT_NE(w, nullptr);
    CheckBox* op1 = w->Controls->Check1[1];
    // Bit 1 of this edit buffer byte is operator 1's tick. If the byte is 0x05, the box opens
    // unticked and the click sends 0x07.
    const int byte = Loaded().AfmEditBuffer[45 * 5 + 25];
    const bool was = op1->isChecked();
    EXPECT_EQ(was, ((byte >> 1) & 1) == 1);
    Forget();
    op1->click();
    // The whole byte goes out with only bit 1 flipped, and the simulator records page 246 keyed
    // and a note.
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(0x56, 0x18, (byte & ~2) | (was ? 0 : 2))}));
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{246}));
    EXPECT_FALSE(sim->notes.empty());

    Forget();
    // Reset restores both the tick and the byte, keys the same page a second time, and leaves
    // sim->notes empty.
    w->Command1->click();
    EXPECT_EQ(op1->isChecked(), was);
    EXPECT_EQ(Last(ParameterChanges(), 0x56, 0x18), byte);
    EXPECT_EQ(std::count(sim->keyedPages.begin(), sim->keyedPages.end(), 246), 2);
    EXPECT_TRUE(sim->notes.empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsWindowTest, TheAwmEnvelopesModeRedrawsTheGraphAndResetReturnsIt) {
    GraphEditorWindow* w = Open(3, 8, GraphKind::AwmEg);
    ASSERT_NE(w, nullptr);
    OptionButton* normal = w->Controls->Option1[0];
    OptionButton* hold = w->Controls->Option1[1];
    ASSERT_TRUE(normal->isChecked()) << "the voice's envelope is in Normal mode";
    // The graph's lines are kept so that the redraw in Hold mode, and the one after Reset, can be
    // compared with them.
    const std::vector<GraphLine> before = w->Model().Pictures.Picture(1).lines;
    Forget();
    hold->click();
    EXPECT_TRUE(hold->isChecked());
    EXPECT_FALSE(normal->isChecked());
    EXPECT_NE(w->Model().Pictures.Picture(1).lines, before) << "drawn with its hold part";
    // Clicking Hold sends at least two changes. The last one is parameter 0x4F of group 7 with
    // value 1, and the first one is something else, sent for the current point.
    const auto changes = ParameterChanges();
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes.back(), ParameterChange(7, 0x20, 0x4F, 0, 1));
    EXPECT_NE(changes.front()[7], 0x4F) << "the current point first";

    Forget();
    w->Command1->click();
    EXPECT_TRUE(normal->isChecked());
    EXPECT_EQ(w->Model().Pictures.Picture(1).lines, before);
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(7, 0x20, 0x4F, 0, 0));
    EXPECT_TRUE(sim->notes.empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsWindowTest, ARateScalingBarSendsAndAFilterResetSendsTheOldValueWithTheNote) {
    GraphEditorWindow* w = Open(3, 0, GraphKind::AwmFilterEg);
    ASSERT_NE(w, nullptr);
    ValueSlider* bar = w->Controls->VScroll1[1];
    const int old = bar->Value();
    // The new value always differs from the old one, so the bar's change is sure to send: an old
    // value of -1 moves to -2, and any other value moves to -1.
    const int moved = old == -1 ? -2 : -1;
    bar->SetValue(moved);
    EXPECT_EQ(w->Controls->RateSc[1]->text().toStdString(), RateScalingText(moved));
    // A negative value goes out as 8 minus the value, so -1 sends 9 and -2 sends 10.
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 0x24, 0x10, 0, 8 - moved)}));
    Forget();
    w->Command1->click();
    EXPECT_EQ(bar->Value(), old);
    EXPECT_EQ(w->Controls->RateSc[1]->text().toStdString(), RateScalingText(old));
    // Reset sends the old value in the same encoding: 2 is sent as 2, while -3 is sent as 11.
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(9, 0x24, 0x10, 0, old < 0 ? 8 - old : old));
    EXPECT_FALSE(sim->notes.empty()) << "the audition note";
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsWindowTest, ADoubleClickOnAMarkerSetsTheLoopPointShownAtTheNextDrawing) {
    GraphEditorWindow* w = Open(2, 8, GraphKind::AfmEg);
    ASSERT_NE(w, nullptr);
    // A marker "1" to "4" in sight that is not its graph's loop point yet.
    int graph = 0, point = 0;
    // The search covers graphs 1 to 6 and points 2 to 5, looking for a visible marker whose p - 2
    // is not already the graph's loop point (point 16). It stops at the first one found.
    for (int g = 1; g <= 6 && !graph; ++g)
        for (int p = 2; p <= 5 && !graph; ++p)
            if (w->Graph_Marker[static_cast<std::size_t>(GraphMarkerIndex(g, p))]->isVisible() &&
                GraphEngine().Point(GraphKind::AfmEg, g, 16) != p - 2) {
                graph = g;
                point = p;
            }
    ASSERT_NE(graph, 0);
    // Graph 1 maps to group 86 (0x56) and graph 6 to group 6, so groups step down by 16 per graph.
    const int group = 6 + 16 * (6 - graph);
    const int opening = GraphEngine().Point(GraphKind::AfmEg, graph, 16);
    QLabel* marker = w->Graph_Marker[static_cast<std::size_t>(GraphMarkerIndex(graph, point))];
    // The marker of point p reads p - 1, and its double-click sends p - 2. For example, point 3
    // shows "2" and sends loop point 1.
    EXPECT_EQ(marker->text().toStdString(), std::to_string(point - 1));
    const QColor grey = marker->palette().color(QPalette::Window);
    QTest::mouseDClick(marker, Qt::LeftButton);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(group, 0, 0x0C, 0, point - 2)}));
    // The marker keeps its colour until the next drawing. The Zoom click causes that drawing, and
    // the marker turns white.
    EXPECT_EQ(marker->palette().color(QPalette::Window), grey) << "nothing redrawn yet";
    w->Zoom[0]->click();
    EXPECT_EQ(marker->palette().color(QPalette::Window), QColor(Qt::white));

    // The marker "5" sends nothing.
    Forget();
    // Point 6, the marker "5", lies outside the range that sets the loop point.
    QTest::mouseDClick(w->Graph_Marker[static_cast<std::size_t>(GraphMarkerIndex(graph, 6))], Qt::LeftButton);
    EXPECT_TRUE(ParameterChanges().empty());

    // Reset sends the opening loop point again.
    w->Command1->click();
    // Only the latest loop value counts here, because Reset may send other values before it.
    EXPECT_EQ(Last(ParameterChanges(), group, 0x0C), opening);
    EXPECT_TRUE(sim->notes.empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The pitch envelopes' range: each option stands under its octave label, the
// option of the stored range is set on opening, and choosing one sends its
// code (AFM: parameter 10 of group 5, "0.5" 3 to "8" 0; AWM: parameter 15 of
// group 7, "0.5" 3 to "2" 1). The stored byte is the code itself.
TEST_F(GraphControlsWindowTest, EachRangeOptionStandsUnderItsOctavesAndSendsTheirCode) {
    struct Case {
        int elementButton, kind, group, parameter;
        std::size_t rangeByte;
        std::vector<std::pair<QString, int>> octaves;  // the label above an option, its code
    };
    const Case cases[] = {
        {2, GraphKind::AfmPitchEg, 5, 10, 280, {{"0.5", 3}, {"1", 2}, {"2", 1}, {"8", 0}}},
        {3, GraphKind::AwmPitchEg, 7, 15, 16, {{"0.5", 3}, {"1", 2}, {"2", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GraphEditorWindow* w = Open(c.elementButton, 12, c.kind);
        ASSERT_NE(w, nullptr);
        QGroupBox* frame = w->Controls->Frame4;
        ASSERT_NE(frame, nullptr);
        // The option whose middle lies below the label and within its width.
        const auto under = [frame](const QString& text) -> OptionButton* {
            for (const QLabel* label : frame->findChildren<QLabel*>()) {
                if (label->text() != text) continue;
                for (OptionButton* option : frame->findChildren<OptionButton*>()) {
                    const QPoint middle = option->geometry().center();
                    if (middle.y() > label->geometry().bottom() && middle.x() >= label->x() &&
                        middle.x() <= label->geometry().right())
                        return option;
                }
            }
            return nullptr;
        };
        const bool afm = c.kind == GraphKind::AfmPitchEg;
        // The AFM range is read from the AFM edit buffer and the AWM range from the AWM one. Each
        // byte holds the code directly.
        const int stored = afm ? Loaded().AfmEditBuffer[c.rangeByte] : Loaded().AwmEditBuffer[c.rangeByte];
        for (const auto& [text, code] : c.octaves) {
            OptionButton* option = under(text);
            ASSERT_NE(option, nullptr) << text.toStdString();
            EXPECT_EQ(option->isChecked(), code == stored) << text.toStdString();
        }
        // Every option chosen twice over, so that each is chosen once when it
        // was not set: then it sends its code; when it was set, nothing.
        int set = stored;
        for (int round = 0; round < 2; ++round)
            for (const auto& [text, code] : c.octaves) {
                Forget();
                under(text)->click();
                EXPECT_TRUE(under(text)->isChecked()) << text.toStdString();
                EXPECT_EQ(Last(ParameterChanges(), c.group, c.parameter), code == set ? -1 : code)
                    << text.toStdString();
                set = code;
            }
        // The window is closed and deleted, so the next case opens a fresh one.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace corvane

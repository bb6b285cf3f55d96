/*
 * Builds the controls that sit beside a graph editor window's graphs and keeps them in step with a
 * GraphControlsModel. The constructor picks one builder by the window's kind; for the AFM envelope
 * it makes no controls and only watches the point markers for a left double-click. Every control's
 * signal goes through Run, which changes the model, mirrors the window and then mirrors the panel.
 * Mirror sets each control with its signals blocked, so showing a value never comes back as a new
 * event. Each control sits in a public array at its own index, and slots the kind does not make
 * stay null.
 */
#include "editors/graph/ui/GraphControlsPanel.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "base/Geometry.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"

namespace corvane {

namespace {

// Places and sizes in twips: on the window's inside for kinds 2, 5 and 7,
// inside their frames for what a frame holds.
constexpr int Row = 255;  // a check box, option or label line
constexpr int BarWidth = 255;
// Wider than a bar, so a value label centred under its bar overhangs it by (495 - 255) / 2 = 120
// twips on each side.
constexpr int RateScWidth = 495;
constexpr int Margin = 150;

namespace AfmPitch {
constexpr int Left = 6150;
constexpr int FrameWidth = 1740;
constexpr int SwitchTop = 60, SwitchHeight = 1560;
constexpr int RangeTop = 1680, RangeHeight = 1200;
constexpr int RateLeft = 7980, RateLabelWidth = 1290;
constexpr int BarLeft = 8400, BarTop = 360, BarHeight = 2160;
constexpr int RateScLeft = 8280, RateScTop = 2580;
}  // namespace AfmPitch

namespace AwmEg {
constexpr int Left = 6150;
constexpr int FrameWidth = 1290, FrameTop = 60, FrameHeight = 900;
constexpr int RateLabelTop = 1050;
constexpr int BarLeft = 6300, BarTop = 1350, BarHeight = 1500;
constexpr int RateScLeft = 6660, RateScTop = 1980;
}  // namespace AwmEg

namespace AwmPitch {
constexpr int Left = 6150;
constexpr int SwitchTop = 120;
constexpr int LabelLeft = 6435, LabelWidth = 1200;
constexpr int FrameWidth = 1500, FrameTop = 480, FrameHeight = 1050;
constexpr int RateLabelTop = 1620, RateLabelWidth = 1290;
constexpr int BarLeft = 6300, BarTop = 1920, BarHeight = 960;
constexpr int RateScLeft = 6660, RateScTop = 2280;
}  // namespace AwmPitch

// Inside the frames of the range options: the header, the value labels above
// the options, the options.
constexpr int HeaderTop = 240;
constexpr int ValueTop = 500;
constexpr int OptionTop = 760;
constexpr int OptionLeft = 180;
constexpr int OptionStep = 390;
constexpr int ValueWidth = 360;
constexpr int OptionWidth = 330;  // the button and its blank caption

// Inside the frame "Rate Scaling" of the filter envelopes: each bar under
// its filter's name in the header.
constexpr int FilterHeaderLeft = 60;
constexpr int FilterBarTop = 540;
constexpr int FilterBarHeight = 1500;
constexpr std::array<int, 2> FilterBarLeft = {280, 980};
constexpr int FilterRateScTop = 2070;

// For widgets inside a QGroupBox, which has no twip Place of its own: converts each twip value
// with Px and sets the geometry in the frame's own coordinates.
void Put(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace

// The window's width is the right edge of its last control plus a margin. AfmPitchEg gives 7980 +
// 1290 + 30 = 9300, AwmEg gives 6150 + 1290 + 150 = 7590 and AwmPitchEg gives 6150 + 1500 + 150 =
// 7800. Any other kind keeps the width of its graph part.
int GraphControlsPanel::DesignedFormWidth(int kind, int graphPartWidth) {
    switch (kind) {
        case GraphKind::AfmPitchEg: return AfmPitch::RateLeft + AfmPitch::RateLabelWidth + Margin / 5;
        case GraphKind::AwmEg: return AwmEg::Left + AwmEg::FrameWidth + Margin;
        case GraphKind::AwmPitchEg: return AwmPitch::Left + AwmPitch::FrameWidth + Margin;
        default: return graphPartWidth;
    }
}

GraphControlsPanel::GraphControlsPanel(GraphEditorWindow& window)
    : QObject(&window), window_(window), model_(window.Model()) {
    setObjectName("GraphControls");
    // The controls and frames used by each builder come from the window (Inside, Frame2,
    // Graph_Marker), so the window must make them before it makes this panel.
    switch (window.Kind()) {
        case GraphKind::AfmEg:
            for (QLabel* marker : window.Graph_Marker)
                if (marker) marker->installEventFilter(this);
            break;
        case GraphKind::AfmPitchEg: Build_Afm_Pitch(); break;
        case GraphKind::AwmEg: Build_Awm_Eg(); break;
        case GraphKind::AwmPitchEg: Build_Awm_Pitch(); break;
        case GraphKind::AfmFilterEg:
        case GraphKind::AwmFilterEg: Build_Filter_Rates(); break;
        default: break;
    }
    // Shows the model's starting values on the controls just built.
    Mirror();
}

// The index is both the slot in Label1, which holds 8 labels, and the name suffix. Callers keep
// the slots apart: header 0, values 1 to 4 and rate 5 in the AFM pitch window; velocity 0, header
// 1, values 2 to 4 and rate 5 in the AWM pitch window.
QLabel* GraphControlsPanel::Add_Label(int index, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString("Label1_%1").arg(index));
    Label1[static_cast<std::size_t>(index)] = label;
    return label;
}

void GraphControlsPanel::Connect(CheckBox* box) {
    // The new tick is read from the box when the click arrives, and the index comes with the Click
    // signal.
    connect(box, &CheckBox::Click, this, [this, box](int i) { Run([&] { model_.Set_Switch(i, box->Value()); }); });
}

void GraphControlsPanel::Connect(OptionButton* option) {
    // Only the option's index reaches the model, and the model decides which options end up
    // chosen. Mirror then shows that choice.
    connect(option, &OptionButton::Click, this, [this](int i) { Run([&] { model_.Set_Choice(i); }); });
}

// The bar at index i and its value label RateSc[i] are always made together, which Mirror relies
// on. The label starts at "+0" until the constructor's Mirror writes the model's caption.
void GraphControlsPanel::Add_Rate_Bar(int index, QWidget* parent) {
    auto* bar = new ValueSlider(index, parent);
    bar->setObjectName(QString("VScroll1_%1").arg(index));
    bar->SetRange(GraphControlsModel::RateBottom, GraphControlsModel::RateTop);
    bar->setPageStep(5);
    bar->show();
    connect(bar, &ValueSlider::Change, this,
            [this, bar](int i) { Run([&] { model_.Set_Rate_Scaling(i, bar->Value()); }); });
    VScroll1[static_cast<std::size_t>(index)] = bar;
    auto* value = new QLabel("+0", parent);
    value->setObjectName(QString("RateSc_%1").arg(index));
    value->setAlignment(Qt::AlignCenter);
    RateSc[static_cast<std::size_t>(index)] = value;
}

void GraphControlsPanel::Build_Afm_Pitch() {
    using namespace AfmPitch;
    DrawingSurface* inside = window_.Inside;
    Frame3 = new QGroupBox("Pitch EG Switch", inside);
    Frame3->setObjectName("Frame3");
    inside->Place(Frame3, Left, SwitchTop, FrameWidth, SwitchHeight);
    // Boxes 1 to 3 form the left column and 4 to 6 the right one, with rows at 270 + 300 * ((n -
    // 1) % 3). Box 5, for example, goes to (900, 570). Box 7 spans the frame less 120 twips on
    // each side. Check1[0] is not used in this kind.
    for (int n = 1; n <= 7; ++n) {
        const QString caption = n <= 6 ? QString("Op%1").arg(n) : QString("Velocity Switch");
        auto* box = new CheckBox(n, caption, Frame3);
        box->setObjectName(QString("Check1_%1").arg(n));
        if (n <= 6)
            Put(box, n <= 3 ? 120 : 900, 270 + 300 * ((n - 1) % 3), 720, Row);
        else
            Put(box, 120, 1200, FrameWidth - 240, Row);
        Check1[static_cast<std::size_t>(n)] = box;
        Connect(box);
    }
    Frame4 = new QGroupBox("Pitch EG Range", inside);
    Frame4->setObjectName("Frame4");
    inside->Place(Frame4, Left, RangeTop, FrameWidth, RangeHeight);
    QLabel* header = Add_Label(0, "(Octaves)", Frame4);
    header->setAlignment(Qt::AlignCenter);
    Put(header, 60, HeaderTop, FrameWidth - 120, Row);
    // Makes options 0 to 3 with value labels 1 to 4.
    Add_Range_Options(0, {"0.5", "1", "2", "8"}, " ");
    QLabel* rate = Add_Label(5, "  Rate Scaling", inside);
    inside->Place(rate, RateLeft, SwitchTop, RateLabelWidth, Row);
    Add_Window_Rate_Bar(BarLeft, BarTop, BarHeight, RateScLeft, RateScTop);
}

void GraphControlsPanel::Build_Awm_Eg() {
    using namespace AwmEg;
    DrawingSurface* inside = window_.Inside;
    Frame4 = new QGroupBox("EG Mode", inside);
    Frame4->setObjectName("Frame4");
    inside->Place(Frame4, Left, FrameTop, FrameWidth, FrameHeight);
    const char* captions[] = {"Normal", "Hold"};
    // Places "Normal" at top 270 and "Hold" at top 570, as options 0 and 1.
    for (int i = 0; i < 2; ++i) {
        auto* option = new OptionButton(i, captions[i], Frame4);
        option->setObjectName(QString("Option1_%1").arg(i));
        Put(option, 120, 270 + 300 * i, FrameWidth - 240, Row);
        Option1[static_cast<std::size_t>(i)] = option;
        Connect(option);
    }
    QLabel* rate = Add_Label(0, "Rate Scaling", inside);
    inside->Place(rate, Left, RateLabelTop, FrameWidth, Row);
    Add_Window_Rate_Bar(BarLeft, BarTop, BarHeight, RateScLeft, RateScTop);
}

void GraphControlsPanel::Build_Awm_Pitch() {
    using namespace AwmPitch;
    DrawingSurface* inside = window_.Inside;
    // The check box's own caption is covered by the label beside it.
    auto* box = new CheckBox(0, QString(), inside);
    box->setObjectName("Check1_0");
    inside->Place(box, Left, SwitchTop, Row, Row);
    Check1[0] = box;
    Connect(box);
    QLabel* velocity = Add_Label(0, "Velocity Switch", inside);
    // LabelLeft is Left + 285, just right of the box, which is 255 twips wide.
    inside->Place(velocity, LabelLeft, SwitchTop, LabelWidth, Row);
    Frame4 = new QGroupBox("Pitch EG Range", inside);
    Frame4->setObjectName("Frame4");
    inside->Place(Frame4, Left, FrameTop, FrameWidth, FrameHeight);
    QLabel* header = Add_Label(1, "   (Octaves)", Frame4);
    Put(header, 60, HeaderTop, FrameWidth - 120, Row);
    // Starts at 1, so it makes options 1 to 3 with value labels 2 to 4, clear of header label 1.
    Add_Range_Options(1, {"0.5", "1", "2"}, QString());
    QLabel* rate = Add_Label(5, "Rate Scaling", inside);
    inside->Place(rate, Left, RateLabelTop, RateLabelWidth, Row);
    Add_Window_Rate_Bar(BarLeft, BarTop, BarHeight, RateScLeft, RateScTop);
}

// The pitch EG range's options in Frame4, from left to right: option
// first + k under the label of values[k] (label first + k + 1).
void GraphControlsPanel::Add_Range_Options(int first, std::initializer_list<const char*> values,
                                           const QString& caption) {
    int k = 0;
    for (const char* text : values) {
        const int i = first + k;
        // Columns step 390 twips: with k = 2 the value label sits at 960 and its option at 960 +
        // (360 - 330) / 2 = 975, centred under it.
        const int left = OptionLeft + OptionStep * k;
        QLabel* value = Add_Label(1 + i, text, Frame4);
        value->setAlignment(Qt::AlignCenter);
        Put(value, left, ValueTop, ValueWidth, Row);
        auto* option = new OptionButton(i, caption, Frame4);
        option->setObjectName(QString("Option1_%1").arg(i));
        Put(option, left + (ValueWidth - OptionWidth) / 2, OptionTop, OptionWidth, Row);
        Option1[static_cast<std::size_t>(i)] = option;
        Connect(option);
        ++k;
    }
}

// The one rate scaling bar of a window that has no filter frame, with its
// value below it.
void GraphControlsPanel::Add_Window_Rate_Bar(int barLeft, int barTop, int barHeight, int rateScLeft, int rateScTop) {
    DrawingSurface* inside = window_.Inside;
    Add_Rate_Bar(0, inside);
    inside->Place(VScroll1[0], barLeft, barTop, BarWidth, barHeight);
    inside->Place(RateSc[0], rateScLeft, rateScTop, RateScWidth, Row);
}

void GraphControlsPanel::Build_Filter_Rates() {
    QGroupBox* frame = window_.Frame2;
    // Frame2 exists only in the filter envelope windows; without it no bars are made and Mirror
    // skips the empty slots.
    if (!frame) return;
    const bool afm = window_.Kind() == GraphKind::AfmFilterEg;
    // Bar 0 belongs to Filter1 and bar 1 to Filter2, at left 280 and 980 below this header.
    QLabel* header = Add_Label(0, afm ? "  Filter1    Filter2" : " Filter1    Filter2", frame);
    Put(header, FilterHeaderLeft, HeaderTop, 1860, Row);
    for (int f = 0; f < 2; ++f) {
        Add_Rate_Bar(f, frame);
        const int left = FilterBarLeft[static_cast<std::size_t>(f)];
        Put(VScroll1[static_cast<std::size_t>(f)], left, FilterBarTop, BarWidth, FilterBarHeight);
        // Centres each value label under its bar: bar 0's label sits at 280 - 120 = 160 and bar
        // 1's at 980 - 120 = 860.
        Put(RateSc[static_cast<std::size_t>(f)], left + (BarWidth - RateScWidth) / 2, FilterRateScTop, RateScWidth,
            Row);
    }
}

template <class F>
void GraphControlsPanel::Run(F&& event) {
    // The model goes first; the window is mirrored next because the change can redraw its graphs
    // and boxes, and the panel last.
    event();
    window_.Mirror();
    Mirror();
}

void GraphControlsPanel::Form_Load() {
    // Before the graphs are built: only the controls show.
    model_.Form_Load();
    // Mirrors only the panel, not the window.
    Mirror();
}

void GraphControlsPanel::Command1_Click() {
    // The window's own Command1_Click runs this after its Reset, so the model is reset on top of
    // that state. The window then mirrors itself once more.
    Run([this] { model_.Command1_Click(); });
}

void GraphControlsPanel::Graph_Marker_DblClick(int index) {
    // The double-click redraws nothing: the loop point shows at the next drawing.
    model_.Graph_Marker_DblClick(index);
}

void GraphControlsPanel::Mirror() {
    // Slot i of each array shows entry i of the matching model array, so a control's index is also
    // its model index.
    for (std::size_t i = 0; i < Check1.size(); ++i) {
        if (!Check1[i]) continue;
        const QSignalBlocker quiet(Check1[i]);
        Check1[i]->SetValue(model_.Switches[i]);
    }
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        if (!Option1[i]) continue;
        const QSignalBlocker quiet(Option1[i]);
        Option1[i]->SetValue(model_.Choices[i]);
    }
    for (std::size_t i = 0; i < VScroll1.size(); ++i) {
        if (!VScroll1[i]) continue;
        {
            const QSignalBlocker quiet(VScroll1[i]);
            VScroll1[i]->SetValue(model_.RateScaling[i]);
        }
        // Written with signals allowed, since it is a QLabel and sends no value change.
        RateSc[i]->setText(QString::fromStdString(model_.RateScalingCaption[i]));
    }
}

bool GraphControlsPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button double-click is taken; every other event goes on to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Starts at 1 because marker slot 0 is not used. Returning true stops the double-click at
        // the marker.
        for (std::size_t m = 1; m < window_.Graph_Marker.size(); ++m)
            if (watched == window_.Graph_Marker[m]) {
                Graph_Marker_DblClick(static_cast<int>(m));
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace corvane

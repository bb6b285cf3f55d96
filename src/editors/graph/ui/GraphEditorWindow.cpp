/*
 * A graph editor window: it makes the graph pictures with their point markers and base-level
 * labels, the value boxes, the slider, the zoom frame and Reset. These are placed either at a
 * fixed design (the AFM pitch, AWM and AWM pitch envelope kinds) or from a computed GraphLayout.
 * Each user event calls a GraphWindowModel routine and then Mirror. Mirror rewrites the caption,
 * the boxes' texts and colours, the slider and the zoom level, and repaints every graph with its
 * labels kept apart. Presses on pictures, the inside and Frame1 reach the window through its event
 * filter. Kinds with extra controls get a GraphControlsPanel, made after all the widgets it uses.
 */
#include "editors/graph/ui/GraphEditorWindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "base/Geometry.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/ui/GraphControlsPanel.h"
#include "editors/graph/ui/GraphEditorDrag.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "midi/MidiSenders.h"
#include "platform/ui/MouseKeys.h"
#include "shell/EditorToolbar.h"

namespace corvane {

namespace {

// Graph g owns boxes 16 * (g - 1) + 1 to 16 * g, so graph 2 owns boxes 17 to 32.
constexpr int BoxesPerGraph = 16;
// The graph-number labels (Opno_label): a fractional point size.
constexpr const char* GraphNumberFont = "Times New Roman";
// Fractional, so it is set with setPointSizeF.
constexpr double GraphNumberPoints = 13.5;

// The design of the windows that keep their own arrangement (kinds 2, 5
// and 7), in twips: value boxes in two columns under a header, the slider
// between them and the graph, the zoom frame above the graph, Reset at the
// bottom right.
namespace Designed {
// The width of the graph part alone; DesignedFormWidth widens it for the kind's controls.
constexpr int FormWidth = 7200;
constexpr int FormHeight = 3600;
constexpr int AxisHeaderTop = 150;
constexpr int BoxTop = 480;
constexpr int BoxStep = 345;
constexpr int BoxWidth = 675;
constexpr int BoxHeight = 285;
constexpr int XLeft = 150;
constexpr int YLeft = 900;
constexpr int SliderLeft = 1710;
constexpr int SliderWidth = 255;
constexpr int SliderHeight = 2850;
constexpr int GraphLeft = 2130;
constexpr int GraphTop = 870;
constexpr int GraphWidth = 3900;
constexpr int GraphHeight = 2460;
constexpr int ZoomLeft = 2130;
constexpr int ZoomTop = 60;
constexpr int ZoomWidth = 2700;
constexpr int ZoomHeight = 720;
constexpr int ResetLeft = 6150;
constexpr int ResetTop = 2955;
constexpr int ResetWidth = 900;
constexpr int ResetHeight = 375;
}  // namespace Designed

// Frame1 of the laid-out windows, in twips on the frame.
constexpr int PanelMargin = 90;
constexpr int ButtonHeight = 375;
constexpr int ZoomFrameHeight = 990;

// False only for the three kinds with a fixed design; all other kinds are placed by Apply_Layout.
bool HasLayout(int kind) {
    return kind != GraphKind::AfmPitchEg && kind != GraphKind::AwmEg && kind != GraphKind::AwmPitchEg;
}

bool HasZoom(int kind) {
    return IsEnvelopeKind(kind);
}

// Copies the widget's palette and sets one role, so the other colours stay as they were.
void Colour(QWidget* w, QPalette::ColorRole role, std::uint32_t design) {
    QPalette p = w->palette();
    p.setColor(role, DesignColor(design));
    w->setPalette(p);
}

QLabel* BorderedLabel(const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setCursor(Qt::CrossCursor);
    l->hide();
    // Hidden at creation; Paint_Graph shows a label only when the model marks it shown.
    return l;
}

// A point's label, sized to its caption in the design font, is taller than
// a graph's margin below level 0 and wider than the room between two close
// break points: it stands inside its graph, and where it would lie on a label
// placed before it, just above that one (below it when there is no room
// above), so that every label shows and can be taken. Pixels of the graph.
QRect ClearOfOtherLabels(QRect r, const std::vector<QRect>& taken, const QRect& room) {
    // Moves q to lie inside room. When q is wider or taller than room, the max pins it to room's
    // left or top edge. For example, with room 0 to 199, a width of 50 and a left of 180, q moves
    // to 150.
    const auto inside = [&room](QRect q) {
        q.moveLeft(std::clamp(q.left(), room.left(), std::max(room.left(), room.right() + 1 - q.width())));
        q.moveTop(std::clamp(q.top(), room.top(), std::max(room.top(), room.bottom() + 1 - q.height())));
        return q;
    };
    const auto blocker = [&taken](const QRect& q) -> const QRect* {
        for (const QRect& t : taken)
            if (t.intersects(q)) return &t;
        return nullptr;
    };
    const QRect start = inside(r);
    // Tries moving up first, then down. Each step moves r just past the rectangle blocking it.
    // There are at most taken.size() + 1 steps per direction, and a step that leaves room gives up
    // that direction. When both fail, the clamped place is returned even though it overlaps.
    for (const int direction : {-1, 1}) {
        r = start;
        for (std::size_t tries = 0; tries <= taken.size(); ++tries) {
            const QRect* t = blocker(r);
            if (!t) return r;
            if (direction < 0)
                r.moveBottom(t->top() - 1);
            else
                r.moveTop(t->bottom() + 1);
            if (!room.contains(r)) break;
        }
    }
    return start;
}

}  // namespace

// Page steps of the slider: 5 for AFM level and filter envelope, 10 for AFM pitch envelope and
// filter scaling, 1 for any other kind.
int GraphSliderPageStep(int kind) {
    switch (kind) {
        case GraphKind::AfmLevel:
        case GraphKind::AfmFilterEg: return 5;
        case GraphKind::AfmPitchEg:
        case GraphKind::AfmFilterScaling: return 10;
        default: return 1;
    }
}

GraphEditorWindow::GraphEditorWindow(const WindowDesign& design, QWidget* parent)
    : QWidget(parent), design_(design), model_(design.graphKind), caption_(design.caption ? design.caption : "") {
    const int kind = Kind();
    setObjectName(design.name);
    // The window's tag is its kind number as text; resizeEvent hands it to Set_Library_Caption.
    SetTag(this, QString::number(kind));
    setWindowTitle(QString::fromLatin1(caption_.c_str()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    Inside = new DrawingSurface(this);
    Inside->setObjectName("Inside");
    Inside->installEventFilter(this);
    // Laid-out kinds get a separate Frame1 for the slider, zoom and Reset. Designed kinds use
    // Inside as Frame1, so Build_Designed places those controls on the inside directly.
    if (HasLayout(kind)) {
        Frame1 = new DrawingSurface(Inside);
        Frame1->setObjectName("Frame1");
        Frame1->installEventFilter(this);
        Frame1->hide();
    } else {
        Frame1 = Inside;
        Inside->setObjectName("Panel3D1");
    }

    const int graphs = GraphKinds[static_cast<std::size_t>(kind)].graphCount;
    for (int g = 1; g <= graphs; ++g) {
        auto* graph = new GraphPictureBox(Inside);
        graph->setObjectName(QString("Graph_%1").arg(g));
        graph->BackColor = Qt::white;
        graph->ForeColor = Qt::black;
        graph->installEventFilter(this);
        graph->hide();
        Graph[static_cast<std::size_t>(g)] = graph;
        // Each graph gets 8 markers, numbered by GraphMarkerIndex(g, p), and one base-level label,
        // all children of its picture.
        for (int p = 1; p <= 8; ++p) {
            const int m = GraphMarkerIndex(g, p);
            QLabel* marker = BorderedLabel(QString(), graph);
            marker->setObjectName(QString("Graph_Marker_%1").arg(m));
            SetTag(marker, "Marker");
            Graph_Marker[static_cast<std::size_t>(m)] = marker;
        }
        QLabel* level = BorderedLabel("127", graph);
        level->setObjectName(QString("Int_level_%1").arg(g));
        SetTag(level, "Intercept");
        Int_level[static_cast<std::size_t>(g)] = level;
    }

    // Set before the first cell is added, so that cell's clicks reach boxinp_Click as well.
    boxinp.Connected = [this](ValueCell* cell) {
        connect(cell, &ValueCell::Click, this, &GraphEditorWindow::boxinp_Click);
    };
    auto* first = new ValueCell(1, Inside);
    first->SetBordered(true);
    first->setAlignment(Qt::AlignCenter);
    first->setAutoFillBackground(true);
    first->setObjectName("boxinp_1");
    boxinp.Add(first);

    // Label 0 serves as the model for the other graph-number labels: Apply_Layout copies its font
    // and palette to each one it makes.
    Opno_label[0] = new QLabel(Inside);
    Opno_label[0]->setObjectName("Opno_label_0");
    Opno_label[0]->setAutoFillBackground(true);
    QFont numberFont(GraphNumberFont);
    numberFont.setPointSizeF(GraphNumberPoints);
    Opno_label[0]->setFont(numberFont);
    Colour(Opno_label[0], QPalette::Window, 0xFFFFFFu);
    Colour(Opno_label[0], QPalette::WindowText, 0xFF0000u);
    Opno_label[0]->hide();

    EG_Slider = new ValueSlider(0, Frame1);
    EG_Slider->setObjectName("EG_Slider");
    EG_Slider->setPageStep(GraphSliderPageStep(kind));
    // It takes the focus (EG_Slider_GotFocus), by a click or by the keyboard.
    EG_Slider->setFocusPolicy(Qt::StrongFocus);
    EG_Slider->installEventFilter(this);
    EG_Slider->show();
    connect(EG_Slider, &ValueSlider::Change, this, [this](int) { EG_Slider_Change(); });

    Frame5 = new QGroupBox("Zoom", Frame1);
    Frame5->setObjectName("Frame5");
    Zoom[0] = new QPushButton("Out", Frame5);
    Zoom[1] = new QPushButton("In", Frame5);
    Zoom_Level = new QLabel(kind == GraphKind::AfmFilterEg ? "1.0" : "1", Frame5);
    Zoom_Level->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) {
        Zoom[static_cast<std::size_t>(i)]->setObjectName(QString("Zoom_%1").arg(i));
        connect(Zoom[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Zoom_Click(i); });
    }
    Zoom_Level->setObjectName("Zoom_Level");
    // Copied into the model so that Mirror's first write keeps this starting text instead of
    // blanking it.
    model_.ZoomLevelText = Zoom_Level->text().toStdString();
    // Only designed envelope kinds show the zoom frame here. For laid-out kinds, Apply_Layout sets
    // its visibility.
    Frame5->setVisible(HasZoom(kind) && !HasLayout(kind));

    Command1 = new QPushButton(kind == GraphKind::AfmPitchEg || kind == GraphKind::AwmEg ? "Reset " : "Reset", Frame1);
    Command1->setObjectName("Command1");
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Made before the panel, whose Build_Filter_Rates puts the filter rate bars in Frame2 and
    // makes nothing when Frame2 is missing.
    if (kind == GraphKind::AfmFilterEg || kind == GraphKind::AwmFilterEg) {
        Frame2 = new QGroupBox("Rate Scaling", Inside);
        Frame2->setObjectName("Frame2");
        Frame2->hide();
    }
    if (HasLayout(kind)) {
        // A starting size only, replaced by the layout's size when Apply_Layout runs.
        designedSize_ = QSize(Px(4500), Px(3000));
        resize(designedSize_);
    } else {
        Build_Designed();
    }
    if (HasGraphControls(kind)) Controls = new GraphControlsPanel(*this);
    // Last, because it hooks the picture drags and the label presses on every marker and
    // base-level label made above.
    Install_Label_Drags();
}

void GraphEditorWindow::Build_Designed() {
    using namespace Designed;
    // Wider than the graph part by the window's own controls, Reset at the
    // bottom right.
    const int formWidth = GraphControlsPanel::DesignedFormWidth(Kind(), FormWidth);
    // Reports the designed size through sizeHint and fixes the window at that size.
    designedSize_ = QSize(Px(formWidth), Px(FormHeight));
    setFixedSize(Px(formWidth), Px(FormHeight));
    Inside->setGeometry(0, 0, Px(formWidth), Px(FormHeight));
    auto* xHeader = new QLabel(Model().Tag == GraphKind::AwmEg ? "Rate" : "Time", Inside);
    auto* yHeader = new QLabel("Level", Inside);
    Inside->Place(xHeader, XLeft, AxisHeaderTop, BoxWidth, BoxHeight);
    Inside->Place(yHeader, YLeft, AxisHeaderTop, BoxWidth, BoxHeight);
    // Row r gets box r + 1 in the Time or Rate column and box r + 9 in the Level column. Row 2,
    // for example, puts boxes 3 and 11 at top 480 + 690 = 1170.
    for (int row = 0; row < 5; ++row) {
        for (int offset : {0, 8}) {
            const int n = row + 1 + offset;
            ValueCell* box = boxinp.Load(n, 1);
            box->setObjectName(QString("boxinp_%1").arg(n));
            Inside->Place(box, offset ? YLeft : XLeft, BoxTop + BoxStep * row, BoxWidth, BoxHeight);
            box->show();
        }
    }
    Inside->Place(EG_Slider, SliderLeft, BoxTop, SliderWidth, SliderHeight);
    Inside->Place(Graph[1], GraphLeft, GraphTop, GraphWidth, GraphHeight);
    Graph[1]->show();
    Inside->Place(Frame5, ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight);
    // "In" sits left of "Out".
    Zoom[1]->setGeometry(Px(120), Px(270), Px(600), Px(ButtonHeight));
    Zoom[0]->setGeometry(Px(780), Px(270), Px(600), Px(ButtonHeight));
    Zoom_Level->setGeometry(Px(1500), Px(300), Px(1050), Px(300));
    // Keeps Reset at the bottom right by shifting it by the widening. For the AFM pitch window
    // that is 9300 - 7200 = 2100, giving a left of 8250.
    Inside->Place(Command1, ResetLeft + formWidth - FormWidth, ResetTop, ResetWidth, ResetHeight);
}

void GraphEditorWindow::Apply_Layout(const GraphLayout& l) {
    if (!l.laidOut) return;
    // The window's size first: the inside's twips follow from it.
    setWindowState(Qt::WindowNoState);
    designedSize_ = QSize(Px(static_cast<int>(l.formWidth)), Px(static_cast<int>(l.formHeight)));
    resize(designedSize_);
    // Lets an MDI frame around the window shrink or grow to the new size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->adjustSize();
    Inside->setGeometry(rect());
    for (int g = 1; g <= l.graphs; ++g) {
        const int i = g - 1;
        const GraphPlace& r = l.graph[static_cast<std::size_t>(g)];
        if (DrawingSurface* graph = Graph[static_cast<std::size_t>(g)])
            Inside->Place(graph, r.left, r.top, r.width, r.height);
        // Graph-number labels after the first are made on the first layout that needs them; graph
        // 1 uses label 0.
        if (i > 0 && !Opno_label[static_cast<std::size_t>(i)]) {
            auto* label = new QLabel(Inside);
            label->setObjectName(QString("Opno_label_%1").arg(i));
            label->setAutoFillBackground(true);
            label->setFont(Opno_label[0]->font());
            label->setPalette(Opno_label[0]->palette());
            Opno_label[static_cast<std::size_t>(i)] = label;
        }
        for (int j = 1; j <= BoxesPerGraph; ++j) {
            const int n = BoxesPerGraph * i + j;
            // Skips box numbers at or above the model's box count and boxes the layout did not
            // place.
            if (n >= GraphWindowModel::Boxes || !l.boxLaidOut[static_cast<std::size_t>(n)]) continue;
            ValueCell* box = boxinp.Load(n, 1);
            box->setObjectName(QString("boxinp_%1").arg(n));
            const GraphPlace& b = l.box[static_cast<std::size_t>(n)];
            Inside->Place(box, b.left, b.top, b.width, b.height);
            box->setVisible(!l.boxHidden[static_cast<std::size_t>(n)]);
        }
        QLabel* label = Opno_label[static_cast<std::size_t>(i)];
        label->setText(QString::fromStdString(l.opnoCaption[static_cast<std::size_t>(i)]));
        label->adjustSize();
        Inside->Place(label, l.opnoLeft[static_cast<std::size_t>(i)], l.opnoTop[static_cast<std::size_t>(i)]);
        label->setVisible(l.opnoShown);
        if (DrawingSurface* graph = Graph[static_cast<std::size_t>(g)]) graph->show();
    }
    // Frame1: the slider down its left side, the zoom frame and Reset beside it.
    const double frameWidth = l.formWidth * 0.2 - 150;
    const double frameHeight = l.formHeight * 0.8 - 100;
    Inside->Place(Frame1, l.frame1Left, l.frame1Top, frameWidth, frameHeight);
    Frame1->show();
    // The column beside the slider starts at 90 + 255 + 90 = 435. With a 1650 frame it is 1650 -
    // 435 - 90 = 1125 wide.
    const double column = PanelMargin + 255 + PanelMargin;
    const double columnWidth = frameWidth - column - PanelMargin;
    Frame1->Place(EG_Slider, PanelMargin, PanelMargin, 255, frameHeight - 2 * PanelMargin);
    Frame1->Place(Frame5, column, PanelMargin, columnWidth, ZoomFrameHeight);
    // Two buttons with three 60-twip gaps: (1125 - 180) / 2 = 472. "In" goes at 60 and "Out" at
    // 120 + 472 = 592.
    const int buttonWidth = static_cast<int>((columnWidth - 3 * 60) / 2);
    Zoom[1]->setGeometry(Px(60), Px(270), Px(buttonWidth), Px(ButtonHeight));
    Zoom[0]->setGeometry(Px(120 + buttonWidth), Px(270), Px(buttonWidth), Px(ButtonHeight));
    Zoom_Level->setGeometry(Px(60), Px(690), Px(static_cast<int>(columnWidth) - 120), Px(255));
    Frame5->setVisible(l.zoomButtonsShown || l.frame5Shown);
    Frame1->Place(Command1, column, frameHeight - PanelMargin - ButtonHeight, columnWidth, ButtonHeight);
    if (Frame2 && l.frame2Shown) {
        // Spans from its left edge to 60 twips short of 80% of the form's width, at the panel's
        // fixed frame height.
        Inside->Place(Frame2, l.frame2Left, l.frame2Top, l.formWidth * 0.8 - l.frame2Left - 60,
                      GraphControlsPanel::RateFrameHeight);
        Frame2->show();
    }
}

QSize GraphEditorWindow::sizeHint() const {
    // The size last set by Build_Designed, the constructor or Apply_Layout.
    return designedSize_;
}

void GraphEditorWindow::Form_Load() {
    // The panel loads first, so its controls show before the window's border is chosen.
    if (Controls) Controls->Form_Load();
    // Designed kinds keep a fixed border at their designed size.
    if (!HasLayout(Kind())) {
        SetFixedBorder(this, true);
        return;
    }
    // A sizable border without the maximise button.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void GraphEditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Inside always fills the window, also after a user resize of a laid-out window.
    Inside->setGeometry(rect());
    Set_Library_Caption(TagOf(this).toStdString(), "");
}

bool GraphEditorWindow::Lay_Out_And_Init() {
    const int kind = Kind();
    // The graphs are placed before Init_Graph_Editor runs. Show_Window is given as the routine the
    // init calls to show the window.
    Apply_Layout(LayoutGraphForm(kind));
    const bool ok =
        Init_Graph_Editor(model_, caption_, GraphEngine().Def(kind).GraphCount, kind, [this] { Show_Window(); });
    Mirror();
    return ok;
}

void GraphEditorWindow::Show_Window() {
    Mirror();
    ShowForm(this);
}

void GraphEditorWindow::boxinp_Click(int index) {
    Select_Graph_Point(model_, index);
    Mirror();
}

void GraphEditorWindow::EG_Slider_Change() {
    // The model takes the widget's value. Mirror then writes it back with signals blocked, so this
    // handler does not run again.
    model_.Slider.SetValue(EG_Slider->Value());
    Mirror();
}

void GraphEditorWindow::Graph_Click(int index) {
    corvane::Graph_Click(model_, index);
    Mirror();
}

bool GraphEditorWindow::HandlesGraphPress() const {
    // The same test as HasLayout: presses on the graphs of the three designed kinds do not go to
    // Form_MouseDown.
    return Kind() != GraphKind::AfmPitchEg && Kind() != GraphKind::AwmEg && Kind() != GraphKind::AwmPitchEg;
}

void GraphEditorWindow::Graph_MouseDown(int, int button, int shift) {
    if (HandlesGraphPress()) Form_MouseDown(button, shift);
}

void GraphEditorWindow::Form_MouseDown(int button, int shift) {
    // Only the right button with no shift, control or alt plays the audition arpeggio.
    if (button == RightButton && shift == 0) Play_Audition_Arpeggio();
}

void GraphEditorWindow::Zoom_Click(int index) {
    Zoom_Graphs(model_, index);
    Mirror();
}

void GraphEditorWindow::Command1_Click() {
    // Resets the model first, then the panel's controls, then shows everything.
    Reset_Graph_Editor(model_, caption_, [this] { Show_Window(); });
    if (Controls) Controls->Command1_Click();
    Mirror();
    // Taking the focus raises FocusIn on the slider, which runs EG_Slider_GotFocus through the
    // event filter.
    EG_Slider->setFocus();
}

void GraphEditorWindow::Form_Activate() {
    Set_Editor_Toolbar(design_.elementType, design_.editorButton);
}

void GraphEditorWindow::EG_Slider_GotFocus() {
    // Only the AWM filter envelope moves a current point index of 0 to point 1 when the slider
    // gets the focus.
    if (Kind() != GraphKind::AwmFilterEg) return;
    auto& current = GraphEngine().CurPointIndex[static_cast<std::size_t>(Kind())];
    if (current == 0) current = 1;
}

bool GraphEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EG_Slider && event->type() == QEvent::FocusIn) {
        EG_Slider_GotFocus();
        // Returns false so that the slider still takes the focus.
        return false;
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !release) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A press on a picture goes to Graph_MouseDown. A left-button release counts as a click on
    // that graph, except in the AWM envelope window. Both are consumed.
    for (int g = 1; g < static_cast<int>(Graph.size()); ++g) {
        if (watched != Graph[static_cast<std::size_t>(g)]) continue;
        if (press) {
            Graph_MouseDown(g, ButtonOf(mouse->button()), ShiftOf(mouse->modifiers()));
        } else if (mouse->button() == Qt::LeftButton && Kind() != GraphKind::AwmEg) {
            Graph_Click(g);
        }
        return true;
    }
    // A press on Inside or Frame1 is a press on the form; for designed kinds these are the same
    // surface.
    if (press && (watched == Inside || watched == Frame1)) {
        Form_MouseDown(ButtonOf(mouse->button()), ShiftOf(mouse->modifiers()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GraphEditorWindow::Paint_Graph(int g) {
    DrawingSurface* surface = Graph[static_cast<std::size_t>(g)];
    if (!surface) return;
    const GraphPicture& pic = model_.Pictures.Picture(g);
    // A picture with no width or no height is skipped, and the surface keeps whatever it showed.
    if (pic.left == pic.right || pic.top == pic.bottom) return;
    surface->Scale(pic.left, pic.top, pic.right, pic.bottom);
    surface->Cls();
    for (const GraphLine& line : pic.lines) {
        surface->DrawWidth = line.width;
        surface->DrawStyle =
            line.style == LineStyle::Dotted ? DrawingSurface::PenStyle::Dotted : DrawingSurface::PenStyle::Solid;
        surface->Line(line.x1, line.y1, line.x2, line.y2,
                      line.colour == GraphForeground ? QColor() : DesignColor(line.colour));
    }
    // Resets the pen after the lines, so later drawing starts solid and one unit wide.
    surface->DrawWidth = 1;
    surface->DrawStyle = DrawingSurface::PenStyle::Solid;
    std::vector<QRect> taken;
    const auto show = [surface, &taken](QLabel* label, const GraphLabel& from) {
        if (!label) return;
        if (!from.shown) {
            label->hide();
            return;
        }
        label->setText(QString::fromLatin1(from.caption.c_str()));
        label->adjustSize();
        if (from.backColour) Colour(label, QPalette::Window, *from.backColour);
        // Placed first by PlaceLabel in the picture's user units, using the label's size converted
        // from pixels. It is then moved in pixels if it lands on a label already shown.
        const LabelPlace at =
            PlaceLabel(from.x, from.y, surface->UnitsX(label->width()), surface->UnitsY(label->height()));
        surface->Move(label, at.left, at.top);
        const QRect clear = ClearOfOtherLabels(label->geometry(), taken, surface->rect());
        if (clear != label->geometry()) surface->Move(label, surface->ToUserX(clear.x()), surface->ToUserY(clear.y()));
        taken.push_back(label->geometry());
        label->show();
    };
    // The base level's handle first: it keeps its place at the graph's end.
    show(Int_level[static_cast<std::size_t>(g)], pic.intLevel);
    for (int p = 1; p <= 8; ++p)
        show(Graph_Marker[static_cast<std::size_t>(GraphMarkerIndex(g, p))], pic.markers[static_cast<std::size_t>(p)]);
}

void GraphEditorWindow::Mirror() {
    setWindowTitle(QString::fromLatin1(caption_.c_str()));
    // Each box loaded so far shows the text, enabled state and colours of its model box.
    boxinp.ForEach([this](ValueCell* cell) {
        const ValueBox& b = model_.Box(cell->Index());
        cell->SetCaption(std::string_view(model_.Box_Text(cell->Index())));
        cell->setEnabled(b.enabled);
        Colour(cell, QPalette::Window, b.backColour);
        Colour(cell, QPalette::WindowText, b.textColour);
    });
    {
        // Blocked so that setting the range and value does not fire EG_Slider_Change. The range is
        // passed Max first, then Min.
        const QSignalBlocker quiet(EG_Slider);
        EG_Slider->SetRange(model_.Slider.Max(), model_.Slider.Min());
        EG_Slider->SetValue(model_.Slider.Value());
    }
    Zoom_Level->setText(QString::fromStdString(model_.ZoomLevelText));
    // Repaints every graph slot. Paint_Graph returns at once for slots with no picture.
    for (int g = 1; g < static_cast<int>(Graph.size()); ++g) Paint_Graph(g);
}

}  // namespace corvane

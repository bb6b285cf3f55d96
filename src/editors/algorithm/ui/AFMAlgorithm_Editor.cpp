/*
 * Builds the AFM algorithm editor window on its Picture1 drawing surface and connects it to an
 * AlgorithmEditorModel, with every place given in twips. The constructor places the captions, the
 * Reset button, the algorithm scroll bar and one ValueCell for each existing grid cell, each cell
 * at the box AlgorithmCellPlace gives. Draw_Panels draws the raised panels and etched frames
 * behind them. Scroll bar changes and focus are passed to the model through Editor(). Redraw
 * copies the model's cell enabled flags and bar position back into the widgets.
 */
#include "editors/algorithm/ui/AFMAlgorithm_Editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "base/Geometry.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"

namespace corvane {

namespace {

using L = AlgorithmEditorLayout;
using namespace GridCells;

// Panel3D1(0) holds the routing grid, Panel3D1(1) Reset and the algorithm.
constexpr TwipsBox GridPanel{120, 120, 6312, 3396};
// Sits just below the grid panel, which ends at 120 + 3396 = 3516.
constexpr TwipsBox AlgorithmPanel{132, 3552, 6312, 732};
// Reset and the algorithm frame are placed relative to the panel: Reset at (372, 3732), and the
// bar inside the frame at (1812, 3882).
constexpr TwipsBox ResetButton{AlgorithmPanel.left + 240, AlgorithmPanel.top + 180, 1095, 375};
constexpr TwipsBox AlgorithmFrame{AlgorithmPanel.left + 1560, AlgorithmPanel.top + 60, 4620, 600};
constexpr TwipsBox AlgorithmBar{AlgorithmFrame.left + 120, AlgorithmFrame.top + 270, 3300, 255};
constexpr TwipsBox SourceBytesFrame{150, 4350, 6165, 2115};
// A frame's edge runs through the middle of its caption.
constexpr int FrameCaptionHeight = 255;
constexpr int FrameCaptionIndent = 120;

// The grid's rows inside Panel3D1(0): tops 525 to 2925 in steps of 300; the
// column of operator n at 2505 + 600 x (n - 1); the feedback sources at 1605.
constexpr int FirstRowTop = 525;
constexpr int RowStep = 300;
constexpr int FirstColumnLeft = 2505;
constexpr int ColumnStep = 600;
constexpr int FeedbackSourceLeft = 1605;
constexpr int CaptionLeft = 120;
constexpr int CaptionWidth = 1440;
constexpr int HeadingTop = 225;

// The byte rows of "Source Bytes": operator 6 first, from left 2400.
constexpr int ByteColumnLeft = 2400;
// The byte rows start at 4350 + 480 = 4830. Row 0 holds byte 19 and row 4 (cells 84-89) the
// algorithm structure codes.
constexpr int ByteRowsTop = SourceBytesFrame.top + 480;
constexpr int ByteRowStep = 315;
constexpr int ByteCaptionWidth = 2100;

const char* const RowCaptions[9] = {"Feedback 1",     "Feedback 2",       "Feedback 3",     "Noise",           "Awm",
                                    "Input 1 Source", "           Level", "Input 2 Source", "           Level"};
// Label1(28)-(31) and (33).
const std::pair<int, const char*> ByteRowCaptions[5] = {{28, "Osc Input Source (pbyte)"},
                                                        {29, "Osc Input Source "},
                                                        {30, "Osc Output Destination"},
                                                        {31, "Osc Input Volume"},
                                                        {33, "Algorithm Structure"}};

void PlaceOn(DrawingSurface* surface, QWidget* w, const TwipsBox& b) {
    surface->Place(w, b.left, b.top, b.width, b.height);
    w->show();
}

}  // namespace

// Cells 0-53 fill the nine grid rows named in RowCaptions, with column k for operator k + 1. For
// example, cell 44 (Source(2, 3)) is row 7, column 2, at left 120 + 2505 + 1200 = 3825 and top 120
// + 525 + 2100 = 2745. Any cell outside the cases below gets a default TwipsBox.
TwipsBox AlgorithmCellPlace(int cell) {
    if (cell >= 0 && cell <= 53) {
        const int row = cell / 6, k = cell % 6;
        return {GridPanel.left + FirstColumnLeft + ColumnStep * k, GridPanel.top + FirstRowTop + RowStep * row,
                L::CellWidth, L::CellHeight};
    }
    // Feedback source cells 54-56 sit in grid rows 0-2, beside the Feedback 1-3 captions. For
    // example, cell 55 has top 120 + 525 + 300 = 945.
    if (cell >= FeedbackSource(1) && cell <= FeedbackSource(3))
        return {GridPanel.left + FeedbackSourceLeft, GridPanel.top + FirstRowTop + RowStep * (cell - FeedbackSource(1)),
                L::FeedbackSourceWidth, L::CellHeight};
    // For example, cell 73 (byte 21 of operator 5) is row 2, column 1, at left 3000 and top 4830 +
    // 630 = 5460. Operator 6 is column 0 because ByteCell and Structure count down.
    if (cell >= 60 && cell <= 89) {
        const int row = (cell - 60) / 6, k = (cell - 60) % 6;
        return {ByteColumnLeft + ColumnStep * k, ByteRowsTop + ByteRowStep * row, L::CellWidth, L::CellHeight};
    }
    // Placed 180 twips right of the bar's end, at left 1812 + 3300 + 180 = 5292.
    if (cell == Algorithm)
        return {AlgorithmBar.left + AlgorithmBar.width + 180, AlgorithmBar.top, L::AlgorithmCellWidth,
                L::AlgorithmCellHeight};
    return {};
}

// The base window takes ownership of the model created here. Editor() relies on it being an
// AlgorithmEditorModel.
AFMAlgorithm_Editor::AFMAlgorithm_Editor(QWidget* parent)
    : GridEditorWindow(std::make_unique<AlgorithmEditorModel>(), parent) {
    Picture1->setGeometry(0, 0, Px(L::DesignWidth), Px(L::DesignHeight));
    resize(Px(L::DesignWidth), Px(L::DesignHeight));

    Picture1->setObjectName("Picture1");
    // The caption fills its background so that it hides the frame edge Draw_Panels draws through
    // the middle of the caption. Its width comes from adjustSize in pixels and is converted to
    // twips.
    const auto frameCaption = [this](const char* text, const TwipsBox& frame) {
        auto* label = new QLabel(QString::fromLatin1(text), Picture1);
        label->setAutoFillBackground(true);
        label->adjustSize();
        Picture1->Place(label, frame.left + FrameCaptionIndent, frame.top, Twips(label->width()), FrameCaptionHeight);
        label->show();
        return label;
    };
    Frame2 = frameCaption("Source Bytes", SourceBytesFrame);
    Frame2->setObjectName("Frame2");
    Frame3 = frameCaption("     Algorithm Number   ", AlgorithmFrame);
    Frame3->setObjectName("Frame3");
    Draw_Panels();

    const auto caption = [this](int index, const char* text, const TwipsBox& place) {
        auto* label = new QLabel(QString::fromLatin1(text), Picture1);
        label->setObjectName(QString("Label1_%1").arg(index));
        PlaceOn(Picture1, label, place);
        Label1[index] = label;
    };
    // Each heading takes the left edge of grid cell n - 1, the row-0 cell of operator n, so it
    // stands over its column.
    for (int n = 1; n <= 6; ++n) {
        auto* heading = new QLabel(QStringLiteral("OP%1").arg(n), Picture1);
        heading->setObjectName(QString("Label2_%1").arg(n - 1));
        heading->setAlignment(Qt::AlignCenter);
        PlaceOn(Picture1, heading, {AlgorithmCellPlace(n - 1).left, GridPanel.top + HeadingTop, L::CellWidth, 255});
        Label2[static_cast<std::size_t>(n - 1)] = heading;
    }
    // Captions Label1(0)-(8) sit 30 twips below the top of their row's cells.
    for (int r = 0; r < 9; ++r)
        caption(r, RowCaptions[r],
                {GridPanel.left + CaptionLeft, GridPanel.top + FirstRowTop + RowStep * r + 30, CaptionWidth, 255});
    caption(9, "Source",
            {GridPanel.left + FeedbackSourceLeft, GridPanel.top + HeadingTop, L::FeedbackSourceWidth, 255});
    caption(27, "  Op6    Op5    Op4    Op3    Op2    Op1",
            {ByteColumnLeft, SourceBytesFrame.top + 225, ColumnStep * 6, 255});
    for (int r = 0; r < 5; ++r)
        caption(ByteRowCaptions[r].first, ByteRowCaptions[r].second,
                {SourceBytesFrame.left + 90, ByteRowsTop + ByteRowStep * r + 30, ByteCaptionWidth, 255});

    // Reparented onto Picture1 so that Place positions it in the surface's twips, like the other
    // controls.
    Command1->setParent(Picture1);
    Command1->setText(QStringLiteral("Reset "));
    PlaceOn(Picture1, Command1, ResetButton);

    HScroll1 = new QScrollBar(Qt::Horizontal, Picture1);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setRange(1, AlgorithmCount);
    HScroll1->setPageStep(5);
    HScroll1->setValue(1);
    // It takes the focus (HScroll1_GotFocus), by a click or by the keyboard.
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    PlaceOn(Picture1, HScroll1, AlgorithmBar);
    // Lets eventFilter see the bar's focus-in and arrow keys before the bar handles them.
    HScroll1->installEventFilter(this);
    // Its Change: a step, a click in the trough, a key, or the thumb's
    // release; not each move while the thumb is dragged.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int) {
        if (!HScroll1->isSliderDown()) HScroll1_Change();
    });
    connect(HScroll1, &QScrollBar::sliderReleased, this, [this] { HScroll1_Change(); });

    // Cells 57-59 are skipped, so one ValueCell is created for each of the 88 existing cells. Cell
    // 90 alone is centred on a grey background.
    for (int cell = 0; cell < Count; ++cell) {
        if (!Exists(cell)) continue;
        const TwipsBox b = AlgorithmCellPlace(cell);
        ValueCell* c = AddCell(cell, b.left, b.top, b.width, b.height);
        c->setObjectName(QString("Text1_%1").arg(cell));
        if (cell == Algorithm) {
            c->setAlignment(Qt::AlignCenter);
            c->setAutoFillBackground(true);
            QPalette p = c->palette();
            p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
            c->setPalette(p);
        }
    }
    // The spinner: 225 x 315, five values a large step.
    VScroll1->setPageStep(5);
    VScroll1->raise();
    VScroll1->hide();
}

// Panels get a two-pixel bevel, light on the top and left and dark on the bottom and right. px is
// one pixel in twips, and edge 1 is inset by one px. Frames get an etched edge: a dark box, then a
// light box one pixel further in, with the top at the caption's middle (127.5 twips down).
void AFMAlgorithm_Editor::Draw_Panels() {
    DrawingSurface& s = *Picture1;
    const QColor light(Qt::white), dark(0x80, 0x80, 0x80);
    const double px = s.UnitsX(1);
    for (const TwipsBox& b : {GridPanel, AlgorithmPanel}) {
        const double right = b.left + b.width - px, bottom = b.top + b.height - px;
        for (int edge = 0; edge < 2; ++edge) {
            const double in = edge * px;
            s.Line(b.left + in, b.top + in, right - in, b.top + in, light);
            s.Line(b.left + in, b.top + in, b.left + in, bottom - in, light);
            s.Line(b.left + in, bottom - in, right - in + px, bottom - in, dark);
            s.Line(right - in, b.top + in, right - in, bottom - in, dark);
        }
    }
    for (const TwipsBox& b : {SourceBytesFrame, AlgorithmFrame}) {
        const double top = b.top + FrameCaptionHeight / 2.0;
        s.Box(b.left, top, b.left + b.width - 2 * px, b.top + b.height - 2 * px, dark);
        s.Box(b.left + px, top + px, b.left + b.width - px, b.top + b.height - px, light);
    }
}

// The static_cast holds because the constructor gives the base an AlgorithmEditorModel.
AlgorithmEditorModel& AFMAlgorithm_Editor::Editor() {
    return static_cast<AlgorithmEditorModel&>(Model());
}

// The sub-window is sized, and its maximise button removed, before the base Form_Load runs.
void AFMAlgorithm_Editor::Form_Load() {
    // Opened smaller than designed: "Source Bytes" stays below the visible area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        frame->resize(Px(L::OpenWidth), Px(L::OpenHeight));
    }
    GridEditorWindow::Form_Load();
}

void AFMAlgorithm_Editor::HScroll1_Change() {
    Editor().HScroll1_Change(HScroll1->value());
}

void AFMAlgorithm_Editor::HScroll1_GotFocus() {
    Editor().HScroll1_GotFocus();
}

// Focus-in is passed on to the model and is not consumed, so the base filter still sees it. Only
// unmodified Left and Right are consumed: returning true keeps the bar from also stepping itself,
// while Shift+Left and other keys fall through.
bool AFMAlgorithm_Editor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HScroll1 && event->type() == QEvent::FocusIn) HScroll1_GotFocus();
    // Right steps to the next algorithm and Left to the one before, as on a
    // desktop's scroll bar: the toolkit's horizontal scroll bar turns its
    // arrow keys round (Up and Down, Page Up and Page Down it takes as the
    // desktop's bar does).
    if (watched == HScroll1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            HScroll1->triggerAction(key->key() == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                                : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return GridEditorWindow::eventFilter(watched, event);
}

// Cells returns null for the missing cells 57-59, and those are skipped.
void AFMAlgorithm_Editor::Redraw() {
    Mirror();
    const AlgorithmEditorModel& m = Editor();
    for (int cell = 0; cell < Count; ++cell)
        if (ValueCell* c = Cells(cell)) c->setEnabled(m.CellEnabled(cell));
    // Without the blocker, moving the bar to the model's value would emit valueChanged, and the
    // lambda would hand that value back to the model's HScroll1_Change.
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setValue(m.BarAlgorithm);
}

}  // namespace corvane

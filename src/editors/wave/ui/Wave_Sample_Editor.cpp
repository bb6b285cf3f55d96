#include "editors/wave/ui/Wave_Sample_Editor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Geometry.h"
#include "editors/shared/ui/GridCellEditor.h"

namespace corvane {

namespace {

int Pixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

constexpr int ValueSliderLargeChange = 50;

// The key code of a key released in a name box, 0 for one the name box's
// rule has no code for: a letter or digit key has its character's code (a
// letter's capital) whatever the modifiers held make its text, the blank
// 32, Backspace 8, and the keys that type nothing theirs (Page Up 33 to
// Help 47, the function keys F1-F15 112-126).
int NameKeyCode(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        qtKey == Qt::Key_Space)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return NameKeyBackspace;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return NameKeyEnd;
        case Qt::Key_Home: return NameKeyHome;
        case Qt::Key_Left: return NameKeyLeft;
        case Qt::Key_Up: return NameKeyUp;
        case Qt::Key_Right: return NameKeyRight;
        case Qt::Key_Down: return NameKeyDown;
        case Qt::Key_Select: return 41;
        case Qt::Key_Printer: return 42;
        case Qt::Key_Execute: return 43;
        case Qt::Key_Print: return 44;  // Print Screen
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Help: return 47;
        default: return 0;
    }
}

// The name box's keys that edit its text or move on to the grid: by the
// key's code, or by the character it typed.
NameKey NameKeyOf(const QKeyEvent& key) {
    const QString text = key.text();
    const char32_t typed = text.size() == 1 ? text[0].unicode() : 0;
    return corvane::NameKeyOf(NameKeyCode(key.key()), typed);
}

void Place(QWidget* w, const WaveRect& r) {
    w->setGeometry(Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height));
}

}  // namespace

Wave_Sample_Editor::Wave_Sample_Editor(std::function<WaveListOpener(bool)> opener, QWidget* parent)
    : QWidget(parent), opener_(std::move(opener)), editor_(*this), model_(editor_) {
    setWindowTitle(WaveSampleEditorCaption);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // The design's place and size until the first layout.
    resize(Pixels(6090), Pixels(4305));

    Command1 = new QPushButton("Reset", this);
    Command1->setFont(QFont());
    Command1->setGeometry(Pixels(2430), Pixels(3735), Pixels(1530), Pixels(315));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Panel3D1 = new QFrame(this);
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D1->setGeometry(Pixels(450), Pixels(255), Pixels(5040), Pixels(3255));
    Panel3D1->hide();  // shown once laid out

    QFont labelFont("Arial");
    labelFont.setPointSizeF(12);
    labelFont.setBold(true);
    QFont small("Small Fonts");
    small.setPointSizeF(6.75);
    QFont gridFont;
    gridFont.setBold(false);
    for (int g = 0; g < 2; ++g) {
        const auto i = static_cast<std::size_t>(g);
        Label1[i] = new QLabel(g == 0 ? "Waveform Data" : "Sample Data", Panel3D1);
        Label1[i]->setFont(labelFont);
        Label1[i]->resize(Pixels(2220), Pixels(285));
        Grid1[i] = new EditorGridView(g, model_.grids[i], Panel3D1);
        Grid1[i]->setFont(gridFont);
        Grid1[i]->setToolTip(g == 0 ? "Edit waveform parameters" : "Edit sample parameters");
        // A heading takes the two lines its tall row has room for; a text
        // wider than its cell is cut at the cell's edge.
        Grid1[i]->setWordWrap(true);
        Grid1[i]->setFrameStyle(QFrame::Box | QFrame::Plain);  // a single border
        Grid1[i]->setLineWidth(1);
        // The chosen cell shows under its editors; no cell is highlighted.
        Grid1[i]->setSelectionMode(QAbstractItemView::NoSelection);
        Grid1[i]->setTextElideMode(Qt::ElideNone);
        Grid1[i]->setObjectName(QString("Grid1_%1").arg(g));
        connect(Grid1[i], &EditorGridView::CurrentCellChanged, this, [this](int index) { Grid_Cell_Changed(index); });
        // The wheel over a grid goes to its row slider: the view never
        // scrolls by itself, away from the editors laid over its cells.
        Grid1[i]->viewport()->installEventFilter(this);
        VScroll1[i] = new QScrollBar(Qt::Vertical, Panel3D1);
        VScroll1[i]->setObjectName(QString("VScroll1_%1").arg(g));
        VScroll1[i]->setRange(1, g == 0 ? 64 : 1);
        VScroll1[i]->setPageStep(5);
        connect(VScroll1[i], &QScrollBar::valueChanged, this, [this, g](int v) { Row_Slider_Changed(g, v); });
        CellEditors[i] = new GridCellEditor(g, Panel3D1);
        CellEditors[i]->Panel()->setFont(gridFont);
        CellEditors[i]->Panel()->setObjectName(QString("Panel3D2_%1").arg(g));
        CellEditors[i]->Slider()->setObjectName(QString("VScroll2_%1").arg(g));
        // The value display and its slider stand on a cell of the grid: a
        // click on either gives the grid the keyboard, as a click on the
        // cell does (a name box that had it would take the next arrow key).
        for (QWidget* over :
             {static_cast<QWidget*>(CellEditors[i]->Panel()), static_cast<QWidget*>(CellEditors[i]->Slider())}) {
            over->setFocusPolicy(Qt::ClickFocus);
            over->setFocusProxy(Grid1[i]);
        }
        CellEditors[i]->Panel()->installEventFilter(this);
        QLineEdit* box = CellEditors[i]->NameBox();
        box->setObjectName(QString("Edit1_%1").arg(g));
        box->setMaxLength(8);
        box->setFont(small);
        box->setStyleSheet("QLineEdit { background-color: #0000FF; color: white; }");
        // A name holds characters 32 to 126.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[ -~]{0,8}"), box));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, g](const QString& text) {
            model_.Edit1_Edited(g, text.toLatin1().toStdString());
        });
        ValueSlider* slider = CellEditors[i]->Slider();
        slider->setPageStep(ValueSliderLargeChange);
        // A drag sends at each step.
        connect(slider, &ValueSlider::Change, this, [this](int index) { Value_Slider_Changed(index); });
        connect(slider, &ValueSlider::Scroll, this, [this](int index) { Value_Slider_Changed(index); });
    }
}

void Wave_Sample_Editor::Form_Load() {
    SetFixedBorder(this);
    editor_.Initialise_Wave_Sample_Editor(0);
    SetTag(this, QString::fromStdString(editor_.Tag));
    ShowState();
    SetFixedBorder(this);
}

void Wave_Sample_Editor::Command1_Click() {
    if (editor_.Downloading()) return;
    editor_.Initialise_Wave_Sample_Editor(-1);
    ShowState();
}

void Wave_Sample_Editor::ShowState() {
    showing_ = true;
    const WaveLayout& l = model_.layout;
    if (model_.laidOut) {
        resize(Pixels(l.windowWidth), Pixels(l.windowHeight));
        Place(Panel3D1, l.panel);
        // The labels, grids and row sliders stand in the panel.
        for (std::size_t i = 0; i < 2; ++i) {
            Label1[i]->move(Pixels(l.label[i].left), Pixels(l.label[i].top));
            Place(VScroll1[i], l.rowSlider[i]);
        }
        Command1->move(Pixels(l.resetButton.left), Pixels(l.resetButton.top));
        Panel3D1->show();
    }
    for (std::size_t i = 0; i < 2; ++i) {
        Grid1[i]->Show();
        Grid1[i]->ShowFromRow(1, std::max(1, model_.TopRow[i]));
        {
            const QSignalBlocker quiet(VScroll1[i]);
            VScroll1[i]->setRange(1, std::max(1, model_.RowSliderMax[i]));
            VScroll1[i]->setValue(model_.RowSliderValue[i]);
        }
        const WaveNameBox& box = model_.nameBoxes[i];
        CellEditors[i]->ShowNameBox(box.text, box.place, box.visible, box.enabled);
        CellEditors[i]->Show(model_.valueEditors[i]);
    }
    // The sample grid switched off takes no click, nor does its row slider
    // (a row it chose would bring the editors back on the grey grid).
    Grid1[1]->setEnabled(model_.sampleGridEnabled);
    VScroll1[1]->setEnabled(model_.sampleGridEnabled);
    Label1[1]->setEnabled(model_.sampleLabelEnabled);
    CellEditors[1]->Slider()->setEnabled(model_.valueEditorEnabled1);
    showing_ = false;
}

void Wave_Sample_Editor::Grid_Cell_Changed(int g) {
    if (showing_ || editor_.Downloading()) return;
    const auto i = static_cast<std::size_t>(g);
    model_.Move_To(g, Grid1[i]->Row(), Grid1[i]->Col());
    ShowState();
}

void Wave_Sample_Editor::Row_Slider_Changed(int g, int value) {
    if (showing_ || editor_.Downloading()) return;
    model_.Row_Slider_Moved(g, value);
    ShowState();
}

void Wave_Sample_Editor::Value_Slider_Changed(int g) {
    if (showing_) return;
    model_.Wave_Scroll_Change(g, CellEditors[static_cast<std::size_t>(g)]->Slider()->Value());
    ShowState();
}

bool Wave_Sample_Editor::eventFilter(QObject* watched, QEvent* event) {
    for (int g = 0; g < 2; ++g) {
        const auto i = static_cast<std::size_t>(g);
        if (watched == Grid1[i]->viewport() && event->type() == QEvent::Wheel) {
            // A greyed grid takes no wheel (its row slider would choose a
            // sample of another waveform and bring back the editors).
            if (Grid1[i]->isEnabled()) Grid1_Wheel(g, *static_cast<QWheelEvent*>(event));
            return true;
        }
        if (watched == CellEditors[i]->Panel() && event->type() == QEvent::MouseButtonPress) {
            // The display's own cell chosen (its row's value cell, where
            // the name was current).
            if (!showing_ && !editor_.Downloading()) {
                model_.Panel3D2_Click(g);
                ShowState();
            }
            return true;
        }
        if (watched != CellEditors[i]->NameBox()) continue;
        switch (event->type()) {
            case QEvent::FocusIn:
                if (!showing_) {
                    model_.Edit1_GotFocus(g);
                    ShowState();
                }
                break;
            case QEvent::FocusOut:
                // The box gives up its name (to the grid, another window,
                // another program, its own menu): a name pasted without a
                // key goes out now.
                if (!showing_ && model_.Edit1_LostFocus(g)) ShowState();
                break;
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) break;
                // Enter commits the name and hands the focus to the grid; the key goes no further.
                model_.Edit1_Enter(g);
                Grid1[i]->setFocus();
                ShowState();
                return true;
            }
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (!key->isAutoRepeat()) Edit1_KeyUp(g, *key);
                break;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Wave_Sample_Editor::Grid1_Wheel(int g, const QWheelEvent& wheel) {
    const auto i = static_cast<std::size_t>(g);
    // A natural-scrolling system inverts the delta: the rows follow the wheel.
    const int delta = wheel.inverted() ? -wheel.angleDelta().y() : wheel.angleDelta().y();
    const int notches = rowWheels_[i].Turn(delta);
    // A notch towards the user is one click on the row slider's down arrow,
    // away from the user one on its up arrow: a row either way.
    const auto step = notches < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int n = 0; n < std::abs(notches); ++n) VScroll1[i]->triggerAction(step);
}

void Wave_Sample_Editor::Edit1_KeyUp(int g, const QKeyEvent& key) {
    const auto i = static_cast<std::size_t>(g);
    const bool movesOn = model_.Edit1_KeyUp(g, NameKeyOf(key));
    ShowState();
    if (!movesOn) return;
    // The name sent and committed: the grid takes the focus, then the key
    // (with Ctrl when held), after this release has been handled.
    Grid1[i]->setFocus();
    const Qt::KeyboardModifiers ctrl = key.modifiers() & Qt::ControlModifier;
    QCoreApplication::postEvent(Grid1[i], new QKeyEvent(QEvent::KeyPress, key.key(), ctrl));
}

void Wave_Sample_Editor::Wave_Layout_Editor() {
    model_.Wave_Layout_Editor();
    // The window goes to the layout's left edge (inside its MDI frame, the
    // frame does); its top stays where it was.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* window = frame ? static_cast<QWidget*>(frame) : this;
    window->move(Pixels(model_.layout.windowLeft), window->y());
}

void Wave_Sample_Editor::Wave_Fill_Grids(int count, int mode) {
    model_.Wave_Fill_Grids(count, mode);
}

void Wave_Sample_Editor::Set_Grid_Column(int grid, int column) {
    model_.Set_Grid_Column(grid, column);
}

void Wave_Sample_Editor::Wave_Select_Cell(int grid, int initial) {
    model_.Wave_Select_Cell(grid, initial);
}

void Wave_Sample_Editor::Set_Sample_Row_Max(int max) {
    model_.RowSliderMax[1] = max;
}

void Wave_Sample_Editor::Show_Window() {
    ShowState();
    SetFixedBorder(this);
    ShowForm(this);
}

void Wave_Sample_Editor::Close_Window() {
    CloseForm(this);
}

void Wave_Sample_Editor::Wave_Send_Edited_Names() {
    model_.Wave_Send_Edited_Names();
}

WaveListOpener Wave_Sample_Editor::Wave_List_Opener(bool drumVoice) {
    return opener_ ? opener_(drumVoice) : WaveListOpener{};
}

void Wave_Sample_Editor::closeEvent(QCloseEvent* event) {
    if (editor_.Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

}  // namespace corvane

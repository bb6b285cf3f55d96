#include "midi/ui/Front_panel.h"

#include <qdrawutil.h>

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QString>

#include "base/Geometry.h"

namespace corvane {

namespace {

// The window's place and size in the main window, in twips.
constexpr int FormLeft = 300;
constexpr int FormTop = 200;
constexpr int FormWidth = 9175;
constexpr int FormHeight = 4718;

// The panel's layout inside the window, in twips. A row of buttons: the
// first switch number, how many, where the first stands, each button's width
// and the distance from one button to the next.
struct ButtonRow {
    int first, count, left, top, width, step;
};
constexpr int ButtonHeight = 240;
constexpr int KeyWidth = 420;
constexpr int KeyStep = 480;

inline constexpr std::array<ButtonRow, 18> ButtonRows = {{
    {0, 6, 120, 180, KeyWidth, KeyStep},     // mode select
    {6, 1, 3180, 180, KeyWidth, 0},          // compare
    {7, 1, 3900, 180, KeyWidth, 0},          // by-pass
    {46, 8, 5020, 180, KeyWidth, KeyStep},   // element select, element on/off
    {54, 8, 5020, 1020, KeyWidth, KeyStep},  // operator select
    {62, 8, 5020, 1800, KeyWidth, KeyStep},  // operator on/off
    {15, 10, 1260, 2280, 300, 360},          // under the display
    {8, 4, 120, 3180, KeyWidth, KeyStep},    // bottom left
    {12, 3, 120, 3750, KeyWidth, KeyStep},
    {25, 2, 2280, 3750, KeyWidth, KeyStep},  // bottom middle
    {27, 1, 3240, 3750, 900, 0},
    {28, 3, 4380, 3180, 600, 660},  // bottom right
    {31, 3, 4380, 3750, 600, 660},
    {34, 1, 6460, 2610, KeyWidth, 0},  // the key block
    {37, 4, 6940, 2610, KeyWidth, KeyStep},
    {41, 5, 6460, 3180, KeyWidth, KeyStep},
    {35, 1, 6460, 3750, KeyWidth, 0},
    {36, 1, 6940, 3750, 900, 0},
}};

// The display above the row of ten.
constexpr int DisplayLeft = 1260;
constexpr int DisplayTop = 780;
constexpr int DisplayWidth = 3540;
constexpr int DisplayHeight = 1320;

// A label: its text, where it stands (LabelHeight high) and whether it is
// centred (else it starts at `left`).
struct PanelLabel {
    const char* text;
    int left, top, width;
    bool centred;
};
constexpr int LabelHeight = 210;
constexpr int GroupLabelLeft = 5020;
constexpr int GroupLabelWidth = 3780;
constexpr int KeyBlockLeft = 6460;
constexpr int KeyBlockWidth = 2340;

inline constexpr std::array<PanelLabel, 8> FixedLabels = {{
    {"MODE SELECT", 120, 510, 2820, true},
    {"COMPARE", 3030, 510, 720, true},
    {"BY_PASS", 3750, 510, 720, true},
    {"OPERATOR  SELECT", GroupLabelLeft, 1320, GroupLabelWidth, true},
    {"OPERATOR   ON/OFF", GroupLabelLeft, 1530, GroupLabelWidth, true},
    {" ABC  DEF   GHI    JKL   MNO", KeyBlockLeft, 2340, KeyBlockWidth, false},
    {"  PQR    STU  VWX  YZ'    *&_", KeyBlockLeft, 2910, KeyBlockWidth, false},
    {"   /.,  SPACE", KeyBlockLeft, 3480, KeyBlockWidth, false},
}};

// The labels of single buttons: EL1-EL4 under element select (46-49) and
// element on/off (50-53); OP1-OP6 over operator select and under operator
// on/off.
constexpr int ElementLabelTop = 510;
constexpr int OperatorNamesOverTop = 750;
constexpr int OperatorNamesUnderTop = 2100;
constexpr int Elements = 4;
constexpr int Operators = 6;
constexpr int ElementSelectFirst = 46;
constexpr int ElementOnOffFirst = 50;
constexpr int OperatorSelectFirst = 54;
constexpr int OperatorOnOffFirst = 62;

// The place of a button by its switch number.
struct TwipsPlace {
    int left, top, width;
};
TwipsPlace ButtonPlace(int index) {
    for (const ButtonRow& row : ButtonRows)
        if (index >= row.first && index < row.first + row.count)
            return {row.left + (index - row.first) * row.step, row.top, row.width};
    return {0, 0, 0};
}

// The face, the plates under the buttons, the display and the labels.
const QColor FaceColour(56, 58, 62);
const QColor PlateColour(78, 80, 86);
const QColor DisplayColour(150, 168, 118);
const QColor LabelColour(225, 225, 225);
constexpr int PlateMargin = 60;
constexpr qreal LabelPointSize = 6;

}  // namespace

Front_panel::Front_panel(QWidget* parent) : QWidget(parent) {
    setWindowTitle(FrontPanelCaption);
    setAutoFillBackground(false);
    QFont small = font();
    small.setPointSizeF(LabelPointSize);

    const auto addLabel = [&](const QString& text, int left, int top, int width, bool centred) {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(small);
        label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, LabelColour);
        label->setPalette(p);
        label->setGeometry(Px(left), Px(top), Px(width), Px(LabelHeight));
        Labels.push_back(label);
    };
    for (const PanelLabel& l : FixedLabels) addLabel(l.text, l.left, l.top, l.width, l.centred);
    // Over or under a button, centred on it, as wide as the room between
    // its neighbours.
    const auto addButtonLabel = [&](const QString& text, int index, int top) {
        const TwipsPlace b = ButtonPlace(index);
        const int gap = KeyStep - KeyWidth;
        addLabel(text, b.left - gap / 2, top, b.width + gap, true);
    };
    for (int e = 0; e < Elements; ++e) {
        addButtonLabel(QString("EL%1").arg(e + 1), ElementSelectFirst + e, ElementLabelTop);
        addButtonLabel(QString("EL%1").arg(e + 1), ElementOnOffFirst + e, ElementLabelTop);
    }
    for (int op = 0; op < Operators; ++op) {
        addButtonLabel(QString("OP%1").arg(op + 1), OperatorSelectFirst + op, OperatorNamesOverTop);
        addButtonLabel(QString("OP%1").arg(op + 1), OperatorOnOffFirst + op, OperatorNamesUnderTop);
    }

    for (int i = 0; i < FrontPanelButtons; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString("Command3D1_%1").arg(i));
        const TwipsPlace b = ButtonPlace(i);
        button->setGeometry(Px(b.left), Px(b.top), Px(b.width), Px(ButtonHeight));
        connect(button, &QPushButton::clicked, this, [this, i] { Command3D1_Click(i); });
        Command3D1[static_cast<std::size_t>(i)] = button;
    }
}

void Front_panel::Form_Load() {
    setWindowTitle(FrontPanelCaption);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setGeometry(Px(FormLeft), Px(FormTop), Px(FormWidth), Px(FormHeight));
}

void Front_panel::Command3D1_Click(int index) {
    Front_Panel_Click(index);
}

void Front_panel::closeEvent(QCloseEvent* event) {
    Front_Panel_Unloaded();
    event->accept();
}

void Front_panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FaceColour);
    const QBrush plate(PlateColour);
    for (const ButtonRow& row : ButtonRows) {
        const int width = (row.count - 1) * row.step + row.width;
        const QRect r(Px(row.left - PlateMargin), Px(row.top - PlateMargin), Px(width + 2 * PlateMargin),
                      Px(ButtonHeight + 2 * PlateMargin));
        qDrawShadePanel(&painter, r, palette(), false, 1, &plate);
    }
    const QBrush display(DisplayColour);
    qDrawShadePanel(&painter, QRect(Px(DisplayLeft), Px(DisplayTop), Px(DisplayWidth), Px(DisplayHeight)), palette(),
                    true, 2, &display);
}

}  // namespace corvane

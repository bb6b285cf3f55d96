/*
 * Draws the AFM algorithm charts onto one picture per page and runs the window that shows them one
 * page at a time. The constructor builds the "Select Range:" label, a raised panel holding one
 * checkable ribbon button per page, and one hidden DrawingSurface per page. Form_Load draws every
 * page through Draw_Page, which prints the page's headings and calls Draw_Chart for each algorithm
 * in the page's range, and then shows page 0. SSRibbon1_Click records the page and places the
 * window, panel and label for it with Chart_Window_Place. Only the chosen page is visible. Closing
 * the window unticks the menu item.
 */
#include "editors/algorithm/ui/Display_Algorithms.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

#include "base/Geometry.h"
#include "editors/algorithm/AlgorithmCharts.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "platform/Services.h"

namespace corvane {

namespace {

// Twips: the label and the panel above the page shown.
constexpr int LabelTop = 60;
// Below the label: the ribbon panel's top, in twips.
constexpr int PanelTop = 420;
// The pages start here, below the panel, at the window's left edge.
constexpr int PageTop = 960;
// The ribbons' top inside the panel, not inside the window.
constexpr int RibbonTop = 38;
// The design place and size.
constexpr int DesignLeft = 60;
constexpr int DesignTop = 345;
constexpr int DesignWidth = 6705;
constexpr int DesignHeight = 6405;

// Used as the pen of the charts and the ribbon faces, and as the window's text colour.
const QColor ChartBlue(0, 0, 0xC0);

// Twips of a loop beside a box, and of the output bar past the outer
// carriers.
constexpr int LoopReach = 45;

// Draws algorithm `a` in the page's own coordinates. Feed lines and loops come first and the boxes
// come last, filled white, so each box covers any line drawn beneath it.
void Draw_Chart(DrawingSurface& s, int a) {
    const AlgorithmChart chart = Algorithm_Chart(a);
    const auto box = [a](int n) { return ChartBox(a, n); };
    constexpr double half = ChartBoxSize / 2.0;
    // A modulator's output leaves its box's bottom and enters the box it
    // feeds at its top.
    for (const ChartLine& l : chart.lines) {
        // Runs from the bottom middle of the feeding box to the top middle of the box it feeds.
        const ChartPoint from = box(l.from), to = box(l.to);
        s.Line(from.left + half, from.top + ChartBoxSize, to.left + half, to.top);
    }
    // The carriers' outputs drop from their boxes' bottoms onto one bar.
    const int level = ChartOutputLevel(a);
    // Both limits start past any real coordinate, so the first carrier sets both; with no carriers
    // they stay unused and the bar is skipped.
    double barLeft = 1e9, barRight = -1e9;
    for (const int n : chart.carriers) {
        const double middle = box(n).left + half;
        s.Line(middle, box(n).top + ChartBoxSize, middle, level);
        barLeft = std::min(barLeft, middle);
        barRight = std::max(barRight, middle);
    }
    // The bar overhangs the outermost carriers by LoopReach, so carrier middles at 300 and 900
    // give a bar from 255 to 945.
    if (!chart.carriers.empty()) s.Line(barLeft - LoopReach, level, barRight + LoopReach, level);
    // Each self-feedback input: a loop out of the box's top corner and back
    // into its side, the first at the right, a second at the left.
    for (int n = 1; n <= OperatorCount; ++n) {
        // How often operator n appears in chart.loops; at most two loops are drawn for it (k < 2).
        int count = 0;
        for (const int m : chart.loops)
            if (m == n) ++count;
        const ChartPoint b = box(n);
        for (int k = 0; k < count && k < 2; ++k) {
            // The first loop enters the box's right side and the second its left; `out` flips sign
            // so that the second loop mirrors the first.
            const double side = k == 0 ? b.left + ChartBoxSize : b.left;  // the side it enters
            const double out = k == 0 ? LoopReach : -LoopReach;
            // With k = 0 and a right side at x = 400: corner 355, so the loop rises from the box
            // top to 45 above it, runs right to 445, drops to the box's mid height and turns back
            // into x = 400.
            const double corner = side - out;
            const double top = b.top - LoopReach, middle = b.top + half;
            s.Line(corner, b.top, corner, top);
            s.Line(corner, top, side + out, top);
            s.Line(side + out, top, side + out, middle);
            s.Line(side + out, middle, side, middle);
        }
    }
    for (int n = 1; n <= OperatorCount; ++n) {
        const ChartPoint b = box(n);
        // The white fill hides line ends inside the box before the outline and the digit go on.
        s.FilledBox(b.left, b.top, b.left + ChartBoxSize, b.top + ChartBoxSize, 0xFFFFFFu);
        s.Box(b.left, b.top, b.left + ChartBoxSize, b.top + ChartBoxSize);
        const QString digit = QString::number(n);
        // The operator digit is centred both ways in its box.
        s.CurrentX = b.left + (ChartBoxSize - s.TextWidth(digit)) / 2;
        s.CurrentY = b.top + (ChartBoxSize - s.TextHeight(digit)) / 2;
        s.Print(digit, true);
    }
    const ChartLabel number = ChartNumberPlace(a);
    const QString text = QString::number(a);
    // The algorithm number is centred across its label width but aligned to the label's top.
    s.CurrentX = number.at.left + (number.width - s.TextWidth(text)) / 2;
    s.CurrentY = number.at.top;
    s.Print(text, true);
}

// A ribbon button's face: the carriers of its page's first algorithms as
// small boxes (one, two, three) on a line.
QPixmap Ribbon_Face(int page, const QSize& size) {
    QPixmap face(size);
    // Transparent, so the button's own face shows around the drawing.
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setPen(ChartBlue);
    // Page p shows p + 1 boxes, each a third of the face's height, spaced by half a side. A face
    // 24 pixels high gives side 8 and gap 4, and page 2 then spans 3·8 + 2·4 = 32 pixels.
    const int boxes = page + 1, side = size.height() / 3, gap = side / 2;
    const int width = boxes * side + (boxes - 1) * gap;
    int x = (size.width() - width) / 2;
    // The boxes sit 3 pixels above the face's bottom; the output line runs one pixel under them,
    // one gap past each end, and each box gets a short stub above it.
    const int y = size.height() - side - 3;
    p.drawLine(x - gap, y + side + 1, x + width + gap, y + side + 1);
    for (int i = 0; i < boxes; ++i, x += side + gap) {
        p.fillRect(x, y, side, side, Qt::white);
        p.drawRect(x, y, side, side);
        p.drawLine(x + side / 2, y - gap, x + side / 2, y);
    }
    return face;
}

}  // namespace

Display_Algorithms::Display_Algorithms(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Algorithms"));
    // WindowText in ChartBlue colours the label's text.
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, ChartBlue);
    setPalette(blue);
    resize(Px(DesignWidth), Px(DesignHeight));

    Label1 = new QLabel(QStringLiteral("Select Range:"), this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->resize(Px(ChartLabelWidth), Px(ChartLabelHeight));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->resize(Px(ChartPanelWidth), Px(ChartPanelHeight));
    // Exclusive, so pressing one ribbon releases the others; each button's id is its page index.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < ChartPageCount; ++i) {
        auto* ribbon = new QToolButton(SSPanel1);
        ribbon->setObjectName(QString("SSRibbon1_%1").arg(i));
        ribbon->setCheckable(true);
        ribbon->setGeometry(Px(ChartRibbonLefts[static_cast<std::size_t>(i)]), Px(RibbonTop), Px(ChartRibbonWidth),
                            Px(ChartRibbonHeight));
        // The icon is 8 × 6 pixels smaller than its button, leaving a margin inside the button's
        // frame.
        const QPixmap face = Ribbon_Face(i, ribbon->size() - QSize(8, 6));
        ribbon->setIcon(QIcon(face));
        ribbon->setIconSize(face.size());
        group->addButton(ribbon, i);
        // Bound to clicked, which a programmatic setChecked does not emit; Form_Load therefore
        // calls SSRibbon1_Click itself.
        connect(ribbon, &QToolButton::clicked, this, [this, i] { SSRibbon1_Click(i); });
        SSRibbon1[static_cast<std::size_t>(i)] = ribbon;
    }

    for (int i = 0; i < ChartPageCount; ++i) {
        const ChartPage& page = ChartPages[static_cast<std::size_t>(i)];
        auto* image = new DrawingSurface(this);
        image->setObjectName(QString("Image1_%1").arg(i));
        // Each page has its own twips size and stays hidden until its ribbon is chosen.
        image->setGeometry(0, Px(PageTop), Px(page.width), Px(page.height));
        image->hide();
        Image1[static_cast<std::size_t>(i)] = image;
    }
}

void Display_Algorithms::Draw_Page(int page) {
    DrawingSurface& s = *Image1[static_cast<std::size_t>(page)];
    const ChartPage& p = ChartPages[static_cast<std::size_t>(page)];
    s.ForeColor = ChartBlue;
    s.BackColor = Qt::white;
    // Maps the surface to the page's twips, so the chart coordinates draw unscaled; Cls then
    // clears to the white BackColor.
    s.Scale(0, 0, p.width, p.height);
    s.Cls();
    for (const ChartHeading& h : ChartHeadings) {
        if (h.page != page) continue;
        s.CurrentX = h.at.left;
        s.CurrentY = h.at.top;
        s.Print(QString::fromLatin1(h.text), true);
    }
    for (int a = p.firstAlgorithm; a <= p.lastAlgorithm; ++a) Draw_Chart(s, a);
    // The picture's single border.
    s.Box(0, 0, p.width - s.UnitsX(1), p.height - s.UnitsY(1));
}

void Display_Algorithms::Form_Load() {
    // The frame changes only when this window sits in an MDI subwindow; maximising is turned off
    // there.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        frame->setGeometry(Px(DesignLeft), Px(DesignTop), Px(DesignWidth), Px(DesignHeight));
    }
    // Every page is drawn once here; switching pages later only shows and hides them.
    for (int i = 0; i < ChartPageCount; ++i) Draw_Page(i);
    // Ribbon 0 pressed shows its page at once.
    SSRibbon1[0]->setChecked(true);
    SSRibbon1_Click(0);
    Sys().ui->SetStatus("Ready");
}

void Display_Algorithms::Form_Activate() {
    Sys().ui->SetStatus("Ready");
}

void Display_Algorithms::SSRibbon1_Click(int index) {
    // An index outside the pages is ignored, and page_ keeps its value.
    if (index < 0 || index >= ChartPageCount) return;
    page_ = index;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The main window's width in twips feeds the placement; it is 0 when there is no frame.
    const double mainWidth = frame && frame->window() ? Twips(frame->window()->width()) : 0;
    const ChartWindowPlace place = Chart_Window_Place(index, mainWidth);
    DrawingSurface* image = Image1[static_cast<std::size_t>(index)];
    image->move(0, image->y());
    // The placement sizes the MDI frame when there is one, and otherwise this widget itself.
    if (frame) {
        frame->setGeometry(Px(static_cast<int>(place.left)), Px(static_cast<int>(place.top)),
                           Px(static_cast<int>(place.width)), Px(static_cast<int>(place.height)));
    } else {
        move(Px(static_cast<int>(place.left)), Px(static_cast<int>(place.top)));
        resize(Px(static_cast<int>(place.width)), Px(static_cast<int>(place.height)));
    }
    // Left positions come as twips doubles and are rounded to pixels here; tops are fixed.
    SSPanel1->move(qRound(place.panelLeft / TwipsPerPixel), Px(PanelTop));
    Label1->move(qRound(place.labelLeft / TwipsPerPixel), Px(LabelTop));
    for (int i = 0; i < ChartPageCount; ++i) Image1[static_cast<std::size_t>(i)]->setVisible(i == index);
}

void Display_Algorithms::closeEvent(QCloseEvent* event) {
    // Unticking the menu item keeps its tick in step with whether the window is shown.
    Sys().ui->SetMenuChecked(MenuItem::OptionsShowAlgorithms, false);
    event->accept();
}

}  // namespace corvane

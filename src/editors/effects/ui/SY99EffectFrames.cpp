/*
 * Builds the two frames of the SY99 effects window. SY99ParametersFrame holds, for each of the two
 * effects, a heading, a type list and a parameter grid with its cell editor, all working on an
 * array of SY99ParameterGrid that the caller owns. Grid and slider events update that grid and
 * redraw it, and a slider move that yields a raw value is passed on through ParameterChanged.
 * SY99RoutingFrame draws a fixed routing diagram from labels, one-pixel line widgets and boxes,
 * with 16 send check boxes and level cells and sliders numbered 10 to 16. It then shows or hides
 * these parts and moves effect 2's box by a SY99RoutingControls value, which Draw works out from
 * the link mode, the number of columns and the two type list indices.
 */
#include "editors/effects/ui/SY99EffectFrames.h"

#include <QLabel>

#include "base/Geometry.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

constexpr std::uint32_t Blue = 0xFF0000;  // &HBBGGRR
// Frame sizes in twips.
constexpr int ParametersWidth = 5790;
constexpr int ParametersHeight = 3150;
constexpr int RoutingWidth = 5790;
constexpr int RoutingHeight = 2400;
// Four send lines by four effect columns give 16 check boxes, numbered 4 × (line − 1) + column.
constexpr int SendLines = 4;
constexpr int SendColumns = 4;

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// Plain text, so a caption is never read as rich text; blue captions get their colour from a style
// sheet.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                  bool blue = false) {
    auto* l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    if (blue) l->setStyleSheet("color: #0000ff");
    Place(l, left, top, width, height);
    return l;
}

// A line of the diagram, one pixel wide, from (x1, y1) to (x2, y2) (level
// or upright), in the window-text colour.
QWidget* MakeLine(QWidget* parent, int x1, int y1, int x2, int y2) {
    // A line is a widget that fills its background, so it shows as a solid bar.
    auto* line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Qt::black);
    line->setPalette(p);
    // The end points are sorted, so their order does not matter, and each side is at least one
    // pixel. For example, (720, 360) to (5085, 360) gives a widget Px(5085) − Px(720) wide and 1
    // pixel high.
    const int left = Px(std::min(x1, x2)), top = Px(std::min(y1, y2));
    line->setGeometry(left, top, std::max(1, Px(std::max(x1, x2)) - left), std::max(1, Px(std::max(y1, y2)) - top));
    return line;
}

QGroupBox* MakeBox(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* box = new QGroupBox(caption, parent);
    box->setStyleSheet("QGroupBox { color: #0000ff; }");
    // The box fills its own background, so it hides any diagram line laid out under it.
    box->setAutoFillBackground(true);
    Place(box, left, top, width, height);
    return box;
}

// A level cell Label2(i) and its slider VScroll1(i) (0 to 100) in a box;
// neither has a tool tip of its own: the frame's shows over them.
void MakeLevel(SY99RoutingFrame& f, QWidget* box, int i, int left, int top, int cellWidth = 405) {
    // The cell and the slider share the index i, and both are registered in LevelCells and
    // VScroll1, so later lookups by that index find them. The slider stands 15 twips right of the
    // cell: with left 60 and cellWidth 405 it starts at 480.
    auto* cell = new ValueCell(i, box);
    cell->SetBordered(true);
    Place(cell, left, top, cellWidth, 210);
    cell->show();
    f.LevelCells.Add(cell);
    auto* slider = new ValueSlider(i, box);
    slider->SetRange(0, 100);
    Place(slider, left + cellWidth + 15, top, 150, 210);
    slider->show();
    f.VScroll1.Add(slider);
}

}  // namespace

// SY99ParametersFrame ---------------------------------------------------

SY99ParametersFrame::SY99ParametersFrame(std::array<SY99ParameterGrid, 2>& grids, QWidget* parent)
    : QGroupBox("Parameters", parent), grids_(grids) {
    setToolTip("Sets effect types and parameters");
    resize(Px(ParametersWidth), Px(ParametersHeight));
    QFont small("Small Fonts");
    small.setPointSizeF(6.75);
    // Each effect e takes its place from SY99GridPlaces[e] and gets type list number 5 + e (5 or
    // 6). Its grid and editor carry e, so their signals report which effect they belong to.
    for (std::size_t e = 0; e < 2; ++e) {
        const TwipsRect at = SY99GridPlaces[e];
        const int i = static_cast<int>(e);
        Heads[e] = MakeLabel(this, e == 0 ? "EFFECT 1" : "EFFECT 2", at.left, 210, at.width, 225);
        TypeLists[e] = new ListControl(5 + i, this);
        TypeLists[e]->setToolTip("Sets effect types");
        Place(TypeLists[e], at.left, 435, at.width, 315);
        Grid1[e] = new EditorGridView(i, grids_[e].Grid, this);
        Grid1[e]->setFont(small);
        Grid1[e]->setToolTip("Sets effect parameters");
        CellEditors[e] = new GridCellEditor(i, this);
        CellEditors[e]->Panel()->setFont(small);
        Grid1[e]->setObjectName(QString("Grid1_%1").arg(i));
        CellEditors[e]->Panel()->setObjectName(QString("Panel3D2_%1").arg(i));
        CellEditors[e]->Slider()->setObjectName(QString("VScroll1_%1").arg(i));
        connect(Grid1[e], &EditorGridView::CurrentCellChanged, this, [this](int g) { CurrentCellChanged(g); });
        // Both Change and Scroll reach SliderMoved, so either kind of slider movement updates the
        // grid.
        connect(CellEditors[e]->Slider(), &ValueSlider::Change, this, [this](int g) { SliderMoved(g); });
        connect(CellEditors[e]->Slider(), &ValueSlider::Scroll, this, [this](int g) { SliderMoved(g); });
    }
}

// Every row height is set from the font before Layout_SY99_Effect_Grids places the grids, and the
// grids are only shown afterwards, because what they show depends on that layout.
void SY99ParametersFrame::Layout() {
    for (std::size_t e = 0; e < 2; ++e) {
        EditorGrid& g = grids_[e].Grid;
        std::fill(g.RowHeight.begin(), g.RowHeight.end(), Grid1[e]->FontRowHeightTwips());
    }
    grids_[1].Grid.LineWidth = Twips(1);  // GridLineWidth, one pixel
    Layout_SY99_Effect_Grids(grids_);
    ShowGrid(0);
    ShowGrid(1);
}

// Loaded().EventsBusy is -1 while the cell editor is placed and the grid redrawn. It is then
// restored to its earlier value, so a caller that had already set it keeps that setting.
void SY99ParametersFrame::Place_Cell_Editor_First(int e) {
    std::int16_t& busy = Loaded().EventsBusy;
    const std::int16_t was = busy;
    busy = -1;
    grids_[static_cast<std::size_t>(e)].Place_Cell_Editor_First();
    ShowGrid(e);
    busy = was;
}

void SY99ParametersFrame::ShowGrid(int e) {
    const auto i = static_cast<std::size_t>(e);
    Grid1[i]->Show();
    CellEditors[i]->Show(grids_[i].Editor);
}

// The view's current cell is copied into the model first, because Grid_Current_Cell_Changed works
// from g.Grid.Row and g.Grid.Col.
void SY99ParametersFrame::CurrentCellChanged(int e) {
    SY99ParameterGrid& g = grids_[static_cast<std::size_t>(e)];
    g.Grid.Row = Grid1[static_cast<std::size_t>(e)]->Row();
    g.Grid.Col = Grid1[static_cast<std::size_t>(e)]->Col();
    g.Grid_Current_Cell_Changed();
    ShowGrid(e);
}

// When Slider_Changed yields no value, the grid is only redrawn. Otherwise the value is emitted
// with CellEditorRow as it stands after the call.
void SY99ParametersFrame::SliderMoved(int e) {
    SY99ParameterGrid& g = grids_[static_cast<std::size_t>(e)];
    const std::optional<int> raw = g.Slider_Changed(CellEditors[static_cast<std::size_t>(e)]->Slider()->Value());
    ShowGrid(e);
    if (raw) emit ParameterChanged(e, g.CellEditorRow, *raw);
}

// SY99RoutingFrame ------------------------------------------------------

SY99RoutingFrame::SY99RoutingFrame(QWidget* parent) : QGroupBox("Routing and Levels", parent) {
    setToolTip("Sets effects routings and output levels");
    resize(Px(RoutingWidth), Px(RoutingHeight));

    // The fixed parts: the group lines into the output boxes.
    // 660 wide (600 in the design), so that the line, which starts under
    // the caption, shows from a little past its text in the program's font.
    Label2[0] = MakeLabel(this, "Group 1", 180, 315, 660, 195);
    Label2[5] = MakeLabel(this, "Group 2", 180, 2070, 660, 195);
    // Group 1's line runs along y 360 from x 720 to 5085, then down to 705, just above Output 1's
    // top at 720. Group 2's line rises from 2220 to 1845, just inside Output 2's bottom at 1305 +
    // 550 = 1855.
    Line1[0] = MakeLine(this, 720, 360, 5085, 360);
    Line1[1] = MakeLine(this, 5085, 360, 5085, 705);
    Line1[2] = MakeLine(this, 720, 2205, 5085, 2205);
    Line1[3] = MakeLine(this, 5085, 1845, 5085, 2220);
    Label2[6] = MakeLabel(this, "Pan", 3060, 270, 360, 195);
    Label2[7] = MakeLabel(this, "Pan", 3105, 2070, 360, 195);
    // The captions on the group lines paint their background over them: a
    // line stops short of "Group 1" and "Group 2" and breaks for "Pan", whose
    // text stands in the middle of the break.
    for (const int on : {0, 5, 6, 7}) Label2[on]->setAutoFillBackground(true);
    for (const int pan : {6, 7}) Label2[pan]->setAlignment(Qt::AlignCenter);
    // Output 1 stands at top 720 and Output 2 at top 1305; they hold levels 15 and 16 and take
    // Frame1[4] and Frame1[5].
    for (int o = 0; o < 2; ++o) {
        QGroupBox* box = MakeBox(this, o == 0 ? "Output 1" : "Output 2", 4770, o == 0 ? 720 : 1305, 870, 550);
        Frame1[static_cast<std::size_t>(4 + o)] = box;
        // Wide enough for a balance's two numbers (" 0 : 100") within the
        // cell's border and the indent a bordered label keeps.
        MakeLevel(*this, box, 15 + o, 45, 255, 630);
    }

    // The diagram proper, over the output boxes' left edges.
    Picture1 = new QWidget(this);
    Place(Picture1, 135, 570, 4740, 1410);
    // Send labels step 270 twips down, from top 265: 265, 535, 805 and 1075.
    for (int s = 1; s <= SendLines; ++s)
        Label2[s] = MakeLabel(Picture1, "Send " + QString::number(s), 45, 265 + 270 * (s - 1), 540, 225);
    // Column heads E1 to E4 are Label2[50] to Label2[53], 225 twips apart from left 630.
    for (int j = 0; j < SendColumns; ++j)
        Label2[50 + j] = MakeLabel(Picture1, "E" + QString::number(j + 1), 630 + 225 * j, 0, 225, 225);
    // The lines first: the boxes stand over them.
    struct LineAt {
        int x1, y1, x2, y2;
    };
    // These ten lines become Line1[4] to Line1[13]; ShowControls shows Line1[4 + l] by c.Line[l].
    // Line1[0] to Line1[3] are the group lines.
    constexpr std::array<LineAt, 10> Lines = {{{585, 360, 4635, 360},
                                               {585, 630, 2610, 630},
                                               {2610, 360, 2610, 630},
                                               {585, 900, 3420, 900},
                                               {585, 1170, 4680, 1170},
                                               {4455, 900, 4635, 900},
                                               {3420, 900, 4455, 900},
                                               {3420, 630, 3420, 900},
                                               {4455, 615, 3420, 615},
                                               {4455, 615, 4455, 900}}};
    for (std::size_t l = 0; l < Lines.size(); ++l)
        Line1[4 + l] = MakeLine(Picture1, Lines[l].x1, Lines[l].y1, Lines[l].x2, Lines[l].y2);
    for (int s = 1; s <= SendLines; ++s)
        for (int j = 0; j < SendColumns; ++j) {
            auto* box = new CheckBox(4 * (s - 1) + j, {}, Picture1);
            Place(box, 630 + 225 * j, 225 + 270 * (s - 1), 240, 285);
            Check3D1.Add(box);
        }
    QGroupBox* effect1 = MakeBox(Picture1, {}, 1620, 135, 1000, 645);
    Label2[40] = MakeLabel(effect1, "Effect      1", 60, 30, 880, 195, true);
    // Level 2 stands right under level 1: at 420 their borders would lie
    // over each other.
    MakeLevel(*this, effect1, 10, 60, 225);
    MakeLevel(*this, effect1, 11, 60, 435);
    QGroupBox* mix = MakeBox(Picture1, "  Mix", 2745, 180, 600, 555);
    MakeLevel(*this, mix, 12, 15, 255);
    // Effect 2's box starts at its serial place, and ShowControls moves it to the place the
    // controls give.
    QGroupBox* effect2 = MakeBox(Picture1, {}, SY99Effect2Left, SY99Effect2SerialTop, 1000, 645);
    Label2[41] = MakeLabel(effect2, "Effect       2", 60, 30, 880, 195, true);
    MakeLevel(*this, effect2, 13, 60, 225);
    MakeLevel(*this, effect2, 14, 60, 435);
    Frame1[0] = effect1;
    Frame1[1] = mix;
    Frame1[2] = effect2;
    // The mix box's slider is narrower than the effect boxes'.
    if (ValueSlider* s = VScroll1(12)) Place(s, 435, 255, 120, 210);
    // Labels over the lines they stand on.
    for (auto& [index, label] : Label2) {
        label->setObjectName(QString("Label2_%1").arg(index));
        label->raise();
    }
    Picture1->setObjectName("Picture1_1");
    // Only the entries that were set get a name.
    for (std::size_t l = 0; l < Line1.size(); ++l)
        if (Line1[l]) Line1[l]->setObjectName(QString("Line1_%1").arg(l));
    for (std::size_t b = 0; b < Frame1.size(); ++b)
        if (Frame1[b]) Frame1[b]->setObjectName(QString("Frame1_%1").arg(b));
    Check3D1.ForEach([](CheckBox* box) { box->setObjectName(QString("Check3D1_%1").arg(box->Index())); });
    LevelCells.ForEach([](ValueCell* cell) { cell->setObjectName(QString("Label2_%1").arg(cell->Index())); });
    VScroll1.ForEach([](ValueSlider* slider) { slider->setObjectName(QString("VScroll1_%1").arg(slider->Index())); });
    // The frame first shows the controls as they stand in controls_.
    ShowControls();
}

// The new controls are worked out from the previous ones with the mode, the number of columns and
// both type indices, then applied.
void SY99RoutingFrame::Draw(int linkMode, int columns, int listIndex1, int listIndex2) {
    controls_ = Draw_SY99_Effect_Routing(controls_, linkMode, columns, listIndex1, listIndex2);
    ShowControls();
}

void SY99RoutingFrame::ShowControls(const SY99RoutingControls& controls) {
    controls_ = controls;
    ShowControls();
}

// Applies each visibility flag: the 16 check boxes, send labels 1 to 4, the diagram lines, the
// boxes, and levels 10 to 14, with separate flags for cell and slider at index i − 10. The group
// lines and levels 15 and 16 are not touched here. Last, effect 2's box moves to the twips place
// the controls hold.
void SY99RoutingFrame::ShowControls() {
    const SY99RoutingControls& c = controls_;
    Picture1->setVisible(c.Picture);
    for (int k = 0; k < 16; ++k) Check3D1(k)->setVisible(c.Check[static_cast<std::size_t>(k)]);
    for (int s = 1; s <= SendLines; ++s) Label2[s]->setVisible(c.SendLabel[static_cast<std::size_t>(s - 1)]);
    for (std::size_t l = 0; l < c.Line.size(); ++l) Line1[4 + l]->setVisible(c.Line[l]);
    for (std::size_t b = 0; b < c.Box.size(); ++b) Frame1[b]->setVisible(c.Box[b]);
    for (int i = 10; i <= 14; ++i) {
        LevelCells(i)->setVisible(c.LevelLabel[static_cast<std::size_t>(i - 10)]);
        VScroll1(i)->setVisible(c.LevelSlider[static_cast<std::size_t>(i - 10)]);
    }
    Frame1[2]->move(Px(c.Effect2Left), Px(c.Effect2Top));
}

}  // namespace corvane

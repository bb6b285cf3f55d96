/*
 * Builds and runs the Controller & LFO window. The constructor lays out two grids, each with its
 * cell editor (a value panel and a slider), the LFO row names with a wave picture, and the Reset
 * and Finished buttons, all placed in twips that Px converts to pixels. Form_Load records the
 * window as the loaded one, starts ControllerLfo() afresh, fills it and shows it. Each cell or
 * slider event is passed to the ControllerLfo functions, after which the whole state is shown
 * again, so the widgets only mirror ControllerLfo(). Refresh_Effects_LFOCont refills and repaints
 * only while a window is loaded.
 */
#include "editors/effects/ui/Effects_LFOCont.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "base/Geometry.h"
#include "editors/effects/SY99ControllerLfo.h"
#include "editors/shared/ui/GridCellEditor.h"
#include "editors/shared/ui/LfoWavePainter.h"

namespace corvane {

namespace {

// The window's place in its MDI frame and its fixed size, all in twips.
constexpr int FormLeft = 645;
constexpr int FormTop = 2445;
constexpr int FormWidth = 7860;
constexpr int FormHeight = 3255;
constexpr const char* FormTag = "23";

// Places in twips, each relative to its parent frame; LabelTops gives each row name's top within
// the LFO frame, in the order of RowNames.
constexpr TwipsRect ControllersFrame{96, 180, 7668, 1356};
constexpr TwipsRect LfoFrame{4416, 1668, 3348, 1536};
constexpr TwipsRect Image2Place{1080, 360, 495, 240};
constexpr std::array<int, 4> LabelTops = {360, 610, 880, 1170};
constexpr std::array<const char*, 4> RowNames = {"Wave", "Speed", "Delay Time", "Initial Phase"};
constexpr int ButtonsLeft = 945;
constexpr std::array<int, 2> ButtonTops = {2115, 2610};
constexpr int ButtonWidth = 2220;
constexpr int ButtonHeight = 375;
// Side in pixels of the picture asked of LfoWavePicture; Image2 scales it to fill its own place.
constexpr int WavePictureSize = 32;

// The loaded window, if any. QPointer becomes null once the widget is destroyed, so a
// Refresh_Effects_LFOCont after the window has closed does nothing.
QPointer<Effects_LFOCont>& Loaded_Window() {
    static QPointer<Effects_LFOCont> window;
    return window;
}

void Place(QWidget* w, const TwipsRect& r) {
    w->setGeometry(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
}

}  // namespace

Effects_LFOCont::Effects_LFOCont(QWidget* parent) : QWidget(parent) {
    setWindowTitle(EffectsLfoCaption);
    SetTag(this, FormTag);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // The layout is absolute, in twips, so the window cannot be resized.
    setFixedSize(Px(FormWidth), Px(FormHeight));
    // The grids and their value panels use this smaller font; the rest of the window uses the bold
    // font.
    QFont small("Small Fonts");
    small.setPointSizeF(6.75);

    Frame3D1_0 = new QGroupBox("Controllers", this);
    Place(Frame3D1_0, ControllersFrame);
    Frame3D2 = new QGroupBox("LFO", this);
    Place(Frame3D2, LfoFrame);
    ControllerLfoState& s = ControllerLfo();
    // The grid index g chooses both the parent frame (ControllerGrid goes into "Controllers", the
    // other into "LFO") and the element of s.Grids that the view shows. The index comes back
    // through each signal, so a single handler serves both grids.
    for (int g = 0; g < 2; ++g) {
        QGroupBox* frame = g == ControllerGrid ? Frame3D1_0 : Frame3D2;
        auto* view = new EditorGridView(g, s.Grids[static_cast<std::size_t>(g)], frame);
        view->setFont(small);
        view->setObjectName(QString("Grid1_%1").arg(g));
        connect(view, &EditorGridView::CurrentCellChanged, this, [this](int i) { CurrentCellChanged(i); });
        Grid1[static_cast<std::size_t>(g)] = view;
        auto* editor = new GridCellEditor(g, frame);
        editor->Panel()->setFont(small);
        editor->Panel()->setObjectName(QString("Panel3D1_%1").arg(g));
        editor->Slider()->setObjectName(QString("VScroll1_%1").arg(g));
        connect(editor->Slider(), &ValueSlider::Change, this, [this](int i) { SliderChanged(i); });
        CellEditors[static_cast<std::size_t>(g)] = editor;
    }
    // Object names count from 5, so Label1[0] is named Label1_5.
    for (std::size_t k = 0; k < Label1.size(); ++k) {
        Label1[k] = new QLabel(RowNames[k], Frame3D2);
        Label1[k]->setObjectName(QString("Label1_%1").arg(k + 5));
        // 240 high: at 255 the "Wave" label would reach into "Speed".
        Label1[k]->setGeometry(Px(180), Px(LabelTops[k]), Px(1080), Px(240));
    }
    // Image2 stands where the name "Wave" leaves room.
    Label1[0]->setFixedWidth(Px(Image2Place.left - 180 - 15));
    Image2 = new QLabel(Frame3D2);
    Image2->setObjectName("Image2");
    Image2->setScaledContents(true);
    Place(Image2, Image2Place);
    // The index passed to Command1_Click is 0 for "Reset" and 1 for "Finished".
    constexpr std::array<const char*, 2> Captions = {"Reset", "Finished"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(Captions[static_cast<std::size_t>(i)], this);
        button->setObjectName(QString("Command1_%1").arg(i));
        button->setGeometry(Px(ButtonsLeft), Px(ButtonTops[static_cast<std::size_t>(i)]), Px(ButtonWidth),
                            Px(ButtonHeight));
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[static_cast<std::size_t>(i)] = button;
    }
}

void Effects_LFOCont::Form_Load() {
    Loaded_Window() = this;
    // A fresh state, so nothing from an earlier window carries into the filling that follows.
    ControllerLfo() = ControllerLfoState{};
    SetFixedBorder(this, true);
    // The frame is moved to its design place only when the window is hosted in an MDI sub-window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(Px(FormLeft), Px(FormTop));
    // The state must be filled before ShowState, or the widgets would show the fresh state's
    // defaults.
    Load_Controllers_And_LFO();
    ShowState();
    ShowForm(this);
    Grid1[ControllerGrid]->setFocus();
}

// Redraws both grids and lays each cell editor out from s.Editors, then updates the wave picture.
void Effects_LFOCont::ShowState() {
    const ControllerLfoState& s = ControllerLfo();
    for (std::size_t g = 0; g < 2; ++g) {
        Grid1[g]->Show();
        CellEditors[g]->Show(s.Editors[g]);
    }
    // A negative WavePicture means no wave, so the picture is cleared; any value from 0 up is
    // drawn 32 pixels square.
    if (s.WavePicture >= 0) Image2->setPixmap(LfoWavePicture(s.WavePicture, WavePictureSize));
    else Image2->clear();
}

// The grid model takes the row and column from the view; the state is then shown again, because
// the cell editor may have moved with the current cell.
void Effects_LFOCont::CurrentCellChanged(int grid) {
    EditorGridView* view = Grid1[static_cast<std::size_t>(grid)];
    Controller_Cell_Changed(grid, view->Row(), view->Col());
    ShowState();
}

void Effects_LFOCont::SliderChanged(int grid) {
    Controller_Slider_Changed(grid, CellEditors[static_cast<std::size_t>(grid)]->Slider()->Value());
    ShowState();
}

// Index 0 resets and stays open; any other index closes the window.
void Effects_LFOCont::Command1_Click(int index) {
    if (index == 0) {
        Reset_Controllers_And_LFO();
        ShowState();
        return;
    }
    CloseForm(this);
}

void Refresh_Effects_LFOCont() {
    if (Effects_LFOCont* w = Loaded_Window()) {
        Show_Controllers_And_LFO();
        w->ShowState();
    }
}

}  // namespace corvane

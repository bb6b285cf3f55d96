/*
 * Builds a filter editor window on the grid frame from a FilterWindowDesign, which supplies its
 * name, heading, reset caption, and the envelope and scaling windows and graph kinds. The
 * constructor lays out captions and cells on Picture1 in twips and adds EG and Scaling buttons
 * beside Reset. Those buttons open graph editors through the program wiring for the current
 * element, and Reset first unloads both graph windows.
 */
#include "editors/element/ui/FilterEditorWindow.h"

#include <QLabel>
#include <QPushButton>

#include "base/Geometry.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"

namespace corvane {

namespace {

// Twips on Picture1.
constexpr int LabelLeft = 120;
constexpr int LabelWidth = 1860;
constexpr int HeadingTop = 90;
constexpr int FirstRowTop = 420;
constexpr int RowStep = 420;
constexpr int CommonRowsTop = 1380;  // resonance and the sensitivities
constexpr int TypeLeft = 2040;
constexpr int TypeWidth = 1050;
constexpr int CutoffLeft = 3150;
constexpr int CutoffWidth = 1800;
constexpr int ControlLeft = 5010;
constexpr int ControlWidth = 1140;
constexpr int NumberWidth = 1050;
constexpr int ButtonTop = 2730;
constexpr int ButtonWidth = 1050;
constexpr int ButtonHeight = 375;
constexpr int ButtonStep = 1200;
constexpr int SliderPage = 5;  // a click in the trough

const char* const FilterRowCaptions[] = {"Filter 1", "Filter 2", "Resonance", "Velocity Sensitivity",
                                         "LFO Cutoff Sensitivity"};

}  // namespace

FilterEditorWindow::FilterEditorWindow(const FilterWindowDesign& design, QWidget* parent)
    : GridEditorWindow(std::make_unique<FilterEditorModel>(design), parent) {
    setObjectName(design.name);
    Picture1->setObjectName("Picture1");
    // Picture1 ends 60 twips above the button row, at 2670 twips.
    Picture1->setGeometry(0, 0, Px(FormWidth), Px(ButtonTop - 60));
    VScroll1->setObjectName("VScroll1");
    VScroll1->setPageStep(SliderPage);

    Heading = new QLabel(QString::fromLatin1(design.heading), Picture1);
    Heading->setObjectName("Heading");
    Picture1->Place(Heading, TypeLeft, HeadingTop, FormWidth - TypeLeft - 150, CellHeight);
    for (std::size_t r = 0; r < RowLabel.size(); ++r) {
        RowLabel[r] = new QLabel(FilterRowCaptions[r], Picture1);
        RowLabel[r]->setObjectName(QString("Label%1").arg(r));
        // Rows 0 and 1 are the filters, at 420 and 840. Rows 2 to 4 restart at CommonRowsTop:
        // 1380, 1800 and 2220.
        const int top =
            r < 2 ? FirstRowTop + RowStep * static_cast<int>(r) : CommonRowsTop + RowStep * static_cast<int>(r - 2);
        Picture1->Place(RowLabel[r], LabelLeft, top, LabelWidth, CellHeight);
    }
    for (int filter = 0; filter < 2; ++filter) {
        const int top = FirstRowTop + RowStep * filter;
        // Each filter owns three cells in a row (type, cutoff and control): filter 1 has cells 0-2
        // and filter 2 has cells 3-5.
        const int first = 3 * filter;
        AddCell(first, TypeLeft, top, TypeWidth);
        AddCell(first + 1, CutoffLeft, top, CutoffWidth);
        AddCell(first + 2, ControlLeft, top, ControlWidth);
    }
    for (int cell = FilterCell::Resonance; cell <= FilterCell::LfoCutoffSensitivity; ++cell)
        AddCell(cell, TypeLeft, CommonRowsTop + RowStep * (cell - FilterCell::Resonance), NumberWidth);
    // Names follow each cell's own index and are set after all cells have been added.
    Text1.ForEach([](ValueCell* c) { c->setObjectName(QString("Text1_%1").arg(c->Index())); });

    Command1->setText(QString::fromLatin1(design.resetCaption));
    Command1->setObjectName("Command1_0");
    Command1_2 = new QPushButton("EG", this);
    Command1_2->setObjectName("Command1_2");
    Command1_3 = new QPushButton("Scaling", this);
    Command1_3->setObjectName("Command1_3");
    QPushButton* buttons[] = {Command1, Command1_2, Command1_3};
    for (int b = 0; b < 3; ++b)
        buttons[b]->setGeometry(Px(TypeLeft + ButtonStep * b), Px(ButtonTop), Px(ButtonWidth), Px(ButtonHeight));
    connect(Command1_2, &QPushButton::clicked, this, [this] { Command1_2_Click(); });
    connect(Command1_3, &QPushButton::clicked, this, [this] { Command1_3_Click(); });
    setFixedSize(Px(FormWidth), Px(FormHeight));
    // Shows the model's values as soon as the window is built.
    Mirror();
}

void FilterEditorWindow::Form_Load() {
    SetFixedBorder(this);
    GridEditorWindow::Form_Load();
}

void FilterEditorWindow::Command1_Click() {
    const FilterWindowDesign& d = Filter().FilterDesign();
    const Wiring& wiring = ProgramWiring();
    // Both graph windows are unloaded by name before the frame's own reset runs.
    CallIfWired(wiring.Unload_Window, std::string(d.envelopeWindow));
    CallIfWired(wiring.Unload_Window, std::string(d.scalingWindow));
    GridEditorWindow::Command1_Click();
}

void FilterEditorWindow::Open_Graph(std::int16_t kind, const char* window) {
    // The opener says so itself when the graphs cannot be drawn.
    CallIfWired(ProgramWiring().Open_Graph_Editor, kind, Loaded().CurrentElement, std::string(window));
}

void FilterEditorWindow::Command1_2_Click() {
    const FilterWindowDesign& d = Filter().FilterDesign();
    Open_Graph(d.envelopeKind, d.envelopeWindow);
}

void FilterEditorWindow::Command1_3_Click() {
    const FilterWindowDesign& d = Filter().FilterDesign();
    // The cutoffs are handed to the scaling side before its graph opens.
    Filter().Hand_Cutoffs_To_Scaling();
    Open_Graph(d.scalingKind, d.scalingWindow);
}

}  // namespace corvane

/*
 * Lays out the LFO windows in twips on the frame's drawing surface. The constructor makes the
 * hidden wave images and sizes the picture-box and label vectors to the model. Each concrete
 * window sets firstRowTop_, calls AddColumn once per column and then calls Finish, which sizes the
 * surface, the Reset button and the fixed window. Redraw copies into each picture box the hidden
 * image whose number the model's WaveImages holds for it.
 */
#include "editors/element/ui/LfoEditorWindows.h"

#include <QPushButton>

#include "base/Geometry.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/LfoWavePainter.h"
#include "editors/shared/ui/ValueSlider.h"

namespace corvane {

namespace {

// Twips.
constexpr int Margin = 120;
constexpr int LfoHeadingTop = 120;
constexpr int HeadingHeight = 255;
constexpr int LfoFirstRowTop = 480;  // below the column headings
constexpr int LfoRowStep = 390;
constexpr int LfoLabelWidth = 1350;
constexpr int CellGap = 60;
constexpr int CellWidth = 1650;
constexpr int PictureWidth = 600;
// 1350 + 60 + 1650 + 60 + 600 = 3720 twips per column.
constexpr int ColumnWidth = LfoLabelWidth + CellGap + CellWidth + CellGap + PictureWidth;
constexpr int ColumnGap = 240;
constexpr int RowsInColumn = 7;
constexpr int LfoButtonWidth = 1095;
constexpr int LfoButtonHeight = 375;
constexpr int ImageSide = 32;  // pixels

// Column 0 starts at 120 and column 1 at 120 + (3720 + 240) = 4080. Column 2, 8040, is used by
// Finish(2) to find the right edge.
constexpr int ColumnLeft(int column) {
    return Margin + column * (ColumnWidth + ColumnGap);
}

// The labels by cell; the AWM window has the first seven.
const char* const CellLabels[AfmLfoCellCount] = {"Wave",        "Speed",       "Delay Time",    "A Mod Depth",
                                                 "P Mod Depth", "F Mod Depth", "Initial Phase", "Wave",
                                                 "Speed",       "Decay Mode",  "Delay Time",    "P Mod Depth"};

}  // namespace

LfoEditorWindow::LfoEditorWindow(std::unique_ptr<LfoEditorModel> model) : GridEditorWindow(std::move(model)) {
    Command1->setText(QStringLiteral("Reset "));
    for (int w = 0; w < LfoWaveImageCount; ++w) {
        auto* image = new QLabel(Picture1);
        image->setObjectName(QStringLiteral("Image1_%1").arg(w));
        image->setPixmap(LfoWavePicture(w, ImageSide));
        image->hide();
        Image1[static_cast<std::size_t>(w)] = image;
    }
    // The boxes are indexed like the model's WaveImages so that Redraw can pair them. Slots stay
    // null until AddColumn fills them.
    WavePicture.resize(Lfo().WaveImages.size());
    CellLabel.resize(static_cast<std::size_t>(Lfo().CellCount()));
}

void LfoEditorWindow::AddColumn(int firstCell, int lastCell, int left, const char* heading) {
    if (heading) {
        auto* h = new QLabel(QString::fromLatin1(heading), Picture1);
        Picture1->Place(h, left, LfoHeadingTop, LfoLabelWidth + CellGap + CellWidth, HeadingHeight);
    }
    const int cellLeft = left + LfoLabelWidth + CellGap;
    for (int c = firstCell; c <= lastCell; ++c) {
        // Each row sits 390 below the previous one. For example, the third cell of a column is at
        // firstRowTop_ + 780.
        const int top = firstRowTop_ + LfoRowStep * (c - firstCell);
        auto* label = new QLabel(QString::fromLatin1(CellLabels[c]), Picture1);
        Picture1->Place(label, left, top, LfoLabelWidth, CellHeight);
        CellLabel[static_cast<std::size_t>(c)] = label;
        AddCell(c, cellLeft, top, CellWidth);
        // Until a cell is selected the slider stands at the first cell's
        // right end, where its selection puts it.
        if (c == 0) Picture1->Place(VScroll1, cellLeft + CellWidth - SliderWidth, top, SliderWidth, CellHeight);
        // A cell without a picture box, or one whose box number is outside the vector, gets only
        // its label and cell.
        const int box = LfoEditorModel::PictureOf(c);
        if (box < 0 || static_cast<std::size_t>(box) >= WavePicture.size()) continue;
        auto* picture = new QLabel(Picture1);
        picture->setObjectName(QStringLiteral("Picture1_%1").arg(box));
        picture->setFrameShape(QFrame::Box);
        picture->setScaledContents(true);
        Picture1->Place(picture, cellLeft + CellWidth + CellGap, top, PictureWidth, CellHeight);
        WavePicture[static_cast<std::size_t>(box)] = picture;
    }
}

void LfoEditorWindow::Finish(int columns) {
    // AFM (2 columns): 8040 - 240 + 120 = 7920 twips. AWM (1 column): 4080 - 240 + 120 = 3960
    // twips.
    const int width = ColumnLeft(columns) - ColumnGap + Margin;
    // Seven rows: AFM gives 480 + 2340 + 315 + 120 = 3255, and AWM with its rows starting at 120
    // gives 2895. The Reset button sits directly below the surface.
    const int surfaceHeight = firstRowTop_ + LfoRowStep * (RowsInColumn - 1) + CellHeight + Margin;
    Picture1->setGeometry(0, 0, Px(width), Px(surfaceHeight));
    Command1->setGeometry(Px(Margin), Px(surfaceHeight), Px(LfoButtonWidth), Px(LfoButtonHeight));
    resize(Px(width), Px(surfaceHeight + LfoButtonHeight + Margin));
    // Freezing the size after resize lets Form_Load's fixed border match the computed layout.
    setFixedSize(size());
}

void LfoEditorWindow::Redraw() {
    Mirror();
    const LfoEditorModel& m = Lfo();
    // Bounded by both sizes, so a box the model has no image for, or an image with no box, is left
    // alone.
    for (std::size_t box = 0; box < WavePicture.size() && box < m.WaveImages.size(); ++box) {
        QLabel* picture = WavePicture[box];
        if (!picture) continue;
        const int image = m.WaveImages[box];
        // An image number outside the six hidden pictures clears the box instead of indexing
        // Image1.
        if (image >= 0 && image < LfoWaveImageCount)
            picture->setPixmap(Image1[static_cast<std::size_t>(image)]->pixmap());
        else
            picture->clear();
    }
}

void LfoEditorWindow::Form_Load() {
    // The border is fixed before the frame's opening shows the window.
    SetFixedBorder(this);  // the frame takes the window's fixed size
    GridEditorWindow::Form_Load();
}

AFMLFO_Editor::AFMLFO_Editor() : LfoEditorWindow(std::make_unique<AfmLfoModel>()) {
    // The AFM rows start below the column headings, while the AWM window has no heading and starts
    // its rows at the heading's top, 120.
    firstRowTop_ = LfoFirstRowTop;
    AddColumn(LfoCell::Wave, LfoCell::InitialPhase, ColumnLeft(0), "Main LFO");
    // The sub LFO's cells use the labels after the first seven in CellLabels.
    AddColumn(LfoCell::SubWave, LfoCell::SubPModDepth, ColumnLeft(1), "Sub LFO");
    Finish(2);
}

AWMLFO_Editor::AWMLFO_Editor() : LfoEditorWindow(std::make_unique<AwmLfoModel>()) {
    firstRowTop_ = LfoHeadingTop;
    AddColumn(LfoCell::Wave, LfoCell::InitialPhase, ColumnLeft(0), nullptr);
    Finish(1);
}

}  // namespace corvane

/*
 * Builds the AFM oscillator window on the grid frame. The constructor lays out the frame's value
 * cells, right-aligned row captions, and an OP heading and wave picture per operator, and draws
 * each wave's picture once into Image1. Redraw first lets the frame mirror the model, then sets
 * each operator's picture from the wave number the model holds. It moves keyboard focus to the
 * slider when the model says the slider has it.
 */
#include "editors/element/ui/AFMOscillator_Editor.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "base/Geometry.h"
#include "editors/element/AfmOscillatorLayout.h"
#include "editors/element/AfmWaveShapes.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"

namespace corvane {

namespace {

namespace L = oscillator_layout;

// The order must follow OscillatorRow, since caption r is placed at CaptionBox(r).
constexpr const char* RowCaptions[OscillatorRow::Count] = {
    "Frequency Mode", "Frequency Coarse", "Frequency Fine", "Detune", "Wave", "Phase Sync", "Initial Phase",
};
constexpr const char* ResetCaption = "Reset ";

// One cycle of a wave drawn across a picture, with its zero line.
QPixmap DrawWave(int wave) {
    const int width = Px(L::PictureWidth);
    const int height = Px(L::PictureHeight);
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // With a picture 41 pixels high, middle is 20 and swing 18, so a shape value of 1 or -1 stays
    // 2 pixels inside the top or bottom edge.
    const double middle = (height - 1) / 2.0;
    const double swing = middle - 2;
    p.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    p.drawLine(QPointF(0, middle), QPointF(width - 1, middle));
    QPainterPath path;
    for (int x = 0; x < width; ++x) {
        // x / (width - 1) runs from 0 at the first pixel to 1 at the last, one cycle across. The
        // value is subtracted because screen y grows downward.
        const QPointF at(x, middle - swing * AfmWaveShape(wave, static_cast<double>(x) / (width - 1)));
        if (x == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(path);
    return picture;
}

void PlaceBox(DrawingSurface* surface, QWidget* w, const TwipsRect& box) {
    surface->Place(w, box.left, box.top, box.width, box.height);
}

}  // namespace

AFMOscillator_Editor::AFMOscillator_Editor(QWidget* parent)
    : AFMOscillator_Editor(std::make_unique<AFMOscillatorModel>(), parent) {}

AFMOscillator_Editor::AFMOscillator_Editor(std::unique_ptr<AFMOscillatorModel> model, QWidget* parent)
    : GridEditorWindow(std::move(model), parent), osc_(static_cast<AFMOscillatorModel*>(&Model())) {
    SetTag(this, WindowTag);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(0, 0, Px(L::InsideWidth), Px(L::SurfaceHeight));
    for (int cell = 0; cell < OscillatorCellCount; ++cell) {
        const TwipsRect box = L::CellBox(cell);
        AddCell(cell, box.left, box.top, box.width, box.height)->setObjectName(QString("Label3_%1").arg(cell));
    }
    for (int r = 0; r < OscillatorRow::Count; ++r) {
        auto* caption = new QLabel(QString::fromLatin1(RowCaptions[r]), Picture1);
        caption->setObjectName(QString("Label1_%1").arg(r));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont small = caption->font();
        small.setPointSizeF(L::CaptionPoints);
        caption->setFont(small);
        PlaceBox(Picture1, caption, L::CaptionBox(r));
        Label1[static_cast<std::size_t>(r)] = caption;
    }
    for (int op = 1; op <= OscillatorOperators; ++op) {
        auto* heading = new QLabel(QString("OP%1").arg(op), Picture1);
        heading->setObjectName(QString("Label2_%1").arg(op - 1));
        heading->setAlignment(Qt::AlignCenter);
        PlaceBox(Picture1, heading, L::HeadingBox(op));
        Label2[static_cast<std::size_t>(op - 1)] = heading;

        auto* picture = new QLabel(Picture1);
        picture->setObjectName(QString("Picture1_%1").arg(op));
        PlaceBox(Picture1, picture, L::WavePictureBox(op));
        // WavePicture is indexed by operator number, so slot 0 stays null.
        WavePicture[static_cast<std::size_t>(op)] = picture;
    }
    // Image1[0] stays an empty pixmap. Waves 1 to LastWave are drawn here once, not at each
    // Redraw.
    for (int wave = 1; wave <= LastWave; ++wave) Image1[static_cast<std::size_t>(wave)] = DrawWave(wave);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setPageStep(5);
    // Hidden at first; Redraw gives it focus only while it is visible.
    VScroll1->hide();
    Command1->setObjectName("Command1");
    Command1->setText(ResetCaption);
    Command1->setGeometry(Px(L::ResetBox.left), Px(L::ResetBox.top), Px(L::ResetBox.width), Px(L::ResetBox.height));
    setFixedSize(Px(L::InsideWidth), Px(L::InsideHeight));
}

void AFMOscillator_Editor::Form_Load() {
    SetFixedBorder(this);
    GridEditorWindow::Form_Load();
}

void AFMOscillator_Editor::Redraw() {
    Mirror();
    for (int op = 1; op <= OscillatorOperators; ++op) {
        // The model's list is indexed from 0 by operator, while the window's picture array is
        // indexed from 1. A wave number outside 1 to LastWave leaves the picture blank.
        const int wave = osc_->WavePicture[static_cast<std::size_t>(op - 1)];
        QLabel* picture = WavePicture[static_cast<std::size_t>(op)];
        if (wave >= 1 && wave <= LastWave)
            picture->setPixmap(Image1[static_cast<std::size_t>(wave)]);
        else
            picture->clear();
    }
    if (osc_->Slider_Has_Focus() && VScroll1->isVisible()) VScroll1->setFocus();
}

}  // namespace corvane

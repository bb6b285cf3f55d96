/*
 * Draws the LFO wave shapes. Shape builds each wave as a path in unit coordinates, with x from 0
 * to 1 over two cycles and y from -1 to 1. PaintLfoWave maps that path into the box with a
 * transform and draws it over a grey middle line. LfoWavePicture paints it onto a white square,
 * leaving a 1-pixel border.
 */
#include "editors/shared/ui/LfoWavePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace corvane {

namespace {

// Points of the shape over two cycles: x from 0 to 1 left to right, y from
// -1 (bottom) to 1 (top).
QPainterPath Shape(int wave) {
    QPainterPath p;
    switch (wave) {
        case 0:  // Triangle
            p.moveTo(0, 0);
            for (int k = 0; k < 2; ++k) {
                const double x = 0.5 * k;
                // Each cycle is 0.5 wide: the peak is at 1/8 of it, the trough at 3/8, and it
                // returns to the middle at 1/2.
                p.lineTo(x + 0.125, 1);
                p.lineTo(x + 0.375, -1);
                p.lineTo(x + 0.5, 0);
            }
            break;
        case 1:  // Saw Down
        case 2:  // Saw Up
        {
            // Saw Down starts at the top and Saw Up at the bottom; each ramps to the other extreme
            // and jumps back at the end of each half.
            const double from = wave == 1 ? 1 : -1;
            p.moveTo(0, from);
            for (int k = 0; k < 2; ++k) {
                p.lineTo(0.5 * (k + 1), -from);
                p.lineTo(0.5 * (k + 1), from);
            }
            break;
        }
        case 3:  // Square
            p.moveTo(0, 1);
            for (int k = 0; k < 2; ++k) {
                const double x = 0.5 * k;
                p.lineTo(x + 0.25, 1);
                p.lineTo(x + 0.25, -1);
                p.lineTo(x + 0.5, -1);
                // Only the first cycle rises again at its end, so the path finishes low at x = 1
                // with no upright stroke after it.
                if (k == 0) p.lineTo(x + 0.5, 1);
            }
            break;
        case 4:  // Sine
        {
            // sin(4πx) runs two periods between x = 0 and 1, so 64 segments give 32 to a cycle.
            constexpr int Steps = 64;
            p.moveTo(0, 0);
            for (int i = 1; i <= Steps; ++i) {
                const double x = static_cast<double>(i) / Steps;
                p.lineTo(x, std::sin(4 * std::numbers::pi * x));
            }
            break;
        }
        case 5:  // Sample&Hold: levels held for one step each
        {
            constexpr double Levels[] = {0.4, -0.7, 0.9, -0.2, 0.6, -0.9, 0.1, 0.8};
            constexpr int Count = static_cast<int>(std::size(Levels));
            p.moveTo(0, Levels[0]);
            // Each level is held for 1/8 of the width and then steps upright to the next one; the
            // last level has no step after it.
            for (int i = 0; i < Count; ++i) {
                const double end = static_cast<double>(i + 1) / Count;
                p.lineTo(end, Levels[i]);
                if (i + 1 < Count) p.lineTo(end, Levels[i + 1]);
            }
            break;
        }
        default: break;
    }
    return p;
}

}  // namespace

void PaintLfoWave(QPainter& painter, const QRectF& box, int wave) {
    // A wave number out of range or a box with no area draws nothing.
    if (wave < 0 || wave >= LfoWaveShapes || box.width() <= 0 || box.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A margin of an eighth of the box's height above and below the shape.
    const double margin = box.height() / 8;
    const double half = (box.height() - 2 * margin) / 2;
    const double middle = box.top() + box.height() / 2;
    QTransform toBox;
    toBox.translate(box.left(), middle);
    // The negative y scale turns the shape upright: y = 1 maps to middle - half.
    toBox.scale(box.width(), -half);
    painter.setPen(QPen(QColor(192, 192, 192), 1));
    painter.drawLine(QPointF(box.left(), middle), QPointF(box.right(), middle));
    painter.setPen(
        QPen(QColor(0, 0, 128), std::max(1.0, box.height() / 16), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The path is mapped, not the painter, so the pen keeps its width in pixels and is not
    // stretched by the scale.
    painter.drawPath(toBox.map(Shape(wave)));
    painter.restore();
}

QPixmap LfoWavePicture(int wave, int side) {
    if (wave < 0 || wave >= LfoWaveShapes || side <= 0) return {};
    QPixmap picture(side, side);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The box runs from 1 to side - 1, leaving a 1-pixel white border.
    PaintLfoWave(painter, QRectF(1, 1, side - 2, side - 2), wave);
    return picture;
}

}  // namespace corvane

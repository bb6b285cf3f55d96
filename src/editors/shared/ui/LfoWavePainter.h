#pragma once
// The pictures of the six LFO waves, in the order of the LFO wave lists of
// the element LFO windows and the SY99 effect LFO: Triangle, Saw Down, Saw
// Up, Square, Sine, Sample&Hold. Each is one line drawing of the shape over
// two cycles around a faint middle line, painted to fill any box, so that a
// small picture stretched to a larger box keeps its shape.
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace corvane {

constexpr int LfoWaveShapes = 6;

// Paints wave `wave` (0 to 5) into `box`; nothing for any other number.
void PaintLfoWave(QPainter& painter, const QRectF& box, int wave);

// A square picture of wave `wave`, `side` pixels wide and high, on a white
// ground; an empty picture for a number that is no wave.
QPixmap LfoWavePicture(int wave, int side = 32);

}  // namespace corvane

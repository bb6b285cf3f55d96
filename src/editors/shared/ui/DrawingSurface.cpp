/*
 * Gives a widget an off-screen image to draw on in user units set by Scale, or in twips when no
 * scale is set. Lines, boxes, filled boxes and text are painted into the image and shown by
 * paintEvent, and CurrentX and CurrentY follow each call. Text that was printed and lines that
 * were drawn are kept in lists, and a filled box removes from them whatever it covers. Child
 * widgets can be placed in user units, and their unrounded rectangle is stored so that reading
 * them back gives the exact values.
 */
#include "editors/shared/ui/DrawingSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "base/Geometry.h"
#include "platform/ui/Latin1.h"

namespace corvane {

namespace {

// Where a child placed through the surface was put, in pixels, unrounded.
constexpr const char* PlacedRectProperty = "corvane.surfaceRect";

// The top bit marks a palette colour rather than a literal one.
constexpr std::uint32_t SystemColourFlag = 0x80000000u;

// The pixels of a rectangle: each edge rounded on its own, so that controls
// placed edge to edge never share a pixel.
QRect Rounded(const QRectF& r) {
    // Rounding each edge, 10.4..20.6 gives left 10 and width 11. A neighbour starting at 20.6
    // starts at pixel 21, so the two never overlap.
    const auto left = static_cast<int>(std::lround(r.left())), top = static_cast<int>(std::lround(r.top()));
    return {left, top, static_cast<int>(std::lround(r.right())) - left,
            static_cast<int>(std::lround(r.bottom())) - top};
}

}  // namespace

QColor DesignColor(std::uint32_t value) {
    // A plain value holds red in its low byte, then green, then blue: 0x0000FF is pure red.
    if ((value & SystemColourFlag) == 0)
        return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>((value >> 16) & 0xFF));
    // When the flag is set, the low byte picks a role from the default palette.
    const QPalette palette;
    switch (value & 0xFF) {
        case 0x02: return palette.color(QPalette::Highlight);                       // active title bar
        case 0x05: return palette.color(QPalette::Base);                            // window background
        case 0x0A: return palette.color(QPalette::Mid);                             // active border
        case 0x0F: return palette.color(QPalette::Button);                          // button face
        case 0x11: return palette.color(QPalette::Disabled, QPalette::WindowText);  // grey text
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::WindowText);  // 07 menu text, 08 window text
    }
}

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
    ForeColor = palette().color(QPalette::WindowText);
    BackColor = palette().color(QPalette::Window);
}

DrawingSurface* DrawingSurface::Of(const QWidget* child) {
    return child ? qobject_cast<DrawingSurface*>(child->parentWidget()) : nullptr;
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2) {
    // A zero extent would make the pixel conversions divide by zero.
    if (x1 == x2 || y1 == y2) return;  // no extent: the scale stays
    scaled_ = true;
    left_ = x1;
    top_ = y1;
    // A negative extent flips an axis. After Scale(0, 100, 100, 0), ToPixelY(100) is 0 and
    // ToPixelY(0) is the full height, so y runs upward.
    width_ = x2 - x1;
    height_ = y2 - y1;
}

double DrawingSurface::ScaleLeft() const {
    return scaled_ ? left_ : 0;
}
double DrawingSurface::ScaleTop() const {
    return scaled_ ? top_ : 0;
}
double DrawingSurface::ScaleWidth() const {
    return scaled_ ? width_ : Twips(width());
}
double DrawingSurface::ScaleHeight() const {
    return scaled_ ? height_ : Twips(height());
}

double DrawingSurface::ToPixelX(double x) const {
    const double w = ScaleWidth();
    // Maps user units linearly onto pixels. ToUserX is its inverse, and both fall back on a zero
    // width.
    return w == 0 ? 0 : (x - ScaleLeft()) * width() / w;
}
double DrawingSurface::ToPixelY(double y) const {
    const double h = ScaleHeight();
    return h == 0 ? 0 : (y - ScaleTop()) * height() / h;
}
double DrawingSurface::ToUserX(double px) const {
    return width() == 0 ? ScaleLeft() : ScaleLeft() + px * ScaleWidth() / width();
}
double DrawingSurface::ToUserY(double py) const {
    return height() == 0 ? ScaleTop() : ScaleTop() + py * ScaleHeight() / height();
}
double DrawingSurface::PixelsX(double units) const {
    // The absolute value keeps sizes positive on a flipped axis.
    return std::fabs(ToPixelX(ScaleLeft() + units));
}
double DrawingSurface::PixelsY(double units) const {
    return std::fabs(ToPixelY(ScaleTop() + units));
}
double DrawingSurface::UnitsX(double pixels) const {
    return std::fabs(ToUserX(pixels) - ScaleLeft());
}
double DrawingSurface::UnitsY(double pixels) const {
    return std::fabs(ToUserY(pixels) - ScaleTop());
}

void DrawingSurface::EnsureImage() {
    // A widget with no size still gets a 1×1 image, so the painter always has a target.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (image_.size() == size) return;
    // A resized image keeps the old drawing at its top-left and fills the new area with BackColor.
    // A smaller size crops it.
    QImage grown(size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(BackColor);
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;
}

QColor DrawingSurface::Pen(const QColor& color) const {
    return color.isValid() ? color : ForeColor;
}

void DrawingSurface::Cls() {
    EnsureImage();
    image_.fill(BackColor);
    printed_.clear();
    lines_.clear();
    // Cls puts the position back at user 0,0, not at ScaleLeft and ScaleTop.
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void DrawingSurface::Print(const QString& text, bool stayOnLine) {
    EnsureImage();
    const QFontMetricsF metrics(font());
    const double x = ToPixelX(CurrentX);
    const double y = ToPixelY(CurrentY);
    {
        QPainter p(&image_);
        p.setFont(font());
        p.setPen(ForeColor);
        // The baseline sits one ascent below y, so CurrentY is the top of the text.
        p.drawText(QPointF(x, y + metrics.ascent()), text);
    }
    // Blank text is drawn but not recorded. The stored rectangle is the text's tight ink bounds at
    // its drawn place.
    if (!text.trimmed().isEmpty())
        printed_.push_back({text, metrics.tightBoundingRect(text).translated(x, y + metrics.ascent())});
    if (stayOnLine) {
        // The next print either continues after this text, or starts at the left edge one line
        // height below.
        CurrentX = ToUserX(x + metrics.horizontalAdvance(text));
    } else {
        CurrentX = ScaleLeft();
        CurrentY = ToUserY(y + metrics.height());
    }
    update();
}

void DrawingSurface::PrintAt(double x, double y, std::string_view text) {
    CurrentX = x;
    CurrentY = y;
    Print(Latin1(text), true);
}

double DrawingSurface::TextWidth(const QString& text) const {
    return UnitsX(QFontMetricsF(font()).horizontalAdvance(text));
}

// The height comes from the font alone, whatever the text.
double DrawingSurface::TextHeight(const QString&) const {
    return UnitsY(QFontMetricsF(font()).height());
}

void DrawingSurface::Draw(Stroke stroke, double x1, double y1, double x2, double y2, const QColor& color) {
    EnsureImage();
    {
        QPainter p(&image_);
        const QColor pen = Pen(color);
        // DrawWidth is a pen width in pixels, not in user units.
        p.setPen(QPen(pen, DrawWidth, DrawStyle == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine));
        const QPointF from(ToPixelX(x1), ToPixelY(y1));
        const QPointF to(ToPixelX(x2), ToPixelY(y2));
        switch (stroke) {
            case Stroke::Line:
                p.drawLine(from, to);
                Record({QLineF(from, to), DrawWidth, pen});
                break;
            case Stroke::Box: {
                // Normalizing lets the corners be given in any order.
                const QRectF r = QRectF(from, to).normalized();
                p.drawRect(r);
                // Each side of a box is recorded as a line, so a later filled box can cut away
                // parts of it.
                for (const QLineF& side :
                     {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                      QLineF(r.bottomLeft(), r.bottomRight()), QLineF(r.topLeft(), r.bottomLeft())})
                    Record({side, DrawWidth, pen});
                break;
            }
            case Stroke::FilledBox: {
                // Like a box drawn with the pen, a filled box takes the pixels
                // of its edges too, so that it covers a line drawn along one.
                const QRectF r = QRectF(from, to).normalized();
                // The fill is widened outward to whole pixels: 10.3..20.7 becomes the points
                // (10,10) and (21,21), and the filled rectangle includes both corners.
                const QRect filled(
                    QPoint(static_cast<int>(std::floor(r.left())), static_cast<int>(std::floor(r.top()))),
                    QPoint(static_cast<int>(std::ceil(r.right())), static_cast<int>(std::ceil(r.bottom()))));
                p.fillRect(filled, pen);
                // Printed text is forgotten only when its ink lies wholly inside the fill.
                std::erase_if(printed_, [&](const PrintedText& t) { return QRectF(filled).contains(t.ink); });
                EraseLines(QRectF(filled));
                break;
            }
        }
    }
    // The position moves to the second corner given, whatever the stroke.
    CurrentX = x2;
    CurrentY = y2;
    update();
}

void DrawingSurface::Record(const DrawnLine& drawn) {
    // A line drawn again in its place (a redraw without Cls) is kept once.
    for (const DrawnLine& d : lines_)
        if (d.line == drawn.line && d.width == drawn.width && d.colour == drawn.colour) return;
    lines_.push_back(drawn);
}

void DrawingSurface::EraseLines(const QRectF& filled) {
    std::vector<DrawnLine> kept;
    for (const DrawnLine& d : lines_) {
        const QLineF& l = d.line;
        const bool level = l.y1() == l.y2(), upright = l.x1() == l.x2();
        // A slanting line is dropped only when both of its ends lie inside the box.
        if (!level && !upright) {
            if (!(filled.contains(l.p1()) && filled.contains(l.p2()))) kept.push_back(d);
            continue;
        }
        // The parts of a level or upright line outside the box's span.
        const double at = level ? l.y1() : l.x1();
        const double lo = level ? filled.left() : filled.top(), hi = level ? filled.right() : filled.bottom();
        // A line lying exactly on the box's edge counts as covered.
        if (at < (level ? filled.top() : filled.left()) || at > (level ? filled.bottom() : filled.right())) {
            kept.push_back(d);
            continue;
        }
        const double a = std::min(level ? l.x1() : l.y1(), level ? l.x2() : l.y2());
        const double b = std::max(level ? l.x1() : l.y1(), level ? l.x2() : l.y2());
        const auto piece = [&](double from, double to) {
            if (to <= from) return;
            kept.push_back({level ? QLineF(from, at, to, at) : QLineF(at, from, at, to), d.width, d.colour});
        };
        // Keeps the parts before and after the box. For a level line at y 5 running from x 0 to
        // 100, and a box over x 20..40, y 0..10, the pieces 0–20 and 40–100 are kept.
        piece(a, std::min(b, lo));
        piece(std::max(a, hi), b);
    }
    lines_ = std::move(kept);
}

void DrawingSurface::Paint(const DrawPrimitive& p) {
    // SurfaceForeColour becomes an invalid colour, which Pen turns into ForeColor.
    const QColor colour = p.colour == SurfaceForeColour ? QColor() : DesignColor(p.colour);
    switch (p.stroke) {
        case DrawStroke::Line: Line(p.x1, p.y1, p.x2, p.y2, colour); break;
        case DrawStroke::Box: Box(p.x1, p.y1, p.x2, p.y2, colour); break;
        case DrawStroke::FilledBox: FilledBox(p.x1, p.y1, p.x2, p.y2, colour); break;
        // Text uses only x1 and y1, and stays on the line.
        case DrawStroke::Text: PrintAt(p.x1, p.y1, p.text); break;
    }
}

void DrawingSurface::Place(QWidget* child, double left, double top, double width, double height) {
    // Only the surface's own children are placed.
    if (!child || child->parentWidget() != this) return;
    const QRectF now = ChildRect(child);
    // A negative width or height keeps the child's current size.
    const QRectF r(ToPixelX(left), ToPixelY(top), width >= 0 ? PixelsX(width) : now.width(),
                   height >= 0 ? PixelsY(height) : now.height());
    child->setProperty(PlacedRectProperty, r);
    child->setGeometry(Rounded(r));
}

QRectF DrawingSurface::ChildRect(const QWidget* child) const {
    const QVariant placed = child->property(PlacedRectProperty);
    if (placed.isValid()) {
        const QRectF r = placed.toRectF();
        // If something else has moved the child since, the stored rectangle no longer matches, and
        // its pixel geometry is used instead.
        if (Rounded(r) == child->geometry()) return r;
    }
    return QRectF(child->geometry());
}

double DrawingSurface::Left(const QWidget* child) const {
    return ToUserX(ChildRect(child).x());
}
double DrawingSurface::Top(const QWidget* child) const {
    return ToUserY(ChildRect(child).y());
}
double DrawingSurface::Width(const QWidget* child) const {
    return UnitsX(ChildRect(child).width());
}
double DrawingSurface::Height(const QWidget* child) const {
    return UnitsY(ChildRect(child).height());
}

void DrawingSurface::paintEvent(QPaintEvent*) {
    EnsureImage();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing the buffer here keeps the drawing in step with the new size before the next paint.
    EnsureImage();
}

}  // namespace corvane

#pragma once
// The editors' drawing surface (a window's Picture1, Picture3): a picture box
// with a user scale. What is drawn stays in a persistent image until Cls, so
// the surface repaints itself; text is printed at a print position that
// moves along as it prints; boxes and lines are drawn in user units; and the
// controls on it (value cells, sliders, lists, handles) are placed, sized and
// read back in user units.
//
// The user scale maps the surface's inside: Scale(x1, y1, x2, y2) puts x1 at
// the left edge, x2 at the right, y1 at the top and y2 at the bottom, so y
// grows upward when y2 < y1 (the bar graphs). Until a scale is set the units
// are twips. A child's left and top are the user coordinates of its top-left
// corner; its width and height are sizes, never negative. A child placed
// through the surface reads back exactly the place it was given (not the
// pixel it was rounded to), also after the scale changed, as long as nothing
// else moved it.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/DrawPrimitive.h"

namespace corvane {

// A colour as the windows' designs give it: &H00BBGGRR, or a system colour
// &H800000nn (7 menu text, 8 window text, 2 active title bar, 5 window
// background, A active border, F button face, 11 grey (disabled) text, 12
// button text; any other the window text).
QColor DesignColor(std::uint32_t value);

class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget* parent = nullptr);

    // The surface a control stands on, or null.
    static DrawingSurface* Of(const QWidget* child);

    // The user scale.
    void Scale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;

    // User coordinates and pixels of the surface's inside.
    double ToPixelX(double x) const;
    double ToPixelY(double y) const;
    double ToUserX(double px) const;
    double ToUserY(double py) const;
    // A size along x or y: user units to pixels and back (never negative).
    double PixelsX(double units) const;
    double PixelsY(double units) const;
    double UnitsX(double pixels) const;
    double UnitsY(double pixels) const;

    // The print position, in user units: where the next text begins (its
    // top-left corner) and where a line without a start point starts.
    double CurrentX = 0;
    double CurrentY = 0;

    // Pen width in pixels and style (solid or dotted lines); the colour of
    // text and lines; the colour Cls clears to.
    enum class PenStyle { Solid, Dotted };
    int DrawWidth = 1;
    PenStyle DrawStyle = PenStyle::Solid;
    QColor ForeColor;
    QColor BackColor;

    // Clears the drawing to BackColor; the print position goes to 0, 0.
    void Cls();
    // Prints at the print position. stayOnLine: the position then stands
    // right after the text on its line; otherwise at the start of the next
    // line (ScaleLeft, one text height further down).
    void Print(const QString& text, bool stayOnLine = false);
    // Prints a text of one-byte characters with the print position at (x, y)
    // first; the position then stands right after the text on its line.
    void PrintAt(double x, double y, std::string_view text);
    // The size of a text in user units.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // A line in `color` (ForeColor when invalid); the print position goes to
    // its end.
    void Line(double x1, double y1, double x2, double y2, const QColor& color = {}) {
        Draw(Stroke::Line, x1, y1, x2, y2, color);
    }
    // A box's outline, or a box filled with its colour (its edges' pixels
    // included).
    void Box(double x1, double y1, double x2, double y2, const QColor& color = {}) {
        Draw(Stroke::Box, x1, y1, x2, y2, color);
    }
    void FilledBox(double x1, double y1, double x2, double y2, const QColor& color = {}) {
        Draw(Stroke::FilledBox, x1, y1, x2, y2, color);
    }

    // Paints a drawing worked out without a window, in order: its lines and
    // boxes in their design colours (SurfaceForeColour: ForeColor), its texts
    // printed in ForeColor with their top-left corner at their point.
    void Paint(const DrawPrimitive& primitive);
    void Paint(const Drawing& drawing) {
        for (const DrawPrimitive& p : drawing) Paint(p);
    }

    // The persistent image.
    const QImage& Image() const { return image_; }

    // A text printed since the drawing was last cleared, with the pixels its
    // characters' ink takes on the surface. A filled box drawn over the whole
    // of it erases it here as on the image.
    struct PrintedText {
        QString text;
        QRectF ink;
    };
    const std::vector<PrintedText>& Printed() const { return printed_; }
    // A line drawn since the drawing was last cleared (a box's outline is
    // four), in pixels of the surface, with its pen's width and colour. A
    // filled box drawn later takes away the part of a level or upright line
    // that it covers, and all of a slanting line that lies inside it.
    struct DrawnLine {
        QLineF line;
        int width;
        QColor colour;
    };
    const std::vector<DrawnLine>& DrawnLines() const { return lines_; }

    // Places a child (a widget on this surface) in user units; a width or
    // height below 0 keeps the child's size.
    void Place(QWidget* child, double left, double top, double width = -1, double height = -1);
    void Move(QWidget* child, double left, double top) { Place(child, left, top); }
    double Left(const QWidget* child) const;
    double Top(const QWidget* child) const;
    double Width(const QWidget* child) const;
    double Height(const QWidget* child) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Stroke { Line, Box, FilledBox };
    void Draw(Stroke stroke, double x1, double y1, double x2, double y2, const QColor& color);
    void EnsureImage();
    void Record(const DrawnLine& drawn);
    // Takes the lines under a filled box out of DrawnLines.
    void EraseLines(const QRectF& filled);
    QColor Pen(const QColor& color) const;
    // A child's rectangle in pixels of the surface, exact when it was placed here.
    QRectF ChildRect(const QWidget* child) const;

    bool scaled_ = false;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    QImage image_;
    std::vector<PrintedText> printed_;
    std::vector<DrawnLine> lines_;
};

}  // namespace corvane

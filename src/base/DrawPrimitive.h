#pragma once
// A drawing as the windows' picture boxes take it, worked out without any
// window: lines, outline boxes, filled boxes and texts in the picture's user
// units, each in a colour of the designs (&H00BBGGRR, or a system colour
// &H800000nn) or in the picture's own foreground colour. A window paints them
// in order on its drawing surface; the logic that made them is tested by
// comparing them. Also the user scale of a picture and the places of the
// controls on it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane {

enum class DrawStroke : std::uint8_t {
    Line,       // from (x1, y1) to (x2, y2)
    Box,        // the outline of the box with corners (x1, y1) and (x2, y2)
    FilledBox,  // the same box filled with its colour
    Text,       // `text` with its top-left corner at (x1, y1)
};

// The picture's own foreground colour (its ForeColor), in place of a design colour.
constexpr std::uint32_t SurfaceForeColour = 0xFFFFFFFFu;
// Design colours the drawings use.
constexpr std::uint32_t LightGreyColour = 0xC0C0C0u;     // also the erasing colour
constexpr std::uint32_t WindowTextColour = 0x80000008u;  // the system's window-text colour

struct DrawPrimitive {
    DrawStroke stroke = DrawStroke::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = SurfaceForeColour;
    std::string_view text{};  // a Text's characters, one byte each (constant texts only)

    bool operator==(const DrawPrimitive&) const = default;
};

using Drawing = std::vector<DrawPrimitive>;

// A picture's user scale: the user coordinates of its left, top, right and
// bottom edges.
struct UserScale {
    double left, top, right, bottom;
};

// A control's place on a picture in user units: its left and top edges; a
// width or height below 0 keeps the control's own.
struct UserPlace {
    double left = 0, top = 0, width = -1, height = -1;
    bool operator==(const UserPlace&) const = default;
};

constexpr DrawPrimitive LineOf(double x1, double y1, double x2, double y2, std::uint32_t colour = SurfaceForeColour) {
    return {DrawStroke::Line, x1, y1, x2, y2, colour, {}};
}
constexpr DrawPrimitive BoxOf(double x1, double y1, double x2, double y2, std::uint32_t colour = SurfaceForeColour) {
    return {DrawStroke::Box, x1, y1, x2, y2, colour, {}};
}
constexpr DrawPrimitive FilledBoxOf(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    return {DrawStroke::FilledBox, x1, y1, x2, y2, colour, {}};
}
constexpr DrawPrimitive TextAt(double x, double y, std::string_view text) {
    return {DrawStroke::Text, x, y, x, y, SurfaceForeColour, text};
}

}  // namespace corvane

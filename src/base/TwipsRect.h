#pragma once
// A place and size in twips (1/1440 inch; 15 to a pixel at the widget
// boundary), as the window designs give them.

namespace corvane {

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

}  // namespace corvane

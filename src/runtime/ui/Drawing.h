// The drawing layer of a window: lines, boxes, dots, texts and images in window units that
// lie under the controls. A procedure builds a Drawing and hands it to Window::draw, which
// replaces what the window showed as a whole, so a redraw never leaves an old item behind.
// Front ends paint the items (and keep them across resizes); the driver reads them.
#pragma once

#include "runtime/ui/Control.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

struct DrawItem {
    enum Kind { Line, Box, Dot, Text, Image };
    Kind kind = Line;
    // Line: from (x, y) to (x + w, y + h). Box, dot, image: the rectangle. Text: its top left
    // (w, h 0: as wide and high as the text).
    Rect at;
    std::int32_t pen = 0;    // outline, line or text colour, 0xRRGGBB; -1 none
    std::int32_t fill = -1;  // box and dot inside, 0xRRGGBB; -1 none
    int width = 1;           // pen width, pixels
    std::string text;        // text: the text; image: the picture's file or "~" name
    Font font;               // text
    bool operator==(const DrawItem&) const = default;
};

class Drawing {
public:
    // Forgets everything drawn so far (the next Window::draw shows only what follows).
    Drawing& erase();
    Drawing& line(int x1, int y1, int x2, int y2, std::int32_t colour = 0, int width = 1);
    Drawing& box(Rect at, std::int32_t outline = 0, std::int32_t fill = -1, int width = 1);
    Drawing& dot(Rect at, std::int32_t colour = 0);  // a filled ellipse in the rectangle
    Drawing& text(int x, int y, std::string text, std::int32_t colour = 0, Font font = {});
    Drawing& image(Rect at, std::string file);

    const std::vector<DrawItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<DrawItem> items_;
};

}  // namespace rt

// The drawing layer's builder: items appended in painting order.
#include "runtime/ui/Drawing.h"

namespace rt {

// Collects paint items in a vector: each drawing call appends one DrawItem and returns the same
// object, so calls can be chained. Values are stored unchecked, and fields a call leaves alone
// keep DrawItem's defaults.
Drawing& Drawing::erase()
{
    items_.clear();
    return *this;
}

Drawing& Drawing::line(int x1, int y1, int x2, int y2, std::int32_t colour, int width)
{
    DrawItem i;
    i.kind = DrawItem::Line;
    // The end point is kept as an offset: a line from (10, 20) to (4, 25) becomes {10, 20, -6, 5},
    // so width and height may be negative.
    i.at = {x1, y1, x2 - x1, y2 - y1};
    i.pen = colour;
    i.width = width;
    items_.push_back(std::move(i));
    return *this;
}

Drawing& Drawing::box(Rect at, std::int32_t outline, std::int32_t fill, int width)
{
    DrawItem i;
    i.kind = DrawItem::Box;
    i.at = at;
    i.pen = outline;
    i.fill = fill;
    i.width = width;
    items_.push_back(std::move(i));
    return *this;
}

Drawing& Drawing::dot(Rect at, std::int32_t colour)
{
    DrawItem i;
    i.kind = DrawItem::Dot;
    i.at = at;
    i.pen = colour;
    i.fill = colour;
    items_.push_back(std::move(i));
    return *this;
}

Drawing& Drawing::text(int x, int y, std::string text, std::int32_t colour, Font font)
{
    DrawItem i;
    i.kind = DrawItem::Text;
    i.at = {x, y, 0, 0};
    i.pen = colour;
    i.text = std::move(text);
    i.font = std::move(font);
    items_.push_back(std::move(i));
    return *this;
}

Drawing& Drawing::image(Rect at, std::string file)
{
    DrawItem i;
    i.kind = DrawItem::Image;
    i.at = at;
    // The default pen 0 would mean black; -1 says there is no outline.
    i.pen = -1;
    i.text = std::move(file);
    items_.push_back(std::move(i));
    return *this;
}

}  // namespace rt

// The output of a report: a list of pages, each a list of placed items in report units
// (thousandths of an inch from the page's top left corner). Preview, PDF writer, printer
// and the headless driver all read this one form, so what a test sees is what is drawn.
// A page list is complete and never changes once a report hands it out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rpt {

// One report unit on the page is this many window (dialog) units' worth: a page of
// 8268 units shows 540 window units wide at zoom 1.
inline constexpr double kUnitsPerWindowUnit = 15.3;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

struct Font {
    std::string face = "Arial";
    double points = 10;
    bool bold = false, italic = false, underline = false;
    bool operator==(const Font&) const = default;
};

enum class Align { Left, Centre, Right };

// A line of text as laid out: its text and where it starts, both on the page.
struct Line {
    std::string text;
    int x = 0;      // left edge of the first glyph
    int y = 0;      // top of the line; the baseline is y + the font's ascent
    int width = 0;  // its advance as measured
    bool operator==(const Line&) const = default;
};

enum class ItemKind { Text, Image, Line, Box };

struct Item {
    ItemKind kind = ItemKind::Text;
    Box box;                    // text, image, box: the rectangle; line: from (x,y) by (w,h)
    std::vector<Line> lines;    // text
    Font font;                  // text
    std::uint32_t colour = 0;   // 0xRRGGBB: text, line, box outline
    std::uint32_t fillColour = 0;
    bool fill = false;          // box: filled with fillColour
    bool frame = false;         // text: a rectangle around its box
    int pen = 10;               // line and outline width
    bool clip = false;          // text cut at its box: draw nothing outside it
    std::string file;           // image: the resolved picture file ("" the placeholder)
    bool operator==(const Item&) const = default;
};

struct Page {
    int width = 8268, height = 11693;  // A4 portrait
    std::vector<Item> items;           // in drawing order: later items lie over earlier ones
    bool operator==(const Page&) const = default;

    // The page at zoom 1 in window units.
    int naturalWidth() const { return static_cast<int>(width / kUnitsPerWindowUnit); }
    int naturalHeight() const { return static_cast<int>(height / kUnitsPerWindowUnit); }
};

struct PageList {
    std::vector<Page> pages;
    std::size_t size() const { return pages.size(); }
    bool empty() const { return pages.empty(); }
    // The texts of a page's items, one per line in drawing order (for tests and reading).
    std::vector<std::string> lines(std::size_t page) const;
};

using Pages = std::shared_ptr<const PageList>;

}  // namespace rpt

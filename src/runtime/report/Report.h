// A report: a page (paper, orientation, margins), a font, bands named by the caller and the
// controls on them, laid out band by band into a page list. Controls are numbered; they are
// designed up front or made while printing, and hidden or removed by number range.
// Printing a band places its visible controls below the last band: a band that does not fit
// starts a page (the page header band first); a band taller than a page runs on over the
// next pages, its texts line by line, nothing cut off. All sizes are report units,
// thousandths of an inch. One thread uses a report; the pages it hands out are immutable.
//
// @code
//   rpt::Report r;
//   r.setPaper(rpt::Paper::A4, rpt::Orientation::Landscape);
//   r.setFont({"Arial", 10});
//   r.setHeader("HEAD");
//   r.add({.number = 1, .kind = rpt::Kind::Text, .band = "HEAD", .at = {0, 0, 4000, 200},
//          .text = "Результат поиска"});
//   r.add({.number = 1001, .kind = rpt::Kind::Text, .band = "DET2", .at = {200, 100, 7000, 900},
//          .text = body, .grow = true});
//   r.print("DET2");
//   r.remove(1000, 2000);
//   rpt::Pages pages = r.finish();   // the preview, the PDF writer and the printer read these
// @endcode
#pragma once

#include "runtime/report/Pages.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rpt {

enum class Kind {
    Text,        // a text (text): wraps at blanks and CR LF; grows or is cut at its box
    Field,       // a value (text) shown through a display picture (picture)
    Image,       // a picture file or "~" resource (text) stretched to its box
    Line,        // from (x, y) by (w, h): a width or height of 0 is vertical or horizontal
    Box,         // a rectangle, outlined or filled
    PageNumber,  // the number of the page it lands on (through picture, when given)
};

enum class Paper { A4, A3 };
enum class Orientation { Portrait, Landscape };

struct Control {
    int number = 0;             // 0: the next after the highest in use
    Kind kind = Kind::Text;
    std::string band{};         // the band it is printed with
    Box at{};                   // within the band; a text of width or height 0 takes its
                                // natural size (its widest line, its lines' height)
    std::string text{};         // text, field value, picture name
    std::string picture{};      // field, page number: display picture ("@n-14", "@d6.")
    std::optional<Font> font{}; // none: the band's font, else the report's
    std::uint32_t colour = 0;   // 0xRRGGBB of text, line, outline
    Align align = Align::Left;
    bool frame = false;         // text: a rectangle around its box
    bool grow = false;          // text: the height follows its lines; else cut at the box
    bool fill = false;          // box: filled with fillColour
    std::uint32_t fillColour = 0xFFFFFF;
    int pen = 10;               // line and outline width
    bool hidden = false;
};

class Report {
public:
    Report();  // A4 portrait, margins of half an inch, Arial 10

    // ---- The page ----
    void setPaper(Paper paper, Orientation orientation = Orientation::Portrait);
    void setOrientation(Orientation orientation);  // keeps the paper, turns the page
    void setPageSize(int width, int height);       // a page of any size
    void setMargins(int left, int top, int right, int bottom);
    int pageWidth() const { return width_; }
    int pageHeight() const { return height_; }
    void setFont(Font font);
    const Font& font() const { return font_; }

    // ---- Bands ----
    // A band's designed height (its controls may reach lower) and own font.
    void setBand(std::string name, int height, std::optional<Font> font = {});
    // The band printed at the top of every page ("" none).
    void setHeader(std::string band);

    // ---- Controls ----
    // Adds a control, replacing one of the same number; returns it (valid until the next
    // add or remove).
    Control& add(Control c);
    Control* control(int number);
    bool setText(int number, std::string text);
    void hide(int from, int to, bool on = true);  // every control numbered from..to
    void remove(int from, int to);
    std::size_t controlCount() const { return controls_.size(); }

    // ---- Printing ----
    void print(std::string_view band);
    void endPage();  // the next band starts a page
    int pageCount() const;
    // Ends the page and hands out every page so far; the report then starts empty (its
    // page, font, bands and controls stay).
    Pages finish();

private:
    struct BandDef {
        int height = 0;
        std::optional<Font> font;
    };
    struct Piece;
    std::vector<Piece> layout(std::string_view band, int& height) const;
    void beginPage();
    void place(const std::vector<Piece>& pieces, int offset, int pageIndex);
    int bodyTop() const;

    int width_ = 8268, height_ = 11693;
    int left_ = 500, top_ = 500, right_ = 500, bottom_ = 500;
    Font font_;
    std::map<std::string, BandDef, std::less<>> bands_;
    std::string header_;
    std::map<int, Control> controls_;
    std::shared_ptr<PageList> out_;
    int cursor_ = 0;          // where the next band goes on the last page
    bool pageOpen_ = false;   // the last page takes more bands
    int headerHeight_ = 0;
};

}  // namespace rpt

// Report layout: bands into pages, texts into lines, tall bands over several pages.
#include "runtime/report/Report.h"

#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/report/Fonts.h"
#include "runtime/report/Resources.h"

#include <algorithm>
#include <limits>

namespace rpt {

// A control of the band being printed, measured: its box within the band (the height as
// it grew) and, for texts, its lines.
struct Report::Piece {
    // Points into the report's control table, so a piece is good only while no control is removed.
    const Control* c = nullptr;
    Font font;
    std::vector<std::string> lines;
    // At least 1 for texts, as layout() divides by it; 0 for other kinds.
    int lineHeight = 0;
    Box box;
    bool clip = false;
};

namespace {

bool texty(Kind k) { return k == Kind::Text || k == Kind::Field || k == Kind::PageNumber; }

std::string fieldText(const Control& c)
{
    if (c.picture.empty()) return c.text;
    return std::string(rt::utf8::clip(rt::pic::format(c.text, c.picture)));
}

std::string pageNumberText(const Control& c, int page)
{
    if (c.picture.empty()) return std::to_string(page);
    // Blanks left by the picture would count in the width and shift a centred or right-aligned
    // number.
    return std::string(rt::utf8::trim(rt::pic::format(static_cast<double>(page), c.picture)));
}

}  // namespace

Report::Report() : out_(std::make_shared<PageList>()) {}

void Report::setPaper(Paper paper, Orientation orientation)
{
    width_ = paper == Paper::A4 ? 8268 : 11693;
    height_ = paper == Paper::A4 ? 11693 : 16535;
    // The sizes above are portrait; landscape swaps them, so A4 becomes 11693 by 8268.
    if (orientation == Orientation::Landscape) std::swap(width_, height_);
}

void Report::setOrientation(Orientation orientation)
{
    // The present orientation is read from the size itself, so asking for the same one twice does
    // not turn the page back.
    bool landscape = width_ > height_;
    if (landscape != (orientation == Orientation::Landscape)) std::swap(width_, height_);
}

void Report::setPageSize(int width, int height)
{
    width_ = std::max(width, 100);
    height_ = std::max(height, 100);
}

void Report::setMargins(int left, int top, int right, int bottom)
{
    left_ = std::max(left, 0);
    top_ = std::max(top, 0);
    right_ = std::max(right, 0);
    bottom_ = std::max(bottom, 0);
}

void Report::setFont(Font font) { font_ = std::move(font); }

void Report::setBand(std::string name, int height, std::optional<Font> font)
{
    // Replaces the whole definition. A band without a font takes the report's font when it is laid
    // out, so a later setFont() still counts.
    bands_[std::move(name)] = BandDef{std::max(height, 0), std::move(font)};
}

void Report::setHeader(std::string band) { header_ = std::move(band); }

Control& Report::add(Control c)
{
    // Number 0 asks for the next one after the highest: with 3 and 7 in use it is 8. A number
    // already taken has its control replaced.
    if (c.number == 0) c.number = controls_.empty() ? 1 : controls_.rbegin()->first + 1;
    int n = c.number;
    return controls_[n] = std::move(c);
}

Control* Report::control(int number)
{
    auto it = controls_.find(number);
    return it == controls_.end() ? nullptr : &it->second;
}

bool Report::setText(int number, std::string text)
{
    Control* c = control(number);
    if (!c) return false;
    c->text = std::move(text);
    return true;
}

void Report::hide(int from, int to, bool on)
{
    // Both ends are included and gaps in the numbers do no harm; from above to changes nothing.
    for (auto it = controls_.lower_bound(from); it != controls_.end() && it->first <= to; ++it)
        it->second.hidden = on;
}

void Report::remove(int from, int to)
{
    // Needed because erase() with its start after its end is undefined.
    if (from > to) return;
    controls_.erase(controls_.lower_bound(from), controls_.upper_bound(to));
}

int Report::pageCount() const { return static_cast<int>(out_->pages.size()); }

// Where bands start on the page begun last, below the margin and its header.
int Report::bodyTop() const { return top_ + headerHeight_; }

// Measures a band without placing it: boxes stay relative to the band, and margins and page come
// in place(). HEIGHT becomes the defined height or the lowest bottom of a control, whichever is
// greater. Pieces come in the order of control numbers, which is also the drawing order. A band
// never defined has height 0 but still shows its controls.
std::vector<Report::Piece> Report::layout(std::string_view band, int& height) const
{
    std::vector<Piece> out;
    const BandDef* def = nullptr;
    if (auto it = bands_.find(band); it != bands_.end()) def = &it->second;
    height = def ? def->height : 0;
    const Font& bandFont = def && def->font ? *def->font : font_;
    for (auto& [n, c] : controls_) {
        if (c.hidden || c.band != band) continue;
        Piece p;
        p.c = &c;
        p.box = c.at;
        if (texty(c.kind)) {
            p.font = c.font ? *c.font : bandFont;
            p.lineHeight = std::max(1, metrics(p.font).height);
            const std::string text = c.kind == Kind::Field ? fieldText(c) : c.text;
            if (c.kind == Kind::PageNumber) {
                p.lines = {std::string()};  // its text comes with the page
            } else if (c.at.w <= 0) {
                // No width given: the text's natural size, broken only at its line breaks.
                p.lines = wrap(p.font, text, std::numeric_limits<int>::max() / 2);
                // The box becomes as wide as the widest line, so alignment works among the lines
                // of the text.
                for (auto& l : p.lines) p.box.w = std::max(p.box.w, rpt::advance(p.font, l));
            } else {
                p.lines = wrap(p.font, text, c.at.w);
            }
            // A text without lines still takes the height of one.
            int need = static_cast<int>(std::max<std::size_t>(p.lines.size(), 1)) * p.lineHeight;
            if (c.grow || c.at.h <= 0) {
                p.box.h = need;
            } else if (need > c.at.h) {
                // Cut at the box: the lines that fit (the first one at least, clipped).
                std::size_t fit = std::max(1, c.at.h / p.lineHeight);
                if (p.lines.size() > fit) p.lines.resize(fit);
                // With a box 400 high and lines of 160, two lines are kept, and drawing is cut at
                // the box.
                p.clip = true;
            }
        }
        // A negative height counts as none here, so it cannot pull the bottom up.
        int bottom = p.box.y + std::max(p.box.h, 0);
        height = std::max(height, bottom);
        out.push_back(std::move(p));
    }
    return out;
}

void Report::beginPage()
{
    Page page;
    page.width = width_;
    page.height = height_;
    out_->pages.push_back(std::move(page));
    pageOpen_ = true;
    cursor_ = top_;
    // Cleared first, so that a page without a header does not keep the height of the page before.
    headerHeight_ = 0;
    if (header_.empty()) return;
    int h = 0;
    std::vector<Piece> head = layout(header_, h);
    // The header never runs over: what does not fit on the page is cut.
    h = std::min(h, height_ - bottom_ - top_);
    // Placed directly and not through print(), which could begin a page and so come back here.
    place(head, top_, pageCount() - 1);
    headerHeight_ = h;
    cursor_ = top_ + h;
}

// Places measured pieces on a page, their band's top at `offset`.
void Report::place(const std::vector<Piece>& pieces, int offset, int pageIndex)
{
    Page& page = out_->pages[static_cast<std::size_t>(pageIndex)];
    for (const Piece& p : pieces) {
        const Control& c = *p.c;
        Item it;
        // The left margin is added here only; the pieces carry none.
        it.box = {left_ + p.box.x, offset + p.box.y, p.box.w, p.box.h};
        it.colour = c.colour;
        it.pen = c.pen;
        switch (c.kind) {
        case Kind::Text:
        case Kind::Field:
        case Kind::PageNumber: {
            it.kind = ItemKind::Text;
            it.font = p.font;
            it.frame = c.frame;
            it.clip = p.clip;
            std::vector<std::string> lines = p.lines;
            // The number counts from the first page of the current list, and is made here because
            // a header is measured before its page is known to it.
            if (c.kind == Kind::PageNumber) lines = {pageNumberText(c, pageIndex + 1)};
            int y = it.box.y;
            for (auto& l : lines) {
                Line line;
                line.width = rpt::advance(p.font, l);
                // In a box at 100 that is 1000 wide, a line of 400 starts at 100, 400 or 700. A
                // page number with width 0 is centred on x, or ends there.
                line.x = c.align == Align::Left     ? it.box.x
                         : c.align == Align::Centre ? it.box.x + (it.box.w - line.width) / 2
                                                    : it.box.x + it.box.w - line.width;
                line.y = y;
                line.text = std::move(l);
                y += p.lineHeight;
                it.lines.push_back(std::move(line));
            }
            break;
        }
        case Kind::Image: {
            it.kind = ItemKind::Image;
            it.file = findPicture(c.text);
            // A picture that is not found gets the placeholder file instead of leaving a gap.
            if (it.file.empty()) it.file = noPictureFile();
            break;
        }
        case Kind::Line:
            it.kind = ItemKind::Line;
            break;
        case Kind::Box:
            it.kind = ItemKind::Box;
            it.fill = c.fill;
            it.fillColour = c.fillColour;
            break;
        }
        page.items.push_back(std::move(it));
    }
}

// Tries three ways in turn: on the rest of the open page, whole on a new page, or cut into slices
// over several pages. The cursor ends below what was printed, ready for the next band.
void Report::print(std::string_view band)
{
    int h = 0;
    std::vector<Piece> pieces = layout(band, h);
    // Pages are begun only when a band needs one, so ending a page leaves no empty one behind.
    if (!pageOpen_) beginPage();
    const int bottom = height_ - bottom_;
    // A page's room for bands; margins or a header that leave (nearly) none still give a
    // quarter of an inch a page, so that a tall band makes a bounded number of pages.
    const int fresh = std::max(250, bottom - bodyTop());
    if (h <= bottom - cursor_) {
        place(pieces, cursor_, pageCount() - 1);
        cursor_ += h;
        return;
    }
    // At the top of the body nothing has taken room yet, and a new page would only leave this one
    // blank.
    if (cursor_ > bodyTop()) beginPage();
    if (h <= fresh) {
        place(pieces, cursor_, pageCount() - 1);
        cursor_ += h;
        return;
    }

    // Taller than a page: the band is cut into page-high slices. A text runs on line by line
    // (a line that would cross a page's end starts the next page); an image taller than a
    // page shrinks to it; other controls that cross an end move to the next page's top.
    const int first = pageCount() - 1;
    // Slice k goes on page first + k, with its boxes measured from the top of that page's body.
    std::vector<std::vector<Piece>> slices(1);
    auto at = [&](std::size_t k) -> std::vector<Piece>& {
        if (slices.size() <= k) slices.resize(k + 1);
        return slices[k];
    };
    std::vector<int> ends(1, 0);  // per slice: the lowest bottom, slice-relative
    auto mark = [&](std::size_t k, int end) {
        if (ends.size() <= k) ends.resize(k + 1, 0);
        ends[k] = std::max(ends[k], end);
    };
    for (const Piece& p : pieces) {
        // A page number is not run on over pages; it moves as a whole, like the other controls.
        if (!p.lines.empty() && texty(p.c->kind) && p.c->kind != Kind::PageNumber) {
            int pos = p.box.y;
            // With 10000 units a page, a text at 12300 starts in slice 1 at 2300.
            std::size_t k = static_cast<std::size_t>(pos / fresh);
            Piece part = p;
            part.lines.clear();
            part.box.y = pos - static_cast<int>(k) * fresh;
            part.box.h = 0;
            for (const std::string& l : p.lines) {
                std::size_t lk = static_cast<std::size_t>(pos / fresh);
                // With 1000 units a page and lines of 160, a line at 900 would end at 1060, so it
                // moves to 1000, the next page's top. A line already at a page's top stays even if
                // it is too tall, as moving it would only leave that page empty.
                if (pos + p.lineHeight > static_cast<int>(lk + 1) * fresh && pos % fresh != 0) {
                    ++lk;
                    pos = static_cast<int>(lk) * fresh;
                }
                if (lk != k) {
                    // Without lines the text had not begun on this slice, so no empty part is left
                    // there.
                    if (!part.lines.empty()) {
                        mark(k, part.box.y + part.box.h);
                        at(k).push_back(part);
                    }
                    k = lk;
                    part.lines.clear();
                    part.box.y = pos - static_cast<int>(k) * fresh;
                    part.box.h = 0;
                }
                part.lines.push_back(l);
                part.box.h += p.lineHeight;
                pos += p.lineHeight;
            }
            // A text that does not grow keeps at least its box height in the last part, cut at the
            // page's end, so a frame stays as high as it was given.
            if (!p.c->grow) part.box.h = std::max(part.box.h, std::min(p.box.h, fresh - part.box.y));
            mark(k, part.box.y + part.box.h);
            at(k).push_back(part);
            continue;
        }
        Piece q = p;
        if (q.box.h > fresh) {
            if (p.c->kind == Kind::Image && q.box.h > 0) {
                // Width shrinks in proportion: 3000 by 20000 on a page of 10000 becomes 1500 by
                // 10000. The product is taken in long long, since it could overflow an int.
                q.box.w = static_cast<int>(static_cast<long long>(q.box.w) * fresh / q.box.h);
            }
            q.box.h = fresh;
        }
        // A control that starts above the band's top belongs to the first slice and keeps its
        // negative offset.
        std::size_t k = static_cast<std::size_t>(std::max(q.box.y, 0) / fresh);
        int y = q.box.y - static_cast<int>(k) * fresh;
        // The height is at most a page by now, so at the next page's top it is sure to fit.
        if (y + std::max(q.box.h, 0) > fresh) {
            ++k;
            y = 0;
        }
        q.box.y = y;
        mark(k, y + std::max(q.box.h, 0));
        at(k).push_back(q);
    }
    for (std::size_t k = 0; k < slices.size(); ++k) {
        // Slice 0 uses the page already open. Each further one begins its own, which draws the
        // header and sets the cursor to the body's top.
        if (k > 0) beginPage();
        place(slices[k], cursor_, first + static_cast<int>(k));
    }
    // The next band follows the lowest control of the last slice; the band's defined height no
    // longer counts once it was cut.
    cursor_ += ends.size() >= slices.size() ? ends[slices.size() - 1] : 0;
}

// The next print() begins a new page; calling this twice adds no empty one.
void Report::endPage() { pageOpen_ = false; }

Pages Report::finish()
{
    pageOpen_ = false;
    Pages done = out_;
    // A new list is made instead of emptying the old one, which the caller now shares and which
    // must not change. Controls, bands and paper stay, and page numbers start again at 1.
    out_ = std::make_shared<PageList>();
    return done;
}

std::vector<std::string> PageList::lines(std::size_t page) const
{
    std::vector<std::string> out;
    // A page number out of range gives no lines.
    if (page >= pages.size()) return out;
    for (const Item& it : pages[page].items)
        for (const Line& l : it.lines) out.push_back(l.text);
    return out;
}

}  // namespace rpt

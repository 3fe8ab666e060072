// Scrolling the page-loaded list: one row, a page, to either end, the thumb's ends, the
// step locator, and the list's own events. Each move leaves the current row's fields in the
// primary buffer and the thumb at 0, 50 or 100 as the page and the ends of the data say.
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "shared/list/PagedList.h"

#include <algorithm>

namespace lst {

std::function<std::string(const Entry&)> keptText(const ListSpec& spec, std::string_view field)
{
    auto it = std::find(spec.keep.begin(), spec.keep.end(), field);
    // A field that is not in `keep` leaves the index at `keep.size()`, so the bounds test in the
    // lambda then answers an empty text. Only the index is captured: the spec need not outlive the
    // function, but the order of `keep` must stay as it was.
    std::size_t at = static_cast<std::size_t>(it - spec.keep.begin());
    return [at](const Entry& e) { return at < e.fields.size() ? e.fields[at].toString() : std::string(); };
}

// The short-page test comes before the end test, so a page that does not fill the control keeps
// the thumb at 0 even when a downward move has hit the end.
void PagedList::setThumbAfter(bool down, bool hitEnd)
{
    thumb_ = 50;
    if (count() < pageRows() || !spec_.positionThumb) thumb_ = 0;
    else if (hitEnd) thumb_ = down ? 100 : 0;
}

void PagedList::scrollOne(bool down)
{
    bool hitEnd = false;
    if (!entries_.empty() && (down ? current_ < count() : current_ > 1)) {
        select(current_ + (down ? 1 : -1));
    } else {
        // The highlight already stands on the page's edge (or the page is empty), so one row is
        // read beyond it. Reading none means the data ends there.
        int got = fill(1, down);
        if (failed_) return;
        hitEnd = got == 0;
        select(down ? count() : 1);
    }
    setThumbAfter(down, hitEnd);
    show();
}

// A full read leaves the highlight on its row number while the rows change beneath it. A short
// read moves it by the rows that were missing: with a page of 10, 4 rows read and row 3 current,
// it goes down to row 9, held within the page.
void PagedList::scrollPage(bool down)
{
    const int page = pageRows();
    int got = fill(page, down);
    if (failed_) return;
    int missing = page - got;
    select(down ? std::min(count(), current_ + missing) : std::max(1, current_ - missing));
    setThumbAfter(down, got < page);
    show();
}

void PagedList::scrollEnd(bool bottom)
{
    // The page must be empty before the fill, which otherwise reads on from the page's end instead
    // of from the position the reset gives.
    entries_.clear();
    reset();
    const int page = pageRows();
    fill(page, !bottom);
    if (failed_) return;
    if (entries_.empty()) {
        clearCurrent();
    } else {
        select(bottom ? count() : 1);
    }
    setThumbAfter(bottom, false);
    show();
}

void PagedList::scrollDrag(int position)
{
    if (position <= 1) scrollEnd(false);
    else if (position >= 100) scrollEnd(true);
    else win_.setThumb(use_, thumb_);  // the thumb goes back where the list keeps it
}

void PagedList::stepLocate(char32_t c)
{
    if (!spec_.firstOrderText || !spec_.setLocateValue || c == U' ') return;
    const std::string typed = rt::utf8::encode(c);
    auto begins = [&](const Entry* e) {
        if (!e) return false;
        std::string first = rt::utf8::left(spec_.firstOrderText(*e), 1);
        return spec_.caseless ? rt::utf8::equalNoCase(first, typed) : first == typed;
    };
    if (spec_.stepKeeps) {
        if (begins(currentEntry())) return;
        // The 1-based current row used as a 0-based index names the row after it: with row 3
        // current, `entries_[3]` is the fourth row.
        const std::size_t next = static_cast<std::size_t>(current_);  // 1-based current
        if (current_ > 0 && next < entries_.size() && begins(&entries_[next])) {
            scrollOne(true);
            return;
        }
    } else if (begins(currentEntry())) {
        // Repeating a character walks through its matching rows. When the row below no longer
        // matches, control falls through to the locate, which goes back to the first match.
        scrollOne(true);
        if (failed_ || begins(currentEntry())) return;
    }
    spec_.setLocateValue(c);
    locate(false);
}

bool PagedList::handle(const rt::Event& e)
{
    if (e.control != use_) return false;
    switch (e.kind) {
    case rt::EventKind::ScrollUp: scrollOne(false); return true;
    case rt::EventKind::ScrollDown: scrollOne(true); return true;
    case rt::EventKind::PageUp: scrollPage(false); return true;
    case rt::EventKind::PageDown: scrollPage(true); return true;
    case rt::EventKind::ScrollTop: scrollEnd(false); return true;
    case rt::EventKind::ScrollBottom: scrollEnd(true); return true;
    case rt::EventKind::ScrollDrag: scrollDrag(e.number); return true;
    case rt::EventKind::NewSelection:
        if (!isVisible()) {
            // The event still counts as handled; the flag makes a later `refreshIfNeeded` read the
            // page once the list is visible.
            deferred_ = true;
            return true;
        }
        if (!entries_.empty()) select(win_.selected(use_));
        return true;
    default:
        return false;
    }
}

}  // namespace lst

// The page-loaded list: the view's set-up, the reads that fill the page in either direction,
// the page refresh around the current row and the locate on a key value. Scrolling and the
// list's events are in PagedListScroll.cpp.
#include "shared/list/PagedList.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/window/StandardWarnings.h"

#include <algorithm>

namespace lst {

namespace {

// The most rows one read fetches for a row test that passes few of them.
constexpr long long kMaxBatch = 512;

}  // namespace

PagedList::PagedList(rt::Window& win, std::string use, ListSpec spec)
    : win_(win), use_(std::move(use)), spec_(std::move(spec)),
      view_(std::make_unique<rt::View>(*spec_.primary))
{
    for (const ListSpec::Join& j : spec_.joins) view_->join(*j.def, j.key, j.link);
    if (!spec_.project.empty()) view_->project(spec_.project);
    for (std::string_view f : spec_.keep) keepAt_.push_back(spec_.primary->fieldIndex(f));
    win_.setPaged(use_, true);
}

PagedList::~PagedList() = default;

bool PagedList::isVisible() const { return !spec_.visible || spec_.visible(); }

int PagedList::pageRows() const { return std::max(1, win_.visibleRows(use_)); }

const Entry* PagedList::currentEntry() const
{
    if (current_ < 1 || current_ > count()) return nullptr;
    return &entries_[current_ - 1];
}

void PagedList::reset()
{
    if (!isVisible()) {
        deferred_ = true;
        return;
    }
    deferred_ = false;
    passed_ = refused_ = 0;
    view_->close();
    if (!view_->setOrder(spec_.order)) failedOpen(view_->error());
    if (spec_.condition) view_->setFilter(*spec_.condition);
    else if (!view_->setFilter(spec_.filter)) failedOpen(view_->error());
    if (spec_.fetchSize > 0) view_->setFetchSize(spec_.fetchSize);
    if (!view_->open()) failedOpen(view_->error());
    view_->set();
}

void PagedList::setQuery(std::string order, std::string filter)
{
    spec_.order = std::move(order);
    spec_.filter = std::move(filter);
    spec_.condition.reset();
    reset();
}

void PagedList::setQuery(std::string order, rt::SqlCondition condition)
{
    spec_.order = std::move(order);
    spec_.filter.clear();
    spec_.condition = std::move(condition);
    reset();
}

void PagedList::setCondition(std::string order, rt::SqlCondition condition)
{
    spec_.order = std::move(order);
    spec_.filter.clear();
    spec_.condition = std::move(condition);
}

void PagedList::failedOpen(const rt::Error& e)
{
    if (spec_.openFailed) spec_.openFailed(e);
    else wnd::standardWarning(36, e);
}

void PagedList::closeView() { view_->close(); }

void PagedList::reopenView()
{
    if (view_->isOpen()) return;
    if (!view_->open()) failedOpen(view_->error());
    view_->set();
}

void PagedList::restore(const Entry& e)
{
    rt::Record& rec = rt::Table::of(*spec_.primary).rec();
    for (std::size_t i = 0; i < keepAt_.size() && i < e.fields.size(); ++i) rec.set(keepAt_[i], e.fields[i]);
}

Entry PagedList::makeEntry()
{
    Entry e;
    e.position = view_->position();
    const rt::Record& rec = rt::Table::of(*spec_.primary).rec();
    e.fields.reserve(keepAt_.size());
    for (int f : keepAt_) e.fields.push_back(rec.value(f));
    if (spec_.build) spec_.build(e);
    return e;
}

void PagedList::addEntries(std::vector<Entry> fresh, bool forward)
{
    if (fresh.empty()) return;
    // A full page makes room at the far end, a row for each row read; the highlight keeps its
    // place in the page. All at once: a page read row by row would move the page each time.
    const std::size_t page = static_cast<std::size_t>(pageRows());
    const std::size_t had = entries_.size();
    const std::size_t keep = had >= page ? had : std::min(page, had + fresh.size());
    if (fresh.size() >= keep) {
        // A whole page read: the rows read are the page, the old ones only go.
        if (!forward) std::reverse(fresh.begin(), fresh.end());
        const auto drop = static_cast<long>(fresh.size() - keep);
        if (forward) fresh.erase(fresh.begin(), fresh.begin() + drop);
        else fresh.erase(fresh.end() - drop, fresh.end());
        entries_ = std::move(fresh);
        return;
    }
    if (forward) {
        entries_.insert(entries_.end(), std::make_move_iterator(fresh.begin()),
                        std::make_move_iterator(fresh.end()));
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<long>(entries_.size() - keep));
    } else {
        std::reverse(fresh.begin(), fresh.end());
        fresh.insert(fresh.end(), std::make_move_iterator(entries_.begin()),
                     std::make_move_iterator(entries_.end()));
        fresh.erase(fresh.begin() + static_cast<long>(keep), fresh.end());
        entries_ = std::move(fresh);
    }
}

// The rows a read for `wanted` more rows fetches at once: as many while the row test has
// refused none, else as many as the share of rows it passed so far lets expect to hold them.
// A test that passes one row in four then fills a page with two statements, not with one for
// every row or two still wanted.
int PagedList::batchFor(int wanted) const
{
    if (refused_ == 0) return wanted;
    const long long seen = passed_ + refused_;
    const long long n = passed_ == 0 ? 2 * seen : (wanted * seen + passed_ - 1) / passed_;
    const long long most = std::max<long long>(wanted, kMaxBatch);
    return static_cast<int>(std::clamp<long long>(n, wanted, most));
}

bool PagedList::readOne(bool forward, bool& end, int wanted)
{
    end = false;
    // A view that would not open was told by warning 36: the list goes on without rows.
    if (!view_->isOpen()) {
        end = true;
        return false;
    }
    // A row the row test refuses is passed over: the read goes on to the next one.
    while (forward ? view_->next() : view_->previous()) {
        if (!spec_.accept) return true;
        if (spec_.accept()) {
            ++passed_;
            return true;
        }
        ++refused_;
        if (spec_.fetchSize == 0) view_->setFetchSize(batchFor(wanted));
    }
    if (view_->error().code == rt::View::kEndOfData) {
        end = true;
        return false;
    }
    // Anything but the end of the data: the window cannot go on with this list.
    wnd::standardWarning(35, view_->error(), {spec_.tableName});
    failed_ = true;
    win_.post(rt::EventKind::CloseWindow);
    return false;
}

int PagedList::fill(int rows, bool forward)
{
    // The page goes on from its end row, which is not read again.
    if (!entries_.empty() &&
        !view_->resetAfter(forward ? entries_.back().position : entries_.front().position)) {
        bool end = false;
        readOne(forward, end);  // tells the failure
        addRows_ = true;
        return 0;
    }
    int got = 0;
    std::vector<Entry> fresh;
    while (rows > 0 && !failed_) {
        if (spec_.fetchSize == 0) view_->setFetchSize(batchFor(rows));
        bool end = false;
        if (!readOne(forward, end, rows)) break;
        if (addRows_) fresh.push_back(makeEntry());
        --rows;
        ++got;
    }
    addRows_ = true;
    addEntries(std::move(fresh), forward);
    return got;
}

void PagedList::show()
{
    std::vector<rt::ListRow> rows;
    rows.reserve(entries_.size());
    for (const Entry& e : entries_) {
        rows.push_back(e.row);
        if (spec_.decorate) spec_.decorate(e, rows.back());
    }
    win_.setRows(use_, std::move(rows));
    win_.setSelected(use_, current_);
    win_.setThumb(use_, thumb_);
}

void PagedList::setMark(int row, int mark)
{
    if (row < 1 || row > count()) return;
    entries_[static_cast<std::size_t>(row - 1)].mark = mark;
    show();
}

void PagedList::select(int row)
{
    current_ = entries_.empty() ? 0 : std::clamp(row, 1, count());
    if (const Entry* e = currentEntry()) restore(*e);
    if (spec_.onCurrent) spec_.onCurrent(currentEntry());
}

void PagedList::clearCurrent()
{
    rt::Table::of(*spec_.primary).rec().clear();
    current_ = 0;
    if (spec_.onCurrent) spec_.onCurrent(nullptr);
}

void PagedList::refreshPage(Refresh mode)
{
    if (!isVisible()) {
        deferred_ = true;
        return;
    }
    rt::WaitCursor wait;
    std::string saved;
    if (mode == Refresh::KeepRecord) {
        saved = view_->position();
        view_->reset(saved);
    } else if (mode == Refresh::KeepRow && !entries_.empty()) {
        int at = (current_ >= 1 && current_ <= count()) ? current_ : count();
        saved = entries_[at - 1].position;
        view_->reset(entries_.front().position);
    } else {
        view_->set();
    }
    entries_.clear();
    const int page = pageRows();
    const bool forward = mode != Refresh::LastPage;
    int got = fill(page, forward);
    if (!saved.empty() && got < page && !failed_) {
        if (got == 0) view_->set();
        fill(page - got, !forward);
    }
    if (!entries_.empty()) {
        int at = 0;
        if (!saved.empty()) {
            at = count();
            for (int i = 0; i < count(); ++i)
                if (entries_[i].position == saved) at = i + 1;
        } else {
            at = mode == Refresh::LastPage ? count() : 1;
        }
        select(at);
    } else {
        clearCurrent();
    }
    thumb_ = count() < page || !spec_.positionThumb ? 0 : 50;
    show();
}

void PagedList::locate(bool onValue)
{
    if (!isVisible()) {
        deferred_ = true;
        return;
    }
    rt::Record& rec = rt::Table::of(*spec_.primary).rec();
    std::vector<rt::Value> kept;
    if (onValue)
        for (std::string_view f : spec_.valueOnly) {
            kept.push_back(rec.value(f));
            rec.setNull(f);
        }
    reset();
    entries_.clear();
    view_->resetToBuffer();
    if (onValue)
        for (std::size_t i = 0; i < kept.size(); ++i) rec.set(spec_.valueOnly[i], kept[i]);
    // One probe read that only positions the view.
    addRows_ = false;
    int found = fill(1, true);
    if (failed_) return;
    refreshPage(found ? Refresh::KeepRecord : Refresh::LastPage);
}

void PagedList::refreshIfNeeded(bool force, bool selectRequest)
{
    const bool first = !sorted_;
    sorted_ = true;
    if (!first && !force && (!deferred_ || !isVisible())) {
        if (const Entry* e = currentEntry()) restore(*e);
        return;
    }
    makeCurrent();
    reset();
    if (first && !selectRequest) {
        entries_.clear();
        refreshPage();
    } else {
        locate(false);
    }
    if (const Entry* e = currentEntry()) restore(*e);
    if (!isVisible()) deferred_ = true;
}

bool PagedList::makeCurrent()
{
    current_ = entries_.empty() ? 0 : std::clamp(win_.selected(use_), 1, count());
    const Entry* e = currentEntry();
    if (!e) return false;
    restore(*e);
    view_->watch();
    if (view_->reget(e->position)) return true;
    restore(*e);
    return false;
}

void PagedList::removeCurrent()
{
    if (!currentEntry()) return;
    entries_.erase(entries_.begin() + (current_ - 1));
    if (current_ > count()) current_ = count();
    if (spec_.onCurrent) spec_.onCurrent(currentEntry());
    show();
}

}  // namespace lst

// The objects book's page list: the KTS view joined with the type row (alias C), the unit
// row (ASPRAV) and the saver (SOTR); its order and filter for the chosen type, the search
// text and the source filter; the page reads in both directions; the rows' cells.
#include "refbooks/OBJECT_p.h"

#include "runtime/core/Dates.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/records/KTS.h"
#include "shared/records/SOTR.h"
#include "shared/records/SPRAV.h"
#include "shared/window/StandardWarnings.h"

#include <algorithm>
#include <cstdio>

namespace object {
namespace {

std::string clipped(const rt::Record& r, const char* field) { return r.clip(field); }

std::string firstLetter(const std::string& s) { return rt::utf8::left(s, 1); }

std::string dayText(const rt::Value& v)
{
    if (v.isNull() || v.toInt() == 0) return {};
    const rt::Ymd d = rt::ymdOf(static_cast<std::int32_t>(v.toInt()));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", d.day, d.month, d.year % 100);
    return buf;
}

// Column 2 shows its icon before an object entered here (no item-master code), column 3 the
// star of a passportised one; the saver and the day are grey.
void decorate(rt::ListRow& r, const Entry& e)
{
    r.cellIcons.assign(r.cells.size(), 0);
    r.cellIcons[1] = e.noCode ? kIconNoCode : 0;
    r.cellIcons[2] = e.passport ? kIconStar : 0;
    r.cellColours.assign(r.cells.size(), -1);
    r.cellColours[8] = static_cast<std::int32_t>(kGrey);
    r.cellColours[9] = static_cast<std::int32_t>(kGrey);
}

}  // namespace

ObjectList::ObjectList(rt::Window& win, std::function<bool(std::int32_t)> marked)
    : win_(win), marked_(std::move(marked)), view_(std::make_unique<rt::View>(db::KTS))
{
    view_->join(db::SPRAV, "PrimaryKey", {"KTS:ID_TIP"}, false, "C");
    view_->join(db::ASPRAV, "PrimaryKey", {"KTS:ID_EDI"});
    view_->join(db::SOTR, "PK_SOTR", {"KTS:USER_ID"});
    view_->project({"KTS:ID_KTS", "KTS:ID_TIP", "KTS:NAME_KTS", "KTS:OBOZN", "KTS:VARIANT",
                    "KTS:ID_EDI", "KTS:CODE_KTS", "KTS:PAS_KTS", "KTS:CUSTR", "KTS:USER_ID",
                    "KTS:DATZ", "SPR:PRIZ_SPR", "SPR:L_NAME", "ASP:S_NAME", "SOT:FAMILY",
                    "SOT:NAME", "SOT:OTCH"});
    win_.setPaged(kList, true);
}

ObjectList::~ObjectList() = default;

int ObjectList::pageRows() const { return std::max(1, win_.visibleRows(kList)); }

void ObjectList::setQuery(const Query& q)
{
    q_ = q;
    view_->close();
    // The type-led orders read one type's rows from its stretch of the index.
    const char* order = q.type != 0 ? (q.byOboz ? "KTS:KOBOZ_TIP" : "KTS:KNAME_TIP")
                                    : (q.byOboz ? "KTS:KOBOZ" : "KTS:KNAME");
    if (!view_->setOrder(order)) wnd::standardWarning(36, view_->error());
    const std::string search(rt::utf8::clip(q.search));
    bool set = true;
    if (search.empty()) {
        // A runtime expression tells the view that the type is fixed along the order.
        std::string f = q.type != 0 ? "KTS:ID_TIP = " + std::to_string(q.type)
                                    : std::string("(SPR:PRIZ_SPR = 11 OR SPR:PRIZ_SPR = 15)");
        if (q.sourceFilter) f += " AND KTS:CUSTR = 0";
        set = view_->setFilter(f);
    } else {
        std::string sql;
        std::vector<rt::Value> params;
        if (q.type != 0) {
            sql = "A.ID_TIP = ?";
            params.push_back(rt::Value(q.type));
        } else {
            sql = "C.PRIZ_SPR IN (11, 15)";
        }
        sql += " AND (A.OBOZN CONTAINING ? OR A.NAME_KTS CONTAINING ?)";
        params.push_back(rt::Value(search));
        params.push_back(rt::Value(search));
        if (q.sourceFilter) sql += " AND A.CUSTR = 0";
        view_->setFilter(rt::SqlCondition(sql, params));
    }
    if (!set) wnd::standardWarning(36, view_->error());
    reopenView();
}

void ObjectList::closeView() { view_->close(); }

void ObjectList::reopenView()
{
    if (!view_->isOpen() && !view_->open()) {
        if (view_->error().code == rt::View::kDriverError)
            rt::stop(view_->error().driverText + "\n\n" + view_->error().sql);
        else
            wnd::standardWarning(36, view_->error());
    }
    view_->set();
}

void ObjectList::build(Entry& e)
{
    // The buffers the view reads into: this thread's, found once.
    static thread_local const rt::Record& k = rt::Table::of(db::KTS).rec();
    static thread_local const rt::Record& t = rt::Table::of(db::SPRAV).rec();
    static thread_local const rt::Record& u = rt::Table::of(db::ASPRAV).rec();
    static thread_local const rt::Record& s = rt::Table::of(db::SOTR).rec();
    e.position = view_->position();
    e.id = static_cast<std::int32_t>(k.toInt("ID_KTS"));
    e.type = static_cast<std::int32_t>(k.toInt("ID_TIP"));
    e.typeKind = static_cast<int>(t.toInt("PRIZ_SPR"));
    e.typeLong = clipped(t, "L_NAME");
    e.unit = static_cast<std::int32_t>(k.toInt("ID_EDI"));
    e.source = k.value("CUSTR");
    e.oboz = clipped(k, "OBOZN");
    e.name = clipped(k, "NAME_KTS");

    const std::int64_t source = e.source.isNull() ? -1 : e.source.toInt();
    std::string saver;
    if (!s.isNull("FAMILY"))
        saver = clipped(s, "FAMILY") + " " + firstLetter(clipped(s, "NAME")) + "." +
                firstLetter(clipped(s, "OTCH")) + ".";
    e.row.cells = {
        std::to_string(e.id),
        e.name,
        k.isNull("PAS_KTS") ? std::string() : std::to_string(k.toInt("PAS_KTS")),
        e.oboz,
        clipped(k, "VARIANT"),
        clipped(u, "S_NAME"),
        source == 1 ? "З" : source == 2 ? "Тс" : "",
        clipped(k, "CODE_KTS"),
        saver,
        dayText(k.value("DATZ")),
    };
    e.noCode = rt::utf8::clip(k.str("CODE_KTS")).empty();
    e.passport = !k.isNull("PAS_KTS") && k.toInt("PAS_KTS") == 1;
    decorate(e.row, e);
}

void ObjectList::show()
{
    std::vector<rt::ListRow> rows;
    rows.reserve(entries_.size());
    for (const Entry& e : entries_) {
        rt::ListRow r = e.row;
        r.icon = marked_ && marked_(e.id) ? kIconChecked : kIconUnchecked;
        r.cellIcons[0] = r.icon;
        rows.push_back(std::move(r));
    }
    win_.setRows(kList, std::move(rows));
    win_.setSelected(kList, current_);
    win_.setThumb(kList, thumb_);
}

void ObjectList::addEntry(bool forward)
{
    Entry e;
    build(e);
    if (count() >= pageRows() && !entries_.empty()) {
        if (forward) entries_.erase(entries_.begin());
        else entries_.pop_back();
    }
    if (forward) entries_.push_back(std::move(e));
    else entries_.insert(entries_.begin(), std::move(e));
}

bool ObjectList::readOne(bool forward, bool& end)
{
    end = false;
    if (forward ? view_->next() : view_->previous()) return true;
    if (view_->error().code == rt::View::kEndOfData) {
        end = true;
        return false;
    }
    wnd::standardWarning(35, view_->error(), {"KTS"});
    failed_ = true;
    win_.post(rt::EventKind::CloseWindow);
    return false;
}

int ObjectList::fill(int rows, bool forward)
{
    std::string anchor;
    bool skip = false;
    if (!entries_.empty()) {
        anchor = forward ? entries_.back().position : entries_.front().position;
        if (!view_->reset(anchor)) {
            bool end = false;
            readOne(forward, end);
            return 0;
        }
        skip = true;
    }
    int got = 0;
    while (rows > 0 && !failed_) {
        view_->setFetchSize(rows + (skip ? 1 : 0));
        bool end = false;
        if (!readOne(forward, end)) break;
        if (skip) {
            skip = false;
            if (view_->position() == anchor) continue;
        }
        addEntry(forward);
        --rows;
        ++got;
    }
    return got;
}

void ObjectList::select(int row)
{
    current_ = entries_.empty() ? 0 : std::clamp(row, 1, count());
    rt::Record& k = rt::Table::of(db::KTS).rec();
    if (const Entry* e = current()) {
        // The buffer names the current row: a refill starts from its place.
        k.set("ID_KTS", e->id);
        k.set("ID_TIP", e->type);
        k.set("NAME_KTS", e->name);
        k.set("OBOZN", e->oboz);
    }
    win_.setValue(kId, current() ? std::to_string(current()->id) : std::string());
}

void ObjectList::setThumbAfter(bool down, bool hitEnd)
{
    thumb_ = 50;
    if (count() < pageRows()) thumb_ = 0;
    else if (hitEnd) thumb_ = down ? 100 : 0;
}

// The page from `pos` on, completed backward when the rows after it do not fill it.
void ObjectList::fromPosition(const std::string& pos)
{
    rt::WaitCursor wait;
    entries_.clear();
    const int page = pageRows();
    int got = 0;
    if (!pos.empty() && view_->reset(pos)) got = fill(page, true);
    else {
        view_->set();
        got = fill(page, true);
    }
    if (got < page && !failed_ && got > 0) fill(page - got, false);
    int at = 1;
    for (int i = 0; i < count(); ++i)
        if (entries_[i].position == pos) at = i + 1;
    select(at);
    thumb_ = count() < page ? 0 : 50;
    show();
}

void ObjectList::refreshPage()
{
    if (entries_.empty()) {
        fromPosition({});
        return;
    }
    rt::WaitCursor wait;
    const int at = (current_ >= 1 && current_ <= count()) ? current_ : count();
    const std::string saved = entries_[at - 1].position;
    const std::string first = entries_.front().position;
    entries_.clear();
    view_->reset(first);
    const int page = pageRows();
    int got = fill(page, true);
    if (got < page && !failed_) {
        if (got == 0) view_->set();
        fill(page - got, false);
    }
    int sel = count();
    for (int i = 0; i < count(); ++i)
        if (entries_[i].position == saved) sel = i + 1;
    if (entries_.empty()) {
        current_ = 0;
        win_.setValue(kId, std::string());
    } else {
        select(sel);
    }
    thumb_ = count() < page ? 0 : 50;
    show();
}

void ObjectList::locate()
{
    entries_.clear();
    view_->resetToBuffer();
    bool end = false;
    if (readOne(true, end)) {
        const std::string found = view_->position();  // the view's own changes as it reads
        fromPosition(found);
    } else if (end) {
        scrollEnd(true);
    }
}

void ObjectList::scrollOne(bool down)
{
    bool hitEnd = false;
    if (!entries_.empty() && (down ? current_ < count() : current_ > 1)) {
        select(current_ + (down ? 1 : -1));
    } else {
        const int got = fill(1, down);
        if (failed_) return;
        hitEnd = got == 0;
        select(down ? count() : 1);
    }
    setThumbAfter(down, hitEnd);
    show();
}

void ObjectList::scrollPage(bool down)
{
    const int page = pageRows();
    const int got = fill(page, down);
    if (failed_) return;
    const int missing = page - got;
    select(down ? std::min(count(), current_ + missing) : std::max(1, current_ - missing));
    setThumbAfter(down, got < page);
    show();
}

void ObjectList::scrollEnd(bool bottom)
{
    entries_.clear();
    view_->set();
    fill(pageRows(), !bottom);
    if (failed_) return;
    if (entries_.empty()) {
        current_ = 0;
        win_.setValue(kId, std::string());
    } else {
        select(bottom ? count() : 1);
    }
    setThumbAfter(bottom, false);
    show();
}

bool ObjectList::handle(const rt::Event& e)
{
    if (e.control != kList) return false;
    switch (e.kind) {
    case rt::EventKind::ScrollUp: scrollOne(false); return true;
    case rt::EventKind::ScrollDown: scrollOne(true); return true;
    case rt::EventKind::PageUp: scrollPage(false); return true;
    case rt::EventKind::PageDown: scrollPage(true); return true;
    case rt::EventKind::ScrollTop: scrollEnd(false); return true;
    case rt::EventKind::ScrollBottom: scrollEnd(true); return true;
    case rt::EventKind::ScrollDrag:
        if (e.number <= 1) scrollEnd(false);
        else if (e.number >= 100) scrollEnd(true);
        else win_.setThumb(kList, thumb_);
        return true;
    case rt::EventKind::NewSelection:
        if (!entries_.empty()) select(win_.selected(kList));
        return true;
    default:
        return false;
    }
}

const Entry* ObjectList::current() const
{
    if (current_ < 1 || current_ > count()) return nullptr;
    return &entries_[current_ - 1];
}

bool ObjectList::makeCurrent()
{
    current_ = entries_.empty() ? 0 : std::clamp(win_.selected(kList), 1, count());
    const Entry* e = current();
    if (!e) return false;
    view_->watch();
    return view_->reget(e->position);
}

void ObjectList::removeCurrent()
{
    if (!current()) return;
    entries_.erase(entries_.begin() + (current_ - 1));
    if (current_ > count()) current_ = count();
    show();
}

}  // namespace object

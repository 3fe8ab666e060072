// TERMINS_NEW, window "Термины": the phrase book. Called by the operation card (on a thread
// of its own, with the card's thread number) and by the host. Every statement binds its
// phrase and owner; a change or delete touches the current user's rows only.
#include "common/TERMINS_NEW.h"

#include "common/TableByName.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Record.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/records/TERM.h"
#include "shared/services/HandOver.h"
#include "shared/services/Messages.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace terms {

std::optional<int> callerThread(std::string_view caller)
{
    caller = rt::utf8::clip(rt::utf8::trim(caller));
    if (caller.empty() || !std::all_of(caller.begin(), caller.end(),
                                       [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int n = 0;
    auto r = std::from_chars(caller.data(), caller.data() + caller.size(), n);
    if (r.ec != std::errc() || n <= 0) return std::nullopt;
    return n;
}

}  // namespace terms

namespace {

constexpr const char* kProcedure = "TERMINS_NEW";
constexpr const char* kList = "?List";
constexpr const char* kEntry = "?TER:TXT_TRM";
constexpr int kPhraseChars = 300;
constexpr int kShownChars = 255;  // the list column's picture

struct Phrase {
    std::string text;   // as stored, trailing blanks cut
    std::string first;  // its first three characters: the list's order
    std::int32_t owner = 0;
};

std::string ltrim(std::string_view s) { return std::string(rt::utf8::trim(s)); }
std::string clipped(std::string_view s) { return std::string(rt::utf8::clip(s)); }

class PhraseBook {
public:
    PhraseBook(rt::Window& w, std::optional<int> caller) : w_(w), caller_(caller) {}

    void layout()
    {
        w_.setIcon("1App.ico");
        w_.addButton("?Close", {4, 4, 64, 16}, "Закрыть окно", "cancel.ico");
        w_.setTip("?Close", "Закрыть окно");
        w_.addCheck("?All", {76, 6, 80, 12}, " Все фразы");
        w_.addPanel("?Panel", {4, 24, 292, 2});
        w_.addButton("?Copy", {4, 28, 64, 16}, "Копировать", "copy32.ico");
        w_.setTip("?Copy", "Копировать");
        w_.addList(kList, {4, 48, 292, 112}, {{"", 1020}});
        w_.addPanel("?EditGroup", {4, 162, 70, 20});
        w_.addButton("?Add", {6, 164, 20, 16}, "", "add.ico");
        w_.addButton("?Change", {28, 164, 20, 16}, "", "change.ico");
        w_.addButton("?Delete", {50, 164, 20, 16}, "", "DELETE.ico");
        w_.addPanel("?SaveGroup", {248, 162, 48, 20});
        w_.addButton("?OK", {250, 164, 20, 16}, "", "OK.ICO");
        w_.addButton("?Cancel", {272, 164, 20, 16}, "", "CANCEL.ICO");
        w_.addEntry(kEntry, {4, 186, 292, 14}, "@s300");
        w_.update(kEntry, [](rt::Control& c) { c.readOnly = true; });
        for (const char* c : {"?SaveGroup", "?OK", "?Cancel"}) w_.disable(c);
    }

    // The accept loop; answers the response: 1 after "Закрыть окно", else 2.
    int run()
    {
        fill();
        show(phrases_.empty() ? 0 : 1);
        w_.open();
        wnd::Resizer resizer(w_);
        wnd::restorePosition(w_, kProcedure);
        w_.select(kList);
        int response = 2;
        while (auto e = w_.accept()) {
            switch (e.kind) {
            case rt::EventKind::Accepted:
                if (e.control == "?Close") {
                    response = 1;
                    wnd::savePosition(w_, kProcedure);
                    w_.close();
                } else if (e.control == "?All") {
                    fill();
                    show(phrases_.empty() ? 0 : 1);
                } else if (e.control == "?Copy" || e.control == kList) {
                    copy();
                } else if (e.control == "?Add") {
                    beginEditing(true);
                } else if (e.control == "?Change") {
                    beginEditing(false);
                } else if (e.control == "?Delete") {
                    remove();
                } else if (e.control == "?OK") {
                    save();
                } else if (e.control == "?Cancel") {
                    endEditing();
                }
                break;
            case rt::EventKind::NewSelection:
                if (e.control == kList && !editing_) showEntry();
                break;
            case rt::EventKind::CloseWindow:
                wnd::savePosition(w_, kProcedure);
                break;
            default:
                break;
            }
        }
        return response;
    }

private:
    int selected() const
    {
        int s = w_.selected(kList);
        return s >= 1 && s <= static_cast<int>(phrases_.size()) ? s : 0;
    }

    // The user's own phrases, or everyone's; ordered by their first three characters, then
    // by the whole text.
    void fill()
    {
        phrases_.clear();
        const bool all = w_.value("?All") == "1";
        const std::string sql = all ? "SELECT SOT_TRM, TXT_TRM FROM TERM"
                                    : "SELECT SOT_TRM, TXT_TRM FROM TERM WHERE SOT_TRM = ?";
        std::vector<rt::Value> params;
        if (!all) params.emplace_back(glo::IDSOTR.load());
        rt::Session& s = rt::Session::current();
        bool ok = s.exec(sql, params, [&](const rt::Row& r) {
            Phrase p;
            p.owner = static_cast<std::int32_t>(r.cols[0].toInt());
            p.text = clipped(r.cols[1].toString());
            p.first = rt::utf8::left(p.text, 3);
            phrases_.push_back(std::move(p));
            return true;
        });
        if (!ok) svc::reportSqlFailure(s.error(), sql);
        std::stable_sort(phrases_.begin(), phrases_.end(), [](const Phrase& a, const Phrase& b) {
            return a.first != b.first ? a.first < b.first : a.text < b.text;
        });
    }

    // The list from memory, `highlight` selected (kept within the list).
    void show(int highlight)
    {
        std::vector<rt::ListRow> rows;
        rows.reserve(phrases_.size());
        for (const Phrase& p : phrases_) rows.push_back({{rt::utf8::left(p.text, kShownChars)}});
        const int n = static_cast<int>(rows.size());
        w_.setRows(kList, std::move(rows));
        w_.setSelected(kList, n == 0 ? 0 : std::clamp(highlight, 1, n));
        if (!editing_) showEntry();  // a refill while editing keeps the typed text
    }

    void showEntry()
    {
        const int s = selected();
        w_.setValue(kEntry, s ? phrases_[s - 1].text : std::string());
    }

    // Hand-over to the caller: only to a running procedure thread other than the book's own.
    void handOver(std::string_view text)
    {
        if (caller_) svc::handOver(glo::TR, text, *caller_);
    }

    void copy()
    {
        if (const int s = selected()) handOver(ltrim(phrases_[s - 1].text));
    }

    void beginEditing(bool adding)
    {
        if (!adding && selected() == 0) return;
        editing_ = true;
        adding_ = adding;
        // The phrase being changed, kept apart: the list may be refilled meanwhile.
        changing_ = adding ? std::string() : phrases_[selected() - 1].text;
        for (const char* c : {kList, "?EditGroup", "?Add", "?Change", "?Delete"}) w_.disable(c);
        for (const char* c : {"?SaveGroup", "?OK", "?Cancel"}) w_.enable(c);
        w_.update(kEntry, [](rt::Control& c) { c.readOnly = false; });
        if (adding) w_.setValue(kEntry, {});
        w_.select(kEntry);
    }

    void endEditing()
    {
        editing_ = false;
        w_.update(kEntry, [](rt::Control& c) { c.readOnly = true; });
        for (const char* c : {"?SaveGroup", "?OK", "?Cancel"}) w_.disable(c);
        for (const char* c : {kList, "?EditGroup", "?Add", "?Change", "?Delete"}) w_.enable(c);
        showEntry();
        w_.select(kList);
    }

    // OK: an empty entry saves nothing and editing goes on; a failed write keeps the typed
    // text in the entry, still editable.
    void save()
    {
        if (!editing_) return;
        const std::string typed = w_.value(kEntry);
        const std::string text = clipped(ltrim(typed));
        if (text.empty()) return;
        const std::int32_t user = glo::IDSOTR.load();
        if (adding_) {
            rt::Table& t = rt::Table::of(db::TERM);
            t.rec().clear();
            t.rec().set("TER:SOT_TRM", user);
            t.rec().set("TER:TXT_TRM", rt::utf8::left(ltrim(typed), kPhraseChars));
            if (!t.add()) {
                svc::reportSqlFailure(rt::Table::error(), "INSERT INTO TERM");
                return;
            }
        } else {
            const std::string sql =
                "UPDATE TERM SET TXT_TRM = ? WHERE TXT_TRM = ? AND SOT_TRM = ?";
            rt::Session& db = rt::Session::current();
            if (!db.exec(sql, {rt::Value(text), rt::Value(changing_), rt::Value(user)})) {
                svc::reportSqlFailure(db.error(), sql);
                return;
            }
        }
        fill();
        show(indexOf(text, user));
        endEditing();
    }

    // The 1-based place of the user's phrase of that text after a refill; else the current one.
    int indexOf(const std::string& text, std::int32_t user) const
    {
        for (std::size_t i = 0; i < phrases_.size(); ++i)
            if (phrases_[i].owner == user && phrases_[i].text == text)
                return static_cast<int>(i) + 1;
        return w_.selected(kList);
    }

    // Delete: the user's rows of the selected text go; the list loses exactly the entries
    // whose rows went (none when the phrase is another user's).
    void remove()
    {
        const int s = selected();
        if (editing_ || s == 0) return;
        if (!SOOB("Удалить отмеченную запись ?", "Удаление записи.", 1, SoobIcon::Question))
            return;
        const std::string text = phrases_[s - 1].text;
        const std::int32_t user = glo::IDSOTR.load();
        const std::string sql = "DELETE FROM TERM WHERE SOT_TRM = ? AND TXT_TRM = ?";
        rt::Session& db = rt::Session::current();
        if (!db.exec(sql, {rt::Value(user), rt::Value(text)})) {
            svc::reportSqlFailure(db.error(), sql);
            return;
        }
        if (db.affected() == 0) return;
        std::erase_if(phrases_,
                      [&](const Phrase& p) { return p.owner == user && p.text == text; });
        show(s);
    }

    rt::Window& w_;
    std::optional<int> caller_;
    std::vector<Phrase> phrases_;
    bool editing_ = false;
    bool adding_ = false;
    std::string changing_;
};

// The closing notice, on every way out of the book.
struct ClosingNotice {
    std::optional<int> caller;
    ~ClosingNotice()
    {
        if (caller) svc::handOver(glo::TR, terms::kClosed, *caller);
    }
};

}  // namespace

void TERMINS_NEW(const std::string& caller)
{
    ClosingNotice notice{terms::callerThread(caller)};
    // The book reads TERM only; the others are the ones its callers expect it to hold open.
    std::vector<const rt::TableDef*> tables{&db::TERM};
    for (const rt::TableDef* t : common::tablesByName(
             {"FINT", "FSTR", "KOMPL", "KTS", "RELTP", "SPRAV", "V_KOMPL", "V_PEROB"}))
        tables.push_back(t);
    book::Procedure p(tables);
    if (!p.ok()) return;
    rt::Window w(terms::kTitle, {0, 0, 300, 204}, "~TERMINS");
    PhraseBook book(w, notice.caller);
    book.layout();
    p.rq.response = book.run();
}

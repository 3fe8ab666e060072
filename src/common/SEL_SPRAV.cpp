// SEL_SPRAV on the flat-book shell: the kind's rows by short name, OK and Cancel of its own.
// The match runs in one transaction: read the value's correspondence of the kind, then add,
// re-point or leave it; every value bound.
#include "common/SEL_SPRAV.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Toolbar.h"
#include "shared/book/Browse.h"
#include "shared/records/COORD.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"

#include <optional>

namespace {

// The kind is a field of SPRAV and not of COORD, so the join is what separates the matches of one
// outside value under different kinds.
constexpr std::string_view kFind =
    "SELECT FIRST 1 C.ID_SPR FROM COORD C JOIN SPRAV S ON S.ID_SPR = C.ID_SPR"
    " WHERE S.PRIZ_SPR = ? AND C.VAL_CR = ?";
constexpr std::string_view kAdd = "INSERT INTO COORD (ID_SPR, VAL_CR) VALUES (?, ?)";
// The bound values go new ID_SPR, old ID_SPR, value. The old id in the WHERE keeps the same
// value's matches to other rows, such as those of another kind, as they are.
constexpr std::string_view kRepoint =
    "UPDATE COORD SET ID_SPR = ? WHERE ID_SPR = ? AND VAL_CR = ?";

// Trims spaces at the end only: "AB  " gives "AB", and a text of nothing but spaces gives "".
std::string cutBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The match of `value` to `picked` within `kind`; false when a statement failed (told, and
// the transaction rolled back).
bool match(int kind, const std::string& value, std::int32_t picked)
{
    rt::Session& s = rt::Session::current();
    // The error is copied before the rollback, since that runs on the same session, and the
    // message comes last so that no transaction is open while it is shown. It returns false so
    // that each failing step can leave with one return.
    auto failed = [&](std::string_view sql) {
        const rt::Error e = s.error();
        s.rollback();
        svc::reportSqlFailure(e, sql);
        return false;
    };
    rt::Transaction tx(2, {&rt::Table::of(db::COORD)});
    if (!tx.began()) return failed(kFind);
    std::optional<std::int64_t> found;
    // Returning false ends the read after the first row. No row leaves `found` empty, which is a
    // normal answer and leads to the insert; only a false from exec is a failure.
    if (!s.exec(kFind, {rt::Value(kind), rt::Value(value)}, [&](rt::Row& r) {
            found = r.cols[0].toInt();
            return false;
        }))
        return failed(kFind);
    // With 7 stored for the value, picking 7 writes nothing and picking 9 turns the pair (7,
    // value) into (9, value). With nothing stored, (picked, value) is inserted.
    if (!found) {
        if (!s.exec(kAdd, {rt::Value(picked), rt::Value(value)})) return failed(kAdd);
    } else if (*found != picked) {
        if (!s.exec(kRepoint, {rt::Value(picked), rt::Value(*found), rt::Value(value)}))
            return failed(kRepoint);
    }
    if (!tx.commit()) return failed("COMMIT");
    return true;
}

// event() maps the ways of saying OK to onOk(), which writes the match before it closes the
// window. `result` is filled only at the end of onOk(), so after any other way out it is still
// empty when SEL_SPRAV reads it.
class Matching : public book::Browse {
public:
    Matching(book::BrowseSpec s, int kind, std::string value)
        : book::Browse(std::move(s)), kind_(kind), value_(std::move(value)) {}
    std::string result;

protected:
    bool event(const rt::Event& e) override
    {
        using K = rt::EventKind;
        const std::string& listUse = spec().listUse;
        if (e.is(K::ScrollDrag, listUse)) return true;  // the thumb does not jump
        // OK arrives in three forms: the button, a double click in the list, and the toolbar's
        // Select, which comes as Accepted without a control name.
        const bool ok = e.is(K::Accepted, "?OK") ||
                        (e.is(K::Accepted, listUse) && e.key == rt::keys::MouseLeft2) ||
                        (e.is(K::Accepted) && e.control.empty() && e.number == rt::vcr::Select);
        if (ok) {
            onOk();
            return true;
        }
        if (e.is(K::Accepted, "?Cancel")) {
            list().makeCurrent();
            request().response = 2;
            window().close();
            return true;
        }
        return false;
    }

private:
    void onOk()
    {
        // This comes before the reads below: the name and the id are taken from the shared SPRAV
        // record, not from the list's row.
        list().makeCurrent();
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        std::string name = list().empty() ? std::string() : r.clip("S_NAME");
        // An empty list or a blank name skips the match but still goes on to response 1.
        if (!list().empty() && !cutBlanks(name).empty()) {
            // A failed match closes with 2 and leaves `result` empty, so the caller gets no name
            // for a match that was not stored.
            if (!match(kind_, value_, static_cast<std::int32_t>(r.toInt("SPR:ID_SPR")))) {
                request().response = 2;
                window().close();
                return;
            }
        }
        result = name;
        request().response = 1;
        window().close();
    }

    int kind_;
    std::string value_;
};

}  // namespace

std::string SEL_SPRAV(std::uint8_t kind, std::string_view value)
{
    book::BrowseSpec s;
    s.procedure = "SEL_SPRAV";
    s.title = kind == 15 ? "Спр.типов ДСЕ" : "Спр.ед.измерения";
    s.at = {0, 0, 130, 180};
    s.readRight = false;
    s.resizer = false;
    s.tables = {&db::COORD, &db::FINT, &db::SPRAV};
    s.primary = &db::SPRAV;
    s.insertUse = s.changeUse = s.deleteUse = s.closeUse = s.selectUse = "";

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    l.order = "SPR:I_PR_SNAME";
    // Other kinds are offered without a condition (every kind's rows), as the callers had it.
    if (kind == 2 || kind == 15) l.condition = rt::SqlCondition("PRIZ_SPR = ?", {rt::Value(static_cast<int>(kind))});
    l.project = {"SPR:S_NAME", "SPR:PRIZ_SPR", "SPR:ID_SPR"};
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME"};
    l.tableName = "SPRAV";
    l.positionThumb = false;
    l.valueOnly = {"SPR:ID_SPR"};
    l.build = [](lst::Entry& e) {
        e.row.cells = {rt::Table::of(db::SPRAV).rec().clip("S_NAME")};
    };
    l.firstOrderText = lst::keptText(l, "SPR:PRIZ_SPR");
    l.setLocateValue = [](char32_t c) {
        // The typed character goes into the kind, not the name: '7' gives 7, a letter gives 0.
        int k = c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
        rt::Table::of(db::SPRAV).rec().set("SPR:PRIZ_SPR", k);
    };
    s.layout = [](rt::Window& w) {
        w.addButton("?Cancel", {4, 3, 20, 16}, "", "CANCEL.ICO");
        w.addButton("?OK", {26, 3, 20, 16}, "", "OK.ICO");
        w.addList("?List", {4, 22, 122, 154}, {{"", 120}});
    };
    s.toolbarHelp = true;
    // The value is trimmed once here, so the search, the insert and the re-point in match() all
    // use the same text.
    Matching m(std::move(s), kind, cutBlanks(value));
    m.run();
    // Closed by Cancel, the frame or a failed read: no name.
    return m.result;
}

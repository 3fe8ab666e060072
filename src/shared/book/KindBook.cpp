// The book over one kind of SPRAV rows: its list, its tables and popup, the unit read with a page.
#include "shared/book/KindBook.h"

#include "runtime/db/Table.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <utility>

namespace book {

lst::ListSpec kindList(int kind, std::vector<std::string_view> keep)
{
    lst::ListSpec l;
    l.primary = &db::SPRAV;
    l.order = "SPR:I_PR_SNAME";
    l.filter = "SPR:PRIZ_SPR=" + std::to_string(kind);
    l.keep = std::move(keep);
    l.tableName = "SPRAV";
    l.valueOnly = {"SPR:ID_SPR"};
    // The order starts with the kind: a typed digit is compared with it.
    l.firstOrderText = lst::keptText(l, "SPR:PRIZ_SPR");
    l.setLocateValue = [](char32_t c) {
        int k = c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
        rt::Table::of(db::SPRAV).rec().set("SPR:PRIZ_SPR", k);
    };
    return l;
}

BrowseSpec kindBook(int kind, std::vector<std::string_view> keep)
{
    BrowseSpec s;
    s.tables = {&db::FINT, &db::FSTR, &db::SPRAV};
    s.primary = &db::SPRAV;
    s.list = kindList(kind, std::move(keep));
    s.popup = {Action::Insert, Action::Change, Action::Delete, Action::Select};
    return s;
}

void joinUnit(lst::ListSpec& list)
{
    list.joins = {{&db::ASPRAV, "PrimaryKey", {"SPR:KOD_SPR"}}};
}

std::string unitCell(int chars)
{
    static thread_local const rt::Record& u = rt::Table::of(db::ASPRAV).rec();
    static const int unit = db::ASPRAV.fieldIndex("S_NAME");
    return u.isNull(unit) ? std::string() : rt::fitString(u.clip(unit), chars);
}

}  // namespace book

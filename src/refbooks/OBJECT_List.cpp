// The objects book's page list: the KTS view joined with the type row (alias C), the unit
// row (ASPRAV) and the saver (SOTR); its order and filter for the chosen type, the search
// text and the source filter; the rows' cells. Paging is the shared page list's.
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

namespace object {
namespace {

constexpr int kSaverChars = 30;

std::string dayText(const rt::Value& v)
{
    if (v.isNull() || v.toInt() == 0) return {};
    const rt::Ymd d = rt::ymdOf(static_cast<std::int32_t>(v.toInt()));
    // dd.mm.yy by hand: a formatted print for every row read costs more than the row's cells.
    auto two = [](char* p, int n) {
        n = n < 0 ? -n : n;
        p[0] = static_cast<char>('0' + n / 10 % 10);
        p[1] = static_cast<char>('0' + n % 10);
    };
    char buf[8];
    two(buf, d.day);
    buf[2] = '.';
    two(buf + 3, d.month);
    buf[5] = '.';
    two(buf + 6, d.year % 100);
    return std::string(buf, 8);
}

// The row's cells while the view's buffers hold it. Column 2 shows its icon before an
// object entered here (no item-master code), column 3 the star of a passportised one; the
// saver and the day are grey.
void build(lst::Entry& e)
{
    // The buffers the view reads into: this thread's, found once; the fields by index, as
    // this runs for every row read.
    static thread_local const rt::Record& k = rt::Table::of(db::KTS).rec();
    static thread_local const rt::Record& t = rt::Table::of(db::SPRAV).rec();
    static thread_local const rt::Record& u = rt::Table::of(db::ASPRAV).rec();
    static thread_local const rt::Record& s = rt::Table::of(db::SOTR).rec();
    static const struct {
        int id = db::KTS.fieldIndex(field::kIdKts), name = db::KTS.fieldIndex(field::kNameKts),
            passport = db::KTS.fieldIndex(field::kPasKts),
            oboz = db::KTS.fieldIndex(field::kObozn), variant = db::KTS.fieldIndex("VARIANT"),
            source = db::KTS.fieldIndex(field::kCustr),
            code = db::KTS.fieldIndex(field::kCodeKts), day = db::KTS.fieldIndex("DATZ"),
            kind = db::SPRAV.fieldIndex("PRIZ_SPR"), longName = db::SPRAV.fieldIndex("L_NAME"),
            unit = db::ASPRAV.fieldIndex("S_NAME"), family = db::SOTR.fieldIndex("FAMILY"),
            first = db::SOTR.fieldIndex("NAME"), middle = db::SOTR.fieldIndex("OTCH");
    } f;
    e.extra = {t.value(f.kind), t.value(f.longName)};
    const rt::Value& source = k.value(f.source);
    const std::int64_t kind = source.isNull() ? -1 : source.toInt();
    // The saver's column holds 30 characters: a long family name loses its initials' end.
    std::string saver;
    if (!s.isNull(f.family))
        saver = rt::fitString(s.clip(f.family) + " " + rt::utf8::left(s.clip(f.first), 1) + "." +
                                  rt::utf8::left(s.clip(f.middle), 1) + ".",
                              kSaverChars);
    const rt::Value& passport = k.value(f.passport);
    std::string code = k.clip(f.code);
    rt::ListRow& r = e.row;
    // Each cell made once and moved in.
    r.cells.reserve(10);
    r.cells.push_back(std::to_string(k.toInt(f.id)));
    r.cells.push_back(k.clip(f.name));
    r.cells.push_back(passport.isNull() ? std::string() : std::to_string(passport.toInt()));
    r.cells.push_back(k.clip(f.oboz));
    r.cells.push_back(k.clip(f.variant));
    r.cells.push_back(u.clip(f.unit));
    r.cells.push_back(kind == 1 ? "З" : kind == 2 ? "Тс" : "");
    r.cells.push_back(code);
    r.cells.push_back(std::move(saver));
    r.cells.push_back(dayText(k.value(f.day)));
    r.cellIcons.assign(r.cells.size(), 0);
    r.cellIcons[1] = code.empty() ? kIconNoCode : 0;
    r.cellIcons[2] = !passport.isNull() && passport.toInt() == 1 ? kIconStar : 0;
    r.cellColours.assign(r.cells.size(), -1);
    r.cellColours[8] = static_cast<std::int32_t>(kGrey);
    r.cellColours[9] = static_cast<std::int32_t>(kGrey);
}

}  // namespace

lst::ListSpec objectListSpec(std::function<bool(std::int32_t)> marked,
                             std::function<void(const std::string&)> showId,
                             std::function<std::int32_t()> listedType)
{
    lst::ListSpec l;
    l.primary = &db::KTS;
    l.keep = {field::kIdKts, field::kIdTip, field::kNameKts, field::kObozn, field::kIdEdi,
              field::kCustr};
    l.build = build;
    l.tableName = "KTS";
    l.decorate = [marked = std::move(marked)](const lst::Entry& e, rt::ListRow& r) {
        r.icon = marked && marked(ObjectList::id(e)) ? kIconChecked : kIconUnchecked;
        r.cellIcons[0] = r.icon;
    };
    l.onCurrent = [showId = std::move(showId)](const lst::Entry* e) {
        showId(e ? std::to_string(ObjectList::id(*e)) : std::string());
    };
    // The locator, in the designation order: the first object at or after the character.
    l.firstOrderText = [](const lst::Entry& e) { return ObjectList::oboz(e); };
    l.stepKeeps = true;
    l.setLocateValue = [listedType = std::move(listedType)](char32_t c) {
        rt::Record& k = rt::Table::of(db::KTS).rec();
        k.clear();
        if (const std::int32_t type = listedType()) k.set(field::kIdTip, type);
        k.set(field::kObozn, rt::utf8::encode(c));
    };
    // A filter the driver refuses shows its statement; a view that will not open otherwise is
    // warning 36.
    l.openFailed = [](const rt::Error& e) {
        if (e.code == rt::View::kDriverError) rt::stop(e.driverText + "\n\n" + e.sql);
        else wnd::standardWarning(36, e);
    };
    return l;
}

ObjectList::ObjectList(rt::Window& win, lst::ListSpec spec)
    : lst::PagedList(win, kList, std::move(spec))
{
    view().join(db::SPRAV, "PrimaryKey", {field::kKtsIdTip}, false, "C");
    view().join(db::ASPRAV, "PrimaryKey", {field::kKtsIdEdi});
    view().join(db::SOTR, "PK_SOTR", {field::kKtsUserId});
    view().project({"KTS:ID_KTS", field::kKtsIdTip, "KTS:NAME_KTS", "KTS:OBOZN", "KTS:VARIANT",
                    field::kKtsIdEdi, "KTS:CODE_KTS", "KTS:PAS_KTS", field::kKtsCustr,
                    field::kKtsUserId, "KTS:DATZ", "SPR:PRIZ_SPR", "SPR:L_NAME", "ASP:S_NAME",
                    "SOT:FAMILY", "SOT:NAME", "SOT:OTCH"});
}

void ObjectList::setQuery(const Query& q)
{
    q_ = q;
    // The type-led orders read one type's rows from its stretch of the index.
    std::string order = q.type != 0 ? (q.byOboz ? "KTS:KOBOZ_TIP" : "KTS:KNAME_TIP")
                                    : (q.byOboz ? "KTS:KOBOZ" : "KTS:KNAME");
    const std::string search(rt::utf8::clip(q.search));
    if (search.empty()) {
        // A runtime expression tells the view that the type is fixed along the order.
        std::string f = q.type != 0
                            ? std::string(field::kKtsIdTip) + " = " + std::to_string(q.type)
                            : std::string("(SPR:PRIZ_SPR = 11 OR SPR:PRIZ_SPR = 15)");
        if (q.sourceFilter) f += std::string(" AND ") + field::kKtsCustr + " = 0";
        lst::PagedList::setQuery(std::move(order), std::move(f));
        return;
    }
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
    lst::PagedList::setQuery(std::move(order), rt::SqlCondition(sql, params));
}

}  // namespace object

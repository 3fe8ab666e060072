// The stock window's part list: KTS joined with its type row (alias C) and its unit (ASPRAV),
// the parts of the component kinds found by designation or name, or by an outside item code;
// each row with its stock on hand. Also the small text forms the window's pieces share.
#include "production/OBESPEC_p.h"

#include "runtime/core/Dates.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/records/KTS.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Stock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace obespec {

// Prints five decimals, then strips the trailing zeros and a point left bare: 12.5 goes
// "12.50000", "12.5", and 3 goes "3.00000", "3.", "3".
std::string figure(double v)
{
    // Half of the last printed digit. Without this test a tiny negative remainder such as
    // -0.000001 would print as "-0.00000" and be stripped to "-0".
    if (std::fabs(v) < 0.000005) return "0";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.5f", v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the zero stripping above, so whole numbers keep their own zeros: 100 goes
    // "100.00000", "100.", "100".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

namespace {
std::string dateText(std::int32_t day, bool longYear)
{
    // Zero or a negative day number stands for no date and gives empty text; isoDay answers 0 on
    // bad input, so its failures print as blank.
    if (day <= 0) return {};
    const rt::Ymd d = rt::ymdOf(day);
    char buf[16];
    if (longYear) std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    else std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", d.day, d.month, d.year % 100);
    return buf;
}
}  // namespace

std::string shortDate(std::int32_t day) { return dateText(day, false); }
std::string longDate(std::int32_t day) { return dateText(day, true); }

// Pads the number to five digits, then blanks at most the first two zeros, so the width stays and
// at least three digits show: 5 gives "  005", 1200 gives " 1200", 12345 is unchanged.
std::string operationText(std::int64_t number)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%05lld", static_cast<long long>(number));
    std::string s(buf);
    if (s.size() >= 2 && s[0] == '0') {
        s[0] = ' ';
        if (s[1] == '0') s[1] = ' ';
    }
    return s;
}

// Reads YYYY-MM-DD from the first ten characters after trimming; whatever follows, such as a time,
// is ignored. Text that is too short, has other separators or names no real day gives 0.
std::int32_t isoDay(std::string_view text)
{
    text = rt::utf8::trim(text);
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return 0;
    // Answers -1 at the first character that is not a digit, so one sign test per part rejects the
    // text. The length check above keeps the indices in range.
    auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
    // Digits alone are not enough: 2023-02-30 gets this far and is turned down here, before dateOf
    // sees it.
    if (y < 0 || m < 0 || d < 0 || !rt::isValidDate(y, m, d)) return 0;
    return rt::dateOf(y, m, d);
}

namespace {

// Fields kept in each entry, restored into the KTS buffer when it becomes current.
enum Kept { kId, kType, kUnit, kName, kOboz, kSlug, kFactory, kPost, kVariant, kPassport, kCode,
            kUser, kEntered };
// What the row keeps besides: its stock figure.
enum Extra { kStock };

lst::ListSpec spec()
{
    lst::ListSpec l;
    l.primary = &db::KTS;
    l.order = "KTS:KOBOZ";
    // The names stand in the order of enum Kept. The build step and part() read e.fields by those
    // indices, so a field added or moved here must change in the enum as well.
    l.keep = {"ID_KTS", "ID_TIP", "ID_EDI", "NAME_KTS", "OBOZN", "ID_SLUG", "FACTORY",
              "POST_KTS", "VARIANT", "PAS_KTS", "CODE_KTS", "USER_ID", "DATZ"};
    l.tableName = "KTS";
    l.build = [](lst::Entry& e) {
        // The unit's name is taken from this thread's ASPRAV buffer, not from the entry, so the
        // build relies on the joined unit row being in that buffer.
        static thread_local const rt::Record& unit = rt::Table::of(db::ASPRAV).rec();
        static const int unitName = db::ASPRAV.fieldIndex("S_NAME");
        const std::int32_t id = static_cast<std::int32_t>(e.fields[kId].toInt());
        const double stock = NAL_DSE(id, rt::utf8::clip(glo::SKLAD.get()), 0, 0);
        // The number is kept beside its printed text so that part() returns the stock as computed,
        // not as rounded by figure().
        e.extra = {rt::Value(stock)};
        std::string oboz(rt::utf8::clip(e.fields[kOboz].toString()));
        // At site 3 designation "AB-12" with variant "2" shows as "AB-12/2", cut to 60 characters,
        // and a part of type 96 shows no designation. This changes the cell; the kept field stays
        // bare for the locator.
        if (glo::N_PRED.load() == 3) {
            const std::string variant(rt::utf8::clip(e.fields[kVariant].toString()));
            if (!variant.empty() && !oboz.empty()) oboz = rt::utf8::left(oboz + "/" + variant, 60);
            if (e.fields[kType].toInt() == 96) oboz.clear();
        }
        e.row.cells = {rt::utf8::left(rt::utf8::clip(e.fields[kName].toString()), 200), oboz,
                       std::string(unit.clip(unitName)), figure(stock)};
    };
    l.firstOrderText = [](const lst::Entry& e) { return e.fields[kOboz].toString(); };
    l.setLocateValue = [](char32_t c) {
        rt::Record& k = rt::Table::of(db::KTS).rec();
        // Emptied first, so nothing from the previously current row is left beside the typed
        // character.
        k.clear();
        k.set("OBOZN", rt::utf8::encode(c));
    };
    return l;
}

}  // namespace

PartList::PartList(rt::Window& win) : lst::PagedList(win, kPartList, spec())
{
    // The alias "C" is the one condition() writes in C.PRIZ_SPR; the two must stay the same.
    view().join(db::SPRAV, "PrimaryKey", {"KTS:ID_TIP"}, true, "C");
    view().join(db::ASPRAV, "PrimaryKey", {"KTS:ID_EDI"});
    // Covers the kept fields plus two from the joined rows; S_NAME must stay in the list because
    // the build step shows it as the unit.
    view().project({"KTS:ID_KTS", "KTS:ID_TIP", "KTS:ID_EDI", "KTS:NAME_KTS", "KTS:OBOZN",
                    "KTS:ID_SLUG", "KTS:FACTORY", "KTS:POST_KTS", "KTS:VARIANT", "KTS:PAS_KTS",
                    "KTS:CODE_KTS", "KTS:USER_ID", "KTS:DATZ", "SPR:PRIZ_SPR", "ASP:S_NAME"});
}

const char* PartList::orderKey(bool byName) { return byName ? "KTS:KNAME" : "KTS:KOBOZ"; }

// Search text wins over the outside code, and the code over the default list. With neither, the
// parts without FACTORY are listed; the kind filter holds in all cases.
rt::SqlCondition PartList::condition(const std::string& search, std::int32_t idkts)
{
    static constexpr const char* kKinds = "C.PRIZ_SPR IN (11, 15, 22)";
    // The user types "*" for the wildcard; the text is bound, never part of the statement.
    std::string text(rt::utf8::clip(search));
    std::replace(text.begin(), text.end(), '*', '%');
    if (!text.empty()) {
        // "AB*12" becomes "%AB%12%". LIKE compares case, hence UPPER on both sides, and the cast
        // gives the bound value a type of its own inside UPPER.
        if (text.find('%') != std::string::npos) {
            const std::string pattern = "%" + text + "%";
            return rt::SqlCondition(std::string("(UPPER(A.OBOZN) LIKE UPPER(CAST(? AS VARCHAR(110))) "
                                                 "OR UPPER(A.NAME_KTS) LIKE UPPER(CAST(? AS VARCHAR(110)))) AND ") +
                                        kKinds,
                                    {rt::Value(pattern), rt::Value(pattern)});
        }
        // CONTAINING finds the text anywhere and ignores case by itself, so the value is bound as
        // typed, with no percent signs around it.
        return rt::SqlCondition(std::string("(A.OBOZN CONTAINING ? OR A.NAME_KTS CONTAINING ?) AND ") + kKinds,
                                {rt::Value(text), rt::Value(text)});
    }
    if (idkts != 0)
        return rt::SqlCondition(std::string("A.CODE_KTS = ? AND A.FACTORY IS NOT NULL AND ") + kKinds,
                                {rt::Value(std::to_string(idkts))});
    return rt::SqlCondition(std::string("A.FACTORY IS NULL AND ") + kKinds);
}

void PartList::search()
{
    // The page is read again around the row that was current.
    if (const lst::Entry* e = currentEntry()) restore(*e);
    // The condition must be in place before locate() reads the page, and the restore above must
    // come before both, since it puts back the row to look for.
    setCondition(orderKey(byName_), condition(glo::STROK.get(), glo::IDKTS.load()));
    locate();
}

// Works from the kept fields, not the KTS buffer, so the answer does not depend on which row was
// last read there. With no current entry the default Part comes back.
Part PartList::part() const
{
    Part p;
    const lst::Entry* e = currentEntry();
    if (!e) return p;
    p.id = static_cast<std::int32_t>(e->fields[kId].toInt());
    p.stock = e->extra.empty() ? 0 : e->extra[kStock].toReal();
    p.passport = static_cast<std::int32_t>(e->fields[kPassport].toInt());
    p.code = std::string(rt::utf8::clip(e->fields[kCode].toString()));
    p.user = static_cast<std::int32_t>(e->fields[kUser].toInt());
    p.entered = static_cast<std::int32_t>(e->fields[kEntered].toInt());
    return p;
}

}  // namespace obespec

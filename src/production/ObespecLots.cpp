// The stock window's lot list (tab "Приход"): PARTIA joined with its receipt document DOKSKL,
// one part's lots through the part-led key; each row with its supplier, document, storekeeper,
// passport, board number, requisites and shelf life, and the icon that warns of an expired or
// expiring shelf life or marks a lot with a passport that has been issued from.
#include "production/OBESPEC_p.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "shared/book/SideRead.h"
#include "shared/records/DOKSKL.h"
#include "shared/records/PARTIA.h"
#include "shared/services/Lookups.h"

#include <charconv>
#include <memory>

namespace obespec {
namespace {

// Builds the rows of a part's lots and keeps the list placed as parts and modes change. show()
// chooses the filter and position, and build() combines an entry's kept fields, found by these
// positions, with the joined receipt document and side reads by lot id. The order here must follow
// l.keep in the constructor. part_ serves both show() and the step locator, and shelfLife_ tells
// build() which requisite holds the shelf life.
enum Kept { kLot, kPart, kDoc, kQty, kRejected, kStore };

// The number a warehouse's short text holds; 0 when it is not one.
std::int64_t storeNumber(std::int32_t id)
{
    const std::string text(rt::utf8::trim(GET_SPRAV(id, 5)));
    std::int64_t n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && p == text.data() + text.size() ? n : 0;
}

std::string clipped(const rt::Value& v) { return std::string(rt::utf8::clip(v.toString())); }

// Quantities and the warehouse come from the entry, but supplier, document, keeper and date come
// from the current DOKSKL record, so this must run while that record still belongs to the same
// lot.
void build(lst::Entry& e, std::int32_t shelfLifeKind)
{
    // Bound once per thread, on the first call there, so a window on another thread gets its own
    // reference.
    static thread_local const rt::Record& d = rt::Table::of(db::DOKSKL).rec();
    const std::int32_t lot = static_cast<std::int32_t>(e.fields[kLot].toInt());
    const rt::Value lotId(std::int64_t{lot});
    const std::string doc = std::string(rt::utf8::clip(GET_SPRAV(static_cast<std::int32_t>(d.toInt("SPR_ID_SPR2")), 6))) +
                            " № " + std::string(d.clip("NUMPDO"));
    const std::string keeper = FIO(static_cast<std::int32_t>(d.toInt("USER_ID")));
    const std::string supplier(rt::utf8::clip(GET_SPRAV(static_cast<std::int32_t>(d.toInt("SPR_ID_SPR")), 6)));
    // 0 no icon, 1 issued from, 2 expired, 3 expiring. These are not the icon numbers; the mapping
    // is made below.
    int flag = 0;
    std::string passport;
    // The outer join keeps a passport whose lot has no issues, with an empty ID_RAS. A lot without
    // the passport requisite yields no row, so it gets no issued mark even if it was issued from.
    book::sideRead(
        "SELECT R.VAL_REKV, W.ID_RAS FROM REKVIZIT R LEFT OUTER JOIN RASXOD W ON W.ID_PART = R.ID_PART "
        "LEFT OUTER JOIN COORD C ON C.ID_SPR = R.ID_SPR WHERE R.ID_PART = ? AND C.VAL_CR = 'N_PAS'",
        {lotId}, [&](const rt::Row& r) {
            passport = clipped(r.cols[0]);
            if (r.cols[1].toInt() != 0) flag = 1;
            return false;
        });
    // The document's board number comes first; the lot's own requisite is read only when that is
    // blank.
    std::string board(d.clip("SN"));
    if (board.empty())
        book::sideRead("SELECT R.VAL_REKV FROM REKVIZIT R INNER JOIN COORD C ON R.ID_SPR = C.ID_SPR "
                       "WHERE R.ID_PART = ? AND C.VAL_CR = 'SN'",
                       {lotId}, [&](const rt::Row& r) {
                           board = clipped(r.cols[0]);
                           return false;
                       });
    std::string requisites;
    book::sideRead("SELECT S.L_NAME, R.VAL_REKV FROM REKVIZIT R INNER JOIN SPRAV S ON R.ID_SPR = S.ID_SPR "
                   "WHERE S.PRIZ_SPR = 20 AND R.ID_PART = ? ORDER BY R.ID_SPR",
                   {lotId}, [&](const rt::Row& r) {
                       const std::string item = clipped(r.cols[0]) + " " + clipped(r.cols[1]);
                       requisites = requisites.empty() ? item : requisites + " " + item;
                       // Reading goes on while the text is under 100 characters, so the last item
                       // may overshoot: 95 characters plus a space and a 10-character item make
                       // 106, which is cut to 100 below.
                       return rt::utf8::length(requisites) < 100;
                   });
    requisites = rt::utf8::left(requisites, 100);
    std::int32_t shelfLife = 0;
    if (shelfLifeKind != 0) {
        const rt::Value v = book::sideValue(
            "SELECT VAL_REKV FROM REKVIZIT WHERE ID_SPR = ? AND ID_PART = ?",
            {rt::Value(std::int64_t{shelfLifeKind}), lotId});
        // A missing or unreadable date gives 0: the cell stays blank and an issued mark is kept.
        shelfLife = isoDay(v.toString());
        if (shelfLife != 0) {
            // A shelf-life warning replaces the issued mark.
            const std::int32_t today = rt::today();
            // With today as day 1000, day 999 is expired, days 1000 to 1059 are expiring, and day
            // 1060 gives no warning.
            if (shelfLife < today) flag = 2;
            else if (shelfLife < today + 60) flag = 3;
        }
    }
    e.row.icon = flag == 1 ? kIconIssued : flag == 2 ? kIconExpired : flag == 3 ? kIconExpiring : 0;
    e.row.cells = {supplier,
                   doc,
                   board,
                   passport,
                   shortDate(shelfLife),
                   std::to_string(storeNumber(static_cast<std::int32_t>(e.fields[kStore].toInt()))),
                   shortDate(static_cast<std::int32_t>(d.toInt("DATZ"))),
                   keeper,
                   requisites,
                   figure(e.fields[kQty].toReal()),
                   figure(e.fields[kRejected].toReal())};
}

}  // namespace

LotList::LotList(rt::Window& win, std::function<bool()> visible)
    : lst::PagedList(win, kLotList, [&] {
          lst::ListSpec l;
          l.primary = &db::PARTIA;
          l.order = "PRT:K_KTS_PART";
          l.keep = {"ID_PART", "ID_KTS", "ID_DOKPDO", "KOL_PART", "KOLBR", "NSKL"};
          l.tableName = "PARTIA";
          l.visible = visible;
          // shelfLife_ is read as each row is built, so setShelfLifeKind() has to come before the
          // rows are read; rows already built keep their cells.
          l.build = [this](lst::Entry& e) { build(e, shelfLife_); };
          l.condition = rt::SqlCondition("A.ID_KTS = 0");
          // The step locator on the lot id, among the part's lots.
          l.firstOrderText = lst::keptText(l, "ID_PART");
          l.setLocateValue = [this](char32_t c) {
              rt::Record& rec = rt::Table::of(db::PARTIA).rec();
              rec.set("ID_KTS", std::int64_t{part_});
              rec.set("ID_PART", typedNumber(c));
          };
          // The window is held by reference and must outlive the list. With no current entry the
          // lot field is blanked.
          l.onCurrent = [&win](const lst::Entry* e) {
              win.setValue(kLotId, e ? std::to_string(e->fields[kLot].toInt()) : std::string());
          };
          return l;
      }()),
      visible_(std::move(visible))
{
    // This join supplies the DOKSKL record that build() reads, matched on the lot's ID_DOKPDO.
    view().join(db::DOKSKL, "PK_DOKSKL", {"PRT:ID_DOKPDO"});
}

void LotList::show(std::int32_t part, bool fromInventory, std::int32_t inv, std::int32_t invNk)
{
    std::string sql = "A.ID_KTS = ?";
    std::vector<rt::Value> params{rt::Value(std::int64_t{part})};
    // With inv 500 and invNk 620 the list holds lots from 500 on, except 620. A zero id adds no
    // restriction, and PRIZ is not tested in this mode.
    if (fromInventory) {
        if (inv != 0) {
            sql += " AND A.ID_PART >= ?";
            params.emplace_back(std::int64_t{inv});
        }
        if (invNk != 0) {
            sql += " AND A.ID_PART <> ?";
            params.emplace_back(std::int64_t{invNk});
        }
    } else {
        sql += " AND A.PRIZ IS NULL";
    }
    const bool same = part == part_ && currentEntry();
    // Saved before the condition is replaced; 0 means there is no lot to return to.
    const std::int64_t lot = same ? currentEntry()->fields[kLot].toInt() : 0;
    part_ = part;
    setCondition("PRT:K_KTS_PART", rt::SqlCondition(sql, std::move(params)));
    // A new part shows its first lots; the same part is located at the lot that was current.
    if (!same && visible_()) {
        scrollEnd(false);
        return;
    }
    // Clearing first keeps values left by an earlier row or by the step locator out of the
    // position; without a saved lot only the part is set.
    rt::Record& rec = rt::Table::of(db::PARTIA).rec();
    rec.clear();
    rec.set("ID_KTS", std::int64_t{part});
    if (lot != 0) rec.set("ID_PART", lot);
    locate();
}

}  // namespace obespec

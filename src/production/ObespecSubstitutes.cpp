// The stock window's substitutes: the COMMENTS rows of kind 14 whose replaced part is the
// current one, through the (kind, part replaced, substitute) key; each row with the
// substitute read into AKTS, the document the substitution rests on, and its stock on hand.
#include "production/OBESPEC_p.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/book/SideRead.h"
#include "shared/records/COMMENT.h"
#include "shared/records/KTS.h"
#include "shared/services/Stock.h"

#include <algorithm>
#include <charconv>

namespace obespec {
namespace {

enum Kept { kSubstitute, kKind, kBasis, kReplaced };

std::string clipped(const rt::Value& v) { return std::string(rt::utf8::clip(v.toString())); }

void build(lst::Entry& e)
{
    rt::Record& aks = rt::Table::of(db::AKTS).rec();
    aks.clear();
    book::sideRead("SELECT ID_KTS, ID_TIP, OBOZN, NAME_KTS, VARIANT FROM KTS WHERE ID_KTS = ?",
                   {e.fields[kSubstitute]}, [&](const rt::Row& r) {
                       aks.set("ID_KTS", r.cols[0]);
                       aks.set("ID_TIP", r.cols[1]);
                       aks.set("OBOZN", r.cols[2]);
                       aks.set("NAME_KTS", r.cols[3]);
                       aks.set("VARIANT", r.cols[4]);
                       return false;
                   });
    const std::int32_t found = static_cast<std::int32_t>(aks.toInt("ID_KTS"));
    std::string name;
    if (found != 0) {
        name = std::string(aks.clip("NAME_KTS")) + "  " + std::string(aks.clip("OBOZN"));
        const std::string variant(aks.clip("VARIANT"));
        if (glo::N_PRED.load() == 3 && aks.toInt("ID_TIP") != 96 && !variant.empty() &&
            !aks.clip("OBOZN").empty())
            name += "/" + variant;
    }
    // The basis is the id of a KTS row written as text: asked for as a number, never as text.
    std::string basis;
    const std::string coms(rt::utf8::trim(e.fields[kBasis].toString()));
    std::int64_t basisId = 0;
    auto [p, ec] = std::from_chars(coms.data(), coms.data() + coms.size(), basisId);
    if (!coms.empty() && ec == std::errc() && p == coms.data() + coms.size())
        book::sideRead("SELECT OBOZN, DATZ FROM KTS WHERE ID_KTS = ?", {rt::Value(basisId)},
                       [&](const rt::Row& r) {
                           basis = rt::utf8::left(clipped(r.cols[0]) + " от " +
                                                      longDate(static_cast<std::int32_t>(r.cols[1].toInt())),
                                                  50);
                           return false;
                       });
    // A substitute that has gone has no stock to ask for.
    const double stock = std::max(0.0, NAL_DSE(found, rt::utf8::clip(glo::SKLAD.get()), 0, 0));
    e.extra = {rt::Value(stock)};
    e.row.cells = {std::to_string(e.fields[kSubstitute].toInt()), name, basis, figure(stock)};
}

}  // namespace

SubstituteList::SubstituteList(rt::Window& win)
    : lst::PagedList(win, kSubstList, [] {
          lst::ListSpec l;
          l.primary = &db::COMMENTS;
          l.order = "COM:K_MTP";
          l.keep = {"CM_ID", "CM_TAB", "COMS", "CM_MTP"};
          l.tableName = "COMMENTS";
          l.condition = rt::SqlCondition("A.CM_TAB = 14 AND A.CM_MTP = 0");
          l.build = build;
          // The step locator on the order's first field, the kind (14 on every row): a 1 moves
          // one row down, any other character reads the page from the first row.
          l.firstOrderText = lst::keptText(l, "CM_TAB");
          l.setLocateValue = [](char32_t c) {
              rt::Table::of(db::COMMENTS).rec().set("CM_TAB", typedNumber(c));
          };
          return l;
      }())
{
}

void SubstituteList::show(std::int32_t part)
{
    // Part 0 (an empty part list) reads nothing: the list is emptied.
    setCondition("COM:K_MTP", rt::SqlCondition("A.CM_TAB = 14 AND A.CM_MTP = ?", {rt::Value(std::int64_t{part})}));
    scrollEnd(false);
}

}  // namespace obespec

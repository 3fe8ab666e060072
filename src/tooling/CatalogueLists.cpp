// The catalogue's two lists on the page list: the positions of VOBOR (tooling) and the
// materials of KTS (materials), their filters composed anew at each refill from the class
// filter, their orders and header clicks, icons and colours, the marks, the stock column
// and row test, the locator, the tool tip and the "ID" text.
#include "runtime/db/Table.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Keys.h"
#include "shared/Globals.h"
#include "shared/records/KTS.h"
#include "shared/records/SPRAV.h"
#include "shared/records/VOBOR.h"
#include "tooling/OSNASTKA_p.h"
#include "tooling/StockCount.h"

#include <charconv>

namespace tool {
namespace {

// Sets up one paged list for the catalogue's mode, positions or materials, and refills it as the
// filters change. Each list is described by callbacks: build turns the current record into cells
// and extra values, decorate adds the icon from the marks, and for positions accept tests a row
// against the stock. refill() joins the class filter, search, template and restriction into one
// condition, and listEvent() turns clicks and keys into sorting, marking and locating. makeLists()
// must come first, since the others use the mode's list without a check.
constexpr int kIconChecked = 1, kIconUnchecked = 2, kIconCross = 3;      // positions
// Icon numbers are places, from 1, in the names makeLists() gives to setIcons(). Materials have
// the cross second and the unchecked box third, the reverse of the positions, so the two sets
// cannot be swapped.
constexpr int kMatChecked = 1, kMatCross = 2, kMatUnchecked = 3;         // materials
constexpr std::int32_t kNavy = 0x000080, kSilver = 0xC0C0C0, kYellow = 0xFFFF00, kDimGrey = 0x696969,
                       kGrey = 0x808080, kBlack = 0x000000;
constexpr const char* kWarning = "НЕ ТИПОВОЙ. ПРИМЕНЕНИЕ НЕ РЕКОМЕНДУЕТСЯ.";

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The search text's number: its leading digits ("12abc" is 12), 0 when it has none.
std::int64_t searchNumber(const std::string& text)
{
    std::int64_t n = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars reads a minus sign, so "-5" is turned into 0 here, as is a number above
    // 2147483647.
    return r.ec == std::errc() && n >= 0 && n <= 2147483647 ? n : 0;
}

// Upper case of one letter, Latin and Cyrillic (the name order's kept key is upper case).
char32_t upper(char32_t ch)
{
    if (ch >= U'a' && ch <= U'z') return ch - 32;
    // These letters lie 0x20 above their capitals, so U+0430 becomes U+0410; U+0451 is outside the
    // range and has its own line.
    if (ch >= 0x430 && ch <= 0x44F) return ch - 0x20;
    if (ch == 0x451) return 0x401;
    return ch;
}

std::string blankZero(std::int64_t v) { return v == 0 ? std::string() : std::to_string(v); }

// Reads the extra values by the places build gave them in positionsSpec(): 0 is PAS, 1 is TYPIC, 2
// is the purpose text. A change of order there must be made here too.
void decoratePosition(const Catalogue& c, const lst::Entry& e, rt::ListRow& row)
{
    const auto id = static_cast<std::int32_t>(e.fields[0].toInt());
    const bool restricted = !e.extra[0].isNull() && e.extra[0].toInt() != 0;
    const bool typical = e.extra[1].toInt() == 0;
    const bool marked = c.marked(id);
    // The mark is asked first: a restricted row that is marked shows the check, not the cross.
    row.icon = marked ? kIconChecked : restricted ? kIconCross : kIconUnchecked;
    row.cellStyles.assign(6, rt::CellStyle{});
    row.cellStyles[0].text = kDimGrey;
    // Set from the extra value, so the purpose text is back once the mark, and with it the warning
    // that takes this cell, is gone.
    row.cells[4] = e.extra[2].toString();
    if (typical) {
        row.cellStyles[2].text = kNavy;
        return;
    }
    // Column 4 is left out because it depends on the mark: warning colours when marked, silver
    // when not.
    for (int col : {0, 1, 2, 3, 5}) row.cellStyles[col].text = kSilver;
    if (marked) {
        row.cells[4] = kWarning;
        row.cellStyles[4] = {-1, kYellow, kBlack, kYellow};
    } else {
        row.cellStyles[4].text = kSilver;
    }
}

void decorateMaterial(const Catalogue& c, const lst::Entry& e, rt::ListRow& row)
{
    const auto id = static_cast<std::int32_t>(e.fields[0].toInt());
    const bool restricted = !e.extra[0].isNull() && e.extra[0].toInt() != 0;
    row.icon = c.marked(id) ? kMatChecked : restricted ? kMatCross : kMatUnchecked;
}

void positionsSpec(Catalogue& c, lst::ListSpec& l)
{
    l.primary = &db::VOBOR;
    l.order = "VOB:KNM";
    l.condition = rt::SqlCondition("A.PRIZ = 8");
    // The callbacks read these fields by place: fields[0] is IDOB, then NM, SHIF, GOS and NAZ. A
    // field put in before them would shift what the tip, the locator and the marks read.
    l.keep = {"VOB:IDOB", "VOB:NM", "VOB:SHIF", "VOB:GOS", "VOB:NAZ", "VOB:TIP", "VOB:EXT",
              "VOB:PAS", "VOB:TYPIC", "VOB:UPKL", "VOB:PRIZ", "VOB:EDI", "VOB:UNM", "VOB:USHI"};
    l.tableName = "VOBOR";
    l.valueOnly = {"VOB:IDOB"};
    // With a department chosen, only positions the cache has a count for stay. A count of 0 still
    // passes, since presence is tested and not the amount; its stock cell is then blank.
    l.accept = [&c] {
        if (c.stockDepartment == 0) return true;
        const auto id = static_cast<std::int32_t>(rt::Table::of(db::VOBOR).rec().toInt("IDOB"));
        return StockCache::instance().count(c.stockDepartment, id).has_value();
    };
    l.build = [&c](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::VOBOR).rec();
        const auto id = static_cast<std::int32_t>(r.toInt("IDOB"));
        std::string kol;
        if (c.stockDepartment != 0)
            kol = blankZero(StockCache::instance().count(c.stockDepartment, id).value_or(0));
        std::string purpose = r.clip("NAZ");
        e.row.cells = {std::to_string(id), r.clip("NM"), r.clip("SHIF") + " " + r.clip("GOS"), kol,
                       purpose, r.clip("EDI")};
        // The purpose is moved away only here, after the cells have taken their copy.
        e.extra = {r.value("PAS"), r.value("TYPIC"), rt::Value(std::move(purpose))};
    };
    l.decorate = [&c](const lst::Entry& e, rt::ListRow& row) { decoratePosition(c, e, row); };
    // Must agree with the order refill() picks: sort 1 goes by VOB:KOB and is located by SHIF, any
    // other by VOB:KNM and NM.
    l.firstOrderText = [&c](const lst::Entry& e) {
        return c.sort == 1 ? e.fields[2].toString() : e.fields[1].toString();
    };
    // Builds the key from which a typed letter is sought. The record is cleared so that nothing of
    // the last row stays in it, and an id of 0 puts the start before rows with the same text and a
    // positive id.
    l.setLocateValue = [&c](char32_t ch) {
        rt::Record& r = rt::Table::of(db::VOBOR).rec();
        r.clear();
        std::string s = rt::utf8::encode(ch);
        if (c.sort == 1) r.set("SHIF", s);
        else r.set("UNM", rt::utf8::encode(upper(ch)));
        r.set("IDOB", 0);
    };
    l.caseless = true;
    l.onCurrent = [&c](const lst::Entry* e) {
        // An empty list offers no change or delete; a template as the node no change.
        c.win->enable("?ChangePosition", e && c.marker != 21 && !c.selection());
        c.win->enable("?DeletePosition", e && !c.selection());
        syncToolbar(c);
        if (!e) {
            c.win->setValue(ui::kId, "");
            return;
        }
        c.win->setValue(ui::kId, e->fields[0].toString());
        c.win->setTip(ui::kPositions, trimmed(e->fields[1].toString()) + " " +
                                          trimmed(e->fields[2].toString()) +
                                          trimmed(e->fields[3].toString()) + "\n" +
                                          trimmed(e->fields[4].toString()));
    };
}

void materialsSpec(Catalogue& c, lst::ListSpec& l)
{
    l.primary = &db::KTS;
    l.order = "KTS:KNAME";
    // Ties each material to the ASPRAV record named by its ID_EDI; build reads the S_NAME cell
    // from that record.
    l.joins = {{&db::ASPRAV, "PrimaryKey", {"KTS:ID_EDI"}}};
    l.keep = {"KTS:ID_KTS", "KTS:NAME_KTS", "KTS:OBOZN", "KTS:ID_TIP", "KTS:PAS_KTS",
              "KTS:VARIANT", "KTS:ID_EDI", "KTS:CODE_KTS", "KTS:MDM_KAT", "KTS:MDM_MTR",
              "KTS:POST_KTS"};
    l.tableName = "KTS";
    l.valueOnly = {"KTS:ID_KTS", "KTS:OBOZN"};
    l.build = [](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::KTS).rec();
        const rt::Record& u = rt::Table::of(db::ASPRAV).rec();
        e.row.cells = {std::to_string(r.toInt("ID_KTS")), r.clip("NAME_KTS"), r.clip("OBOZN"),
                       blankZero(r.toInt("MDM_KAT")), blankZero(r.toInt("MDM_MTR")),
                       u.clip("S_NAME"), r.clip("POST_KTS"), inspectionText(r.str("VARIANT"))};
        // One style for each of the eight cells. They are set here once, as decorateMaterial()
        // changes only the icon.
        e.row.cellStyles.assign(8, rt::CellStyle{});
        e.row.cellStyles[3].text = kGrey;
        e.row.cellStyles[4].text = kGrey;
        e.extra = {r.value("PAS_KTS")};
    };
    l.decorate = [&c](const lst::Entry& e, rt::ListRow& row) { decorateMaterial(c, e, row); };
    l.firstOrderText = [](const lst::Entry& e) { return e.fields[1].toString(); };
    l.setLocateValue = [](char32_t ch) {
        rt::Record& r = rt::Table::of(db::KTS).rec();
        r.clear();
        r.set("NAME_KTS", rt::utf8::encode(ch));
        r.set("ID_KTS", 0);
    };
    l.onCurrent = [&c](const lst::Entry* e) {
        c.win->enable("?ChangeMaterial", e != nullptr);
        c.win->enable("?DeleteMaterial", e != nullptr);
        syncToolbar(c);
        c.win->setValue(ui::kId, e ? e->fields[0].toString() : std::string());
    };
}

// Gives null both for an empty list and for an entry without a mark. The two are told apart by id,
// which is written only when there is an entry, so the caller must set it to 0 beforehand.
const Mark* currentMarkTarget(Catalogue& c, std::int32_t& id, bool& restricted)
{
    lst::PagedList& l = c.tooling() ? *c.positions : *c.materials;
    const lst::Entry* e = l.currentEntry();
    if (!e) return nullptr;
    id = static_cast<std::int32_t>(e->fields[0].toInt());
    restricted = !e->extra[0].isNull() && e->extra[0].toInt() != 0;
    return c.findMark(id);
}

}  // namespace

// Reads the variant by character places. "1105" gives "Вх.к.II, переисп.= 5"; "11" has no number
// and gives "НЕ ОГР."; "1" has a blank second place and gives "не подлежит"; a blank first place
// gives an empty text.
std::string inspectionText(const std::string& variant)
{
    std::string v = variant;
    // Filled up with blanks, or cut, to four characters, so that the places read below exist even
    // for an empty variant.
    v.resize(4, ' ');
    if (v[0] == ' ') return {};
    std::string out = "Вх.к.II";
    if (v[1] == ' ') return out + ", переисп. не подлежит";
    int n = 0;
    for (char ch : v.substr(2, 2))
        if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
    return out + (n == 0 ? ", переисп.: НЕ ОГР." : ", переисп.= " + std::to_string(n));
}

// The callbacks keep c by reference, so the catalogue must outlive its lists and stay at the same
// address.
void makeLists(Catalogue& c)
{
    if (c.tooling()) {
        lst::ListSpec l;
        positionsSpec(c, l);
        c.positions = std::make_unique<lst::PagedList>(*c.win, ui::kPositions, std::move(l));
        c.win->setIcons(ui::kPositions, {"~CHECK.ICO", "~UNCHECK.ICO", "~cross.ico"});
    } else {
        lst::ListSpec l;
        materialsSpec(c, l);
        c.materials = std::make_unique<lst::PagedList>(*c.win, ui::kMaterials, std::move(l));
        c.win->setIcons(ui::kMaterials, {"~CHECK.ICO", "~CROSS.ICO", "~UNCHECK.ICO"});
    }
}

void summaryFilter(Catalogue& c)
{
    // Emptied together with the new filter text: each ? in classFilter needs its value at the same
    // place in classParams, and one left over would shift those refill() adds.
    c.classParams.clear();
    if (c.tooling()) {
        c.classFilter = "A.PRIZ = 8";
        if (c.selection()) {
            c.classFilter += " AND 1 = (SELECT OK FROM DOSSPRAV(A.UPKL, 1, ?))";
            c.classParams.emplace_back(glo::IDSOTR.load());
        }
    } else {
        c.classFilter = "EXISTS (SELECT 1 FROM SPRAV S WHERE S.ID_SPR = A.ID_TIP AND S.PRIZ_SPR = 11)";
    }
}

void refill(Catalogue& c)
{
    // Works on copies, so the search and template conditions do not pile up in the class filter
    // from one refill to the next.
    std::string sql = c.classFilter;
    std::vector<rt::Value> params = c.classParams;
    const std::string search = trimmed(c.search);
    if (!search.empty()) {
        const std::int64_t n = searchNumber(search);
        if (c.tooling()) {
            sql += " AND (A.NM CONTAINING ? OR A.SHIF CONTAINING ? OR A.GOS CONTAINING ?"
                   " OR A.IDOB = ?)";
            // One value for each ?, in the order of the text. A search for "12abc" looks for that
            // text in three fields or for IDOB 12; a search without leading digits compares IDOB
            // with 0.
            params.insert(params.end(), {rt::Value(search), rt::Value(search), rt::Value(search),
                                         rt::Value(n)});
        } else {
            sql += " AND (A.NAME_KTS CONTAINING ? OR A.OBOZN CONTAINING ? OR A.ID_KTS = ?)";
            params.insert(params.end(), {rt::Value(search), rt::Value(search), rt::Value(n)});
        }
    }
    if (c.tooling() && c.templateId != 0) {
        sql += " AND (EXISTS(SELECT ID_SPR FROM CEXOB WHERE ID_SPR = ? AND ID_OB = A.IDOB))";
        params.emplace_back(c.templateId);
    }
    if (!c.showRestricted) sql += c.tooling() ? " AND A.PAS IS NULL" : " AND A.PAS_KTS IS NULL";
    // A stock department whose rows the cache does not hold is read again (GTOOL set).
    readOwnStock(c);
    lst::PagedList& l = c.tooling() ? *c.positions : *c.materials;
    const char* order = c.tooling() ? (c.sort == 1 ? "VOB:KOB" : "VOB:KNM") : "KTS:KNAME";
    // Comes after readOwnStock() because the positions' accept test asks the stock cache about
    // each row.
    l.setQuery(order, rt::SqlCondition(sql, std::move(params)));
    l.refreshPage();
}

void toggleMark(Catalogue& c)
{
    std::int32_t id = 0;
    bool restricted = false;
    const Mark* m = currentMarkTarget(c, id, restricted);
    // Still 0 when the list has no current entry.
    if (id == 0) return;
    if (!m) {
        // A restricted entry cannot get a new mark, but the branch below can still take an
        // existing one off.
        if (restricted) return;
        c.marks.push_back({id, 0});
    } else if (m->flag == 0) {
        // Only a mark with flag 0 is removed; one with another flag stays as it is.
        std::erase_if(c.marks, [id](const Mark& x) { return x.id == id; });
    }
    (c.tooling() ? *c.positions : *c.materials).show();
}

bool listEvent(Catalogue& c, const rt::Event& e)
{
    const bool positions = c.tooling() && e.control == ui::kPositions;
    const bool materials = !c.tooling() && e.control == ui::kMaterials;
    if (!positions && !materials) return false;
    lst::PagedList& l = positions ? *c.positions : *c.materials;
    if (e.kind == rt::EventKind::HeaderClick) {
        if (positions && (e.column == 2 || e.column == 3)) {
            // Clicked columns count from 1: column 2 gives sort 0, the name, and column 3 gives
            // sort 1, the designation. The headers below are indexed from 0, so they are
            // columns[1] and columns[2].
            c.sort = e.column - 2;
            c.win->update(ui::kPositions, [&](rt::Control& ctl) {
                ctl.columns[1].header = c.sort == 0 ? "Наименование v" : "Наименование";
                ctl.columns[2].header = c.sort == 1 ? "Обозначение v" : "Обозначение";
            });
            refill(c);
        }
        // Clicks on the other headers, and on those of the materials, end here without sorting.
        return true;
    }
    if (e.kind == rt::EventKind::AlertKey) {
        if (e.key == rt::keys::MouseLeft) {
            // A single click toggles the mark only in the first column, where the icon is;
            // elsewhere it is taken without effect.
            if (e.column == 1) toggleMark(c);
            return true;
        }
        if (e.key == rt::keys::MouseLeft2) {
            if (positions && c.selection()) toggleMark(c);
            return true;
        }
        if (e.key.key == rt::Key::Char) {
            l.stepLocate(e.key.ch);
            return true;
        }
        // Insert, Delete, Ctrl+Enter, the popup keys: the position operations.
        return true;
    }
    // What is neither a header click nor an alert key is left to the list itself.
    return l.handle(e);
}

}  // namespace tool

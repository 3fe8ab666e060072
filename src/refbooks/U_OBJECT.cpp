// U_OBJECT: the object update form, the shell's form with its differences: the caller's row
// kept as it was read, the item-master rule, the type and unit lists, the standard-items rule
// of site 3, a change or delete written unasked, its answers to a refused write. The save
// checks are in U_OBJECT_Save.cpp. Called by OBJECT (insert, change, delete).
#include "refbooks/U_OBJECT.h"

#include "common/RI.h"
#include "refbooks/U_OBJECT_p.h"
#include "runtime/core/Utf8.h"
#include "shared/Globals.h"
#include "shared/book/History.h"
#include "shared/records/KTS.h"
#include "shared/records/KTS_IZD.h"
#include "shared/records/PERSLUG.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"

#include <algorithm>

namespace uobject {
namespace {

book::History& ditto()
{
    static book::History copy;  // one per process, shared by every thread (guarded)
    return copy;
}

void layout(rt::Window& win)
{
    win.addPrompt("?PromptNAME", {6, 8, 56, 10}, "Наименование:");
    win.addEntry(kName, {66, 6, 230, 12}, "@s240");
    win.addPrompt(kObozPrompt, {6, 24, 56, 10}, "Обозначение:");
    win.addEntry(kOboz, {66, 22, 160, 12}, "@s60");
    win.addPrompt("?PromptVARIANT", {6, 40, 56, 10}, "Ревизия:");
    win.addEntry(kVariant, {66, 38, 80, 12}, "@s32");
    win.addPrompt("?PromptEDIZM", {6, 56, 56, 10}, "Ед. измерения:");
    win.addDropList(kUnit, {66, 54, 120, 12}, "@s30", true);
    win.addButton("?OK", {190, 74, 50, 16}, "", "OK.ICO");
    win.addDropList(kType, {66, 76, 120, 12}, "@s30");
    win.addButton("?Cancel", {246, 74, 50, 16}, "", "CANCEL.ICO");
}

}  // namespace

book::FormSpec objectForm()
{
    book::FormSpec s;
    s.procedure = "U_OBJECT";
    s.help = "~U_OBJECT";
    s.at = {0, 0, 302, 96};
    s.primary = &db::KTS;
    s.tables = {&db::KTS, &db::SPRAV, &db::FINT, &db::FSTR, &db::KTS_IZD, &db::PERSLUG};
    s.layout = layout;
    s.fields = {{kName, "KTS:NAME_KTS", "@s240"},
                {kOboz, "KTS:OBOZN", "@s60"},
                {kVariant, "KTS:VARIANT", "@s32"}};
    s.history = &ditto();
    s.update = RIUpdate_KTS;
    s.remove = RIDelete_KTS;
    // The caller read the row with a watch, or prepared the new one (its type).
    s.clearOnInsert = false;
    s.reread = false;
    s.keepUntyped = true;
    // OK confirms a change or a delete.
    s.ask = false;
    s.refocus = false;
    s.unknownDuplicateWarns = true;
    return s;
}

bool UObject::standardRuleApplies()
{
    return glo::N_PRED.load() == 3 && rec().toInt(field::kIdTip) == kStandardItemsType;
}

void UObject::applyStandardRule()
{
    if (!standardRuleApplies()) return;
    rt::Window& win = window();
    win.disable(kOboz);
    win.disable(kObozPrompt);
    const std::string oboz = rec().clip(field::kObozn);
    if (!oboz.empty()) {
        SOOB("Для стандартных изделий все обозначение записывается в поле наименование!");
        rec().set(field::kNameKts, rec().clip(field::kNameKts) + " " + oboz);
        win.setValue(kName, rec().clip(field::kNameKts));
    }
    rec().set(field::kObozn, std::string());
    win.setValue(kOboz, std::string());
}

void UObject::opened()
{
    if (request() == 2 && !rec().isNull("CODE_KTS")) {
        for (const char* use : {kName, kOboz, kType}) window().disable(use);
    }
    if (request() != 3 && standardRuleApplies()) {
        show();  // the row stands behind the rule's notice
        applyStandardRule();
    }
    if (!fillTypes() || !fillUnits()) close(2);
}

// Type list: kind 15 without the materials and norming types, the technological-object
// type only when it is the row's own, ordered by KLASS_SPR.
bool UObject::fillTypes()
{
    std::vector<ListEntry> all;
    if (!book::readSprav({15}, all)) return false;
    const std::int32_t own = static_cast<std::int32_t>(rec().toInt(field::kIdTip));
    std::string remembered;
    types_.clear();
    for (ListEntry& e : all) {
        if (e.longName == "MATER" || e.longName == "TNOR") continue;
        if (e.longName == "TOBJ" && e.id != own) continue;
        if (e.id == own) remembered = e.name;
        types_.push_back(std::move(e));
    }
    std::stable_sort(types_.begin(), types_.end(),
                     [](const ListEntry& a, const ListEntry& b) { return a.klass < b.klass; });
    book::showSprav(window(), kType, types_, remembered);
    return true;
}

bool UObject::fillUnits()
{
    if (!book::readSprav({2}, units_)) return false;
    const std::int32_t own = static_cast<std::int32_t>(rec().toInt(field::kIdEdi));
    std::string remembered;
    for (const ListEntry& e : units_)
        if (e.id == own) remembered = e.name;
    book::showSprav(window(), kUnit, units_, remembered);
    return true;
}

bool UObject::event(const rt::Event& e)
{
    if (e.is(rt::EventKind::Accepted, kUnit)) {
        const std::string name(rt::utf8::clip(window().value(kUnit)));
        auto it = std::find_if(units_.begin(), units_.end(),
                               [&](const ListEntry& u) { return u.name == name; });
        if (it != units_.end()) rec().set(field::kIdEdi, it->id);
        else window().select(kUnit);
        return true;
    }
    if (e.is(rt::EventKind::Accepted, kType)) {
        const int at = window().selected(kType);
        if (at >= 1 && at <= static_cast<int>(types_.size())) {
            rec().set(field::kIdTip, types_[static_cast<std::size_t>(at - 1)].id);
            applyStandardRule();
        }
        return true;
    }
    return false;
}

}  // namespace uobject

void U_OBJECT() { uobject::UObject(uobject::objectForm()).run(); }

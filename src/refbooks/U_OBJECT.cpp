// U_OBJECT: the object update form. Opening rules, the type and unit lists, the
// standard-items rule of site 3, the ditto key and the record toolbar in form mode; the save
// steps are in U_OBJECT_Save.cpp. Called by OBJECT (insert, change, delete).
#include "refbooks/U_OBJECT.h"

#include "refbooks/U_OBJECT_p.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/History.h"
#include "shared/book/Form.h"
#include "shared/book/Request.h"
#include "shared/records/KTS.h"
#include "shared/records/KTS_IZD.h"
#include "shared/records/PERSLUG.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Services.h"
#include "shared/window/StandardWarnings.h"
#include "shared/window/WindowPosition.h"

#include <algorithm>

namespace uobject {
namespace {

constexpr const char* kPositionSection = "U_OBJECT";  // the window's place in MIRTA.INI
constexpr const char* kHelp = "~U_OBJECT";

book::History& ditto()
{
    static book::History copy;  // one per process, shared by every thread (guarded)
    return copy;
}

// Type list: kind 15 without the materials and norming types, the technological-object
// type only when it is the row's own, ordered by KLASS_SPR. False: the form closes.
bool fillTypes(Form& f)
{
    std::vector<ListEntry> all;
    if (!book::readSprav({15}, all)) return false;
    const std::int32_t own = static_cast<std::int32_t>(f.rec().toInt(field::kIdTip));
    std::string remembered;
    f.types.clear();
    for (ListEntry& e : all) {
        if (e.longName == "MATER" || e.longName == "TNOR") continue;
        if (e.longName == "TOBJ" && e.id != own) continue;
        if (e.id == own) remembered = e.name;
        f.types.push_back(std::move(e));
    }
    std::stable_sort(f.types.begin(), f.types.end(),
                     [](const ListEntry& a, const ListEntry& b) { return a.klass < b.klass; });
    book::showSprav(f.win, kType, f.types, remembered);
    return true;
}

bool fillUnits(Form& f)
{
    if (!book::readSprav({2}, f.units)) return false;
    const std::int32_t own = static_cast<std::int32_t>(f.rec().toInt(field::kIdEdi));
    std::string remembered;
    for (const ListEntry& e : f.units)
        if (e.id == own) remembered = e.name;
    book::showSprav(f.win, kUnit, f.units, remembered);
    return true;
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
    win.addButton(kOk, {190, 74, 50, 16}, "", "OK.ICO");
    win.addDropList(kType, {66, 76, 120, 12}, "@s30");
    win.addButton(kCancel, {246, 74, 50, 16}, "", "CANCEL.ICO");
}

const char* fieldOf(std::string_view use)
{
    if (use == kName) return field::kNameKts;
    if (use == kOboz) return field::kObozn;
    if (use == kVariant) return field::kVariant;
    return nullptr;
}

// Ctrl+' or the toolbar's ditto: the focused one of the three entries takes its field from
// the ditto record.
void dittoInto(Form& f, std::string_view use)
{
    const char* name = fieldOf(use);
    if (!name || !f.win.enabled(use) || ditto().empty()) return;
    f.rec().set(name, dittoValue(f.rec(), name));
    f.win.setValue(use, f.rec().clip(name));
}

}  // namespace

void keepDitto(const rt::Record& rec) { ditto().save(rec); }

rt::Value dittoValue(const rt::Record& like, const char* name)
{
    return ditto().value(like, name);
}

bool Form::standardRuleApplies()
{
    return glo::N_PRED.load() == 3 && rec().toInt(field::kIdTip) == kStandardItemsType;
}

void Form::applyStandardRule()
{
    if (!standardRuleApplies()) return;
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

void Form::showRecord()
{
    for (const char* use : {kName, kOboz, kVariant}) win.setValue(use, rec().clip(fieldOf(use)));
}

void Form::takeEntries()
{
    for (const char* use : {kName, kOboz, kVariant}) {
        const std::string typed(rt::utf8::clip(win.value(use)));
        if (typed != rec().clip(fieldOf(use))) rec().set(fieldOf(use), typed);
    }
}

}  // namespace uobject

void U_OBJECT()
{
    using namespace uobject;
    book::Procedure proc{&db::KTS, &db::SPRAV, &db::FINT, &db::FSTR, &db::KTS_IZD, &db::PERSLUG};
    rt::Table& kts = rt::Table::of(db::KTS);
    if (!proc.ok()) {
        glo::VCRREQUEST = 0;
        return;
    }

    const int request = proc.rq.request;
    rt::Window win(book::formTitle(request == 1 || request == 2 ? request : 3), {0, 0, 302, 96},
                   kHelp);
    layout(win);
    Form f{win, kts, request, 2, kts.rec().values(), {}, {}};
    win.open();

    if (f.request == 2 && !f.rec().isNull("CODE_KTS")) {
        win.disable(kName);
        win.disable(kOboz);
        win.disable(kType);
    }
    if (f.request == 3) {
        for (const char* use : {kName, kOboz, kVariant, kUnit, kType}) win.disable(use);
    }
    f.showRecord();
    if (f.request != 3) f.applyStandardRule();
    wnd::restorePosition(win, kPositionSection);
    for (const char* use : {kName, kOboz, kVariant}) win.alert(use, rt::keys::CtrlQuote);
    rt::toolbarFormMode(f.request);
    glo::VCRREQUEST = 0;

    bool ok = fillTypes(f) && fillUnits(f);
    if (ok) win.select(f.request == 3 ? kOk : kName);
    else win.post(rt::EventKind::CloseWindow);

    while (auto e = win.accept()) {
        if (e.kind == rt::EventKind::CloseWindow) {
            f.response = 2;
            glo::VCRREQUEST = 0;
            break;
        }
        if (e.kind == rt::EventKind::AlertKey && e.key == rt::keys::CtrlQuote) {
            dittoInto(f, e.control);
            continue;
        }
        if (e.kind != rt::EventKind::Accepted) continue;
        const std::string& c = e.control;
        if (c.empty()) {  // the host frame's record toolbar
            if (e.number == rt::vcr::Ditto) { dittoInto(f, win.focus()); continue; }
            if (e.number == rt::vcr::Help) { rt::showHelp(kHelp); continue; }
            if (e.number < rt::vcr::Insert || e.number > rt::vcr::Prior) continue;
            glo::VCRREQUEST = e.number;
            f.takeEntries();
            if (f.request != 3 && f.standardRuleApplies() && !f.rec().clip(field::kObozn).empty()) {
                f.applyStandardRule();
                glo::VCRREQUEST = 0;
                continue;
            }
            if (f.save() == Outcome::Close) break;
            continue;
        }
        if (const char* name = fieldOf(c)) {
            const std::string typed(rt::utf8::clip(win.value(c)));
            if (typed != f.rec().clip(name)) f.rec().set(name, typed);
        } else if (c == kUnit) {
            const std::string name(rt::utf8::clip(win.value(kUnit)));
            auto it = std::find_if(f.units.begin(), f.units.end(),
                                   [&](const ListEntry& u) { return u.name == name; });
            if (it != f.units.end()) f.rec().set(field::kIdEdi, it->id);
            else win.select(kUnit);
        } else if (c == kType) {
            const int at = win.selected(kType);
            if (at >= 1 && at <= static_cast<int>(f.types.size())) {
                f.rec().set(field::kIdTip, f.types[at - 1].id);
                f.applyStandardRule();
            }
        } else if (c == kCancel) {
            f.response = 2;
            glo::VCRREQUEST = 0;
            break;
        } else if (c == kOk) {
            glo::VCRREQUEST = 0;
            f.takeEntries();
            if (f.request != 3 && f.standardRuleApplies() && !f.rec().clip(field::kObozn).empty()) {
                f.applyStandardRule();
                continue;
            }
            if (f.save() == Outcome::Close) break;
        }
    }

    wnd::savePosition(win, kPositionSection);
    win.close();
    proc.rq.response = f.response;
}

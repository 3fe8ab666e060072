// PODPISI_S, window " Перечень должностей для подписи", on the flat-book shell. Its
// differences: the list of one type in signing order with the property icons, the delete
// refused while unsigned slots wait, the renumbering after a delete, "Вниз" and "Вверх", and
// the access-rights editor started and re-targeted from the list (area 19).
#include "refbooks/PODPISI_S.h"

#include "common/SPRDOST.h"
#include "refbooks/U_PODPISI_S.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/Browse.h"
#include "shared/book/FormCall.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/services/Rights.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kList = "?List";
constexpr const char* kDown = "?Down";
constexpr const char* kUp = "?Up";
constexpr const char* kAccess = "?Access";
constexpr int kEditorArea = 19;  // the editor is asked for the signing positions' area

// What the list's callback and the book share: the last position handed to the editor.
struct Follow {
    std::int32_t last = 0;
};

class Podpisi : public book::Browse {
public:
    Podpisi(book::BrowseSpec spec, std::int32_t docType, int mode, std::shared_ptr<Follow> f)
        : book::Browse(std::move(spec)), docType_(docType), mode_(mode), follow_(std::move(f))
    {
    }

protected:
    bool event(const rt::Event& e) override;

private:
    rt::Record& rec() { return rt::Table::of(db::SPRAV).rec(); }
    std::int32_t selectedId();
    void call(int request);
    void finish();
    enum class Slots { None, Unsigned, Unknown };
    Slots unsignedSlots(std::int32_t id);
    bool readOrder(std::vector<std::int32_t>& ids);
    bool writeOrder(const std::vector<std::int32_t>& ids);
    void move(bool down);
    void popup();
    void act(int request);
    bool editable() const { return mode_ == 16; }

    std::int32_t docType_;
    int mode_;
    std::shared_ptr<Follow> follow_;
};

std::int32_t Podpisi::selectedId()
{
    const lst::Entry* e = list().currentEntry();
    return e ? static_cast<std::int32_t>(e->fields[0].toInt()) : 0;
}

void Podpisi::finish()
{
    window().select(kList);
    request().request = request().entry;
    request().response = 2;
    syncButtons();
    if (!editable()) {
        // Insert and change write kind-16 rows: the kind-19 list has none to offer.
        window().disable("?Insert");
        window().disable("?Change");
    }
    window().display();
}

Podpisi::Slots Podpisi::unsignedSlots(std::int32_t id)
{
    bool found = false;
    const bool ran = book::sideRead(
        "SELECT DISTINCT(ID_SOTR) FROM VIZA WHERE ID_SOTR IS NULL AND ID_VIZ = ?", {rt::Value(id)},
        [&](rt::Row&) {
            found = true;
            return false;
        });
    // A check that cannot run refuses (SQLERR has told why): slots may still wait.
    if (!ran) return Slots::Unknown;
    return found ? Slots::Unsigned : Slots::None;
}

void Podpisi::call(int request)
{
    list().makeCurrent();
    if (request != 1 && list().empty()) return;
    if (request == 3 && editable()) {
        const Slots slots = unsignedSlots(selectedId());
        if (slots == Slots::Unsigned)
            SOOB("За данной должностью имеются неподписанные документы. Удаление невозможно.",
                 "Внимание !");
        if (slots != Slots::None) {
            finish();
            return;
        }
    }
    if (request == 1) rec().clear();
    this->request().request = request;
    if (!DOSTUP(spec().area, 2, 1)) {
        list().refreshPage();
        finish();
        return;
    }
    if (request != 3) rec().set("SPR:ID_SPAR", docType_);
    const std::int32_t type = docType_;
    book::FormCall fc{U_PODPISI_S, [type] {
                          rt::Record& r = rt::Table::of(db::SPRAV).rec();
                          r.clear();
                          r.set("SPR:ID_SPAR", type);
                      },
                      {}};
    const book::Request done = book::callForm(list(), request, fc);
    if (done.response == 1 && done.request == 3) {
        // No gaps in the signing order after a delete.
        std::vector<std::int32_t> ids;
        if (readOrder(ids)) writeOrder(ids);
        list().refreshPage();
    }
    finish();
}

bool Podpisi::readOrder(std::vector<std::int32_t>& ids)
{
    ids.clear();
    std::string sql = "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = ?";
    std::vector<rt::Value> params{rt::Value(mode_)};
    if (editable()) {
        sql += " AND ID_SPAR = ?";
        params.emplace_back(docType_);
    }
    sql += " ORDER BY KLASS_SPR, ID_SPR";
    return book::sideRead(sql, params, [&](rt::Row& r) {
        ids.push_back(static_cast<std::int32_t>(r.cols[0].toInt()));
        return true;
    });
}

bool Podpisi::writeOrder(const std::vector<std::int32_t>& ids)
{
    // One transaction: a failure midway leaves the order as it was.
    rt::Transaction tx(2, {&rt::Table::of(db::SPRAV)});
    if (!tx.began()) {
        svc::reportSqlFailure(rt::Table::error(), "SET TRANSACTION");
        return false;
    }
    constexpr std::string_view sql = "UPDATE SPRAV SET KLASS_SPR = ? WHERE ID_SPR = ?";
    rt::Session& s = rt::Session::current();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (!s.exec(sql, {rt::Value(static_cast<int>(i) + 1), rt::Value(ids[i])})) {
            const rt::Error e = s.error();
            tx.rollback();
            svc::reportSqlFailure(e, sql);
            return false;
        }
    if (!tx.commit()) {
        svc::reportSqlFailure(rt::Table::error(), "COMMIT");
        return false;
    }
    return true;
}

void Podpisi::move(bool down)
{
    list().makeCurrent();
    const std::int32_t id = selectedId();
    if (id == 0) return;
    // The order is the data: a move needs the write right, as the form does.
    if (!DOSTUP(spec().area, 2, 1)) {
        finish();
        return;
    }
    std::vector<std::int32_t> ids;
    if (!readOrder(ids)) {
        list().refreshPage();
        finish();
        return;
    }
    const auto at = std::find(ids.begin(), ids.end(), id);
    // At an end the rows are only numbered anew.
    if (at != ids.end()) {
        if (down && at + 1 != ids.end()) std::iter_swap(at, at + 1);
        else if (!down && at != ids.begin()) std::iter_swap(at, at - 1);
    }
    if (writeOrder(ids)) {
        // The list stands on the selected position at its new place (the same one at an end).
        const auto place = std::find(ids.begin(), ids.end(), id) - ids.begin() + 1;
        rt::Record& r = rec();
        r.set("SPR:KLASS_SPR", static_cast<std::int64_t>(place));
        list().locate(false);
    } else {
        list().refreshPage();
    }
    finish();
}

void Podpisi::act(int request)
{
    if (!editable() && request != 3) return;
    call(request);
}

void Podpisi::popup()
{
    const bool rows = !list().empty();
    // The kind-19 list offers no insert or change (see finish()).
    std::string text = editable() ? "Добавить|" : "~Добавить|";
    text += rows && editable() ? "Изменить|" : "~Изменить|";
    text += rows ? "Удалить|-|" : "~Удалить|-|";
    text += selectMode() ? "Выбор" : "~Выбор";
    const int chosen = rt::popup(text);
    if (chosen >= 1 && chosen <= 3) act(chosen);
    else if (chosen == 4 && selectMode()) choose();
}

bool Podpisi::event(const rt::Event& e)
{
    using K = rt::EventKind;
    if (e.kind == K::AlertKey && e.control == kList) {
        if (e.key == rt::keys::Insert) act(1);
        else if (e.key == rt::keys::CtrlEnter) act(2);
        else if (e.key == rt::keys::Delete) act(3);
        else if (e.key == rt::keys::MouseRight || e.key == rt::keys::ContextMenu) popup();
        else return false;
        return true;
    }
    if (e.kind != K::Accepted) return false;
    const std::string& c = e.control;
    if (c.empty() && e.number >= rt::vcr::kFirst) {
        if (e.number == rt::vcr::Insert) act(1);
        else if (e.number == rt::vcr::Change) act(2);
        else if (e.number == rt::vcr::Delete) act(3);
        else return false;
        return true;
    }
    if (c == kList && e.key == rt::keys::MouseLeft2 && !selectMode()) {
        act(2);
        return true;
    }
    if (c.empty()) return false;
    if (c == "?Insert") act(1);
    else if (c == "?Change") act(2);
    else if (c == "?Delete") act(3);
    else if (c == kDown) move(true);
    else if (c == kUp) move(false);
    else if (c == kAccess) {
        list().makeCurrent();
        if (dost::open(kEditorArea, selectedId())) follow_->last = selectedId();
    } else return false;
    return true;
}

book::BrowseSpec positionsBook(std::int32_t docType, int mode, std::shared_ptr<Follow> follow)
{
    book::BrowseSpec s;
    s.procedure = "PODPISI_S";
    s.title = " Перечень должностей для подписи";
    s.help = "~PODPISI_S";
    s.at = {0, 0, 250, 180};
    s.area = mode == 19 ? 42 : 19;
    s.tables = {&db::FINT, &db::FSTR, &db::SPRAV};
    s.primary = &db::SPRAV;

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    if (mode == 19) {
        l.order = "SPR:KKLAS";
        l.filter = "SPR:PRIZ_SPR=19";
    } else {
        // The twin of KKLAS led by kind and parent: a page reads only this type's rows.
        l.order = "SPR:KPARKLAS";
        l.filter = "SPR:PRIZ_SPR=16 AND SPR:ID_SPAR=" + std::to_string(docType);
    }
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:ID_SPAR", "SPR:KLASS_SPR", "SPR:KOD_SPR",
              "SPR:S_NAME", "SPR:L_NAME"};
    l.tableName = "SPRAV";
    l.build = [](lst::Entry& e) {
        const std::int64_t property = e.fields[4].toInt();
        e.row.cells = {rt::fitString(e.fields[5].toString(), 30),
                       rt::fitString(e.fields[6].toString(), 2)};
        e.row.icon = property == 1 ? 3 : property == 2 ? 2 : property == 3 ? 1 : 0;
    };
    // A new selection moves an open access-rights editor to the position.
    l.onCurrent = [follow](const lst::Entry* e) {
        if (!e) return;
        const auto id = static_cast<std::int32_t>(e->fields[0].toInt());
        if (id == follow->last) return;
        if (dost::running() && dost::follow(kEditorArea, id)) follow->last = id;
    };

    const bool editable = mode != 19;
    s.layout = [editable](rt::Window& w) {
        w.addList(kList, {4, 4, 186, 172},
                  {{"Должность", 110, true, true, true}, {"№ п/п  в докум.", 70, true, true}});
        w.setIcons(kList, {"~HOTRUK.ICO", "~SELPRN.ICO", "~YES.ICO"});
        w.addButton("?Insert", {196, 4, 50, 16}, "", "insert");
        w.addButton("?Change", {196, 22, 50, 16}, "", "change");
        w.addButton("?Delete", {196, 40, 50, 16}, "", "delete");
        w.addButton(kDown, {196, 62, 50, 16}, "Вниз", "~DOWN.ICO");
        w.addButton(kUp, {196, 80, 50, 16}, "Вверх", "~UP.ICO");
        w.addButton(kAccess, {196, 102, 50, 16}, "", "KEY.ico");
        w.addButton("?Select", {196, 136, 50, 16}, "Выбор");
        w.addButton("?Close", {196, 158, 50, 16}, "", "EXIT.ICO");
        if (!editable) {
            w.disable("?Insert");
            w.disable("?Change");
        }
    };
    // Insert and change write kind-16 rows: the kind-19 list keeps them off.
    if (!editable) s.changeUse.clear();
    s.focusLocateOnValue = false;
    s.form = U_PODPISI_S;
    return s;
}

}  // namespace

void PODPISI_S(std::int32_t docType)
{
    const int mode = glo::PRIZ == 19 ? 19 : 16;
    auto follow = std::make_shared<Follow>();
    Podpisi(positionsBook(docType, mode, follow), docType, mode, follow).run();
}

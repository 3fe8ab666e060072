// TIPKTS, window " Справочник типов ДСЕ": the part types on the flat-book shell. Its
// differences: kind 15 by order number, each designation in its type's colour, built-in types
// never deleted, and the access button that starts the access-rights editor for a type and
// moves a running one with every new selection (closing the book leaves the editor open).
#include "refbooks/TIPKTS.h"

#include "common/SPRDOST.h"
#include "refbooks/U_TIPDSE.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Colour.h"
#include "shared/book/Browse.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"

#include <memory>
#include <string>

namespace {

constexpr int kArea = 18;
constexpr const char* kList = "?List";
constexpr const char* kAccess = "?Access";

struct Follow {
    std::int32_t last = 0;  // the type the editor was last moved to
};

class Tipkts : public book::Browse {
public:
    Tipkts(book::BrowseSpec s, std::shared_ptr<Follow> follow)
        : book::Browse(std::move(s)), follow_(std::move(follow))
    {
    }

protected:
    bool event(const rt::Event& e) override
    {
        if (!e.is(rt::EventKind::Accepted, kAccess)) return false;
        list().makeCurrent();
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        if (list().empty() || r.isNull("SPR:ID_SPR")) return true;
        const auto id = static_cast<std::int32_t>(r.toInt("SPR:ID_SPR"));
        if (dost::open(kArea, id)) follow_->last = id;
        return true;
    }

private:
    std::shared_ptr<Follow> follow_;
};

book::BrowseSpec typesBook(std::shared_ptr<Follow> follow)
{
    book::BrowseSpec s;
    s.procedure = "TIPKTS";
    s.title = " Справочник типов ДСЕ";
    s.help = "~TIPKTS";
    s.helpFile = "TIPDSE.HLP";
    s.at = {0, 0, 250, 200};
    s.area = kArea;
    s.tables = {&db::FINT, &db::FSTR, &db::SPRAV};
    s.primary = &db::SPRAV;

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    l.order = "+SPR:KLASS_SPR,+SPR:ID_SPR";
    l.filter = "SPR:PRIZ_SPR=15";
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:KLASS_SPR", "SPR:S_NAME", "SPR:KOD_SPR",
              "SPR:L_NAME"};
    l.tableName = "SPRAV";
    l.valueOnly = {"SPR:ID_SPR"};
    l.build = [](lst::Entry& e) {
        const std::int64_t order = e.fields[2].isNull() ? 0 : e.fields[2].toInt();
        e.row.cells = {order == 0 ? std::string() : std::to_string(order),
                       rt::fitString(e.fields[3].toString(), 30),
                       std::to_string(e.fields[0].toInt())};
        // NULL counts as black.
        const std::int32_t colour =
            e.fields[4].isNull() ? 0 : rt::fromColorRef(e.fields[4].toInt());
        e.row.cellColours = {-1, colour, -1};
    };
    // The typed character is compared with the order number's first digit.
    l.firstOrderText = lst::keptText(l, "SPR:KLASS_SPR");
    l.caseless = true;
    l.setLocateValue = [](char32_t c) {
        rt::Record& r = rt::Table::of(db::SPRAV).rec();
        r.set("SPR:KLASS_SPR", c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0);
        r.setNull("SPR:ID_SPR");
    };
    // A new selection moves a running access-rights editor to the type.
    l.onCurrent = [follow](const lst::Entry* e) {
        if (!e) return;
        const auto id = static_cast<std::int32_t>(e->fields[0].toInt());
        if (id == follow->last) return;
        if (dost::running() && dost::follow(kArea, id)) follow->last = id;
    };

    s.layout = [](rt::Window& w) {
        w.addButton("?Exit", {4, 2, 16, 16}, "", "EXIT.ico");
        w.addButton("?Insert", {22, 2, 16, 16}, "&Добавить", "NEWINSERT.ICO");
        w.addButton("?Change", {40, 2, 16, 16}, "&Изменить", "NEWEDIT.ico");
        w.addButton("?Delete", {58, 2, 16, 16}, "&Удалить", "NEWDELETE.ico");
        w.addButton("?Select", {76, 2, 16, 16}, "Выбор", "OK.ICO");
        w.addButton(kAccess, {94, 2, 16, 16}, "", "KEY.ico");
        w.setTip(kAccess, "Назначение доступа");
        w.addList(kList, {4, 20, 242, 176},
                  {{"№ п.п.", 30, true, false, false, rt::CellAlign::Centre},
                   {"Наименование", 130, true, true},
                   {"ID_SPR", 60, true, false, false, rt::CellAlign::Right}});
        w.setTip(kList, "Browsing Records");
    };
    s.popup = {book::Action::Insert, book::Action::Change, book::Action::Delete,
               book::Action::Select};
    s.closeUse = "?Exit";
    // A built-in type (its code in L_NAME) is never deleted.
    s.mayCall = [](int request) {
        if (request != 3) return true;
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        if (rt::utf8::trim(r.clip("SPR:L_NAME")).empty()) return true;
        SOOB("Удаление данной записи запрещено.");
        return false;
    };
    s.form = U_TIPDSE;
    return s;
}

}  // namespace

void TIPKTS()
{
    auto follow = std::make_shared<Follow>();
    Tipkts(typesBook(follow), follow).run();
}

// Changes of objects from the objects book: the book's refusals and the type's right before
// the shell calls U_OBJECT for an insert, change or delete, the new row of the chosen type,
// the refill from the row written; the source popup, the passport flag and the unit picked
// in EDIZM, each writing only its own column.
#include "refbooks/OBJECT_p.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/book/SideRead.h"
#include "shared/pickers/EDIZM.h"
#include "shared/records/KTS.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Services.h"
#include "shared/window/StandardWarnings.h"

namespace object {
namespace {

rt::Record& kts() { return rt::Table::of(db::KTS).rec(); }

std::int32_t currentId() { return static_cast<std::int32_t>(kts().toInt(field::kIdKts)); }

enum class Reference { None, Found, Unknown };

// Whether `table` has a row that refers to the object. A failed statement is told and
// answers Unknown: a check that could not be made does not let the delete pass.
Reference referred(const char* table, std::int32_t id)
{
    const std::string sql =
        std::string("SELECT FIRST 1 ID_KTS FROM ") + table + " WHERE ID_KTS = ?";
    bool found = false;
    if (!book::sideRead(sql, {rt::Value(id)}, [&](const rt::Row&) {
            found = true;
            return false;
        }))
        return Reference::Unknown;
    return found ? Reference::Found : Reference::None;
}

// One column of the object written alone; its saver and day stay as they were. A failure,
// or a row that is gone, is told with warning 15.
void writeColumn(const char* column, const rt::Value& value, std::int32_t id)
{
    rt::Session& s = rt::Session::current();
    const std::string sql = std::string("UPDATE KTS SET ") + column + " = ? WHERE ID_KTS = ?";
    if (!s.exec(sql, {value, rt::Value(id)})) {
        wnd::standardWarning(15, s.error(), {"KTS"});
        return;
    }
    if (s.affected() == 0) wnd::standardWarning(15, rt::Error{}, {"KTS"});
}

}  // namespace

bool ObjectBook::insertable()
{
    if (chosenType_ == 0) {
        SOOB("Выберите тип ДСЕ");
        return false;
    }
    if (chosenType_ == materType_) {
        SOOB("Материалы вводятся в специализированном справочнике.");
        return false;
    }
    return true;
}

bool ObjectBook::deletable()
{
    // Objects of the item master are kept, silently.
    if (!kts().isNull(field::kCodeKts)) return false;
    const std::int32_t id = currentId();
    const Reference kit = referred("KOMPL", id);
    if (kit == Reference::Found) SOOB("Удаление невозможно - имеется ссылка в комплектации.");
    if (kit != Reference::None) return false;
    const Reference issue = referred("RASXOD", id);
    if (issue == Reference::Found) SOOB("Удаление невозможно - имеется информация о выдаче.");
    return issue == Reference::None;
}

// The book's refusals, then the type's write right in place of the area's, then the row's
// item-master code.
bool ObjectBook::admit(int request, bool synced)
{
    if (request != 1 && !synced) return false;  // the row has gone
    if (request == 1 && !insertable()) return false;
    if (request == 3 && !deletable()) return false;
    if (chosenType_ != 0) kts().set(field::kIdTip, chosenType_);
    if (!DOSSPRAV(static_cast<std::int32_t>(kts().toInt(field::kIdTip)), 2)) {
        list().refreshPage();
        return false;
    }
    if (request != 1) {
        list().makeCurrent();
        if (!kts().clip(field::kCodeKts).empty()) {
            SOOB("Запись запрещена к изменению.");
            return false;
        }
    }
    return true;
}

void ObjectBook::newRow()
{
    kts().clear();
    if (chosenType_ != 0) kts().set(field::kIdTip, chosenType_);
}

void ObjectBook::locateWritten() { refill(); }

void ObjectBook::sourcePopup()
{
    if (!list().makeCurrent()) return;
    const std::string menu = std::string("Не определен|Зоркан|-|") +
                             (objects().query().sourceFilter ? "+" : "") + "Найти \"Не определен\"";
    const int item = rt::popup(menu);
    if (item == 3) {
        Query q = objects().query();
        q.sourceFilter = !q.sourceFilter;
        objects().setQuery(q);
        refill();
        return;
    }
    if (item != 1 && item != 2) return;
    if (!DOSTUP(108, 2, 0)) {
        SOOB("Нет доступа к функции изменения параметра.");
        return;
    }
    if (!kts().isNull(field::kCustr) && kts().toInt(field::kCustr) == 2) {
        SOOB("Изменение \"Тс\" проводится в ZOPL.");
        return;
    }
    writeColumn(field::kCustr, rt::Value(item == 1 ? 0 : 1), currentId());
    list().refreshPage();
}

void ObjectBook::passport()
{
    if (!list().makeCurrent()) return;
    if (!DOSSPRAV(static_cast<std::int32_t>(kts().toInt(field::kIdTip)), 2)) return;
    // The flag turns: set where it was empty, emptied where it was set.
    if (kts().isNull(field::kPasKts)) writeColumn(field::kPasKts, rt::Value(1), currentId());
    else writeColumn(field::kPasKts, rt::Value{}, currentId());
    list().refreshPage();
    list().makeCurrent();
}

void ObjectBook::unit()
{
    if (!list().makeCurrent()) return;
    if (!DOSSPRAV(static_cast<std::int32_t>(kts().toInt(field::kIdTip)), 2)) return;
    const std::int32_t id = currentId();
    const bool none = kts().isNull(field::kIdEdi);
    const std::int32_t shown = list().currentEntry() ? ObjectList::unit(*list().currentEntry()) : 0;
    glo::GLOBALREQUEST = 4;
    EDIZM();
    if (glo::GLOBALRESPONSE == 1) {
        const auto chosen =
            static_cast<std::int32_t>(rt::Table::of(db::SPRAV).rec().toInt("ID_SPR"));
        if (none || chosen != shown) {
            writeColumn(field::kIdEdi, rt::Value(chosen), id);
            list().refreshPage();
        }
    }
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
}

}  // namespace object

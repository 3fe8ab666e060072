// The objects book's marks, its pick in select mode and the technology modes' "Отбор": one
// process node (RELTP) and one kit row (KOMPL) per marked object, in one transaction.
#include "refbooks/OBJECT_p.h"

#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "shared/records/KOMPL.h"
#include "shared/records/KTS.h"
#include "shared/records/RELTP.h"
#include "shared/services/AddReltp.h"
#include "shared/window/StandardWarnings.h"

namespace object {

void ObjectBook::toggleMark(int row)
{
    const std::vector<lst::Entry>& page = list().entries();
    if (row < 1 || row > static_cast<int>(page.size())) return;
    const std::int32_t id = ObjectList::id(page[row - 1]);
    if (!marked_.erase(id)) marked_.insert(id);
    list().show();
}

// "Отбор": the technology modes write the marked objects; mode 0 hands the current object
// back, and nothing from an empty list.
void ObjectBook::choose()
{
    if (mode_ == 1 || mode_ == 3) {
        if (writeTechnology()) window().close();
        return;
    }
    if (!list().makeCurrent()) return;
    request().response = 1;
    window().close();
}

bool ObjectBook::writeTechnology()
{
    const bool haveRow = list().makeCurrent();
    std::set<std::int32_t> objects = marked_;
    if (objects.empty()) {
        // Nothing marked: the current object alone, and on an empty list nothing at all.
        if (!haveRow) return false;
        const rt::Record& k = rt::Table::of(db::KTS).rec();
        objects.insert(static_cast<std::int32_t>(k.toInt(field::kIdKts)));
    }
    rt::Table& reltp = rt::Table::of(db::RELTP);
    rt::Table& kompl = rt::Table::of(db::KOMPL);
    rt::Transaction tx(1, {&reltp, &kompl});
    if (!tx.began()) {
        // Without a transaction a failure would leave half the objects written: write none.
        rt::stop(wnd::errorText(rt::Table::error()));
        return false;
    }
    // Nothing of the marked objects is written; the rollback comes before the message, so
    // that no lock is held while the user reads it.
    auto refuse = [&tx](const char* table, rt::Error failed) {  // a copy: the rollback clears it
        tx.rollback();
        rt::message(std::string("Ошибка записи в ") + table + ".\n" + wnd::errorText(failed), {},
                    rt::Icon::Hand);
        return true;
    };
    const int kind = mode_ == 1 ? 6 : 3;
    for (std::int32_t id : objects) {  // ascending ids
        const std::int32_t node = ADD_RELTP(0, kind);
        if (node == 0) return refuse("RELTP", rt::Table::error());
        rt::Record& r = kompl.rec();
        r.clear();
        r.set("ID_RTP", node);
        r.set(field::kIdKts, id);
        r.set("KOL_KK", 1);
        r.set("PRIZ_KK", 0);
        if (!kompl.add()) return refuse("KOMPL", kompl.status());
    }
    if (!tx.commit()) return refuse("KOMPL", rt::Table::error());
    return true;
}

}  // namespace object

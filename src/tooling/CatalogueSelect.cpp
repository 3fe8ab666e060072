// The select button of the catalogue: the newly marked positions or materials become nodes of
// the technology under IDREL with their PEROB or KOMPL rows, in one transaction; in the
// alternatives mode the marks become the node's kind-26 note instead.
#include "runtime/core/Clock.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "shared/Globals.h"
#include "shared/records/KOMPL.h"
#include "shared/records/PEROB.h"
#include "shared/records/RELTP.h"
#include "shared/services/AddReltp.h"
#include "shared/services/Messages.h"
#include "tooling/OSNASTKA_p.h"

namespace tool {
namespace {

constexpr std::size_t kAlternativesMax = 99;

// A failed write: the file error and the table's message; the caller rolls back and closes.
void tellFailure(const rt::Error& e, const char* what)
{
    SOOB(e.text + (e.driverText.empty() ? "" : " (" + e.driverText + ")") + "\n" + what, {}, 0,
         SoobIcon::Hand);
}

bool writeNodes(Catalogue& c)
{
    rt::Table& perob = rt::Table::of(db::PEROB);
    rt::Table& kompl = rt::Table::of(db::KOMPL);
    for (const Mark& m : c.marks) {
        if (m.flag == 1) continue;
        if (!c.tooling()) kompl.rec().clear();
        const std::int32_t node = ADD_RELTP(0, c.tooling() ? 7 : 6);
        if (node == 0) {
            tellFailure(rt::Table::error(), "Ошибка записи в RELTP.");
            return false;
        }
        if (c.tooling()) {
            perob.rec().clear();
            perob.rec().set("ID_RTP", node);
            perob.rec().set("ID_OB", m.id);
            perob.rec().set("KOL_POB", 1);
            if (!perob.add()) {
                tellFailure(perob.status(), "Ошибка записи в PEROB.");
                return false;
            }
        } else {
            kompl.rec().set("ID_RTP", node);
            kompl.rec().set("ID_KTS", m.id);
            kompl.rec().set("PRIZ_KK", 0);
            if (!kompl.add()) {
                tellFailure(kompl.status(), "Ошибка записи в KOMPL.");
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool writeSelection(Catalogue& c)
{
    if (c.positions) c.positions->makeCurrent();
    if (c.materials) c.materials->makeCurrent();
    rt::Transaction tx(1, {&rt::Table::of(db::RELTP), &rt::Table::of(db::PEROB),
                           &rt::Table::of(db::KOMPL)});
    if (!tx.began()) {
        SOOB(rt::Table::error().text + " (" + rt::Table::error().driverText + ")");
        return false;
    }
    if (c.alternatives.empty()) {
        if (!writeNodes(c)) return true;  // rolled back; the window closes
        if (!tx.commit()) {
            SOOB(rt::Table::error().text + " (" + rt::Table::error().driverText + ")");
            return true;
        }
        return true;
    }
    std::string list = "0";
    for (const Mark& m : c.marks) {
        if (list == "0") list = std::to_string(m.id);
        else list += "," + std::to_string(m.id);
    }
    if (list.size() > kAlternativesMax) {
        SOOB("Превышено количество альтернатив!");
        return false;  // rolled back; the window stays
    }
    std::string note = list;
    note.resize(100, ' ');
    note += std::to_string(glo::IDSOTR.load());
    const std::int32_t node = glo::IDREL.load();
    const std::int32_t day = rt::today();
    // The node's one PEROB row gives the note's owner: a node without one gets no note.
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(
        "MERGE INTO COMMENT C USING (SELECT P.ID_RTP FROM PEROB P WHERE P.ID_RTP = ?) CD"
        " ON (C.CM_TAB = 26 AND C.CM_ID = CD.ID_RTP)"
        " WHEN MATCHED THEN UPDATE SET COMS = ?, CM_MTP = ?"
        " WHEN NOT MATCHED THEN INSERT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (26, CD.ID_RTP, ?, ?)",
        {rt::Value(node), rt::Value(note), rt::Value(day), rt::Value(note), rt::Value(day)});
    if (!ok) {
        SOOB("Ошибка записи альтернатив: " + s.error().driverText);
        return false;  // rolled back; the window stays
    }
    if (!tx.commit()) {
        SOOB(rt::Table::error().text + " (" + rt::Table::error().driverText + ")");
        return false;
    }
    glo::IDREL = 0;
    return true;
}

}  // namespace tool

// The writes of the crash-test seam, each the way its part writes them: rt::Table add and a
// watched put, the transaction opened over the tables with rt::Table::begin.
#include "host/TestHold.h"

#include "runtime/core/Dates.h"
#include "runtime/core/Log.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Threads.h"
#include "shared/records/MODUL.h"
#include "shared/records/RELGR.h"
#include "shared/records/SPRAV.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace host::testhold {

namespace {

std::int32_t day(std::string_view isoDate)
{
    int y = std::stoi(std::string(isoDate.substr(0, 4)));
    int m = std::stoi(std::string(isoDate.substr(5, 2)));
    int d = std::stoi(std::string(isoDate.substr(8, 2)));
    return rt::dateOf(y, m, d);
}

bool fail(const char* step)
{
    rt::logLine(std::string("test hold: ") + step + " failed: " + rt::Table::error().text + " " +
                rt::Table::error().driverText);
    return false;
}

// Reads the row of `id` with a watch, as a form does before it writes.
bool readWatched(rt::Table& t, const char* idField, std::int32_t id, const char* key)
{
    t.rec().clear();
    t.rec().set(idField, id);
    t.watch();
    return t.get(*t.def().key(key));
}

bool bookWrites()
{
    rt::Table& t = rt::Table::of(db::SPRAV);
    if (!t.open()) return fail("open SPRAV");
    t.rec().clear();
    t.rec().set("SPR:ID_SPR", kBookCommitted);
    t.rec().set("SPR:PRIZ_SPR", 5);
    t.rec().set("SPR:S_NAME", kBookName);
    if (!t.add()) return fail("first add");  // its own transaction: committed
    if (!rt::Table::begin(2, {&t})) return fail("begin");
    if (!readWatched(t, "SPR:ID_SPR", kBookCommitted, "PrimaryKey")) return fail("read");
    t.rec().set("SPR:S_NAME", kBookChangedName);
    if (!t.put()) return fail("put");
    t.rec().clear();
    t.rec().set("SPR:ID_SPR", kBookUncommitted);
    t.rec().set("SPR:PRIZ_SPR", 5);
    t.rec().set("SPR:S_NAME", kBookChangedName);
    if (!t.add()) return fail("second add");
    return true;
}

bool scheduleWrites()
{
    rt::Table& m = rt::Table::of(db::MODUL);
    rt::Table& links = rt::Table::of(db::RELGR);
    if (!m.open() || !links.open()) return fail("open MODUL, RELGR");
    m.rec().clear();
    m.rec().set("MDL:ID_MDL", kModuleCommitted);
    m.rec().set("MDL:TIP_MDL", 2);
    m.rec().set("MDL:NM_MDL", "Модуль");
    m.rec().set("MDL:DDATEND", day(kModuleEnd));
    if (!m.add()) return fail("first add");
    if (!rt::Table::begin(2, {&m, &links})) return fail("begin");
    if (!readWatched(m, "MDL:ID_MDL", kModuleCommitted, "PK_MODUL")) return fail("read");
    m.rec().set("MDL:DDATEND", day(kModuleMovedEnd));
    if (!m.put()) return fail("put");
    m.rec().clear();
    m.rec().set("MDL:ID_MDL", kModuleUncommitted);
    m.rec().set("MDL:TIP_MDL", 2);
    m.rec().set("MDL:NM_MDL", "Модуль 2");
    if (!m.add()) return fail("second add");
    links.rec().clear();
    links.rec().set("GR:ID_MDL", kModuleCommitted);
    links.rec().set("GR:ID_CMDL", kModuleUncommitted);
    links.rec().set("GR:PRIZ_GR", 1);
    if (!links.add()) return fail("link add");
    return true;
}

}  // namespace

bool startFromEnvironment()
{
    const char* kind = std::getenv("MIRTA_TEST_HOLD");
    if (!kind || !*kind) return false;
    const std::string k = kind;
    if (k != "book" && k != "schedule") {
        rt::logLine("MIRTA_TEST_HOLD: unknown kind " + k);
        return false;
    }
    const char* fdText = std::getenv("MIRTA_TEST_READY_FD");
    const int fd = fdText ? std::atoi(fdText) : -1;
    rt::start([k, fd] {
        const bool wrote = k == "book" ? bookWrites() : scheduleWrites();
        const std::string word = wrote ? "ready\n" : "failed\n";
        if (fd >= 0 && ::write(fd, word.data(), word.size()) < 0) rt::logLine("test hold: no ready pipe");
        for (;;) ::pause();  // inside the transaction until killed
    });
    return true;
}

}  // namespace host::testhold

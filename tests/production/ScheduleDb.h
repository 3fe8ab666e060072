// Database scaffolding of the schedule tests: a fresh schema-only database per suite and
// short helpers that insert modules, links, work items, factors and calendar rows.
#pragma once

#include "support/TestDb.h"

#include "runtime/db/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace scheduledb {

inline void exec(const std::string& sql, const std::vector<rt::Value>& params = {})
{
    rt::Session& s = rt::Session::current();
    ASSERT_TRUE(s.exec(sql, params)) << s.error().driverText << "\n" << sql;
}

struct ModuleRow {
    int id;
    int kind;
    int object;
    std::string nn;
    std::string name;
    int service = 0;          // 0: NULL
    double norm = 8;
    int workers = 0;          // 0: NULL
    int shifts = 1;           // 0: NULL
    std::int32_t start = 0;   // 0: no planned start
    int startHour = 8;
    std::int32_t end = 0;
    int endHour = 16;
    std::int32_t finished = 0;
    int finishedHour = 0;
    int percent = 0;
    std::string status;
};

inline rt::Value orNull(std::int64_t v) { return v == 0 ? rt::Value() : rt::Value(v); }

inline void module(const ModuleRow& m)
{
    exec("INSERT INTO MODUL (ID_MDL, TIP_MDL, ID_KTS, NN_MDL, NM_MDL, ID_SLUG, NTR_MDL, RAB, SMEN,"
         " DDATN, DTIMN, DDATEND, DTIMEND, FDATEND, FTIMEND, PROC, STATUS)"
         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {m.id, m.kind, m.object, m.nn, m.name, orNull(m.service), m.norm, orNull(m.workers),
          orNull(m.shifts), orNull(m.start), m.startHour, orNull(m.end), m.endHour,
          orNull(m.finished), m.finished ? rt::Value(m.finishedHour) : rt::Value(), m.percent,
          m.status.empty() ? rt::Value() : rt::Value(m.status)});
}
inline void structure(int parent, int child)
{
    exec("INSERT INTO RELGR (ID_MDL, ID_CMDL, PRIZ_GR) VALUES (?, ?, NULL)", {parent, child});
}
inline void critical(int pred, int succ)
{
    exec("INSERT INTO RELGR (ID_MDL, ID_CMDL, PRIZ_GR) VALUES (?, ?, 1)", {pred, succ});
}
inline void service(int id, int klass)  // klass -1: NULL
{
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (?, 30, ?, 'S')",
         {id, klass < 0 ? rt::Value() : rt::Value(klass)});
}
inline void workItem(int id, int module, int technology)
{
    exec("INSERT INTO UMASS (ID_UMS, ID_MDL, ID_TEXNOL) VALUES (?, ?, ?)", {id, module, technology});
}
// An open factor unless `removed`; planned removal 0 = NULL.
inline void factor(int priz, int comp, int reason, std::int32_t planned, std::int32_t removed = 0)
{
    exec("INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, USER_ID, DATZ, TIMV, DATU, STATUS, PLDAT)"
         " VALUES (?, ?, ?, 1, CURRENT_DATE, 600, ?, -1, ?)",
         {priz, comp, reason, orNull(removed), orNull(planned)});
}
inline void kalen(std::int32_t date, int type)  // type -1: NULL
{
    exec("INSERT INTO KALEN (DAT, TIP_DN) VALUES (?, ?)",
         {date, type < 0 ? rt::Value() : rt::Value(type)});
}

// One schema-only database for a test suite.
class Suite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(false));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    static void TearDownTestSuite()
    {
        rt::Session::release();
        db_.reset();
    }
    void SetUp() override { ASSERT_TRUE(db_ && db_->ok()); }

    static inline std::unique_ptr<testsupport::TestDb> db_;
};

}  // namespace scheduledb

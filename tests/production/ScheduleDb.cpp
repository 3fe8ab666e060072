// The insert helpers of the schedule's database tests.
#include "ScheduleDb.h"

#include "runtime/db/Session.h"

namespace scheduledb {

void exec(const std::string& sql, const std::vector<rt::Value>& params)
{
    testsupport::TestDb::exec(sql, params);
}


// Zero stands for "no value" here, so a column where 0 is a real value must not go through this
// helper; module() passes the hours and the percentage directly.
rt::Value orNull(std::int64_t v) { return v == 0 ? rt::Value() : rt::Value(v); }

// The 17 values follow the column list by position, so a new column needs its mark and its value
// at the same place. The finishing hour depends on the finishing date: with finished 0 both are
// NULL, while hour 0 on a real date is stored as 0.
void module(const ModuleRow& m)
{
    exec("INSERT INTO MODUL (ID_MDL, TIP_MDL, ID_KTS, NN_MDL, NM_MDL, ID_SLUG, NTR_MDL, RAB, SMEN,"
         " DDATN, DTIMN, DDATEND, DTIMEND, FDATEND, FTIMEND, PROC, STATUS)"
         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {m.id, m.kind, m.object, m.nn, m.name, orNull(m.service), m.norm, orNull(m.workers),
          orNull(m.shifts), orNull(m.start), m.startHour, orNull(m.end), m.endHour,
          orNull(m.finished), m.finished ? rt::Value(m.finishedHour) : rt::Value(), m.percent,
          m.status.empty() ? rt::Value() : rt::Value(m.status)});
}
void structure(int parent, int child)
{
    exec("INSERT INTO RELGR (ID_MDL, ID_CMDL, PRIZ_GR) VALUES (?, ?, NULL)", {parent, child});
}
// Shares RELGR with structure(); only PRIZ_GR, 1 here and NULL there, tells the two kinds of link
// apart.
void critical(int pred, int succ)
{
    exec("INSERT INTO RELGR (ID_MDL, ID_CMDL, PRIZ_GR) VALUES (?, ?, 1)", {pred, succ});
}
void service(int id, int klass)  // klass -1: NULL
{
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (?, 30, ?, 'S')",
         {id, klass < 0 ? rt::Value() : rt::Value(klass)});
}
void workItem(int id, int module, int technology)
{
    exec("INSERT INTO UMASS (ID_UMS, ID_MDL, ID_TEXNOL) VALUES (?, ?, ?)", {id, module, technology});
}
// An open factor unless `removed`; planned removal 0 = NULL.
void factor(int priz, int comp, int reason, std::int32_t planned, std::int32_t removed)
{
    // The removal date is bound before the planned one, the reverse of the parameter order,
    // because DATU precedes PLDAT in the column list.
    exec("INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, USER_ID, DATZ, TIMV, DATU, STATUS, PLDAT)"
         " VALUES (?, ?, ?, 1, CURRENT_DATE, 600, ?, -1, ?)",
         {priz, comp, reason, orNull(removed), orNull(planned)});
}
void kalen(std::int32_t date, int type)  // type -1: NULL
{
    // Type 0 is stored as 0, which is why orNull is not used.
    exec("INSERT INTO KALEN (DAT, TIP_DN) VALUES (?, ?)",
         {date, type < 0 ? rt::Value() : rt::Value(type)});
}

void releaseSession() { rt::Session::release(); }

}  // namespace scheduledb

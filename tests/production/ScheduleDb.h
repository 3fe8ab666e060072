// Database scaffolding of the schedule tests: a fresh database per suite (schema only, or
// the demo plant) and short helpers that insert modules, links, work items, factors and
// calendar rows.
#pragma once

#include "support/TestDb.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/db/Value.h"

#include <gtest/gtest.h>

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace scheduledb {

// Each helper fails the running test when its statement fails.
void exec(const std::string& sql, const std::vector<rt::Value>& params = {});
// Detaches the calling thread from the database (threads end with it).
void releaseSession();

struct ModuleRow {
    int id = 0;
    int kind = 0;
    int object = 0;
    std::string nn = {};
    std::string name = {};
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
    std::string status = {};
};

void module(const ModuleRow& m);
void structure(int parent, int child);
void critical(int pred, int succ);
void service(int id, int klass);  // klass -1: NULL
void workItem(int id, int module, int technology);
// An open factor unless `removed`; planned removal 0 = NULL.
void factor(int priz, int comp, int reason, std::int32_t planned, std::int32_t removed = 0);
void kalen(std::int32_t date, int type);  // type -1: NULL

// One database for a test suite: the schema only, or with the demo rows.
template <bool Demo>
class Database : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(Demo));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    static void TearDownTestSuite()
    {
        releaseSession();
        db_.reset();
    }
    void SetUp() override { ASSERT_TRUE(db_ && db_->ok()); }

    static inline std::unique_ptr<testsupport::TestDb> db_;
};

using Suite = Database<false>;

// The demo plant as a user meets it on 31 December 2026 at 10:30.
class DemoPlant : public Database<true> {
protected:
    void SetUp() override
    {
        Database::SetUp();
        rt::setNow(today_, rt::timeOf(10, 30));
    }
    void TearDown() override { rt::resetNow(); }

    const std::int32_t today_ = rt::dateOf(2026, 12, 31);
};

}  // namespace scheduledb

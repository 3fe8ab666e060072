// A small table of our own for the file-layer tests: a primary key, a unique code, a
// non-unique group order with a DESCENDING twin, and one column of each field type.
#pragma once

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace dbtest {

inline constexpr const char* kDdl = R"(
CREATE TABLE ITEMS (
    ID     INTEGER NOT NULL,
    GRP    SMALLINT,
    NAME   VARCHAR(10),
    CODE   INTEGER,
    AMOUNT NUMERIC(12, 2),
    RV     DOUBLE PRECISION,
    FLAGS  SMALLINT,
    DAT    DATE,
    CONSTRAINT PK_ITEMS PRIMARY KEY (ID)
);
CREATE UNIQUE INDEX I_ITEMS_CODE ON ITEMS (CODE);
ALTER TABLE ITEMS ADD CONSTRAINT UQ_ITEMS_NAME UNIQUE (GRP, NAME, FLAGS);
CREATE INDEX I_ITEMS_GRP ON ITEMS (GRP, NAME, ID);
CREATE DESCENDING INDEX I_ITEMS_GRP_DESC ON ITEMS (GRP, NAME, ID);
)";

inline const rt::TableDef& items()
{
    using rt::FieldType;
    static const rt::TableDef def{
        "ITEMS", "ITM", "",
        {{"ID", FieldType::Long}, {"GRP", FieldType::Short}, {"NAME", FieldType::String, 10},
         {"CODE", FieldType::Long}, {"AMOUNT", FieldType::Decimal, 12, 2}, {"RV", FieldType::Real},
         {"FLAGS", FieldType::Byte}, {"DAT", FieldType::Date}},
        {{"PrimaryKey", {"ID"}, true, true, "PK_ITEMS", ""},
         {"KCODE", {"CODE"}, true, false, "I_ITEMS_CODE", ""},
         {"KGRP", {"GRP", "NAME"}, false, false, "I_ITEMS_GRP", "I_ITEMS_GRP_DESC"},
         {"KNAME", {"GRP", "NAME", "FLAGS"}, true, false, "UQ_ITEMS_NAME", ""},
         {"KDESC", {"-CODE"}, false, false, "", ""}}};
    return def;
}

// A second buffer over the same table, as ASPRAV is over SPRAV.
inline const rt::TableDef& items2()
{
    static const rt::TableDef def = [] {
        rt::TableDef d = items();
        d.name = "AITEMS";
        d.prefix = "AIT";
        d.table = "ITEMS";
        return d;
    }();
    return def;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromDdl(kDdl));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    void TearDown() override
    {
        rt::Table& t = rt::Table::of(items());
        t.close();
        rt::Table::of(items2()).close();
        rt::Table::rollback();
        db_.reset();
    }
    // Inserts a row (id, grp, name, code) through plain SQL; FLAGS takes the id, so that the
    // unique (GRP, NAME, FLAGS) never refuses it.
    void insert(int id, rt::Value grp, rt::Value name, rt::Value code)
    {
        ASSERT_TRUE(rt::Session::current().exec(
            "INSERT INTO ITEMS (ID, GRP, NAME, CODE, FLAGS) VALUES (?, ?, ?, ?, ?)",
            {id, grp, name, code, id}))
            << rt::Session::current().error().driverText;
    }
    rt::Table& table()
    {
        rt::Table& t = rt::Table::of(items());
        if (!t.isOpen()) {
            EXPECT_TRUE(t.open()) << rt::Table::error().driverText;
        }
        return t;
    }

    std::unique_ptr<testsupport::TestDb> db_;
};

// A one-shot signal between threads; wait() gives up after the timeout.
class Signal {
public:
    void raise()
    {
        std::lock_guard l(m_);
        up_ = true;
        cv_.notify_all();
    }
    bool wait(std::chrono::seconds timeout = std::chrono::seconds(30))
    {
        std::unique_lock l(m_);
        return cv_.wait_for(l, timeout, [&] { return up_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool up_ = false;
};

}  // namespace dbtest

namespace rt {
// Readable values in test failures.
inline void PrintTo(const Value& v, std::ostream* os)
{
    if (v.isNull()) *os << "null";
    else if (v.isString()) *os << '"' << v.toString() << '"';
    else if (v.isReal()) *os << v.toReal() << 'r';
    else *os << v.toInt();
}
}  // namespace rt

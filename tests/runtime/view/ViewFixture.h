// A small reference table for the view tests: SPRAV with its kind-and-name key (ascending and
// DESCENDING indices), a second buffer ASPRAV over the same table for joins, and rows with
// long runs of equal names, units, and names full of quotes.
#pragma once

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/view/View.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

namespace viewtest {

using rt::FieldType;
using rt::Value;

inline std::vector<rt::FieldDef> spravFields()
{
    return {{"ID_SPR", FieldType::Long},  {"ID_SPAR", FieldType::Long},  {"PRIZ_SPR", FieldType::Short},
            {"KLASS_SPR", FieldType::Short}, {"S_NAME", FieldType::String, 30}, {"L_NAME", FieldType::String, 130},
            {"KOD_SPR", FieldType::Long}};
}
inline std::vector<rt::KeyDef> spravKeys()
{
    return {{"PrimaryKey", {"ID_SPR"}, true, true, "PK_SPRAV", "PK_SPRAV_DESC"},
            {"I_PR_SNAME", {"PRIZ_SPR", "S_NAME", "ID_SPR"}, false, false, "I_PR_SNAME", "I_PR_SNAME_DESC"},
            {"KKLAS", {"KLASS_SPR", "ID_SPR"}, false, false, "", ""}};
}

inline const rt::TableDef kSprav{"SPRAV", "SPR", "", spravFields(), spravKeys()};
inline const rt::TableDef kAsprav{"ASPRAV", "ASP", "SPRAV", spravFields(), spravKeys()};

constexpr const char* kDdl = R"(
CREATE TABLE SPRAV (ID_SPR INTEGER NOT NULL, ID_SPAR INTEGER, PRIZ_SPR SMALLINT, KLASS_SPR SMALLINT,
  S_NAME VARCHAR(30), L_NAME VARCHAR(130), KOD_SPR INTEGER,
  CONSTRAINT PK_SPRAV PRIMARY KEY (ID_SPR) USING INDEX PK_SPRAV);
CREATE UNIQUE DESCENDING INDEX PK_SPRAV_DESC ON SPRAV (ID_SPR);
CREATE INDEX I_PR_SNAME ON SPRAV (PRIZ_SPR, S_NAME, ID_SPR);
CREATE DESCENDING INDEX I_PR_SNAME_DESC ON SPRAV (PRIZ_SPR, S_NAME, ID_SPR);
)";

// Names of the resources (kind 5): runs of equal names so that pages end inside them.
inline const std::vector<std::string>& resourceNames()
{
    static const std::vector<std::string> names{"Болт М6", "Винт", "Гайка", "O'Brien \"x\"", "Винт", "Болт М6",
                                                "Винт", "Шайба", "Винт", "Гайка", "винт"};
    return names;
}

class ViewDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromDdl(kDdl));
        ASSERT_TRUE(db_->ok()) << db_->log();
        auto& s = rt::Session::current();
        // unit 0: none (NULL)
        auto add = [&](int id, int kind, const std::string& name, int unit) {
            std::vector<Value> params{id, kind, name, unit, id % 4};
            if (unit == 0) params[3] = Value();
            ASSERT_TRUE(s.exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, KLASS_SPR) VALUES (?, ?, ?, ?, ?)",
                               params))
                << s.error().driverText;
        };
        add(1, 2, "шт", 0);
        add(2, 2, "кг", 0);
        add(3, 2, "м", 0);
        // Resources, ids not in name order; every fourth has a unit that does not exist.
        const auto& names = resourceNames();
        for (int i = 0; i < 44; ++i) {
            int id = 100 + (i * 17) % 44;
            add(id, 5, names[i % names.size()], i % 4 == 3 ? 99 : 1 + i % 3);
        }
        for (int i = 0; i < 10; ++i) add(300 + i, 7, "Болт М6", 0);  // another kind, same names
    }
    static void TearDownTestSuite()
    {
        rt::Session::release();
        db_.reset();
    }
    void SetUp() override
    {
        rt::Table::of(kSprav).rec().clear();
        rt::Table::of(kAsprav).rec().clear();
    }

    // Ids of the rows an SQL statement gives, in its order: what a view must match.
    static std::vector<std::int64_t> ids(const std::string& sql, const std::vector<Value>& params = {})
    {
        std::vector<std::int64_t> out;
        auto& s = rt::Session::current();
        EXPECT_TRUE(s.exec(sql, params, [&](const rt::Row& r) {
            out.push_back(r.cols[0].toInt());
            return true;
        })) << s.error().driverText;
        return out;
    }
    static std::vector<std::int64_t> resources()
    {
        return ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 ORDER BY PRIZ_SPR, S_NAME, ID_SPR");
    }
    static std::int64_t id() { return rt::Table::of(kSprav).rec().toInt("ID_SPR"); }

    // Every row left in the direction, by single reads.
    static std::vector<std::int64_t> drain(rt::View& v, bool forward)
    {
        std::vector<std::int64_t> out;
        while (forward ? v.next() : v.previous()) out.push_back(id());
        EXPECT_EQ(v.error().code, rt::View::kEndOfData) << v.error().text << " " << v.error().driverText;
        return out;
    }

    static std::unique_ptr<rt::View> resourcesView(int fetch)
    {
        auto v = std::make_unique<rt::View>(kSprav);
        EXPECT_TRUE(v->setOrder("SPR:I_PR_SNAME"));
        EXPECT_TRUE(v->setFilter("SPR:PRIZ_SPR=5"));
        v->setFetchSize(fetch);
        EXPECT_TRUE(v->open()) << v->error().text;
        return v;
    }

    static std::unique_ptr<testsupport::TestDb> db_;
};
inline std::unique_ptr<testsupport::TestDb> ViewDb::db_;

}  // namespace viewtest

// Filters and joins of a view: literal text (quotes and all) only ever bound, a filter that
// does not parse refused with its column, variables resolved at open, SQL conditions from the
// code, joined tables through their keys, fields read, and watched re-reads.
#include "ViewFixture.h"

#include "runtime/core/UnknownName.h"

#include <ibase.h>

#include <map>
#include <thread>

namespace viewtest {
namespace {

std::vector<std::int64_t> all(rt::View& v)
{
    std::vector<std::int64_t> out;
    v.set();
    while (v.next()) out.push_back(rt::Table::of(kSprav).rec().toInt("ID_SPR"));
    return out;
}

std::vector<std::int64_t> byName(const std::string& name)
{
    std::vector<std::int64_t> out;
    rt::Session::current().exec("SELECT ID_SPR FROM SPRAV WHERE S_NAME = ? ORDER BY ID_SPR", {name},
                                [&](const rt::Row& r) {
                                    out.push_back(r.cols[0].toInt());
                                    return true;
                                });
    return out;
}

TEST_F(ViewDb, LiteralsWithQuotesAreBound)
{
    struct Case {
        const char* filter;
        std::string name;  // the rows it must give: those with this name
    };
    for (const Case& c : {Case{"SPR:S_NAME='O''Brien \"x\"'", "O'Brien \"x\""},
                          Case{"SPR:S_NAME=\"O'Brien \"\"x\"\"\"", "O'Brien \"x\""},
                          Case{"SPR:S_NAME='x'' OR ''1''=''1'", "x' OR '1'='1"},
                          Case{"SPR:S_NAME='Болт М6' AND SPR:PRIZ_SPR = 7", ""}}) {
        rt::View v(kSprav);
        v.setOrder("SPR:PrimaryKey");
        ASSERT_TRUE(v.setFilter(c.filter)) << c.filter << ": " << v.error().text;
        ASSERT_TRUE(v.open()) << c.filter << ": " << v.error().text << " " << v.error().driverText;
        std::vector<std::int64_t> want =
            c.name.empty() ? ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 7 ORDER BY ID_SPR") : byName(c.name);
        EXPECT_EQ(all(v), want) << c.filter;
        EXPECT_EQ(v.error().code, rt::View::kEndOfData);
    }
    EXPECT_FALSE(byName("O'Brien \"x\"").empty());
}

TEST_F(ViewDb, AFilterThatDoesNotParseIsRefused)
{
    rt::View v(kSprav);
    ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=2"));
    EXPECT_FALSE(v.setFilter("SPR:PRIZ_SPR=5 AND"));
    EXPECT_EQ(v.error().code, rt::View::kBadFilter);
    EXPECT_NE(v.error().text.find("column 19"), std::string::npos) << v.error().text;
    EXPECT_FALSE(v.setFilter("SPR:PRIZ_SPR=5; DELETE FROM SPRAV"));
    // The view goes on without a filter, as the list's warning tells the user.
    ASSERT_TRUE(v.open());
    EXPECT_EQ(all(v), ids("SELECT ID_SPR FROM SPRAV ORDER BY ID_SPR"));
}

TEST_F(ViewDb, VariablesAreReadAtOpen)
{
    std::map<std::string, Value, std::less<>> globals{{"KIND", Value(2)}};
    rt::View v(kSprav);
    v.setResolver([&](std::string_view name) -> std::optional<Value> {
        auto it = globals.find(name);
        if (it == globals.end()) return std::nullopt;
        return it->second;
    });
    ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=KIND"));
    ASSERT_TRUE(v.open());
    EXPECT_EQ(all(v), (std::vector<std::int64_t>{1, 2, 3}));
    globals["KIND"] = Value(7);
    EXPECT_EQ(all(v).size(), 3u) << "the value of the last open stays";
    ASSERT_TRUE(v.open());
    EXPECT_EQ(all(v), ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 7 ORDER BY ID_SPR"));

    ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=NOBODY"));
    EXPECT_FALSE(v.open());
    EXPECT_EQ(v.error().code, rt::View::kBadFilter);
    EXPECT_FALSE(v.isOpen());
}

TEST_F(ViewDb, SqlConditionsFromTheCode)
{
    rt::View v(kSprav);
    v.setOrder("SPR:I_PR_SNAME");
    v.setFilter(rt::SqlCondition("A.PRIZ_SPR = ? AND A.KOD_SPR = ?", {5, 2}));
    ASSERT_TRUE(v.open()) << v.error().driverText;
    EXPECT_EQ(all(v), ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND KOD_SPR = 2 ORDER BY S_NAME, ID_SPR"));

    // A condition the driver refuses fails the open, with the driver's word on it.
    v.setFilter(rt::SqlCondition("A.NO_SUCH_COLUMN = 1"));
    EXPECT_FALSE(v.open());
    EXPECT_FALSE(v.isOpen());
    EXPECT_EQ(v.error().code, rt::View::kDriverError);
    EXPECT_NE(v.error().driverCode, 0);
    EXPECT_FALSE(v.error().driverText.empty());
    EXPECT_FALSE(v.next());
}

// A list opened anew for each value of one condition (a part's lots, then the next part's):
// each open reads the new value's rows, runs no statement while only the values change, and
// has the driver check a new text or order again.
TEST_F(ViewDb, AConditionOpenedAgainWithOtherValues)
{
    // Whether the open ran a statement: an armed failure is then gone; the open itself
    // passes either way.
    auto openRan = [](rt::View& v) {
        rt::Session::failStatement(1, isc_io_error);
        EXPECT_TRUE(v.open()) << v.error().driverText;
        const bool armed = !rt::Session::current().exec("SELECT 1 FROM RDB$DATABASE");
        rt::Session::failStatement(0, 0);
        return !armed;
    };
    const char* sql =
        "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = ? ORDER BY PRIZ_SPR, S_NAME, ID_SPR";
    rt::View v(kSprav);
    v.setOrder("SPR:I_PR_SNAME");
    v.setFilter(rt::SqlCondition("A.PRIZ_SPR = ?", {5}));
    EXPECT_TRUE(openRan(v));
    EXPECT_EQ(all(v), resources());
    for (int kind : {7, 2, 5}) {
        v.close();
        v.setFilter(rt::SqlCondition("A.PRIZ_SPR = ?", {kind}));
        EXPECT_FALSE(openRan(v)) << kind;
        EXPECT_EQ(all(v), ids(sql, {kind})) << kind;
    }
    v.close();
    v.setFilter(rt::SqlCondition("A.PRIZ_SPR = ? AND A.ID_SPR > ?", {5, 120}));
    EXPECT_TRUE(openRan(v));
    EXPECT_EQ(all(v), ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND ID_SPR > 120 "
                          "ORDER BY PRIZ_SPR, S_NAME, ID_SPR"));
    v.close();
    v.setOrder("SPR:PrimaryKey");
    EXPECT_TRUE(openRan(v));
    EXPECT_EQ(all(v),
              ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND ID_SPR > 120 ORDER BY ID_SPR"));
    // Back to a text passed before: the driver has seen it, the values are bound.
    v.close();
    v.setOrder("SPR:I_PR_SNAME");
    v.setFilter(rt::SqlCondition("A.PRIZ_SPR = ?", {7}));
    EXPECT_FALSE(openRan(v));
    EXPECT_EQ(all(v), ids(sql, {7}));
}

// Fields an SQL condition holds to one value, told by the code: the pages are the same
// rows, and a page after an anchor starts inside the kind instead of walking it from its first.
TEST_F(ViewDb, AnSqlConditionTellsTheFieldsItFixes)
{
    rt::SqlCondition fixing("A.PRIZ_SPR = ?", {5});
    fixing.fixed = {{"SPR:PRIZ_SPR", 5}};
    for (bool told : {false, true}) {
        rt::View v(kSprav);
        ASSERT_TRUE(v.setOrder("SPR:I_PR_SNAME"));
        v.setFilter(told ? fixing : rt::SqlCondition("A.PRIZ_SPR = ?", {5}));
        v.setFetchSize(2);
        ASSERT_TRUE(v.open()) << v.error().driverText;
        rt::KeysetRequest r = v.keysetRequest(true);
        ASSERT_FALSE(r.order.empty());
        EXPECT_EQ(r.order[0].fixed.has_value(), told);
        r.anchor = std::vector<Value>{Value(5), Value("Винт"), Value(1)};
        const std::string sql = rt::keysetStatements(r).front().sql;
        EXPECT_EQ(sql.find("A.PRIZ_SPR >= ?") == std::string::npos, told) << sql;
        EXPECT_EQ(sql.find("AND A.S_NAME >= ?") != std::string::npos, told) << sql;

        // A page need not read what the condition fixes: the buffer holds the row's value all
        // the same.
        rt::Record& rec = rt::Table::of(kSprav).rec();
        rec.set("PRIZ_SPR", 0);
        v.set();
        ASSERT_TRUE(v.next());
        EXPECT_EQ(rec.toInt("PRIZ_SPR"), 5) << told;
        v.set();

        const std::vector<std::int64_t> want = resources();
        EXPECT_EQ(drain(v, true), want) << told;
        std::vector<std::string> pos;
        v.set();
        while (v.next()) pos.push_back(v.position());
        ASSERT_EQ(pos.size(), want.size());
        for (std::size_t k = 0; k < pos.size(); ++k) {
            ASSERT_TRUE(v.resetAfter(pos[k]));
            EXPECT_EQ(drain(v, true), std::vector<std::int64_t>(want.begin() + static_cast<long>(k) + 1, want.end()))
                << told << " " << k;
            ASSERT_TRUE(v.resetAfter(pos[k]));
            EXPECT_EQ(drain(v, false), std::vector<std::int64_t>(want.rend() - static_cast<long>(k), want.rend()))
                << told << " " << k;
        }
    }
    // A field the view does not have is the code's typo: it stops.
    rt::View v(kSprav);
    rt::SqlCondition typo("A.PRIZ_SPR = ?", {5});
    typo.fixed = {{"SPR:PRIZ", 5}};
    EXPECT_THROW(v.setFilter(typo), rt::UnknownName);
}

TEST_F(ViewDb, JoinedTablesThroughTheirKeys)
{
    std::map<std::int64_t, std::string> unitName{{1, "шт"}, {2, "кг"}, {3, "м"}};
    for (int how = 0; how < 3; ++how) {
        rt::View v(kSprav);
        v.setOrder("SPR:I_PR_SNAME");
        if (how == 2) ASSERT_TRUE(v.joinOn(kAsprav, "ASP:ID_SPR = SPR:KOD_SPR AND ASP:PRIZ_SPR = 2"));
        else ASSERT_TRUE(v.join(kAsprav, "PrimaryKey", {"SPR:KOD_SPR"}, how == 1));
        ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=5 AND SPR:S_NAME <> 'Шайба'"));
        v.setFetchSize(5);
        ASSERT_TRUE(v.open()) << v.error().text;
        std::string why = how == 0 ? "outer by key" : how == 1 ? "inner by key" : "outer by condition";
        // Key joins keep the walk of the order's index (the database took the plan, or the
        // open would have dropped it); a join by condition leaves the plan to the optimizer.
        const rt::KeysetRequest back = v.keysetRequest(false);
        if (how == 2) {
            EXPECT_TRUE(back.index.empty()) << why;
        } else {
            EXPECT_EQ(back.index, "I_PR_SNAME_DESC") << why;
            EXPECT_EQ(back.joinPlan, std::vector<std::string>{"ASP INDEX (PK_SPRAV)"}) << why;
        }
        int rows = 0, partnerless = 0;
        while (v.next()) {
            ++rows;
            const rt::Record& r = rt::Table::of(kSprav).rec();
            const rt::Record& unit = rt::Table::of(kAsprav).rec();
            std::int64_t kod = r.toInt("KOD_SPR");
            if (kod == 99) {
                ++partnerless;
                EXPECT_TRUE(unit.isNull("ID_SPR")) << why;
                EXPECT_TRUE(unit.isNull("S_NAME")) << why;
            } else {
                EXPECT_EQ(unit.toInt("ID_SPR"), kod) << why;
                EXPECT_EQ(unit.clip("S_NAME"), unitName[kod]) << why;
            }
        }
        std::vector<std::int64_t> want = ids(
            "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME <> 'Шайба'" +
            std::string(how == 1 ? " AND KOD_SPR <> 99" : ""));
        EXPECT_EQ(rows, static_cast<int>(want.size())) << why;
        EXPECT_EQ(partnerless > 0, how != 1) << why;
    }

    // Ordered by the joined row's name: rows without a unit (NULL) come first.
    {
        rt::View v(kSprav);
        ASSERT_TRUE(v.join(kAsprav, "PrimaryKey", {"SPR:KOD_SPR"}));
        ASSERT_TRUE(v.setOrder("+ASP:S_NAME,+SPR:ID_SPR"));
        ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=5"));
        v.setFetchSize(4);
        ASSERT_TRUE(v.open());
        std::vector<std::int64_t> want = ids(
            "SELECT A.ID_SPR FROM SPRAV A LEFT JOIN SPRAV U ON U.ID_SPR = A.KOD_SPR WHERE A.PRIZ_SPR = 5 "
            "ORDER BY U.S_NAME, A.ID_SPR");
        EXPECT_EQ(drain(v, true), want);
        v.set();
        EXPECT_EQ(drain(v, false), std::vector<std::int64_t>(want.rbegin(), want.rend()));
    }

    rt::View v(kSprav);
    EXPECT_FALSE(v.join(kAsprav, "NoSuchKey", {"SPR:KOD_SPR"}));
    EXPECT_FALSE(v.join(kAsprav, "PrimaryKey", {"SPR:NOPE"}));
    EXPECT_FALSE(v.joinOn(kAsprav, "ASP:ID_SPR = "));
    EXPECT_EQ(v.error().code, rt::View::kBadFilter);
}

TEST_F(ViewDb, OnlyTheFieldsAskedForAreRead)
{
    rt::View v(kSprav);
    v.setOrder("SPR:I_PR_SNAME");
    ASSERT_TRUE(v.project({"SPR:S_NAME", "SPR:KOD_SPR"}));
    ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=5"));
    ASSERT_TRUE(v.open());
    rt::Record& r = rt::Table::of(kSprav).rec();
    r.set("L_NAME", "kept");
    r.set("KLASS_SPR", 42);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(r.clip("L_NAME"), "kept");
    EXPECT_EQ(r.toInt("KLASS_SPR"), 42);
    EXPECT_EQ(r.toInt("PRIZ_SPR"), 5);  // the order's fields come as well
    EXPECT_EQ(r.toInt("ID_SPR"), resources().front());
    EXPECT_FALSE(r.clip("S_NAME").empty());
    EXPECT_FALSE(v.project({"SPR:NOPE"}));
}

// Each thread has its own buffers and its own attachment: two views read side by side.
TEST_F(ViewDb, ViewsOnTwoThreadsKeepTheirOwnRows)
{
    auto readKind = [](int kind, std::vector<std::int64_t>& out) {
        rt::View v(kSprav);
        v.setOrder("SPR:I_PR_SNAME");
        v.setFilter(rt::SqlCondition("A.PRIZ_SPR = ?", {kind}));
        v.setFetchSize(2);
        if (v.open())
            while (v.next()) out.push_back(rt::Table::of(kSprav).rec().toInt("ID_SPR"));
        rt::Session::release();
    };
    std::vector<std::int64_t> fives, sevens;
    std::thread a(readKind, 5, std::ref(fives));
    std::thread b(readKind, 7, std::ref(sevens));
    a.join();
    b.join();
    EXPECT_EQ(fives, resources());
    EXPECT_EQ(sevens, ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 7 ORDER BY S_NAME, ID_SPR"));
}

TEST_F(ViewDb, AWatchedRereadCatchesAnotherStationsChange)
{
    rt::Table& t = rt::Table::of(kSprav);
    ASSERT_TRUE(t.open()) << rt::Table::error().text;
    rt::View v(kSprav);
    v.setOrder("SPR:I_PR_SNAME");
    ASSERT_TRUE(v.project({"SPR:S_NAME"}));
    ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=5"));
    ASSERT_TRUE(v.open());
    ASSERT_TRUE(v.next());
    ASSERT_TRUE(v.next());
    std::string pos = v.position();
    std::int64_t rowId = id();

    // Unchanged meanwhile: the put goes through.
    v.watch();
    ASSERT_TRUE(v.reget(pos));
    t.rec().set("L_NAME", "first edit");
    EXPECT_TRUE(t.put()) << rt::Table::error().text;

    // Another station changes the row between the re-read and the put.
    v.watch();
    ASSERT_TRUE(v.reget(pos));
    EXPECT_EQ(t.rec().clip("L_NAME"), "first edit") << "a watched row is read whole";
    std::thread other([rowId] {
        rt::Session::current().exec("UPDATE SPRAV SET KLASS_SPR = 3, L_NAME = 'other' WHERE ID_SPR = ?", {rowId});
        rt::Session::release();
    });
    other.join();
    t.rec().set("L_NAME", "second edit");
    EXPECT_FALSE(t.put());
    EXPECT_EQ(rt::Table::error().code, rt::kChangedByOther);

    // A watched next() reads its row afresh as well.
    v.reset(pos);
    v.watch();
    ASSERT_TRUE(v.next());
    EXPECT_EQ(t.rec().clip("L_NAME"), "other");
    t.rec().set("L_NAME", "third edit");
    EXPECT_TRUE(t.put()) << rt::Table::error().text;
    t.close();
}

}  // namespace
}  // namespace viewtest

// Keyset statements against a real table full of equal values and NULLs: for every order
// shape, direction and anchor, the statements' rows, run in turn, must be exactly the rows
// beyond the anchor in Firebird's own ORDER BY, none skipped, none repeated.
#include "runtime/view/Keyset.h"

#include "runtime/db/Session.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rt {
// Rows print as their values when a comparison fails.
inline void PrintTo(const Value& v, std::ostream* os)
{
    if (v.isNull()) *os << "NULL";
    else if (v.isString()) *os << '\'' << v.toString() << '\'';
    else *os << v.toString();
}
}  // namespace rt

namespace {

using rt::Value;

constexpr const char* kDdl = R"(
CREATE TABLE KW (ID INTEGER NOT NULL PRIMARY KEY, G SMALLINT, S VARCHAR(10) CHARACTER SET UTF8);
CREATE INDEX KW_GS ON KW (G, S, ID);
CREATE DESCENDING INDEX KW_GS_DESC ON KW (G, S, ID);
)";

struct Shape {
    const char* name;
    std::vector<rt::OrderColumn> order;  // over the select list ID, G, S
    std::vector<int> select;             // order column -> index in the row
    const char* filter;                  // SQL with at most one `?`
    std::optional<Value> filterValue;
};

// Row values in the select order ID, G, S.
using Row = std::vector<Value>;

class KeysetWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new testsupport::TestDb(testsupport::TestDb::fromDdl(kDdl));
        ASSERT_TRUE(db_->ok()) << db_->log();
        auto& s = rt::Session::current();
        const Value gs[] = {Value(), Value(1), Value(2), Value(2), Value(3)};
        const Value ss[] = {Value(), Value("a"), Value("b"), Value("b "), Value("c"), Value("b")};
        for (int id = 1; id <= 45; ++id) {
            // A spread with long runs of equal (G, S) so that page edges fall inside them.
            const Value& g = gs[(id * 7) % 5];
            const Value& t = ss[(id * 5) % 6];
            ASSERT_TRUE(s.exec("INSERT INTO KW (ID, G, S) VALUES (?, ?, ?)", {id, g, t})) << s.error().driverText;
        }
    }
    static void TearDownTestSuite()
    {
        rt::Session::release();
        delete db_;
        db_ = nullptr;
    }

    static std::vector<Row> run(const std::vector<rt::KeysetStatement>& statements, int first)
    {
        std::vector<Row> rows;
        for (auto st : statements) {
            st.params[0] = Value(first);
            auto& s = rt::Session::current();
            EXPECT_TRUE(s.exec(st.sql, st.params, [&](const rt::Row& r) {
                rows.push_back(r.cols);
                return true;
            })) << s.error().driverText << "\n" << st.sql;
        }
        return rows;
    }

    static testsupport::TestDb* db_;
};
testsupport::TestDb* KeysetWalk::db_ = nullptr;

rt::OrderColumn col(const char* sql, bool desc = false, std::optional<Value> fixed = {})
{
    rt::OrderColumn c;
    c.sql = sql;
    c.descending = desc;
    c.fixed = std::move(fixed);
    return c;
}

std::vector<Shape> shapes()
{
    return {
        {"kind, name, id", {col("A.G"), col("A.S"), col("A.ID")}, {1, 2, 0}, "", {}},
        {"kind, name down, id", {col("A.G"), col("A.S", true), col("A.ID")}, {1, 2, 0}, "", {}},
        {"name down, id down", {col("A.S", true), col("A.ID", true)}, {2, 0}, "", {}},
        {"id", {col("A.ID")}, {0}, "", {}},
        {"kind down, id", {col("A.G", true), col("A.ID")}, {1, 0}, "", {}},
        {"kind fixed, name, id", {col("A.G", false, Value(2)), col("A.S"), col("A.ID")}, {1, 2, 0}, "A.G = ?",
         Value(2)},
        {"name, kind fixed, id", {col("A.S"), col("A.G", false, Value(2)), col("A.ID")}, {2, 1, 0}, "A.G = ?",
         Value(2)},
    };
}

std::string orderBy(const Shape& s, bool forward)
{
    std::string sql;
    for (const auto& c : s.order) sql += (sql.empty() ? "" : ", ") + c.sql + ((c.descending == forward) ? " DESC" : "");
    return sql;
}

TEST_F(KeysetWalk, EveryAnchorBothWays)
{
    for (const Shape& shape : shapes()) {
        for (bool forward : {true, false}) {
            rt::KeysetRequest req;
            req.from = "A.ID, A.G, A.S FROM KW A";
            req.filter = shape.filter;
            if (shape.filterValue) req.filterParams = {*shape.filterValue};
            req.order = shape.order;
            req.forward = forward;

            // Firebird's own order is the truth the statements must follow.
            std::vector<Row> all;
            std::string where = *shape.filter ? std::string(" WHERE ") + shape.filter : "";
            ASSERT_TRUE(rt::Session::current().exec("SELECT A.ID, A.G, A.S FROM KW A" + where + " ORDER BY " +
                                                        orderBy(shape, forward),
                                                    req.filterParams, [&](const rt::Row& r) {
                                                        all.push_back(r.cols);
                                                        return true;
                                                    }));
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(run(rt::keysetStatements(req), 1000), all) << shape.name << " from the end";

            auto anchorOf = [&](const Row& r) {
                std::vector<Value> a;
                for (int i : shape.select) a.push_back(r[i]);
                return a;
            };
            for (std::size_t i = 0; i < all.size(); ++i) {
                req.anchor = anchorOf(all[i]);
                for (bool inclusive : {false, true}) {
                    req.inclusive = inclusive;
                    std::vector<Row> want(all.begin() + static_cast<long>(i + (inclusive ? 0 : 1)), all.end());
                    EXPECT_EQ(run(rt::keysetStatements(req), 1000), want)
                        << shape.name << (forward ? " forward" : " backward") << " after row " << i
                        << (inclusive ? " inclusive" : "");
                    // A page of 3 is the first 3 of the same rows.
                    if (want.size() > 3) want.resize(3);
                    std::vector<Row> page;
                    for (auto st : rt::keysetStatements(req)) {
                        if (page.size() >= 3) break;
                        for (auto& r : run({st}, 3 - static_cast<int>(page.size()))) page.push_back(r);
                    }
                    EXPECT_EQ(page, want) << shape.name << " page after row " << i;
                }
            }
        }
    }
}

// An anchor that no row holds (a locate on a value, a position whose row has gone).
TEST_F(KeysetWalk, AnchorsBetweenRows)
{
    const Shape shape = shapes()[0];
    const std::vector<std::vector<Value>> anchors{
        {Value(), Value(), Value(0)},      {Value(2), Value("b"), Value(1000)}, {Value(2), Value(), Value(0)},
        {Value(9), Value("z"), Value(0)},  {Value(0), Value("zz"), Value(0)}, {Value(2), Value("bb"), Value()},
        {Value(1), Value("a"), Value(-5)}, {Value(3), Value("c"), Value(999)},
        // Groups: only the leading columns.
        {Value(2), Value("b")}, {Value(2), Value()}, {Value(2)}, {Value()}, {Value(4)}, {Value(0), Value("a")}};
    for (bool forward : {true, false}) {
        std::vector<Row> all;
        ASSERT_TRUE(rt::Session::current().exec("SELECT A.ID, A.G, A.S FROM KW A ORDER BY " + orderBy(shape, forward), {},
                                                [&](const rt::Row& r) {
                                                    all.push_back(r.cols);
                                                    return true;
                                                }));
        for (const auto& a : anchors) {
            rt::KeysetRequest req;
            req.from = "A.ID, A.G, A.S FROM KW A";
            req.order = shape.order;
            req.forward = forward;
            req.anchor = a;
            req.inclusive = true;
            // Beyond the anchor in walk order: compare (G, S, ID), as far as the anchor goes,
            // with NULL lowest.
            std::vector<Row> want;
            for (const Row& r : all) {
                int c = 0;
                const int idx[] = {1, 2, 0};
                for (std::size_t k = 0; k < a.size() && c == 0; ++k) c = rt::compareValues(r[idx[k]], a[k]);
                if (forward ? c >= 0 : c <= 0) want.push_back(r);
            }
            std::string from;
            for (const Value& x : a) from += (x.isNull() ? std::string("NULL") : x.toString()) + "/";
            EXPECT_EQ(run(rt::keysetStatements(req), 1000), want) << (forward ? "forward" : "backward") << " from " << from;
            // Strictly after a group: none of its rows.
            req.inclusive = false;
            std::vector<Row> after;
            for (const Row& r : all) {
                int c = 0;
                const int idx[] = {1, 2, 0};
                for (std::size_t k = 0; k < a.size() && c == 0; ++k) c = rt::compareValues(r[idx[k]], a[k]);
                if (forward ? c > 0 : c < 0) after.push_back(r);
            }
            EXPECT_EQ(run(rt::keysetStatements(req), 1000), after) << (forward ? "forward" : "backward") << " after " << from;
        }
    }
}

// A locate whose buffer holds another value of a column the filter fixes.
TEST_F(KeysetWalk, FixedColumnAgainstAnotherValue)
{
    Shape shape = shapes()[5];
    rt::KeysetRequest req;
    req.from = "A.ID, A.G, A.S FROM KW A";
    req.filter = shape.filter;
    req.filterParams = {*shape.filterValue};
    req.order = shape.order;
    req.inclusive = true;
    req.anchor = std::vector<Value>{Value(1), Value("zz"), Value(0)};
    auto fromStart = run(rt::keysetStatements(req), 1000);
    req.anchor.reset();
    EXPECT_EQ(fromStart, run(rt::keysetStatements(req), 1000));
    req.anchor = std::vector<Value>{Value(3), Value(""), Value(0)};
    EXPECT_TRUE(rt::keysetStatements(req).empty());
    req.anchor = std::vector<Value>{Value(), Value(), Value()};  // a cleared buffer
    EXPECT_EQ(run(rt::keysetStatements(req), 1000), fromStart);

    // The fixed column after another one: only the rows that share the name with the anchor
    // go with the kind; every other row is beyond the anchor by its name alone.
    Shape mid = shapes()[6];  // name, kind fixed at 2, id
    rt::KeysetRequest m;
    m.from = req.from;
    m.filter = mid.filter;
    m.filterParams = {*mid.filterValue};
    m.order = mid.order;
    std::vector<Row> all = run(rt::keysetStatements(m), 1000);
    for (bool forward : {true, false}) {
        m.forward = forward;
        std::vector<Row> walk = forward ? all : std::vector<Row>(all.rbegin(), all.rend());
        for (const std::vector<Value>& a : {std::vector<Value>{Value("b"), Value(3), Value(0)},
                                            std::vector<Value>{Value("b"), Value(1), Value(999)},
                                            std::vector<Value>{Value(), Value(9), Value(0)},
                                            std::vector<Value>{Value("c"), Value(0)}}) {
            for (bool inclusive : {true, false}) {
                m.anchor = a;
                m.inclusive = inclusive;
                std::vector<Row> want;
                for (const Row& r : walk) {
                    int c = 0;
                    for (std::size_t k = 0; k < a.size() && c == 0; ++k)
                        c = rt::compareValues(r[mid.select[k]], a[k]);
                    if (!forward) c = -c;
                    if (c > 0 || (c == 0 && inclusive)) want.push_back(r);
                }
                EXPECT_EQ(run(rt::keysetStatements(m), 1000), want)
                    << (forward ? "forward" : "backward") << (inclusive ? " from " : " after ") << a[0].toString() << "/"
                    << a[1].toString();
            }
        }
    }
}

}  // namespace

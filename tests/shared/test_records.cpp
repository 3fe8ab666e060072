// The data dictionary against the database made from db/: every declared column and key must
// exist as declared, in record order, and the schema's sequences, id trigger, foreign keys and
// demo rows must give what the procedures rely on.
#include "runtime/db/Session.h"
#include "shared/records/SPRAV.h"
#include "shared/records/Tables.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using rt::FieldType;
using rt::Session;
using rt::Value;

// One database for the suite: most checks only read; the few that write use ids of their own
// and remove their rows again.
class Records : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
    }
    static void TearDownTestSuite() { db_.reset(); }

    void SetUp() override { ASSERT_TRUE(db_->ok()) << db_->log(); }

    static std::vector<rt::Row> rows(std::string_view sql, const std::vector<Value>& params = {})
    {
        std::vector<rt::Row> out;
        bool ok = Session::current().exec(sql, params, [&](const rt::Row& r) {
            out.push_back(r);
            return true;
        });
        EXPECT_TRUE(ok) << sql << ": " << Session::current().error().driverText;
        return out;
    }
    static std::int64_t number(std::string_view sql, const std::vector<Value>& params = {})
    {
        auto r = rows(sql, params);
        return r.empty() || r[0].cols.empty() ? -1 : r[0].cols[0].toInt();
    }

    static std::unique_ptr<testsupport::TestDb> db_;
};
std::unique_ptr<testsupport::TestDb> Records::db_;

std::string bare(std::string_view field)
{
    return std::string(field.starts_with('-') ? field.substr(1) : field);
}

struct Column {
    int type, subType, scale, precision, length;
};

// Firebird's RDB$FIELD_TYPE codes.
constexpr int kSmallint = 7, kInteger = 8, kDate = 12, kChar = 14, kBigint = 16, kDouble = 27,
              kVarchar = 37;

std::string compatible(const rt::FieldDef& f, const Column& c)
{
    auto want = [&](bool ok, std::string_view what) {
        return ok ? std::string() : std::string(f.name) + " is not " + std::string(what);
    };
    switch (f.type) {
    case FieldType::Long: return want(c.type == kInteger && c.scale == 0, "INTEGER");
    case FieldType::Short:
    case FieldType::Byte: return want(c.type == kSmallint && c.scale == 0, "SMALLINT");
    case FieldType::Real: return want(c.type == kDouble, "DOUBLE PRECISION");
    case FieldType::Date: return want(c.type == kDate, "DATE");
    case FieldType::String:
        return want((c.type == kVarchar || c.type == kChar) && c.length == f.size,
                    "VARCHAR(" + std::to_string(f.size) + ")");
    case FieldType::Decimal:
        return want((c.type == kSmallint || c.type == kInteger || c.type == kBigint) &&
                        c.subType != 0 && c.precision == f.size && -c.scale == f.scale,
                    "NUMERIC(" + std::to_string(f.size) + "," + std::to_string(f.scale) + ")");
    }
    return "unknown type";
}

TEST(Dictionary, DeclarationsHoldTogether)
{
    std::set<std::string> names;
    std::map<std::string, const rt::TableDef*> byName;
    for (const rt::TableDef* t : db::allTables()) {
        SCOPED_TRACE(std::string(t->name));
        EXPECT_TRUE(names.insert(std::string(t->name)).second) << "declared twice";
        byName[std::string(t->name)] = t;
        EXPECT_FALSE(t->prefix.empty());
        int primaries = 0;
        for (const auto& k : t->keys) primaries += k.primary;
        EXPECT_LE(primaries, 1);
        EXPECT_EQ(t->primaryKey() != nullptr, primaries == 1);
        std::set<std::string> fields;
        for (const auto& f : t->fields) {
            EXPECT_TRUE(fields.insert(std::string(f.name)).second) << f.name << " twice";
            if (f.type == FieldType::String || f.type == FieldType::Decimal) {
                EXPECT_GT(f.size, 0) << f.name;
            }
        }
        for (const auto& k : t->keys) {
            EXPECT_FALSE(k.index.empty()) << k.name;
            EXPECT_EQ(t->key(k.name), &k);
            EXPECT_EQ(t->key(std::string(t->prefix) + ":" + std::string(k.name)), &k);
            for (auto part : k.fields)
                EXPECT_GE(t->fieldIndex(bare(part)), 0) << k.name << " names " << part;
        }
    }
    EXPECT_EQ(db::findTable("asprav"), &db::ASPRAV);
    EXPECT_EQ(db::findTable("NOSUCH"), nullptr);

    // A second buffer reads the table of another record: same columns, same keys.
    for (const rt::TableDef* t : db::allTables()) {
        if (t->table.empty()) continue;
        SCOPED_TRACE(std::string(t->name));
        auto base = byName.find(std::string(t->table));
        ASSERT_NE(base, byName.end()) << "no record for table " << t->table;
        const rt::TableDef& b = *base->second;
        ASSERT_EQ(t->fields.size(), b.fields.size());
        for (std::size_t i = 0; i < b.fields.size(); ++i) {
            EXPECT_EQ(t->fields[i].name, b.fields[i].name);
            EXPECT_EQ(t->fields[i].type, b.fields[i].type);
            EXPECT_EQ(t->fields[i].size, b.fields[i].size);
        }
        ASSERT_EQ(t->keys.size(), b.keys.size());
        for (std::size_t i = 0; i < b.keys.size(); ++i) EXPECT_EQ(t->keys[i].index, b.keys[i].index);
    }
}

TEST_F(Records, ColumnsMatchTheSchemaInRecordOrder)
{
    for (const rt::TableDef* t : db::allTables()) {
        SCOPED_TRACE(std::string(t->name));
        auto cols = rows(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0),"
            " COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$FIELD_PRECISION, 0),"
            " COALESCE(F.RDB$CHARACTER_LENGTH, 0)"
            " FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
            " WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION",
            {std::string(t->sqlTable())});
        // Statements read rows with SELECT * into the record: the order must be the record's.
        ASSERT_EQ(cols.size(), t->fields.size()) << "table " << t->sqlTable();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const auto& c = cols[i].cols;
            EXPECT_EQ(c[0].toString(), t->fields[i].name) << "column " << i;
            Column col{int(c[1].toInt()), int(c[2].toInt()), int(c[3].toInt()),
                       int(c[4].toInt()), int(c[5].toInt())};
            std::string wrong = compatible(t->fields[i], col);
            EXPECT_TRUE(wrong.empty()) << wrong;
        }
    }
}

TEST_F(Records, EveryKeyHasItsIndexInBothDirections)
{
    struct Index {
        std::string table;
        bool unique, descending;
        std::vector<std::string> segments;
    };
    auto indexOf = [&](std::string_view name) -> std::optional<Index> {
        auto r = rows("SELECT TRIM(RDB$RELATION_NAME), COALESCE(RDB$UNIQUE_FLAG, 0),"
                      " COALESCE(RDB$INDEX_TYPE, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?",
                      {std::string(name)});
        if (r.empty()) return std::nullopt;
        Index ix{r[0].cols[0].toString(), r[0].cols[1].toInt() == 1, r[0].cols[2].toInt() == 1, {}};
        for (const auto& s : rows("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS"
                                  " WHERE RDB$INDEX_NAME = ? ORDER BY RDB$FIELD_POSITION",
                                  {std::string(name)}))
            ix.segments.push_back(s.cols[0].toString());
        return ix;
    };

    for (const rt::TableDef* t : db::allTables()) {
        // A database view's keys are walked by the indexes of the table it reads.
        std::string indexed(t->sqlTable());
        auto base = rows("SELECT FIRST 1 TRIM(RDB$RELATION_NAME) FROM RDB$VIEW_RELATIONS"
                         " WHERE RDB$VIEW_NAME = ? ORDER BY RDB$VIEW_CONTEXT",
                         {std::string(t->sqlTable())});
        if (!base.empty()) indexed = base[0].cols[0].toString();
        for (const auto& k : t->keys) {
            SCOPED_TRACE(std::string(t->name) + ":" + std::string(k.name));
            std::vector<std::string> fields;
            std::size_t down = 0;
            for (auto part : k.fields) {
                fields.push_back(bare(part));
                down += part.starts_with('-');
            }
            ASSERT_TRUE(down == 0 || down == fields.size()) << "one index cannot mix directions";
            bool descending = down > 0;

            auto fwd = indexOf(k.index);
            ASSERT_TRUE(fwd) << "no index " << k.index;
            EXPECT_EQ(fwd->table, indexed);
            if (indexed == t->sqlTable()) {
                EXPECT_EQ(fwd->segments, fields);
            }
            EXPECT_EQ(fwd->descending, descending);
            if (k.unique) {
                EXPECT_TRUE(fwd->unique) << k.index << " is not unique";
            }

            if (!k.indexDesc.empty()) {
                auto back = indexOf(k.indexDesc);
                ASSERT_TRUE(back) << "no index " << k.indexDesc;
                EXPECT_EQ(back->table, indexed);
                if (indexed == t->sqlTable()) {
                    EXPECT_EQ(back->segments, fields);
                }
                EXPECT_NE(back->descending, descending) << k.indexDesc << " runs the same way";
            }
        }
        // The primary key is the table's PRIMARY KEY constraint where it is unique.
        const rt::KeyDef* pk = t->primaryKey();
        if (pk && pk->unique && indexed == t->sqlTable()) {
            EXPECT_EQ(number("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = ?"
                             " AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RDB$INDEX_NAME = ?",
                             {std::string(t->sqlTable()), std::string(pk->index)}),
                      1)
                << t->name;
        }
    }
}

TEST_F(Records, TextColumnsCountCharactersNotBytes)
{
    std::string cyr30;
    for (int i = 0; i < 30; ++i) cyr30 += "Ж";
    ASSERT_TRUE(Session::current().exec(
        "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (900001, 5, ?)", {cyr30}));
    EXPECT_EQ(rows("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 900001").at(0).cols[0].toString(),
              cyr30);
    EXPECT_FALSE(Session::current().exec(
        "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (900002, 5, ?)", {cyr30 + "Ж"}));
    EXPECT_TRUE(Session::current().exec("DELETE FROM SPRAV WHERE ID_SPR IN (900001, 900002)"));
}

TEST_F(Records, SpravInsertWithoutIdDrawsFromTheSequence)
{
    auto id = number("INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (5, 'Без номера') RETURNING ID_SPR");
    EXPECT_EQ(id, number("SELECT GEN_ID(S_SPRAV, 0) FROM RDB$DATABASE"));
    auto next = number("INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (5, 'Без номера 2') RETURNING ID_SPR");
    EXPECT_EQ(next, id + 1);
    // An id the caller drew itself (through F_SEQ) is kept.
    EXPECT_EQ(number("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR) VALUES (900010, 5) RETURNING ID_SPR"),
              900010);
    EXPECT_TRUE(Session::current().exec(
        "DELETE FROM SPRAV WHERE ID_SPR IN (?, ?, 900010)", {Value(id), Value(next)}));
}

TEST_F(Records, SequencesStartAboveTheDemoRows)
{
    const struct {
        const char* sequence;
        const char* maxId;
    } cases[] = {
        {"S_SPRAV", "SELECT MAX(ID_SPR) FROM SPRAV"},
        {"S_SOTR", "SELECT MAX(ID_SOTR) FROM SOTR"},
        {"S_KTS", "SELECT MAX(ID_KTS) FROM KTS"},
        {"S_OBOR", "SELECT MAX(ID_OB) FROM OBOR"},
        {"S_FILEESK", "SELECT COALESCE(MAX(ID_FLE), 0) FROM FILEESK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        auto current = number(std::string("SELECT GEN_ID(") + c.sequence + ", 0) FROM RDB$DATABASE");
        EXPECT_GE(current, number(c.maxId)) << "a new id would collide with a demo row";
    }
}

TEST_F(Records, ReferringRowsMakeTheDatabaseRefuseADelete)
{
    const struct {
        const char* table;
        const char* id;
        const char* parent;
        const char* child;
        const char* cleanup;
    } cases[] = {
        {"SPRAV", "ID_SPR", "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR) VALUES (900020, 3)",
         "INSERT INTO SIGNALS (ID_SIG, ID_SPR) VALUES (1, 900020)", "DELETE FROM SIGNALS"},
        {"SPRAV", "ID_SPR", "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR) VALUES (900020, 3)",
         "INSERT INTO ZAKAZ (ID_ZAK, ID_SPR) VALUES (1, 900020)", "DELETE FROM ZAKAZ"},
        {"KTS", "ID_KTS", "INSERT INTO KTS (ID_KTS, NAME_KTS) VALUES (900020, 'Деталь')",
         "INSERT INTO DEFECT (ID_DEF, ID_KTS) VALUES (1, 900020)", "DELETE FROM DEFECT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        std::string where = std::string(" FROM ") + c.table + " WHERE " + c.id + " = 900020";
        ASSERT_TRUE(Session::current().exec(c.parent));
        ASSERT_TRUE(Session::current().exec(c.child));
        EXPECT_FALSE(Session::current().exec("DELETE" + where));
        EXPECT_EQ(number("SELECT COUNT(*)" + where), 1);
        ASSERT_TRUE(Session::current().exec(c.cleanup));
        EXPECT_TRUE(Session::current().exec("DELETE" + where));
        EXPECT_EQ(number("SELECT COUNT(*)" + where), 0);
    }
}

// The right of an employee on a rights area, as the rights rows give it: 0 none, 1 read, 2 write.
std::int64_t rightOf(int employee, int area)
{
    std::int64_t level = 0;
    Session::current().exec(
        "SELECT MAX(R.KLASS_SPR) FROM SOTR S"
        " JOIN SPRAV R ON R.PRIZ_SPR = 23 AND R.KOD_SPR = S.ID_ROLE"
        " JOIN SPRAV A ON A.ID_SPR = R.ID_SPAR AND A.PRIZ_SPR = 24 AND A.KOD_SPR = ?"
        " WHERE S.ID_SOTR = ?",
        {area, employee}, [&](const rt::Row& r) {
            level = r.cols[0].toInt();
            return false;
        });
    return level;
}

TEST_F(Records, DemoUsersHoldTheirRights)
{
    const int areas[] = {2, 3, 4, 5, 7, 8, 14, 18, 19, 21, 23, 25, 42, 87, 99, 103, 108};
    for (int area : areas) {
        SCOPED_TRACE(area);
        EXPECT_EQ(rightOf(1, area), 2) << "the administrator may change every area";
        // The technologist reads the tooling parameters, the change reasons, the resources and
        // the signing positions of both lists.
        EXPECT_EQ(rightOf(2, area), area == 2 || area == 7 || area == 8 || area == 19 || area == 42 ? 1 : 0);
    }
    // Part types and catalogue classes carry rights of their own; the administrator holds them.
    EXPECT_EQ(number("SELECT COUNT(*) FROM SPRAV O WHERE O.PRIZ_SPR IN (8, 11, 15) AND NOT EXISTS"
                     " (SELECT 1 FROM SPRAV R WHERE R.PRIZ_SPR = 23 AND R.ID_SPAR = O.ID_SPR"
                     " AND R.KOD_SPR = (SELECT ID_ROLE FROM SOTR WHERE ID_SOTR = 1) AND R.KLASS_SPR = 2)"),
              0);
    // Every rights row hangs on an existing row and names an existing user group.
    EXPECT_EQ(number("SELECT COUNT(*) FROM SPRAV R WHERE R.PRIZ_SPR = 23 AND (NOT EXISTS"
                     " (SELECT 1 FROM SPRAV O WHERE O.ID_SPR = R.ID_SPAR) OR NOT EXISTS"
                     " (SELECT 1 FROM SPRAV G WHERE G.ID_SPR = R.KOD_SPR AND G.PRIZ_SPR = 9))"),
              0);
    // One rights area per number.
    EXPECT_EQ(number("SELECT COUNT(*) - COUNT(DISTINCT KOD_SPR) FROM SPRAV WHERE PRIZ_SPR = 24"), 0);
}

TEST_F(Records, DemoReferenceRowsCoverTheBooks)
{
    EXPECT_GE(number("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 2"), 5);
    EXPECT_GE(number("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5"), 12);
    EXPECT_GE(number("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 36"), 3);
    // Resources name their unit by id; exactly the listed cases are without one.
    EXPECT_EQ(number("SELECT COUNT(*) FROM SPRAV R WHERE R.PRIZ_SPR = 5 AND R.KOD_SPR <> 0 AND"
                     " NOT EXISTS (SELECT 1 FROM SPRAV U WHERE U.ID_SPR = R.KOD_SPR AND U.PRIZ_SPR = 2)"),
              1)
        << "one resource whose unit row is missing";
    // Tariff rows: a grid number and a grade identify a row.
    EXPECT_EQ(number("SELECT COUNT(*) - COUNT(DISTINCT S_NAME || '/' || KOD_SPR) FROM SPRAV"
                     " WHERE PRIZ_SPR = 36"),
              0);
    for (const char* special : {"TOBJ", "MATER", "TNOR"})
        EXPECT_EQ(number("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 15 AND L_NAME = ?",
                         {special}),
                  1)
            << special;
    // The users of the system are employees with a group; the group rows exist.
    EXPECT_EQ(number("SELECT COUNT(*) FROM SOTR S WHERE S.ID_ROLE IS NOT NULL AND NOT EXISTS"
                     " (SELECT 1 FROM SPRAV G WHERE G.ID_SPR = S.ID_ROLE AND G.PRIZ_SPR = 9)"),
              0);
}

TEST_F(Records, DemoCalendarCoversBothYearsAndSubdivisions)
{
    for (int year : {2026, 2027}) {
        SCOPED_TRACE(year);
        EXPECT_GE(number("SELECT COUNT(*) FROM KALEN WHERE EXTRACT(YEAR FROM DAT) = ? AND TIP_DN = 1",
                         {year}),
                  10);
    }
    // Only days that differ from the standard week: no listed working weekday of full length,
    // no listed weekend day off.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KALEN WHERE DAT > '1990-01-01' AND ("
                     " (TIP_DN = 1 AND EXTRACT(WEEKDAY FROM DAT) IN (0, 6)) OR"
                     " (TIP_DN IS NULL AND COALESCE(MIN_RAB, 0) = 0 AND EXTRACT(WEEKDAY FROM DAT) NOT IN (0, 6)))"),
              0);
    EXPECT_EQ(number("SELECT COALESCE(TIP_DN, 0) FROM KALEN WHERE DAT = '2026-01-01'"), 1);
    // The second subdivision's rows stand 40000 days back.
    EXPECT_EQ(number("SELECT COALESCE(TIP_DN, 0) FROM KALEN WHERE DAT = DATEADD(DAY, -40000, DATE '2026-01-01')"),
              1);
}

}  // namespace

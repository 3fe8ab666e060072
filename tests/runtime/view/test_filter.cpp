// The filter compiler: runtime expressions become SQL with bound values, or an error with the
// column where the text stopped making sense. No database needed.
#include "runtime/view/Filter.h"

#include <gtest/gtest.h>

namespace {

using rt::FieldType;
using rt::Value;

// The order of the fields matters: the expected results name a column by its index, so PRIZ_SPR is
// field 2 and KOD_SPR field 4.
const rt::TableDef kSprav{"SPRAV", "SPR", "",
                          {{"ID_SPR", FieldType::Long},
                           {"ID_SPAR", FieldType::Long},
                           {"PRIZ_SPR", FieldType::Short},
                           {"S_NAME", FieldType::String, 30},
                           {"KOD_SPR", FieldType::Long},
                           {"X", FieldType::Real}},
                          {{"PrimaryKey", {"ID_SPR"}, true, true, "PK", ""}}};
const rt::TableDef kUnit{"UNITS", "UNI", "", {{"ID", FieldType::Long}, {"NAME", FieldType::String, 20}}, {}};

// Filter texts use the prefixes SPR and UNI, while the SQL uses the aliases A and U. The position
// in this list is the table number in the fixed columns, so 1.1 is NAME of UNITS.
const std::vector<rt::ViewTable> kTables{{&kSprav, "A"}, {&kUnit, "U"}};

// Resolves names that are not columns. An empty result means unknown, which the compiler reports
// as an error at that name, as with NOBODY.
std::optional<Value> globals(std::string_view name)
{
    if (name == "IDCEX") return Value(77);
    if (name == "GLO:USER") return Value("ivanov");
    return std::nullopt;
}

// A column counts as fixed when the whole filter forces it to equal one value: an equality
// standing alone or joined by AND. Equalities under OR or NOT, other comparisons and column
// against column fix nothing.
struct Good {
    const char* text;
    const char* sql;
    std::vector<Value> params;
    std::vector<std::string> fixed;  // "table.field=value"
};

// GoogleTest finds this overload by argument type and prints the filter text for a case instead of
// its raw bytes.
void PrintTo(const Good& g, std::ostream* os) { *os << g.text; }

class FilterCompiles : public ::testing::TestWithParam<Good> {};

TEST_P(FilterCompiles, ToBoundSql)
{
    const Good& g = GetParam();
    rt::CompiledFilter c = rt::compileFilter(g.text, kTables, globals);
    // Stops here on a refusal, showing the reason and column, since comparing the other results
    // would only add noise.
    ASSERT_TRUE(c.ok) << c.errorText << " at " << c.errorColumn;
    EXPECT_EQ(c.sql, g.sql);
    EXPECT_EQ(c.params, g.params);
    std::vector<std::string> fixed;
    for (const auto& f : c.fixed)
        fixed.push_back(std::to_string(f.table) + "." + std::to_string(f.field) + "=" + f.value.toString());
    EXPECT_EQ(fixed, g.fixed);
}

// Literals and resolved names become parameters in the order they appear, so quotes or SQL words
// inside a string stay data. A sign is folded into its number. Where no column gives a parameter
// its type, a CAST does, because Firebird cannot infer it; the VARCHAR length is that of the text,
// 2 for 'ab'.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FilterCompiles,
    ::testing::Values(
        Good{"SPR:PRIZ_SPR=5", "A.PRIZ_SPR = ?", {5}, {"0.2=5"}},
        Good{"SPR:PRIZ_SPR = 2", "A.PRIZ_SPR = ?", {2}, {"0.2=2"}},
        Good{"", "", {}, {}},
        Good{"spr:priz_spr = 21 and SPR:KOD_SPR=IDCEX", "(A.PRIZ_SPR = ? AND A.KOD_SPR = ?)", {21, 77},
             {"0.2=21", "0.4=77"}},
        Good{"SPR:PRIZ_SPR=4 AND NULL(SPR:ID_SPAR)", "(A.PRIZ_SPR = ? AND A.ID_SPAR IS NULL)", {4}, {"0.2=4"}},
        Good{"~NULL(SPR:ID_SPAR) AND NOT SPR:KOD_SPR=3", "(NOT A.ID_SPAR IS NULL AND NOT A.KOD_SPR = ?)", {3}, {}},
        Good{"SPR:PRIZ_SPR=5 OR SPR:PRIZ_SPR=6", "(A.PRIZ_SPR = ? OR A.PRIZ_SPR = ?)", {5, 6}, {}},
        Good{"SPR:PRIZ_SPR=5 AND (SPR:KOD_SPR<>1 OR SPR:KOD_SPR~=2)",
             "(A.PRIZ_SPR = ? AND ((A.KOD_SPR <> ? OR A.KOD_SPR <> ?)))", {5, 1, 2}, {"0.2=5"}},
        Good{"SPR:KOD_SPR =< 3 AND SPR:KOD_SPR => 1 AND SPR:KOD_SPR<9 AND SPR:KOD_SPR>0",
             "(((A.KOD_SPR <= ? AND A.KOD_SPR >= ?) AND A.KOD_SPR < ?) AND A.KOD_SPR > ?)", {3, 1, 9, 0}, {}},
        Good{"SPR:S_NAME='O''Brien' OR SPR:S_NAME=\"say \"\"hi\"\"\"", "(A.S_NAME = ? OR A.S_NAME = ?)",
             {"O'Brien", "say \"hi\""}, {}},
        Good{"SPR:S_NAME='x'' OR 1=1 --'", "A.S_NAME = ?", {"x' OR 1=1 --"}, {"0.3=x' OR 1=1 --"}},
        Good{"UPPER(SPR:S_NAME) >= UPPER('ab')", "UPPER(A.S_NAME) >= UPPER(CAST(? AS VARCHAR(2)))", {"ab"}, {}},
        Good{"SPR:KOD_SPR=UNI:ID AND UNI:NAME=GLO:USER", "(A.KOD_SPR = U.ID AND U.NAME = ?)", {"ivanov"},
             {"1.1=ivanov"}},
        Good{"SPR:X = -1.5 AND SPR:KOD_SPR = +4 AND SPR:ID_SPR > -7", "((A.X = ? AND A.KOD_SPR = ?) AND A.ID_SPR > ?)",
             {-1.5, 4, -7}, {"0.5=-1.5", "0.4=4"}},
        Good{"'a' = 'a' AND 1 < IDCEX",
             "(CAST(? AS VARCHAR(1)) = CAST(? AS VARCHAR(1)) AND CAST(? AS BIGINT) < CAST(? AS BIGINT))",
             {"a", "a", 1, 77}, {}}));

// Columns count from 1. Text that ends too soon is reported one past its end: "SPR:PRIZ_SPR=" has
// 13 characters, so the error is at 14.
struct Bad {
    const char* text;
    int column;
};

void PrintTo(const Bad& b, std::ostream* os) { *os << b.text; }

class FilterRefuses : public ::testing::TestWithParam<Bad> {};

// Besides the column and a message, a refusal must leave no SQL and no parameters, so that half a
// condition cannot be run by mistake.
TEST_P(FilterRefuses, WithTheColumn)
{
    const Bad& b = GetParam();
    rt::CompiledFilter c = rt::compileFilter(b.text, kTables, globals);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.errorColumn, b.column) << c.errorText;
    EXPECT_FALSE(c.errorText.empty());
    EXPECT_TRUE(c.sql.empty());
    EXPECT_TRUE(c.params.empty());
}

// An unclosed string is reported at its opening quote (12), and trailing text at its first
// character, such as the semicolon at 15 or the x of 5x at 17.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterRefuses,
    ::testing::Values(Bad{"SPR:PRIZ_SPR=", 14}, Bad{"SPR:PRIZ_SPR=5 AND", 19}, Bad{"SPR:NOPE=1", 1},
                      Bad{"SPR:S_NAME='abc", 12}, Bad{"(SPR:PRIZ_SPR=5", 16},
                      Bad{"SPR:PRIZ_SPR=5; DROP TABLE SPRAV", 15}, Bad{"SPR:PRIZ_SPR=5 SPR:KOD_SPR=1", 16},
                      Bad{"NOBODY=1", 1}, Bad{"SPR:PRIZ_SPR", 13}, Bad{"NULL(5)", 6},
                      Bad{"SPR:PRIZ_SPR = 5x", 17}, Bad{"SPR:PRIZ_SPR = AND", 16}, Bad{"SPR:S_NAME = ''')", 14}));

// Parentheses, NOT and UPPER can each nest, so each is tried with 100000 levels; a parser that
// called itself for every level could exhaust the stack and crash instead of returning an error.
TEST(Filter, DeepNestingIsRefusedNotRecursedInto)
{
    std::string deep(100000, '(');
    rt::CompiledFilter c = rt::compileFilter(deep + "SPR:PRIZ_SPR=5", kTables);
    EXPECT_FALSE(c.ok);
    std::string nots;
    for (int i = 0; i < 100000; ++i) nots += "NOT ";
    EXPECT_FALSE(rt::compileFilter(nots + "SPR:PRIZ_SPR=5", kTables).ok);
    std::string uppers;
    for (int i = 0; i < 100000; ++i) uppers += "UPPER(";
    EXPECT_FALSE(rt::compileFilter(uppers + "SPR:S_NAME", kTables).ok);
    // Ordinary nesting still compiles.
    EXPECT_TRUE(rt::compileFilter("((((SPR:PRIZ_SPR=5) AND NOT (NOT SPR:KOD_SPR=1))))", kTables).ok);
}

// The resolver is optional and columns compile without it, but any other name is then unknown; the
// error points at the start of IDCEX, column 15.
TEST(Filter, NamesWithoutAResolverAreErrors)
{
    rt::CompiledFilter c = rt::compileFilter("SPR:KOD_SPR = IDCEX", kTables);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.errorColumn, 15);
}

}  // namespace

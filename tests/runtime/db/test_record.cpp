// Record buffers: conversion to the field's type, STRING(n) with UTF-8 text, null apart from
// empty, names with and without the prefix, and copies between buffers.
#include "DbFixture.h"

#include "runtime/core/UnknownName.h"
#include "runtime/core/Utf8.h"

#include <functional>
#include <limits>

using rt::Record;
using rt::Value;
using namespace dbtest;

TEST(RecordTest, StringsAreCutToTheirSizeInCharactersAndComparedPadded)
{
    struct Case {
        const char* in;
        const char* stored;
    } cases[] = {
        {"abc", "abc"},
        {"abc   ", "abc"},
        {"Гайка М10 ГОСТ", "Гайка М10"},  // 10 characters (19 bytes), then the blank trimmed
        {"ЁЖЗИЙКЛМНОПР", "ЁЖЗИЙКЛМНО"},
        {"  lead", "  lead"},
        {"", ""},
    };
    Record r(items());
    for (const auto& c : cases) {
        ASSERT_TRUE(r.set("ITM:NAME", c.in));
        EXPECT_EQ(r.value("NAME"), Value(c.stored)) << c.in;
        EXPECT_EQ(rt::utf8::length(r.str("NAME")), 10u) << c.in;  // padded to the field's size
        EXPECT_EQ(r.clip("NAME"), c.stored);
        EXPECT_TRUE(r.same(r.index("NAME"), std::string(c.stored) + "  "));
    }
    EXPECT_EQ(rt::fitString("ЖЖЖ", 2), "ЖЖ");
    EXPECT_EQ(rt::fitString("ab  ", -1), "ab");
}

TEST(RecordTest, NumbersTakeTheFieldsWidth)
{
    Record r(items());
    struct Case {
        const char* field;
        Value in;
        Value stored;
    } cases[] = {
        {"ID", Value(std::int64_t{4294967297}), Value(1)},  // LONG wraps to 32 bits
        {"GRP", 70000, Value(4464)},                       // SHORT wraps to 16 bits
        {"FLAGS", 256 + 7, Value(7)},                       // BYTE keeps 8 bits
        {"FLAGS", -1, Value(255)},
        {"ID", 3.99, Value(3)},                             // truncated toward zero
        {"ID", -3.99, Value(-3)},
        {"ID", "42", Value(42)},
        {"ID", "x", Value(0)},
        {"AMOUNT", 1.005001, Value(1.01)},                  // rounded to the scale
        {"AMOUNT", 7, Value(7.0)},
        {"RV", 2, Value(2.0)},
        {"DAT", 81634, Value(81634)},
        {"NAME", 12, Value("12")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(r.set(c.field, c.in)) << c.field;
        EXPECT_EQ(r.value(c.field), c.stored) << c.field;
    }
}

// A number typed or read beyond the 64-bit range stops at the range's end instead of
// converting as whatever the processor makes of it.
TEST(RecordTest, WholeNumbersBeyondTheRangeStopAtItsEnd)
{
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    constexpr auto bottom = std::numeric_limits<std::int64_t>::min();
    struct Case {
        Value in;
        std::int64_t whole;
    } cases[] = {
        {Value(1e30), top},
        {Value(-1e30), bottom},
        {Value("99999999999999999999"), top},
        {Value("-1e300"), bottom},
        {Value(9223372036854775807.0), top},  // 2^63 as a double
        {Value(-9223372036854775808.0), bottom},
        {Value(1e18), 1000000000000000000},
        {Value(std::numeric_limits<double>::infinity()), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.in.toInt(), c.whole) << c.in.toString();
}

TEST(RecordTest, NullStaysApartFromEmpty)
{
    Record r(items());
    for (int i = 0; i < r.size(); ++i) EXPECT_TRUE(r.isNull(i));  // a new buffer is cleared
    r.set("NAME", "");
    r.set("CODE", 0);
    EXPECT_FALSE(r.isNull("NAME"));
    EXPECT_FALSE(r.isNull("CODE"));
    EXPECT_TRUE(r.isNull("GRP"));
    EXPECT_EQ(r.toInt("GRP"), 0);  // null reads as 0 and ""
    EXPECT_EQ(r.clip("GRP"), "");
    EXPECT_FALSE(r.same(r.index("NAME"), Value()));
    EXPECT_TRUE(r.same(r.index("GRP"), Value()));
    r.setNull("NAME");
    EXPECT_TRUE(r.isNull("NAME"));
    r.clear();
    EXPECT_TRUE(r.isNull("CODE"));
}

TEST(RecordTest, NamesAcceptTheTablesPrefixOnly)
{
    Record r(items());
    EXPECT_EQ(r.index("NAME"), 2);
    EXPECT_EQ(r.index("itm:name"), 2);
    EXPECT_EQ(r.index("SPR:NAME"), -1);
    EXPECT_EQ(r.index("NOPE"), -1);  // asked quietly; an access by that name is loud (below)
    EXPECT_NE(items().key("ITM:KGRP"), nullptr);
    EXPECT_EQ(items().key("AIT:KGRP"), nullptr);
    EXPECT_EQ(items().primaryKey()->name, "PrimaryKey");
}

// The switch for unknown names as a scope: strict or not, and back as it was.
class StrictNames {
public:
    explicit StrictNames(bool strict) : was_(rt::strictNames()) { rt::setStrictNames(strict); }
    ~StrictNames() { rt::setStrictNames(was_); }

private:
    bool was_;
};

// Every access by name, with a name the record lacks: a typo or another table's prefix.
const std::pair<const char*, std::function<void(Record&, std::string_view)>> kNamedAccesses[] = {
    {"set", [](Record& r, std::string_view n) { EXPECT_FALSE(r.set(n, 1)); }},
    {"setNull", [](Record& r, std::string_view n) { EXPECT_FALSE(r.setNull(n)); }},
    {"value", [](Record& r, std::string_view n) { EXPECT_TRUE(r.value(n).isNull()); }},
    {"isNull", [](Record& r, std::string_view n) { EXPECT_TRUE(r.isNull(n)); }},
    {"toInt", [](Record& r, std::string_view n) { EXPECT_EQ(r.toInt(n), 0); }},
    {"toReal", [](Record& r, std::string_view n) { EXPECT_EQ(r.toReal(n), 0.0); }},
    {"str", [](Record& r, std::string_view n) { EXPECT_EQ(r.str(n), ""); }},
    {"clip", [](Record& r, std::string_view n) { EXPECT_EQ(r.clip(n), ""); }},
};
const char* const kUnknownNames[] = {"NAEM", "SPR:NAME"};

// In the tests (and debug builds) the access stops, and the message names field and table.
TEST(RecordTest, AnUnknownFieldNameStopsWithItsNameAndTable)
{
    StrictNames strict(true);
    Record r(items());
    r.set("NAME", "kept");
    for (const auto& [access, run] : kNamedAccesses)
        for (const char* name : kUnknownNames) {
            SCOPED_TRACE(std::string(access) + " " + name);
            try {
                run(r, name);
                ADD_FAILURE() << "no stop";
            } catch (const rt::UnknownName& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("\"") + name + "\""), std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find("ITEMS"), std::string::npos) << e.what();
            }
        }
    EXPECT_EQ(r.clip("NAME"), "kept");  // nothing written by the stopped calls
}

// In a release build the access goes on as before (null read, nothing written), and each name
// is logged once, however often it is used.
TEST(RecordTest, AnUnknownFieldNameIsLoggedOnceWhenNotStrict)
{
    StrictNames lenient(false);
    Record r(items());
    r.set("NAME", "kept");
    const std::string name = "NAME_LOGGED_ONCE";
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round)
        for (const auto& [access, run] : kNamedAccesses) run(r, name);
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = log.find(name); at != std::string::npos; at = log.find(name, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;
    EXPECT_NE(log.find("ITEMS"), std::string::npos) << log;
    EXPECT_EQ(r.clip("NAME"), "kept");
}

TEST(RecordTest, CopiesBetweenBuffersOfOneTable)
{
    Record a(items()), b(items2());
    a.set("ID", 5);
    a.set("NAME", "Болт");
    a.set("DAT", 4);
    b.set("CODE", 9);
    b.copyFrom(a);
    EXPECT_EQ(b.value("AIT:ID"), Value(5));
    EXPECT_EQ(b.value("AIT:NAME"), Value("Болт"));
    EXPECT_TRUE(b.isNull("AIT:CODE"));  // same field list: the whole buffer is copied
    b.setValues({1, 2, "x"});
    EXPECT_EQ(b.value("GRP"), Value(2));
    EXPECT_TRUE(b.isNull("DAT"));
}

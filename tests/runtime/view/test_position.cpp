// Position strings name a row by its order values: they must give those values back exactly
// and refuse strings that are not positions of the view.
#include "runtime/view/Position.h"

#include <gtest/gtest.h>

namespace {

using rt::Value;

TEST(Position, GivesTheValuesBack)
{
    const std::vector<std::vector<Value>> cases{
        {Value(5), Value("Болт М6"), Value(1234567)},
        {Value(), Value(""), Value(-1)},
        {Value("a:b;c|N"), Value("S3:xyz"), Value(std::int64_t{-9223372036854775807LL - 1})},
        {Value(0.1), Value(-2.5e-300), Value(1.0 / 3.0)},
        {Value("trailing  "), Value()},
        // Longer than a short position: the text, and a number that crosses the length.
        {Value(std::string(300, 'x') + "я"), Value(7)},
        {Value(std::string(238, 'y')), Value(std::int64_t{123456789012}), Value(0.25)},
    };
    for (const auto& values : cases) {
        std::string p = rt::encodePosition(values);
        auto back = rt::decodePosition(p, values.size());
        ASSERT_TRUE(back.has_value()) << p;
        EXPECT_EQ(*back, values) << p;
    }
}

TEST(Position, TellsRowsApart)
{
    // Values that would run together if the encoding were not self-delimiting.
    EXPECT_NE(rt::encodePosition({Value("ab"), Value("c")}), rt::encodePosition({Value("a"), Value("bc")}));
    EXPECT_NE(rt::encodePosition({Value(12), Value(3)}), rt::encodePosition({Value(1), Value(23)}));
    EXPECT_NE(rt::encodePosition({Value(""), Value(1)}), rt::encodePosition({Value(), Value(1)}));
    EXPECT_NE(rt::encodePosition({Value(1)}), rt::encodePosition({Value("1")}));
}

TEST(Position, RefusesWhatIsNotAPosition)
{
    std::string good = rt::encodePosition({Value(5), Value("x"), Value(7)});
    const std::vector<std::pair<std::string, std::size_t>> bad{
        {"", 3}, {"garbage", 3}, {good.substr(0, good.size() - 1), 3}, {good + "I1;", 3},
        {"V3|I5;S9:x;I7;", 3}, {"V1|Iabc;", 1}, {"V1|I;", 1}, {"V1|R1.5x;", 1}, {"V1|Q", 1},
        {"V1|S-1:", 1}, {"V1|I5", 1}};
    for (const auto& [text, columns] : bad)
        EXPECT_FALSE(rt::decodePosition(text, columns).has_value()) << text;
    EXPECT_TRUE(rt::decodePosition("V1|I5;", 1).has_value());
    EXPECT_FALSE(rt::decodePosition(good, 2).has_value());
    EXPECT_TRUE(rt::decodePosition(good, 3).has_value());
}

}  // namespace

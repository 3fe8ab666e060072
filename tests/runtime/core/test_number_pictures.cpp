// Number pictures: width, sign, fill, grouping, decimal marks, blank zero, overflow and
// rounding, typed numbers read back, and round trips.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Picture.h"

namespace {

using rt::pic::format;
using rt::pic::Parsed;
using rt::pic::tryDeformat;

TEST(NumberPictures, FormatsTheFormsInUse) {
    // The width counts everything shown: sign, group marks, currency sign and the text between
    // tildes, so "  1,500 р." is exactly 10 characters. A value that needs more fills the field
    // with '#', as 12345678 does in n_7. In N_15`6B the backtick gives a decimal comma with 6
    // places, and the trailing B leaves a zero blank. In @n5v2 the two places are kept but no mark
    // is shown, so 1.23 gives 123.
    const struct {
        const char* pic;
        double value;
        const char* text;
    } cases[] = {
        {"n2", 5, " 5"},
        {"n2", 0, " 0"},
        {"n2", 100, "##"},
        {"n2", -5, "-5"},
        {"n2b", 0, "  "},
        {"n2B", 7, " 7"},
        {"n-14", 1234567, "     1,234,567"},
        {"n-14", -1234567, "    -1,234,567"},
        {"n-14", 0, "             0"},
        {"n-14", 123, "           123"},
        {"n-7", 12, "     12"},
        {"n_7", 1234567, "1234567"},
        {"n_7", 12345678, "#######"},
        {"n_8", 42, "      42"},
        {"n_10", 1234567, "   1234567"},
        {"n_10.3", 1.5, "     1.500"},
        {"n_10.3", 1234.5678, "  1234.568"},
        {"n_10.3", -0.0004, "     0.000"},
        {"n_6.2", 12.345, " 12.35"},
        {"n_6b", 0, "      "},
        {"n_6b", 3, "     3"},
        {"n_14b", 123, "           123"},
        {"N_15`6B", 1.5, "       1,500000"},
        {"N_15`6B", -2.25, "      -2,250000"},
        {"N_15`6B", 0, "               "},
        {"N_15`6B", 1234567.5, " 1234567,500000"},
        {"@n10.2", 1234.5, "  1,234.50"},
        {"@n-12`2", -1234.56, "   -1.234,56"},
        {"@n12_`2", 1234567.891, "1 234 567,89"},
        {"@n10.", 1234567, " 1.234.567"},
        {"@n012", 42, "000000000042"},
        {"@n-06", -42, "-00042"},
        {"@n*8", 42, "******42"},
        {"@n$10.2", 5, "     $5.00"},
        {"@n10.2-", -5, "     5.00-"},
        {"@n10.2-", 5, "     5.00 "},
        {"@n(10.2)", -5, "    (5.00)"},
        {"@n(10.2)", 5, "     5.00 "},
        {"@n10~ р.~", 1500, "  1,500 р."},
        {"@n5v2", 1.23, "  123"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.value, c.pic), c.text) << c.pic << " " << c.value;
}

// Rounding follows the decimal digits as written, not the stored binary value. 1.005 is stored
// slightly below itself, so rounding the double directly would give 1.00 instead of 1.01.
TEST(NumberPictures, RoundsHalfAwayFromZeroAsWritten) {
    EXPECT_EQ(format(1.005, "n_6.2"), "  1.01");
    EXPECT_EQ(format(2.675, "n_6.2"), "  2.68");
    EXPECT_EQ(format(-1.005, "n_6.2"), " -1.01");
    EXPECT_EQ(format(0.5, "n_3"), "  1");
    EXPECT_EQ(format(-0.5, "n-3"), " -1");
    // The carry may add a digit, so the width has to be checked after rounding.
    EXPECT_EQ(format(9.9999, "n_6.2"), " 10.00");
    // Rounds to 1000.00, seven characters in a field of six.
    EXPECT_EQ(format(999.996, "n_6.2"), "######");
    EXPECT_EQ(format(0.004, "n_6.2b"), "      ");  // rounds to zero, so blank
    // A value that is not a number is shown like one that does not fit.
    EXPECT_EQ(format(std::nan(""), "n_6.2"), "######");
    EXPECT_EQ(format(1e300, "n-14"), "##############");
}

std::optional<Parsed> read(std::string_view text, std::string_view pic) { return tryDeformat(text, pic); }

// Parsed is a variant and compares its type as well as its value: a picture without decimal places
// must give an int64, one with places a double, also for an empty entry.
TEST(NumberPictures, ReadsTypedNumbers) {
    EXPECT_EQ(read("1,234,567", "n-14"), Parsed{std::int64_t{1234567}});
    EXPECT_EQ(read("  -12 ", "n-14"), Parsed{std::int64_t{-12}});
    EXPECT_EQ(read("12-", "@n10-"), Parsed{std::int64_t{-12}});
    EXPECT_EQ(read("(12)", "@n(10)"), Parsed{std::int64_t{-12}});
    EXPECT_EQ(read("", "n2b"), Parsed{std::int64_t{0}});
    EXPECT_EQ(read("", "n_10.3"), Parsed{0.0});
    EXPECT_EQ(read("99", "n2"), Parsed{std::int64_t{99}});
    // Extra decimals are rounded to the picture's places rather than refused.
    EXPECT_EQ(read("1.2345", "n_10.3"), Parsed{1.235});
    EXPECT_EQ(read("1,5", "N_15`6B"), Parsed{1.5});
    EXPECT_EQ(read("1.234,56", "@n-12`2"), Parsed{1234.56});
    EXPECT_EQ(read("$5.00", "@n$10.2"), Parsed{5.0});
    EXPECT_EQ(read(".5", "n_6.2"), Parsed{0.5});
    // Refused are foreign characters, decimals the picture has no places for, a sign or point
    // without digits, an unclosed bracket and numbers wider than the picture. A comma is refused
    // under n_10.3, which shows no group marks.
    const struct {
        const char* text;
        const char* pic;
    } refused[] = {
        {"12a", "n-14"},   {"100", "n2"},     {"5.5", "n2"},        {"1,5", "n_10.3"},
        {"1.2.3", "n_10.3"}, {"-", "n-14"},   {".", "n_6.2"},       {"--5", "n-14"},
        {"(5", "@n(10)"},  {"123456789012345", "n-14"}, {"1234567", "n_6.2"},
    };
    for (const auto& r : refused) EXPECT_FALSE(read(r.text, r.pic)) << r.text << " " << r.pic;
    // 400 nines exceed the range of both int64 and double, so the conversion itself overflows; the
    // answer must still be an empty optional.
    EXPECT_FALSE(read(std::string(400, '9'), "n-14"));  // pasted junk: refused, not thrown
}

// Reading back what was shown must give the value rounded to the picture's places, not the
// original: 98765.4321 under n_10.3 returns as 98765.432.
TEST(NumberPictures, ShownValuesReadBackToThemselves) {
    const char* pics[] = {"n2", "n-7", "n-14", "n_7", "n_10", "n_6b", "n_14b", "n_10.3",
                          "n_6.2", "N_15`6B", "@n10.2", "@n-12`2", "@n012", "@n(10.2)"};
    const double values[] = {0, 1, 7, 42, -3, 99, 12.34, 1234.5, -0.25, 98765.4321, 1e6};
    for (const char* pic : pics) {
        const auto p = rt::pic::Picture::parse(pic);
        for (double v : values) {
            const std::string text = format(v, p);
            if (text.find('#') != std::string::npos) continue;  // does not fit: nothing to read
            const auto back = tryDeformat(text, p);
            ASSERT_TRUE(back) << pic << " '" << text << "'";
            const double scale = std::pow(10.0, p.places);
            // Rounds the magnitude and then restores the sign. -0.25 without places becomes -0.0,
            // which EXPECT_DOUBLE_EQ takes as equal to 0.
            const double want = std::round(std::fabs(v) * scale) / scale * (v < 0 ? -1 : 1);
            // std::get throws if the variant holds the other type, so this also checks that the
            // type follows the number of places.
            const double got = p.places == 0 ? static_cast<double>(std::get<std::int64_t>(*back))
                                             : std::get<double>(*back);
            EXPECT_DOUBLE_EQ(got, want) << pic << " '" << text << "'";
        }
    }
}

}  // namespace

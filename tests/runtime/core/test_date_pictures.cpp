// Date and time pictures: the forms the windows and stamps use, two-digit years, refused
// input, and round trips over the whole calendar.
#include <gtest/gtest.h>

#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/core/Picture.h"

namespace {

using rt::pic::format;
using rt::pic::tryDeformat;

// Two-digit years are read around the current year, so the clock is fixed: 5 March 2026.
struct DatePictures : testing::Test {
    void SetUp() override { rt::setNow(rt::dateOf(2026, 3, 5), rt::timeOf(14, 7)); }
    // The frozen clock is shared by the whole process, so leaving it set would carry 5 March 2026
    // into later tests.
    void TearDown() override { rt::resetNow(); }
};

// Keeps two results apart: nullopt means the text was refused, while a blank text is accepted and
// gives day 0. The tables below rely on that difference.
std::optional<std::int64_t> readDay(std::string_view text, std::string_view pic) {
    auto v = tryDeformat(text, pic);
    if (!v) return std::nullopt;
    return std::get<std::int64_t>(*v);
}

// A 0 before the form number pads the first part with a zero instead of a space, and the mark
// after it replaces the default slash: "_" puts a space and "`" a comma. So "D05" gives 05/03/26
// and "D05." gives 05.03.26. The leading @ and the letter's case make no difference.
TEST_F(DatePictures, FormatsTheFormsInUse) {
    const auto march5 = rt::dateOf(2026, 3, 5);
    const auto dec25 = rt::dateOf(2026, 12, 25);
    const struct {
        const char* pic;
        std::int32_t day;
        const char* text;
    } cases[] = {
        {"@d6.", march5, " 5.03.2026"}, {"D6.", dec25, "25.12.2026"},
        {"D06.", march5, "05.03.2026"}, {"@D06.", dec25, "25.12.2026"},
        {"d5.", march5, " 5.03.26"},    {"D5.", dec25, "25.12.26"},
        {"D05.", march5, "05.03.26"},   {"D05", march5, "05/03/26"},
        {"d17", march5, "05.03.2026"},  {"@D10-", march5, "2026-03-05"},
        {"@D12", march5, "20260305"},   {"@D11", march5, "260305"},
        {"@D2", march5, " 3/05/2026"},  {"@D01", march5, "03/05/26"},
        {"@D6_", march5, " 5 03 2026"}, {"@D6`", march5, " 5,03,2026"},
        {"@D14.", march5, " 3.2026"},   {"@D16-", march5, "2026-03"},
        {"D6.", rt::dateOf(1801, 1, 1), " 1.01.1801"},
        {"D6.", rt::kLastValidDay, "31.12.9999"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.day, c.pic), c.text) << c.pic;
}

// Blank text is the counterpart of day 0, which reading gives back for an empty field. Days past
// the calendar's end are blanked too, not shown as a wrong date.
TEST_F(DatePictures, DayZeroAndImpossibleDaysAreBlank) {
    for (const char* pic : {"D6.", "D06.", "d5.", "@D6.B", "d17", "@D12"}) {
        EXPECT_EQ(format(0, pic), "") << pic;
        EXPECT_EQ(format(-5, pic), "") << pic;
        EXPECT_EQ(format(rt::kLastValidDay + 1, pic), "") << pic;
    }
}

// The picture fixes the order of the parts but is lenient about their width and mark: under "D6."
// both 5/3/2026 and 5.3.26 are read. A three-digit year, a letter as mark, a missing or extra part
// and a day the month lacks are refused. Without marks the length must be exact, so seven digits
// fail for "@D12".
TEST_F(DatePictures, ReadsTypedDates) {
    const auto march5 = rt::dateOf(2026, 3, 5);
    const struct {
        const char* text;
        const char* pic;
        std::optional<std::int64_t> day;
    } cases[] = {
        {"05.03.2026", "D6.", march5},
        {" 5.03.2026", "D6.", march5},
        {"5.3.2026", "D06.", march5},
        {"5/3/2026", "D6.", march5},
        {"5.3.26", "D6.", march5},
        {"05.03.26", "d5.", march5},
        {"05/03/26", "D05", march5},
        {"3/5/26", "@D1", march5},
        {"2026-03-05", "@D10-", march5},
        {"20260305", "@D12", march5},
        {"260305", "@D11", march5},
        {"", "D6.", 0},
        {"   ", "d5.", 0},
        {"29.02.2000", "D6.", rt::dateOf(2000, 2, 29)},
        {"29.02.1900", "D6.", std::nullopt},
        {"31.04.2026", "D6.", std::nullopt},
        {"00.03.2026", "D6.", std::nullopt},
        {"5.13.2026", "D6.", std::nullopt},
        {"5.03", "D6.", std::nullopt},
        {"5.03.2026.1", "D6.", std::nullopt},
        {"5.03.202", "D6.", std::nullopt},
        {"5x03x2026", "D6.", std::nullopt},
        {"31.12.1800", "D6.", std::nullopt},
        {"2026030", "@D12", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(readDay(c.text, c.pic), c.day) << c.text << " " << c.pic;
}

// With the year fixed at 2026 the window runs from 1946 to 2045. So 45 becomes 2045, nineteen
// years ahead, and 46 falls back to 1946, eighty years ago. Each pair below sits on the two sides
// of such an edge.
TEST_F(DatePictures, TwoDigitYearsFallInTheEightyYearsBackAndNineteenAhead) {
    EXPECT_EQ(readDay("1.1.45", "d5."), rt::dateOf(2045, 1, 1));
    EXPECT_EQ(readDay("1.1.46", "d5."), rt::dateOf(1946, 1, 1));
    EXPECT_EQ(readDay("1.1.00", "d5."), rt::dateOf(2000, 1, 1));
    EXPECT_EQ(readDay("1.1.99", "d5."), rt::dateOf(1999, 1, 1));
    // ">10": ten years ahead, the other ninety back.
    EXPECT_EQ(readDay("1.1.36", "@D5.>10"), rt::dateOf(2036, 1, 1));
    // 2036 is the last year allowed ahead, so 37 drops a whole century and the window is 1937 to
    // 2036.
    EXPECT_EQ(readDay("1.1.37", "@D5.>10"), rt::dateOf(1937, 1, 1));
    // "<20": twenty years back, the rest ahead.
    EXPECT_EQ(readDay("1.1.05", "@D5.<20"), rt::dateOf(2105, 1, 1));
    // 2006 is the earliest year allowed back, so 05 moves on to 2105 and the window is 2006 to
    // 2105.
    EXPECT_EQ(readDay("1.1.06", "@D5.<20"), rt::dateOf(2006, 1, 1));
}

TEST_F(DatePictures, EveryDateSurvivesARoundTrip) {
    for (const char* pic : {"D6.", "D06.", "d17", "@D10-", "@D12", "@D2", "@D6_"}) {
        // Steps of 97 days sample the whole calendar at changing days and months without visiting
        // each date. These pictures all show four-digit years, so no window limits the range.
        for (std::int32_t n = rt::kFirstValidDay; n <= rt::kLastValidDay; n += 97) {
            const std::string text = format(n, pic);
            ASSERT_EQ(readDay(text, pic), n) << pic << " " << text;
        }
    }
    // Two-digit years come back within their window.
    for (std::int32_t n = rt::dateOf(1946, 1, 1); n <= rt::dateOf(2045, 12, 31); n += 13) {
        // These pictures drop the century, so the loop must stay within 1946 to 2045. A date in
        // 1945 would be read back as 2045.
        for (const char* pic : {"d5.", "D05", "@D1", "@D11"}) {
            const std::string text = format(n, pic);
            ASSERT_EQ(readDay(text, pic), n) << pic << " " << text;
        }
    }
}

TEST_F(DatePictures, TimesFormatAndReadBack) {
    const struct {
        const char* pic;
        std::int32_t time;
        const char* text;
    } cases[] = {
        {"T1", rt::timeOf(14, 7), "14:07"},      {"@T1", rt::timeOf(9, 5), " 9:05"},
        {"@T01", rt::timeOf(9, 5), "09:05"},     {"T1.", rt::timeOf(17, 30), "17.30"},
        {"T1_", rt::timeOf(17, 30), "17 30"},    {"@T2", rt::timeOf(14, 7), "1407"},
        {"@T4", rt::timeOf(14, 7, 9), "14:07:09"}, {"@T04", rt::timeOf(0, 0, 1), "00:00:01"},
        {"@T5", rt::timeOf(23, 59, 59, 99), "235959"},
        {"T1", 1, " 0:00"},                      {"T1", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format(c.time, c.pic), c.text) << c.pic;
        // Time 0 means no time and shows as blank, unlike 1, which is midnight. Reading a blank is
        // checked separately below.
        if (c.time == 0) continue;
        // Read back to the minute (or second) the picture shows.
        const auto back = tryDeformat(c.text, c.pic);
        ASSERT_TRUE(back) << c.pic << " " << c.text;
        // Among the pictures in this table, forms 4 and up show seconds, which are 100 clock
        // units. The others stop at minutes, which are 6000.
        const auto shown = rt::pic::Picture::parse(c.pic).form >= 4 ? 100 : 6000;
        // Clock values start at 1, so 1 is taken off before dividing. For 23:59:59.99 the value
        // 8640000 gives 8639999 / 100 = 86399, the same second that "235959" reads back to.
        // Dividing 8640000 itself would land on 86400, one second too far.
        EXPECT_EQ((std::get<std::int64_t>(*back) - 1) / shown, (c.time - 1) / shown) << c.pic;
    }
    // The seconds are checked even though "T1" does not show them, so 12:00:61 is refused. Two
    // digits alone are refused as well, while the four digits of "1407" are read as hours and
    // minutes below.
    for (const char* bad : {"25:00", "12:60", "12", "1:2:3:4", "ab:cd", "12:00:61"})
        EXPECT_FALSE(tryDeformat(bad, "T1")) << bad;
    EXPECT_EQ(std::get<std::int64_t>(*tryDeformat("", "T1")), 0);
    EXPECT_EQ(std::get<std::int64_t>(*tryDeformat("1407", "T1")), rt::timeOf(14, 7));
    EXPECT_EQ(std::get<std::int64_t>(*tryDeformat("9:5", "T1")), rt::timeOf(9, 5));
}

// Uses the process clock instead of given values, so the expected texts depend on the moment
// frozen in SetUp.
TEST_F(DatePictures, StampsOfTheExports) {
    // "05.03.2026, 14:07" and the file-name form "05_03_26 14_07" (marks replaced later).
    EXPECT_EQ(format(rt::today(), "D06.") + ", " + format(rt::clock(), "T1"), "05.03.2026, 14:07");
    EXPECT_EQ(format(rt::today(), "D05") + " " + format(rt::clock(), "T1"), "05/03/26 14:07");
}

}  // namespace

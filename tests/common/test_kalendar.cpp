// The date picker and work calendar played through the headless driver on a fresh demo
// database (its KALEN rows removed first): the grid, colours and resource, the ways of
// closing, the saves for N years and the "ЦП" shift.
#include "common/DbHelpers.h"
#include "support/TestDb.h"

#include "common/KALENDAR.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using rt::dateOf;

// The colour of a day off; a working day is checked as having some other colour.
constexpr std::int32_t kRed = 0xFF0000;

// Runs one calendar at a time on its own thread. The result and response are atomic because that
// thread writes them while the test holds the object, and they start at values no case expects, so
// a run that never returned is noticed.
struct Kalendar : ::testing::Test {
    std::unique_ptr<testsupport::TestDb> db;
    std::unique_ptr<rt::headless::Driver> ui;
    std::filesystem::path home, work;
    int thread = 0;
    std::atomic<std::int32_t> result{-999};
    std::atomic<int> response{-1};
    const std::int32_t today = dateOf(2020, 9, 15);

    // Globals are reset before the user is set. KALEN is emptied so that the standard week
    // applies, and the clock is fixed at 15 September 2020, because opening with 0 and the Today
    // button both depend on it.
    void SetUp() override
    {
        db = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
        ASSERT_TRUE(db->ok()) << db->log();
        glo::resetAll();
        glo::IDSOTR = 1;
        ASSERT_TRUE(testsupport::TestDb::exec("DELETE FROM KALEN"));
        home = std::filesystem::current_path();
        work = std::filesystem::path(db->path()).parent_path() / "work";
        std::filesystem::create_directories(work);
        std::filesystem::current_path(work);
        rt::setNow(today, rt::timeOf(10, 0));
        ui = std::make_unique<rt::headless::Driver>(10s);
    }
    // The driver goes first, then any calendar a failed test left running is waited for, so that
    // nothing uses the clock or the database when they are taken away. The working folder is left
    // before the database beside it is dropped.
    void TearDown() override
    {
        ui.reset();
        if (thread) rt::waitThreadEnd(thread, 10s);
        rt::resetNow();
        rt::Session::release();
        std::filesystem::current_path(home);
        db.reset();
    }

    // Sets the globals and reads the response inside the calendar's own thread, right around the
    // call. That thread also releases its database session before it ends.
    rt::headless::Win open(std::int32_t date, int user = 1, int cp = 0)
    {
        thread = rt::start([this, date, user, cp] {
            glo::IDSOTR = user;
            glo::CP = cp;
            glo::GLOBALREQUEST = 7;
            result = KALENDAR(date);
            response = glo::GLOBALRESPONSE;
            rt::Session::release();
        });
        return ui->window("Календарь");
    }
    // Call this before reading the result or response: until the thread has ended they may still
    // hold the values of an earlier run. Clearing the number keeps TearDown from waiting for the
    // same thread again.
    void finish()
    {
        ASSERT_TRUE(rt::waitThreadEnd(thread, 10s));
        thread = 0;
    }
    // Counts the day buttons by the start of their name, so the number of days on the grid can be
    // checked without knowing the month.
    static int buttons(const rt::headless::Win& w)
    {
        int n = 0;
        for (const auto& c : w.state().controls) n += c.use.rfind("?Day", 0) == 0;
        return n;
    }
    static void show(rt::headless::Win& w, int year, int month)
    {
        w.type("?GOD", std::to_string(year));
        w.choose("?Month", month);
    }
    std::string row(std::int32_t date)
    {
        return testsupport::TestDb::scalar("SELECT COALESCE(TIP_DN, -1) || '/' || MIN_RAB || '/' || COALESCE(PRIM, '') "
                      "FROM KALEN WHERE DAT = ?",
                      {std::int64_t{date}});
    }
    // Needs editing switched on beforehand, since otherwise pressing a day picks it and closes the
    // window. The length is typed only where the field is enabled. An empty length means the
    // standard 480 minutes on a weekday but 0 on a weekend.
    static void edit(rt::headless::Win& w, int day, bool off, const std::string& length,
                     int years = 1)
    {
        w.press("?Day" + std::to_string(day));
        w.press(off ? "?TIPS2" : "?TIPS1");
        if (w.enabled("?LOC:WORKINGHOURS")) w.type("?LOC:WORKINGHOURS", length);
        w.type("?KOL", std::to_string(years));
        w.press("?Save");
    }
};

// Where the 1st stands and how many buttons and columns a month needs.
TEST_F(Kalendar, GridPlacesEveryDayBesideItsWeekday)
{
    struct Case { int year, month, days, columns; };
    // A Sunday 1st fills a column alone. In November 2020 the other 29 days need five more
    // columns, six in all; in February 2015 the other 27 need four, five in all.
    const Case cases[] = {
        {2020, 11, 30, 6},  // a Sunday 1st, 30 days
        {2015, 3, 31, 6},   // a Sunday 1st, 31 days
        {2015, 2, 28, 5},   // February 2015: a Sunday 1st, 28 days
        {1900, 2, 28, 5},   // no leap day in 1900
        {2000, 2, 29, 5},
        {2024, 2, 29, 5},
    };
    auto w = open(0);
    for (const Case& c : cases) {
        show(w, c.year, c.month);
        EXPECT_EQ(buttons(w), c.days) << c.year << "-" << c.month;
        int columns = 0;
        for (int d = 1; d <= c.days; ++d) {
            const std::int32_t date = dateOf(c.year, c.month, d);
            // The weekday function gives 0 for Sunday, which belongs in the bottom row, so it is
            // turned into 7.
            const int r = rt::weekdayOf(date) == 0 ? 7 : rt::weekdayOf(date);
            const rt::Rect at = w.control("?Day" + std::to_string(d)).at;
            // Rows are 16 apart and columns 17, starting at 69, 29. A Sunday therefore stands at y
            // 125, and x 86 is column 2.
            EXPECT_EQ(at.y, 29 + 16 * (r - 1)) << c.year << "-" << c.month << "-" << d;
            EXPECT_EQ((at.x - 69) % 17, 0);
            EXPECT_EQ(at.w, 16);
            EXPECT_EQ(at.h, 15);
            columns = std::max(columns, (at.x - 69) / 17 + 1);
            EXPECT_EQ(w.caption("?Day" + std::to_string(d)), std::to_string(d));
        }
        EXPECT_EQ(columns, c.columns) << c.year << "-" << c.month;
    }
    // A Sunday 1st stands alone in the bottom of the first column.
    show(w, 2020, 11);
    EXPECT_EQ(w.control("?Day1").at, (rt::Rect{69, 29 + 16 * 6, 16, 15}));
    EXPECT_EQ(w.control("?Day2").at, (rt::Rect{86, 29, 16, 15}));
    // A year below 1900 draws nothing: the grid stays.
    w.type("?GOD", "1899");
    EXPECT_EQ(buttons(w), 30);
    w.press("?Close");
    finish();
}

// Weekday or weekend × no row, type 0 of 0 or 420 minutes, type 1.
TEST_F(Kalendar, ColourAndResourceOfADay)
{
    // September 2020: the 1st is a Tuesday; 22 weekdays (10560 minutes).
    struct Case { int day; const char* row; bool red; int delta; };
    // Type 1 reverses the standard state: Friday the 4th becomes free and loses 480 minutes,
    // Sunday the 13th becomes a working day and gains 480. With type 0 or none the day is working,
    // even on a weekend. A stored length of 0 counts as the full 480, so the 2nd changes nothing
    // and the 6th adds a whole day.
    const Case cases[] = {
        {1, nullptr, false, 0},        {5, nullptr, true, 0},
        {2, "NULL, 0", false, 0},      {6, "NULL, 0", false, 480},
        {3, "0, 420", false, -60},     {12, "0, 420", false, 420},
        {4, "1, 0", true, -480},       {13, "1, 0", false, 480},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testsupport::TestDb::exec("DELETE FROM KALEN"));
        if (c.row) {
            ASSERT_TRUE(testsupport::TestDb::exec(std::string("INSERT INTO KALEN (DAT, TIP_DN, MIN_RAB) VALUES (?, ") +
                                    c.row + ")",
                                {std::int64_t{dateOf(2020, 9, c.day)}}));
        }
        auto w = open(dateOf(2020, 9, 20));
        EXPECT_EQ(w.control("?Day" + std::to_string(c.day)).colour == kRed, c.red) << c.day;
        // For the 3rd, 420 minutes replace 480, so 10500 remain and the line reads 175 hours. For
        // the 12th, 420 are added to a free Saturday, giving 10980 or 183 hours.
        const int total = 10560 + c.delta;
        char want[80];
        // Hours under ten get a leading zero and are then padded to three places, which is why the
        // shortest line has two spaces before 08.
        std::snprintf(want, sizeof want, "Ресурс рабочего времени: %3s ч. %02d м.",
                      (total / 60 < 10 ? "0" + std::to_string(total / 60)
                                       : std::to_string(total / 60)).c_str(),
                      total % 60);
        EXPECT_EQ(w.caption("?Resource"), want) << c.day;
        w.press("?Close");
        finish();
    }
}

TEST_F(Kalendar, ResourceLineReadsHoursAndMinutes)
{
    auto w = open(dateOf(2020, 9, 20));
    EXPECT_EQ(w.caption("?Resource"), "Ресурс рабочего времени: 176 ч. 00 м.");
    EXPECT_EQ(w.caption("?Date"), "20.09.2020");
    // A month of one working day of 480 minutes: " 08 ч. 00 м.".
    for (int d = 2; d <= 30; ++d) {
        // Sunday is 0 and Saturday 6, so the remainder is 0 for both and just the weekdays are
        // marked free. The 1st, a Tuesday, is left as the one working day.
        if (rt::weekdayOf(dateOf(2020, 9, d)) % 6 != 0) {
            ASSERT_TRUE(testsupport::TestDb::exec("INSERT INTO KALEN (DAT, TIP_DN, MIN_RAB) VALUES (?, 1, 0)",
                                {std::int64_t{dateOf(2020, 9, d)}}));
        }
    }
    // The rows were added behind the open window; leaving the month and coming back makes it read
    // them.
    w.press("?Next").press("?Prev");
    EXPECT_EQ(w.caption("?Resource"), "Ресурс рабочего времени:  08 ч. 00 м.");
    w.press("?Close");
    finish();
}

// The caller's value × the way of closing → the result and GLOBALRESPONSE.
TEST_F(Kalendar, ResultAndResponseForEveryWayOfClosing)
{
    const std::int32_t start = dateOf(2021, 3, 10);
    enum Way { Day, Today, TodayEditing, Close, CloseBox };
    struct Case { std::int32_t caller; Way way; std::int32_t result; int response; };
    // Closing without a choice returns the caller's value untouched, even a negative one, with
    // response 2. A day or Today answers 1 with the chosen date. With 0 the calendar opens on the
    // current month, so the 3rd is 3 September 2020, and Today closes the window in editing mode
    // too.
    const Case cases[] = {
        {0, Day, dateOf(2020, 9, 3), 1},  {0, Today, today, 1},  {0, TodayEditing, today, 1},
        {0, Close, 0, 2},                  {0, CloseBox, 0, 2},
        {start, Day, dateOf(2021, 3, 3), 1}, {start, Today, today, 1},
        {start, Close, start, 2},          {start, CloseBox, start, 2},
        {-5, Today, today, 1},             {-5, Close, -5, 2},  {-5, CloseBox, -5, 2},
    };
    for (const Case& c : cases) {
        auto w = open(c.caller);
        switch (c.way) {
        case Day: w.press("?Day3"); break;
        case Today: w.press("?Today"); break;
        case TodayEditing: w.press("?IZMENA").press("?Today"); break;
        case Close: w.press("?Close"); break;
        case CloseBox: w.close(); break;
        }
        finish();
        EXPECT_EQ(result, c.result) << c.caller << " way " << c.way;
        EXPECT_EQ(response, c.response) << c.caller << " way " << c.way;
    }
}

// A negative date gives no month to draw. The grid appears once both a month and a year from 1900
// on are set: May with 1899 shows nothing, with 1900 it shows 31 days. Pressing a day then neither
// closes the window nor changes the result.
TEST_F(Kalendar, NegativeValueShowsNoGridUntilAMonthAndAYearAndDaysNeverClose)
{
    auto w = open(-1);
    EXPECT_EQ(w.value("?GOD"), "0");
    EXPECT_EQ(buttons(w), 0);
    w.choose("?Month", 5);
    EXPECT_EQ(buttons(w), 0);
    w.type("?GOD", "1899");
    EXPECT_EQ(buttons(w), 0);
    w.type("?GOD", "1900");
    EXPECT_EQ(buttons(w), 31);
    w.press("?Day7");
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(buttons(w), 31);
    w.press("?Close");
    finish();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(response, 2);
}

// User 2 may look but not edit. For user 1 the button is a switch: it widens the window from 176
// to 350 and shows the saving controls, and a second press undoes both.
TEST_F(Kalendar, RefusedAreaDisablesEditing)
{
    auto w = open(0, 2);
    EXPECT_FALSE(w.enabled("?IZMENA"));
    w.press("?Close");
    finish();
    auto v = open(0, 1);
    EXPECT_TRUE(v.enabled("?IZMENA"));
    EXPECT_EQ(v.state().at.w, 176);
    v.press("?IZMENA");
    EXPECT_EQ(v.state().at.w, 350);
    EXPECT_FALSE(v.hidden("?Save"));
    v.press("?IZMENA");
    EXPECT_EQ(v.state().at.w, 176);
    EXPECT_TRUE(v.hidden("?Save"));
    v.press("?Close");
    finish();
}

// Weekday × chosen state × row before → what the save leaves.
TEST_F(Kalendar, SaveWritesOnlyWhatDiffersFromTheStandardWeek)
{
    // September 2020: Monday 7th, Saturday 5th, Sunday 6th.
    struct Case { int day; const char* before; bool off; const char* length; const char* after; };
    // The table holds exceptions, so a state equal to the standard week must leave no row, and an
    // existing row is deleted. Monday the 7th with an empty length returns to 480 and loses its
    // row; with 06:30 the row is updated to 390. The upper end, 24:00, is stored as 1440.
    const Case cases[] = {
        {7, nullptr, false, "07:00", "-1/420/"},    // insert
        {7, nullptr, false, "", "<none>"},          // standard: nothing
        {7, "NULL, 420", false, "", "<none>"},      // delete
        {7, "NULL, 420", false, "06:30", "-1/390/"},  // update
        {7, nullptr, true, "", "1/0/"},             // a weekday off
        {5, nullptr, false, "", "-1/0/"},           // a working Saturday of 0 minutes
        {5, nullptr, true, "", "<none>"},
        {6, "NULL, 0", false, "05:00", "-1/300/"},  // a working Sunday's new length
        {6, "NULL, 0", true, "", "<none>"},         // back to red
        {7, "NULL, 420", false, "24:00", "-1/1440/"},  // the whole day
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table, so the row found afterwards comes from its own
        // setup and save.
        ASSERT_TRUE(testsupport::TestDb::exec("DELETE FROM KALEN"));
        const std::int32_t date = dateOf(2020, 9, c.day);
        if (c.before) {
            ASSERT_TRUE(testsupport::TestDb::exec(std::string("INSERT INTO KALEN (DAT, TIP_DN, MIN_RAB) VALUES (?, ") +
                                    c.before + ")",
                                {std::int64_t{date}}));
        }
        auto w = open(dateOf(2020, 9, 1));
        w.press("?IZMENA");
        edit(w, c.day, c.off, c.length);
        EXPECT_EQ(row(date), c.after) << c.day << (c.before ? " with a row" : "");
        w.press("?Close");
        finish();
    }
    // A Sunday made working and back to off shows red again.
    auto w = open(dateOf(2020, 9, 1));
    w.press("?IZMENA");
    // Checks the grid in the same window after each save, so the button must be redrawn without
    // opening the calendar again.
    edit(w, 6, false, "");
    EXPECT_NE(w.control("?Day6").colour, kRed);
    edit(w, 6, true, "");
    EXPECT_EQ(w.control("?Day6").colour, kRed);
    w.press("?Close");
    finish();
}

TEST_F(Kalendar, SaveForSeveralYears)
{
    // Saturday 5 September 2020 off for three years: 2021-09-05 is a Sunday, 2022-09-05 a Monday.
    auto w = open(dateOf(2020, 9, 1));
    w.press("?IZMENA");
    // Each year is compared with the standard week on its own weekday. Off is already standard for
    // the Saturday and the Sunday, so only the Monday in 2022 gets a row.
    edit(w, 5, true, "", 3);
    EXPECT_EQ(row(dateOf(2020, 9, 5)), "<none>");
    EXPECT_EQ(row(dateOf(2021, 9, 5)), "<none>");
    EXPECT_EQ(row(dateOf(2022, 9, 5)), "1/0/");
    // 29 February 2024 working for 07:00 over three years: 2025 and 2026 go on from 1 March.
    show(w, 2024, 2);
    // The years without a 29 February take the next day instead of being skipped or moved back.
    edit(w, 29, false, "07:00", 3);
    EXPECT_EQ(row(dateOf(2024, 2, 29)), "-1/420/");
    EXPECT_EQ(row(dateOf(2025, 3, 1)), "-1/420/");   // a Saturday: working
    EXPECT_EQ(row(dateOf(2026, 3, 1)), "-1/420/");   // a Sunday: working
    // One row from the first save and three from the second; anything more would be a row that
    // repeats the standard week.
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT COUNT(*) FROM KALEN"), "4");
    w.press("?Close");
    finish();
}

// With CP set to 1 the same table keeps a second calendar, its dates moved back by the shift so
// that they do not meet the first one's. The screen shows real dates; the shift is applied on
// reading and on writing.
TEST_F(Kalendar, CpDatesAreStoredFortyThousandDaysBack)
{
    ASSERT_TRUE(testsupport::TestDb::exec("INSERT INTO KALEN (DAT, TIP_DN, MIN_RAB, PRIM) VALUES (?, NULL, 300, 'кор')",
                        {std::int64_t{dateOf(2020, 9, 29) - cal::kCpShift}}));
    auto w = open(dateOf(2020, 9, 1), 1, 1);
    EXPECT_EQ(w.selected("?PODR"), 2);
    w.press("?IZMENA");
    edit(w, 30, true, "");
    // The worked pair for the shift: 30 September 2020 is kept under 27 March 1911. The row must
    // be found there and not under the real date.
    EXPECT_EQ(rt::ymdOf(dateOf(2020, 9, 30) - cal::kCpShift), (rt::Ymd{1911, 3, 27}));
    EXPECT_EQ(row(dateOf(1911, 3, 27)), "1/0/");
    EXPECT_EQ(row(dateOf(2020, 9, 30)), "<none>");
    EXPECT_EQ(w.control("?Day30").colour, kRed);
    // An update keeps the length chosen, and the loaded comment survives the save.
    w.press("?Day29");
    EXPECT_EQ(w.value("?KOMM"), "кор");
    EXPECT_EQ(w.value("?LOC:WORKINGHOURS"), "05:00");
    w.type("?LOC:WORKINGHOURS", "06:15");
    w.press("?Save");
    // 06:15 is 375 minutes. The note was not touched in the window, so losing it would mean that
    // the save wrote an empty one over it.
    EXPECT_EQ(row(dateOf(2020, 9, 29) - cal::kCpShift), "-1/375/кор");
    // The branch's September is untouched.
    w.press("?PODR1");
    // The 30th was made free in the shifted calendar alone, so after the switch it is an ordinary
    // working Wednesday again.
    EXPECT_NE(w.control("?Day30").colour, kRed);
    w.press("?Close");
    finish();
    // A date before the scale's start once shifted is stored at its shifted calendar date.
    auto v = open(dateOf(1910, 7, 1), 1, 1);
    v.press("?IZMENA");
    edit(v, 1, true, "");
    EXPECT_EQ(row(dateOf(1910, 7, 1) - cal::kCpShift), "1/0/");
    // Compares with a date literal in SQL, so the stored calendar day is checked without the
    // program's own date numbers, which the line above relies on for both writing and reading.
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT COUNT(*) FROM KALEN WHERE DAT < '1801-01-01'"), "1");
    v.press("?Close");
    finish();
}

}  // namespace

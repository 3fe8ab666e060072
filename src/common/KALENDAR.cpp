// KALENDAR: one month as a grid of day buttons beside the weekday names, the days off in red
// and the month's working-time resource below; in edit mode a day click loads that date's
// state, and "Сохранить" writes it for N years as a KALEN row only where it differs from the
// standard week. Every read and write is a bound walk of KALEN's key.
#include "common/KALENDAR.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/records/KALEN.h"
#include "shared/services/Messages.h"
#include "shared/services/Rights.h"
#include "shared/window/WindowPosition.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {

// Control names of the window.
constexpr const char* kYear = "?GOD";
constexpr const char* kMonth = "?Month";
constexpr const char* kPrev = "?Prev";
constexpr const char* kNext = "?Next";
constexpr const char* kDate = "?Date";
constexpr const char* kResource = "?Resource";
constexpr const char* kPodr = "?PODR";
constexpr const char* kEdit = "?IZMENA";
constexpr const char* kToday = "?Today";
constexpr const char* kClose = "?Close";
constexpr const char* kTips = "?TIPS";
constexpr const char* kLength = "?LOC:WORKINGHOURS";
constexpr const char* kYears = "?KOL";
constexpr const char* kComment = "?KOMM";
constexpr const char* kSave = "?Save";
// The edit group, hidden outside edit mode.
const char* const kEditGroup[] = {"?EditDate",   kTips,        "?TIPS1",   "?TIPS2",
                                  "?LengthText", kLength,      "?KolText", kYears,
                                  "?KolYears",   "?KommText",  kComment,   kSave};

// The edit group is laid out from x = 184, outside the narrow width of 176, and ends at 344,
// inside the wide one. Moving its controls means checking both widths.
constexpr int kNarrow = 176, kWide = 350, kHeight = 204;
constexpr std::int32_t kRed = 0xFF0000, kBlack = 0x000000;
// Eight hours. It counts for a weekday without a row and for a working row that holds 0 minutes.
constexpr int kStandardMinutes = 480;

const char* const kMonths[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                               "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
const char* const kWeekdays[] = {"Понедельник", "Вторник", "Среда",      "Четверг",
                                 "Пятница",     "Суббота", "Воскресенье"};

// The day buttons' names are built here and taken apart in handle, which reads the number after
// the four characters "?Day"; the two must change together.
std::string dayButton(int day) { return "?Day" + std::to_string(day); }

std::string dateText(std::int32_t date)
{
    const rt::Ymd d = rt::ymdOf(date);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

// Monday 1 .. Sunday 7.
int isoWeekday(std::int32_t date)
{
    // Only Sunday's 0 is moved, to 7, so that Saturday and Sunday are the two highest numbers,
    // which weekend and the grid rows rely on.
    const int w = rt::weekdayOf(date);
    return w == 0 ? 7 : w;
}

bool weekend(std::int32_t date) { return isoWeekday(date) >= 6; }

// The length box: "hh:mm" from 00:00 to 24:00 as whole minutes; kNoLength for a blank,
// kBadLength for any other text, so that a garbled length is never taken for no length.
constexpr int kNoLength = -1, kBadLength = -2;
// Both special answers are negative, so they cannot be mixed up with a real length: "07:30" gives
// 450, "24:00" gives 1440, while "24:01" and "7:60" give kBadLength.
int minutesOf(const std::string& text)
{
    if (text.find_first_not_of(' ') == std::string::npos) return kNoLength;
    int h = 0, m = 0;
    char tail = 0;
    // The extra %c catches anything but blanks after the minutes: "08:30x" converts three items
    // instead of two and is refused, "08:30 " still passes.
    if (std::sscanf(text.c_str(), " %d:%d %c", &h, &m, &tail) != 2 || h < 0 || m < 0 ||
        m > 59 || h * 60 + m > 24 * 60)
        return kBadLength;
    return h * 60 + m;
}

std::string hoursText(int minutes)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
    return buf;
}

// One KALEN row as the window uses it. Type 1 is a day off; save writes a working day's type as
// NULL. Minutes of 0 mean no length of its own, which the month's total counts as the standard
// day.
struct DayRow {
    int type = 0;
    std::string comment;
    int minutes = 0;
};

// The window and its state. year_ and month_ say which grid is drawn, selDay_ is the day marked in
// it while editing, and edited_ is the full date that save writes. load fills the edit group from
// the table, save writes it back, and draw rebuilds the grid from the table after either.
class Calendar {
public:
    explicit Calendar(std::int32_t caller) : caller_(caller), result_(caller)
    {
        // A positive date opens on its month, 0 on today's. A negative one leaves start_, year and
        // month at 0, so draw shows no days until a month and a year from 1900 on are chosen.
        if (caller > 0) start_ = caller;
        else if (caller == 0) start_ = rt::today();
        if (start_) {
            const rt::Ymd d = rt::ymdOf(start_);
            year_ = d.year;
            month_ = d.month;
            startDay_ = d.day;
        }
        lastYear_ = year_;
    }

    int response() const { return response_; }
    // The caller's own date unless a day or "Сегодня" was chosen, so closing the window hands back
    // what came in.
    std::int32_t result() const { return result_; }

    void run()
    {
        build();
        win_.open();
        wnd::restorePosition(win_, "KALENDAR");
        // Set before the event loop, because the first draw already reads the option through cp to
        // choose which rows to show.
        if (glo::CP != 0) win_.setSelected(kPodr, 2);
        while (auto e = win_.accept()) {
            if (e.kind == rt::EventKind::OpenWindow) {
                // Without this right the check box cannot be ticked, and the edit group with its
                // save button stays hidden.
                if (!DOSTUP(21, 2, 0)) win_.disable(kEdit);
                if (month_) win_.setSelected(kMonth, month_);
                draw();
                // The focus can go to the start day only after draw has made its button; has
                // covers the case where no grid was drawn.
                if (start_ && win_.has(dayButton(startDay_))) win_.select(dayButton(startDay_));
                continue;
            }
            if (e.kind == rt::EventKind::CloseWindow) break;
            if (handle(e)) break;
        }
        // Each way out of the loop comes through here, and the position is stored while the window
        // is still open.
        wnd::savePosition(win_, "KALENDAR");
        win_.close();
    }

private:
    bool cp() const { return win_.selected(kPodr) == 2; }
    // KALEN keeps two calendars under one date key: rows of the second option lie kCpShift days
    // earlier than the date they stand for. stored turns a real date into the key and shown turns
    // it back, so each key written or read must pass through them.
    std::int32_t stored(std::int32_t date) const { return cp() ? date - cal::kCpShift : date; }
    std::int32_t shown(std::int32_t date) const { return cp() ? date + cal::kCpShift : date; }
    bool editing() const { return win_.value(kEdit) == "1"; }

    void build()
    {
        win_.addSpin(kYear, {4, 4, 36, 12}, 0, 9999, 1, "@n_4");
        win_.setValue(kYear, std::to_string(year_));
        win_.addButton(kPrev, {69, 4, 16, 14}, "<");
        win_.setTip(kPrev, "Предыдущий месяц");
        win_.addDropList(kMonth, {87, 4, 64, 12});
        std::vector<rt::ListRow> months;
        for (const char* m : kMonths) months.push_back({{m}});
        win_.setRows(kMonth, std::move(months));
        win_.addButton(kNext, {153, 4, 16, 14}, ">");
        win_.setTip(kNext, "Следующий месяц");
        win_.addPrompt(kDate, {4, 18, 60, 10}, "");
        for (int r = 1; r <= 7; ++r)
            win_.addPrompt("?Weekday" + std::to_string(r), {4, 31 + 16 * (r - 1), 62, 10},
                           kWeekdays[r - 1]);
        win_.addPrompt(kResource, {4, 143, 168, 10}, "");
        win_.addOption(kPodr, {4, 155, 168, 16});
        win_.addRadio("?PODR1", {8, 158, 60, 10}, "ОрВЗ", kPodr);
        win_.addRadio("?PODR2", {80, 158, 60, 10}, "ЦП", kPodr);
        win_.setSelected(kPodr, 1);
        win_.addCheck(kEdit, {4, 178, 50, 14}, "Изменить");
        win_.setTip(kEdit, "Редактировать настройки даты");
        win_.addButton(kToday, {60, 178, 54, 16}, "Сегодня");
        win_.addButton(kClose, {118, 178, 54, 16}, "Закрыть");

        win_.addPrompt("?EditDate", {184, 18, 80, 10}, "");
        win_.addOption(kTips, {184, 30, 160, 30});
        win_.addRadio("?TIPS1", {188, 34, 100, 10}, "Рабочий день", kTips);
        win_.addRadio("?TIPS2", {188, 46, 100, 10}, "Выходной", kTips);
        win_.setSelected(kTips, 1);
        // The length box stays blank for a day without a row; minutesOf tells that blank from a
        // typed 00:00.
        win_.addPrompt("?LengthText", {184, 64, 80, 20}, "Продолжительность\nрабочего дня:");
        win_.addSpin(kLength, {270, 68, 44, 12}, 0, 24 * 60, 1, "@T01");
        win_.addPrompt("?KolText", {184, 90, 70, 10}, "Распространить на ");
        win_.addSpin(kYears, {256, 88, 30, 12}, 1, 28, 1, "@n_2");
        win_.setValue(kYears, "1");
        win_.addPrompt("?KolYears", {290, 90, 20, 10}, "г.");
        win_.addPrompt("?KommText", {184, 106, 80, 10}, "Комментарии:");
        win_.addEntry(kComment, {184, 118, 160, 12}, "@s50");
        win_.addButton(kSave, {270, 178, 74, 16}, "Сохранить");
        // The group starts hidden and the window narrow, matching the unticked check box; the
        // kEdit branch of handle switches both together.
        for (const char* c : kEditGroup) win_.hide(c);
        win_.setPosition({0, 0, kNarrow, kHeight});
    }

    // True when the window is to close.
    bool handle(const rt::Event& e)
    {
        using rt::EventKind;
        // The prefix picks out the day buttons alone; kDate, "?Date", already differs at the
        // fourth character. stoi therefore gets digits only.
        if (e.kind == EventKind::Accepted && e.control.rfind("?Day", 0) == 0) {
            return pickDay(std::stoi(e.control.substr(4)));
        }
        if (e.is(EventKind::Accepted, kToday)) {
            // Answers today's date at once, whatever month is shown and also in edit mode.
            result_ = rt::today();
            response_ = 1;
            return true;
        }
        if (e.is(EventKind::Accepted, kClose)) {
            response_ = 2;
            return true;
        }
        if (e.is(EventKind::Accepted, kPrev) || e.is(EventKind::Accepted, kNext)) {
            const bool next = e.control == kNext;
            int m = win_.selected(kMonth);
            int y = std::atoi(win_.value(kYear).c_str());
            if (next) {
                // December goes to January of the next year: 12 of 2024 becomes 1 of 2025. With no
                // month chosen yet, the step lands on January forward or December backward, with
                // the year moved as well.
                if (m >= 12 || m == 0) { m = 1; ++y; } else ++m;
            } else {
                if (m <= 1) { m = 12; --y; } else --m;
            }
            // monthChosen reads year and month back from the controls, so both must be set before
            // it is called.
            win_.setValue(kYear, std::to_string(y));
            win_.setSelected(kMonth, m);
            monthChosen();
            return false;
        }
        if (e.is(EventKind::Accepted, kMonth)) {
            monthChosen();
            return false;
        }
        if ((e.is(EventKind::Accepted, kYear) || e.is(EventKind::NewSelection, kYear))) {
            year_ = std::atoi(win_.value(kYear).c_str());
            // The spin can report one change by two kinds of event. lastYear_ is the year last
            // drawn, so the second report of the same year does not draw the grid again.
            if (year_ != lastYear_) {
                // The marked day is dropped with the old grid: a 29 February would have no button
                // in the next year for draw to select.
                selDay_ = 0;
                draw();
            }
            return false;
        }
        if (e.is(EventKind::Accepted, kPodr)) {
            draw();
            return false;
        }
        if (e.is(EventKind::Accepted, kEdit)) {
            selDay_ = 0;
            if (editing()) {
                // Editing begins on the start date. Without one edited_ is 0, nothing is loaded,
                // and save does nothing until a day is clicked.
                edited_ = start_;
                if (edited_) load(edited_);
                for (const char* c : kEditGroup) win_.unhide(c);
                resize(kWide);
                // draw blanks the comment unless told to keep it; here it must keep the one load
                // has just put there.
                draw(edited_ != 0);
            } else {
                for (const char* c : kEditGroup) win_.hide(c);
                resize(kNarrow);
                draw();
            }
            return false;
        }
        if (e.is(EventKind::Accepted, kSave)) {
            save();
            return false;
        }
        return false;
    }

    void resize(int w)
    {
        // Only the width changes; the place and height the user sees stay as they are.
        rt::Rect at = win_.position();
        at.w = w;
        win_.setPosition(at);
    }

    void monthChosen()
    {
        month_ = win_.selected(kMonth);
        year_ = std::atoi(win_.value(kYear).c_str());
        selDay_ = 0;
        // The focus goes to a control that lasts, since draw removes the day buttons and one of
        // them may hold it.
        win_.select(kClose);
        draw();
    }

    // Outside edit mode a click chooses the date and closes the window, unless the caller gave a
    // negative date: then the calendar only shows and stays open. In edit mode the click loads the
    // day for editing.
    bool pickDay(int day)
    {
        edited_ = rt::dateOf(year_, month_, day);
        if (!editing()) {
            if (caller_ >= 0) {
                result_ = edited_;
                response_ = 1;
                return true;
            }
            draw();
            return false;
        }
        selDay_ = day;
        load(edited_);
        // Drawn after load, keeping the comment, so that the clicked day is marked and its date
        // shown above the grid.
        draw(true);
        return false;
    }

    // The row of one date, read by its key; nullopt without one (a failure is told).
    std::optional<DayRow> read(std::int32_t date)
    {
        // Besides its answer, this leaves KALEN's record buffer on the row found; save depends on
        // that when it changes or removes the row.
        rt::Table& t = rt::Table::of(db::KALEN);
        t.rec().clear();
        t.rec().set("KAL:DAT", std::int64_t{stored(date)});
        if (!t.get(*db::KALEN.key("PK_KALEN"))) {
            // Code 35 is the plain case of a date without a row and stays silent; other codes are
            // reported, and the caller still gets nullopt.
            if (rt::Table::error().code != 35)
                svc::reportSqlFailure(rt::Table::error(), "SELECT * FROM KALEN WHERE DAT = ?");
            return std::nullopt;
        }
        return DayRow{static_cast<int>(t.rec().toInt("KAL:TIP_DN")), t.rec().clip("KAL:PRIM"),
                      static_cast<int>(t.rec().toInt("KAL:MIN_RAB"))};
    }

    void load(std::int32_t date)
    {
        // Without a row the standard week applies: a Saturday shows as a day off, a Tuesday as a
        // working day with a blank length. A working row of 420 minutes shows "07:00".
        const std::optional<DayRow> row = read(date);
        bool off = false;
        std::string length;
        if (!row) {
            off = weekend(date);
        } else if (row->type == 1) {
            off = true;
        } else {
            length = hoursText(row->minutes);
        }
        win_.setSelected(kTips, off ? 2 : 1);
        win_.setValue(kLength, length);
        // A day off has no length, so its box is blank and closed to typing.
        win_.enable(kLength, !off);
        win_.setValue(kComment, row ? row->comment : std::string());
        win_.setCaption("?EditDate", dateText(date));
    }

    void save()
    {
        if (!edited_) return;
        const bool off = win_.selected(kTips) == 2;
        const int length = minutesOf(win_.value(kLength));
        // A day off ignores the length box, so its text is tested for working days only. The test
        // comes before the loop, so a bad length stops the save before the first year.
        if (!off && length == kBadLength) {
            rt::beep();  // the window has no messages of its own; nothing is written
            return;
        }
        const std::string comment = win_.value(kComment);
        // Blank or unreadable text counts as one year, the edited date's own.
        const int years = std::max(1, std::atoi(win_.value(kYears).c_str()));
        const rt::Ymd first = rt::ymdOf(edited_);
        rt::Table& t = rt::Table::of(db::KALEN);
        int month = first.month, day = first.day;
        for (int i = 0; i < years; ++i) {
            const std::int32_t date = rt::dateOf(first.year + i, month, day);
            // 29 February carries into 1 March, and the later years go on from there.
            const rt::Ymd real = rt::ymdOf(date);
            month = real.month;
            day = real.day;
            // Standard means what the week gives without a row: a weekend day off, or a weekday
            // worked with no length given. The test is made for each year anew, since the weekday
            // moves: 1 May is a Wednesday in 2024 but a Saturday in 2027, so a day off there needs
            // a row in the first year and none in the other. The comment takes no part in it.
            const bool standard = off ? weekend(date) : (length == kNoLength && !weekend(date));
            // Must run just before the write: remove and put below act on the row this call has
            // read into the buffer.
            const bool found = read(date).has_value();
            if (!found && standard) continue;
            if (found && standard) {
                // The row is taken away rather than rewritten, so a date set back to the standard
                // week leaves nothing in the table.
                if (!t.remove())
                    svc::reportSqlFailure(rt::Table::error(), "DELETE FROM KALEN WHERE DAT = ?");
                continue;
            }
            // After a found row the buffer holds that row, after a miss the cleared record with
            // its key; the fields set here serve the update and the insert alike.
            rt::Record& r = t.rec();
            r.set("KAL:DAT", std::int64_t{stored(date)});
            if (off) r.set("KAL:TIP_DN", 1);
            else r.setNull("KAL:TIP_DN");
            r.set("KAL:PRIM", comment);
            // A blank length is -1 and is stored as 0: a Saturday made a working day without a
            // length gets 0 minutes, which draw counts as 480.
            r.set("KAL:MIN_RAB", off ? 0 : std::max(length, 0));
            // A failure is reported and the loop goes on with the next year, so the years are
            // written independently of each other.
            if (found ? !t.put() : !t.add())
                svc::reportSqlFailure(rt::Table::error(),
                                      found ? "UPDATE KALEN SET TIP_DN = ?, PRIM = ?, MIN_RAB = ? WHERE DAT = ?" : "INSERT INTO KALEN VALUES (?, ?, ?, ?)");
        }
        // Reads the month again, so colours and total show what the table now holds.
        draw(true);
    }

    // The month shown, drawn anew; a year below 1900 or no month keeps the old grid.
    void draw(bool keepComment = false)
    {
        year_ = std::atoi(win_.value(kYear).c_str());
        // Returns before any button is removed and before lastYear_ is set. While a year is being
        // typed, "20" leaves the grid alone and the full "2025" still counts as a change.
        if (year_ < 1900 || month_ < 1 || month_ > 12) return;
        lastYear_ = year_;
        if (!keepComment) win_.setValue(kComment, "");
        // All 31 names are tried because the month drawn before may have had more days than the
        // new one.
        for (int d = 1; d <= 31; ++d)
            if (win_.has(dayButton(d))) win_.remove(dayButton(d));
        const std::int32_t first = rt::dateOf(year_, month_, 1);
        const int days = rt::daysInMonth(year_, month_);
        const std::int32_t last = first + days - 1;
        const int wd1 = isoWeekday(first);

        // The month's rows by day number, gathered in one walk so that the grid below needs no
        // read for each day.
        std::map<int, DayRow> rows;
        rt::Table& t = rt::Table::of(db::KALEN);
        t.rec().clear();
        // The walk starts at the key of the month's first day and stops at the first date past its
        // last. Keys are compared after shown has turned them into real dates, so the limits hold
        // for both calendars.
        t.rec().set("KAL:DAT", std::int64_t{stored(first)});
        if (t.set(*db::KALEN.key("PK_KALEN"))) {
            while (t.next()) {
                const std::int32_t at = shown(static_cast<std::int32_t>(t.rec().toInt("KAL:DAT")));
                if (at > last) break;
                if (at < first) continue;
                rows[rt::dayOf(at)] = {static_cast<int>(t.rec().toInt("KAL:TIP_DN")),
                                       t.rec().clip("KAL:PRIM"),
                                       static_cast<int>(t.rec().toInt("KAL:MIN_RAB"))};
            }
        }
        // Code 33 is let through as the walk's ordinary end; any other error is reported, and the
        // grid is still drawn from the rows read so far.
        if (rt::Table::error().code != 0 && rt::Table::error().code != 33)
            svc::reportSqlFailure(rt::Table::error(), "SELECT * FROM KALEN WHERE DAT BETWEEN ? AND ?");

        win_.setCaption(kDate, "");
        win_.setCaption(kResource, "");
        int total = 0;
        for (int d = 1; d <= days; ++d) {
            const int r = isoWeekday(first + d - 1);
            // Weekdays run down and weeks run across. wd1 - 1 is the number of empty cells above
            // the 1st: in a month that begins on Wednesday, wd1 is 3, the 5th gives (4 + 2) / 7 =
            // 0 and stands in column 1, the 6th gives (5 + 2) / 7 = 1 and opens column 2. A 31-day
            // month that begins on Sunday reaches column 6, which still fits the narrow window.
            const int c = 1 + (d - 1 + wd1 - 1) / 7;
            const std::string use = dayButton(d);
            win_.addButton(use, {69 + 17 * (c - 1), 29 + 16 * (r - 1), 16, 15}, std::to_string(d));
            bool red = false;
            auto it = rows.find(d);
            // No row: the standard week decides, weekends red and weekdays at 480 minutes.
            if (it == rows.end()) {
                red = r >= 6;
                if (!red) total += kStandardMinutes;
            } else if (it->second.type != 0 && r <= 5) {
                red = true;
            } else {
                // A working row adds its own minutes. With 21 plain weekdays the total is 10080,
                // or 168 hours; if one of them has a row of 420, it is 10020, or 167 hours.
                total += it->second.minutes ? it->second.minutes : kStandardMinutes;
            }
            win_.setColour(use, red ? kRed : kBlack);
        }
        if (editing()) {
            // selDay_ is a day of this very grid, because each change of month or year sets it to
            // 0 first; so its button exists to be selected.
            if (selDay_) {
                win_.setCaption(kDate, dateText(rt::dateOf(year_, month_, selDay_)));
                win_.select(dayButton(selDay_));
            }
        } else if (start_ && rt::yearOf(start_) == year_ && rt::monthOf(start_) == month_) {
            win_.setCaption(kDate, dateText(start_));
        }
        // Hours get at least two digits and are then padded to three places, so 5 hours show as "
        // 05" and 168 as "168", and the caption keeps its width.
        std::string whole = std::to_string(total / 60);
        if (whole.size() < 2) whole = "0" + whole;
        char hours[16];
        std::snprintf(hours, sizeof hours, "%3s", whole.c_str());
        char minutes[8];
        std::snprintf(minutes, sizeof minutes, "%02d", total % 60);
        win_.setCaption(kResource, std::string("Ресурс рабочего времени: ") + hours + " ч. " +
                                       minutes + " м.");
    }

    rt::Window win_{"Календарь", {0, 0, kNarrow, kHeight}, "~KALENDAR"};
    // Kept apart from start_, which is today's date when the caller gave 0; pickDay needs the sign
    // of the value as given.
    const std::int32_t caller_;
    std::int32_t start_ = 0;
    int year_ = 0, month_ = 0, startDay_ = 0;
    int lastYear_ = 0;
    int selDay_ = 0;
    std::int32_t edited_ = 0;
    std::int32_t result_;
    // 2 stands unless a date is chosen, so closing the window by its frame answers the same as
    // "Закрыть".
    int response_ = 2;
};

}  // namespace

std::int32_t KALENDAR(std::int32_t date)
{
    book::Request req = book::Request::enter();
    std::int32_t result = date;
    {
        book::OpenTables tables{&db::KALEN};
        if (tables.ok()) {
            // The calendar lives inside the tables' block, so its window is gone before KALEN is
            // released. If the table does not open, no window is shown and the caller's date comes
            // back unchanged.
            Calendar c(date);
            c.run();
            result = c.result();
            req.response = c.response();
        }
    }
    // Called after the block, once the response has been set and the table released.
    req.leave();
    return result;
}

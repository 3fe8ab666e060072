// The export registry with arguments: texts read by type (the argument window and mirta_call
// take the same), the argument window played through the headless driver (asked, cancelled,
// a bad number refused with a message), what a call returned as the status line tells it,
// an exception inside a procedure shown as the stop message and logged, and mirta_call
// running the schedule forecast from texts.
#include "exports/ArgumentWindow.h"
#include "exports/Exports.h"
#include "production/RAS_FACT.h"
#include "runtime/core/Picture.h"
#include "runtime/core/UnknownName.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using exports::Outcome;
using exports::Type;
using S = Outcome::Status;

// Raised by twice, greet and quiet, so a test can compare it before and after a refused or
// cancelled run. Atomic because menu runs raise it on a procedure thread while the test thread
// reads it.
std::atomic<int> g_calls{0};

// Leaves 1 in GLOBALRESPONSE, which greet and quiet do not touch; the status line tests rely on
// that difference.
std::int32_t twice(std::int32_t n)
{
    ++g_calls;
    glo::GLOBALRESPONSE = 1;
    return n * 2;
}
// Joins the copies with single spaces: "эй" and 3 give "эй эй эй", and 0 gives an empty text. The
// uint8_t parameter is what the registry reports as BYTE, with its range of 0 to 255.
std::string greet(std::string who, std::uint8_t times)
{
    ++g_calls;
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? " " : "") + who;
    return out;
}
// Works on a bare day number. The table registers it twice, once with a plain number as result and
// once with a date, so both ways of telling the same value can be compared.
std::int32_t nextDay(std::int32_t date) { return date + 1; }
double half(double v) { return v / 2; }
void quiet() { ++g_calls; }
void fails() { throw std::runtime_error("деление на ноль"); }
void typo() { rt::unknownName("window \"Образец\" has no control ?NMAE"); }
// Throws an int, which carries no what() text, so the stop message expected for it is the bare
// "Unhandled error".
std::int32_t failsWithArgs(std::int16_t) { throw 42; }

// A function-local static, built on first use and kept to the end of the program: procedure
// threads go on using the pointers that find returned after run has come back.
const std::vector<exports::Export>& table()
{
    using exports::arg;
    using exports::exported;
    // Types are deduced from each function's signature and only the names are given as text. A
    // date is an ordinary int32 in C++, so it has to be marked by hand: arg for a parameter,
    // returning for the result.
    static const std::vector<exports::Export> t = {
        exported<twice>("TWICE", "n"),
        exported<greet>("GREET", "who", "times"),
        exported<nextDay>("NEXT_DAY", arg("date", Type::Date)),
        exported<nextDay>("DAY_AFTER", arg("date", Type::Date)).returning(Type::Date),
        exported<half>("HALF", "value"),
        exported<quiet>("QUIET"),
        exported<fails>("FAILS"),
        exported<failsWithArgs>("FAILS_ARGS", "code"),
        exported<typo>("TYPO"),
    };
    return t;
}

TEST(ExportRegistry, TypesAndResultComeFromTheFunction)
{
    const exports::Export* g = exports::find("GREET", table());
    ASSERT_TRUE(g);
    ASSERT_EQ(g->params.size(), 2u);
    EXPECT_EQ(g->params[0].name, "who");
    EXPECT_EQ(g->params[0].type, Type::String);
    EXPECT_EQ(g->params[1].type, Type::Byte);
    EXPECT_EQ(g->result, Type::String);
    EXPECT_EQ(exports::find("NEXT_DAY", table())->params[0].type, Type::Date);
    EXPECT_EQ(exports::find("HALF", table())->result, Type::Real);
    // A void function leaves the result empty, which is how a caller tells "returned nothing" from
    // a returned value.
    EXPECT_FALSE(exports::find("QUIET", table())->result);
    EXPECT_EQ(exports::find("quiet", table()), nullptr);  // names are exact
}

TEST(ExportRegistry, RealExportsCarryTheirSignatures)
{
    for (const auto& e : exports::registry()) EXPECT_NE(e.invoke, nullptr) << e.name;
    const exports::Export* r = exports::find("RAS_FACT");
    ASSERT_TRUE(r);
    // Compared as an ordered list, since argument texts are matched to parameters by position:
    // swapping two parameters must fail here even if the names and types stay the same.
    std::vector<std::pair<std::string_view, Type>> got;
    for (const auto& p : r->params) got.emplace_back(p.name, p.type);
    EXPECT_EQ(got, (std::vector<std::pair<std::string_view, Type>>{
                       {"object", Type::Long}, {"origin", Type::Date},
                       {"planDate", Type::Date}, {"show", Type::Byte}}));
    EXPECT_FALSE(r->result);
    EXPECT_NE(r->menu, nullptr) << "the menu asks for the aircraft in its own window";
    EXPECT_TRUE(exports::find("RESURSES")->params.empty());
    const exports::Export* where = exports::find("SPR_TEXN");
    ASSERT_TRUE(where);
    ASSERT_EQ(where->params.size(), 2u);
    EXPECT_EQ(where->params[0].name, "id");
    EXPECT_EQ(where->params[1].name, "kind");
    EXPECT_EQ(where->params[1].type, Type::Long);
}

// One text offered to one type. In refused rows value is left at its default and is not looked at.
struct ReadCase {
    Type type;
    const char* text;
    bool ok;
    exports::Arg value;  // when ok
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as its type and
// text instead of as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << exports::typeName(c.type) << " '" << c.text << "'";
}

class ReadArgument : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadArgument, TakesTextsOfItsTypeOnly)
{
    const ReadCase& c = GetParam();
    std::string error;
    auto got = exports::readArgument({"x", c.type}, c.text, error);
    // An ASSERT rather than an EXPECT, because the comparison below dereferences got, which is
    // valid only when it holds a value.
    ASSERT_EQ(got.has_value(), c.ok) << c.text << ": " << error;
    if (c.ok) {
        EXPECT_EQ(*got, c.value) << c.text;
    } else {
        EXPECT_EQ(error.rfind("x: ", 0), 0u) << error;  // names the argument
    }
}

// The day number of 1 January 2027 by the runtime's own date picture. It is the expected value for
// date texts, the day after 31.12.2026, and the origin of the forecast further down.
const std::int64_t kNewYear = static_cast<std::int64_t>(rt::pic::deformatNumber("01.01.2027", "@D06."));

// Rows sit on both sides of the limits: 255 is a byte but 256 and -1 are not, -32768 is a short
// but 32768 is not. Whole numbers come back as int64 whatever their declared width. An empty text
// is refused for numbers, yet reads as 0 for a date and as itself for a string, which also keeps
// its outer spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadArgument,
    testing::Values(
        ReadCase{Type::Byte, "255", true, std::int64_t{255}}, ReadCase{Type::Byte, "256", false, {}},
        ReadCase{Type::Byte, "-1", false, {}}, ReadCase{Type::Short, "-32768", true, std::int64_t{-32768}},
        ReadCase{Type::Short, "32768", false, {}}, ReadCase{Type::Long, " +42 ", true, std::int64_t{42}},
        ReadCase{Type::Long, "2147483648", false, {}}, ReadCase{Type::Long, "12x", false, {}},
        ReadCase{Type::Long, "", false, {}}, ReadCase{Type::Long, "1.5", false, {}},
        ReadCase{Type::Real, "12,5", true, 12.5}, ReadCase{Type::Real, "-3", true, -3.0},
        ReadCase{Type::Real, "abc", false, {}}, ReadCase{Type::Real, "", false, {}},
        ReadCase{Type::Date, "01.01.2027", true, kNewYear},
        ReadCase{Type::Date, "46000", true, std::int64_t{46000}},
        ReadCase{Type::Date, "", true, std::int64_t{0}}, ReadCase{Type::Date, "32.13.2027", false, {}},
        ReadCase{Type::Date, "завтра", false, {}},
        ReadCase{Type::String, " два слова ", true, std::string(" два слова ")},
        ReadCase{Type::String, "", true, std::string()}));

TEST(ExportCall, ArgumentsAreReadBeforeAnythingIsCalled)
{
    struct CallCase {
        const char* name;
        std::vector<std::string> args;
        S status;
        std::optional<std::string> value;
        const char* error;  // a part of it
    } cases[] = {
        {"TWICE", {"21"}, S::Done, "42", ""},
        {"TWICE", {}, S::Refused, std::nullopt, "takes 1 arguments, not 0"},
        {"TWICE", {"1", "2"}, S::Refused, std::nullopt, "not 2"},
        {"TWICE", {"двадцать"}, S::Refused, std::nullopt, "n: введите целое число"},
        {"GREET", {"эй", "3"}, S::Done, "эй эй эй", ""},
        {"GREET", {"эй", "300"}, S::Refused, std::nullopt, "times: введите целое число от 0 до 255"},
        {"NEXT_DAY", {"31.12.2026"}, S::Done, std::to_string(kNewYear), ""},
        {"HALF", {"2,5"}, S::Done, "1.25", ""},
        {"QUIET", {}, S::Done, std::nullopt, ""},
        {"NONE", {}, S::Unknown, std::nullopt, "no export NONE"},
    };
    // Whole numbers and reals differ on the way out: "2,5" is read with a comma, but its half
    // comes back as "1.25" with a point. An empty error text in a row matches anything, because
    // find("") returns 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row, since the rows that do run raise the counter.
        const int before = g_calls;
        Outcome o = exports::call(c.name, c.args, table());
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.value, c.value);
        EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
        if (c.status != S::Done) {
            EXPECT_EQ(g_calls, before) << "called despite " << o.error;
        }
    }
}

TEST(ExportCall, StatusLineTellsWhatCameBack)
{
    struct StatusCase {
        const char* name;
        std::vector<std::string> args;
        const char* text;
    } cases[] = {
        {"TWICE", {"21"}, "TWICE returned 42; GLOBALRESPONSE 1"},
        {"GREET", {"да", "2"}, "GREET returned да да; GLOBALRESPONSE 0"},
        {"QUIET", {}, "QUIET ended; GLOBALRESPONSE 0"},
        {"TWICE", {"x"}, "TWICE not called: n: введите целое число от -2147483648 до 2147483647"},
        {"NONE", {}, "NONE: no such export"},
    };
    // The GREET row follows a TWICE row that left GLOBALRESPONSE at 1 and still expects 0, so the
    // response of an earlier call must not leak into the next one's status line.
    for (const auto& c : cases)
        EXPECT_EQ(exports::statusText(c.name, exports::call(c.name, c.args, table())), c.text);
    // Built by hand, as this test opens no window in which a user could cancel.
    Outcome cancelled;
    cancelled.status = S::Cancelled;
    EXPECT_EQ(exports::statusText("TWICE", cancelled), "TWICE cancelled");
}

// The menu's way of running an export, on a procedure thread as the frame does.
class MenuRun : public testing::Test {
protected:
    // Returns at once with what rt::start gives, while the export runs on its own thread and the
    // test plays the user. The thread writes outcome and only then raises done, so outcome may be
    // read after finished() and not before. It also uses the fixture, so a test has to wait for it
    // before ending.
    int run(const char* name)
    {
        const exports::Export* e = exports::find(name, table());
        EXPECT_TRUE(e) << name;
        return rt::start([this, e] {
            outcome = exports::runFromMenu(*e);
            done = true;
        });
    }
    // A test that runs a second export must put done back to false first, or this returns at once
    // with the outcome of the earlier run.
    bool finished() { return ui.waitUntil([this] { return done.load(); }); }

    rt::headless::Driver ui;
    Outcome outcome;
    std::atomic<bool> done{false};
};

TEST_F(MenuRun, AsksForTheArgumentsThenCalls)
{
    run("GREET");
    auto w = ui.window("GREET");
    EXPECT_EQ(w.caption(exports::argumentEntry(0) + ":Prompt"), "who (STRING):");
    EXPECT_EQ(w.caption(exports::argumentEntry(1) + ":Prompt"), "times (BYTE):");
    EXPECT_EQ(w.focus(), exports::argumentEntry(0));
    // Entry names count from 1 while argumentEntry counts from 0, so ?ARG1 is argumentEntry(0),
    // the one that has the focus when the window opens.
    w.type("?ARG1", "ура");
    w.type("?ARG2", "2");
    w.press("?OK");
    ASSERT_TRUE(finished());
    EXPECT_EQ(outcome.status, S::Done);
    EXPECT_EQ(outcome.value, "ура ура");
    EXPECT_TRUE(ui.titles().empty());
}

TEST_F(MenuRun, ADateComesBackAsADate)
{
    // Looked up in the real registry, not in the test table: a shipped export has to declare its
    // date result too.
    EXPECT_EQ(exports::find("KALENDAR")->result, Type::Date);
    run("DAY_AFTER");
    auto w = ui.window("DAY_AFTER");
    w.type("?ARG1", "31.12.2026");
    w.press("?OK");
    ASSERT_TRUE(finished());
    EXPECT_EQ(exports::statusText("DAY_AFTER", outcome),
              "DAY_AFTER returned 01.01.2027; GLOBALRESPONSE 0");
    // The C entry point and a plain call keep the day number.
    EXPECT_EQ(exports::call("DAY_AFTER", {"31.12.2026"}, table()).value, std::to_string(kNewYear));
}

TEST_F(MenuRun, CancelCallsNothing)
{
    // One snapshot serves both halves of the test, as neither the button nor the closed window may
    // raise the counter.
    const int before = g_calls;
    run("TWICE");
    auto w = ui.window("TWICE");
    w.type("?ARG1", "5");
    w.press("?Cancel");
    ASSERT_TRUE(finished());
    EXPECT_EQ(outcome.status, S::Cancelled);
    EXPECT_EQ(g_calls, before);
    // Closing the window is cancelling too.
    done = false;
    run("TWICE");
    ui.window("TWICE").close();
    ASSERT_TRUE(finished());
    EXPECT_EQ(outcome.status, S::Cancelled);
    EXPECT_EQ(g_calls, before);
}

TEST_F(MenuRun, ABadNumberIsToldAndTheWindowStaysUntilItIsMended)
{
    const int before = g_calls;
    run("GREET");
    auto w = ui.window("GREET");
    w.type("?ARG1", "ой");
    // Three kinds of bad text, namely above the range, not a number and empty, all get the same
    // message, which names the argument and its limits.
    for (const char* bad : {"256", "два", ""}) {
        SCOPED_TRACE(bad);
        w.type("?ARG2", bad);
        w.press("?OK");
        rt::MessageSpec m = ui.answerMessage(rt::Ok);
        EXPECT_EQ(m.text, "times: введите целое число от 0 до 255");
        EXPECT_EQ(m.caption, "Внимание !");
        // Once the message is answered, the procedure thread still has to go back to its window;
        // settling first keeps the checks below from reading a state in between.
        w.settle();
        EXPECT_TRUE(w.isOpen());
        EXPECT_EQ(w.focus(), "?ARG2");
        EXPECT_EQ(g_calls, before);
    }
    // Only the bad entry is typed again. The "ой" typed before the loop has to survive three
    // refusals to come back as the result.
    w.type("?ARG2", "1");
    w.press("?OK");
    ASSERT_TRUE(finished());
    EXPECT_EQ(outcome.value, "ой");
}

TEST_F(MenuRun, EnterInAnEntryIsOkWithTheSameChecks)
{
    const int before = g_calls;
    run("GREET");
    auto w = ui.window("GREET");
    w.type("?ARG1", "эй");
    w.type("?ARG2", "два");
    // A refused Enter must leave the window open just as a refused OK does, so the same entry can
    // be corrected below.
    w.key("?ARG2", rt::keys::Enter);
    rt::MessageSpec m = ui.answerMessage(rt::Ok);
    EXPECT_EQ(m.text, "times: введите целое число от 0 до 255");
    w.settle();
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(g_calls, before);
    w.type("?ARG2", "2");
    w.key("?ARG1", rt::keys::Enter);  // from any entry, not only the last
    ASSERT_TRUE(finished());
    EXPECT_EQ(outcome.status, S::Done);
    EXPECT_EQ(outcome.value, "эй эй");
}

TEST_F(MenuRun, AnExceptionInTheProcedureShowsTheStopMessageAndIsLogged)
{
    struct ThrowCase {
        const char* name;
        const char* arg;
        const char* text;
    } cases[] = {
        {"FAILS", nullptr, "Unhandled error: деление на ноль"},
        {"FAILS_ARGS", "7", "Unhandled error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        done = false;
        // Capturing starts before the thread does and ends after finished(), so the line logged on
        // the procedure thread falls inside it.
        testing::internal::CaptureStderr();
        run(c.name);
        // A row without an argument text is an export without parameters: no argument window
        // opens, and the first thing to appear is the stop message.
        if (c.arg) {
            auto w = ui.window(c.name);
            w.type("?ARG1", c.arg);
            w.press("?OK");
        }
        rt::MessageSpec m = ui.message();
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.caption, "Stop");
        // Ignore lets the run end as Stopped and the process live on, which the next row needs.
        ui.answer(rt::Ignore);
        ASSERT_TRUE(finished());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.text), std::string::npos) << log;
        EXPECT_EQ(outcome.status, S::Stopped) << "not answered as if it had run";
        EXPECT_EQ(exports::statusText(c.name, outcome), std::string(c.name) + " stopped by an error");
    }
}

TEST(ExportCall, AnUnknownNameStopsTheProgramWithTheName)
{
    // The threadsafe style starts the test program afresh for the dying child instead of only
    // forking, which matters in a process that has had other threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Unlike the exceptions above, an unknown name ends the whole process rather than one
    // procedure. The question mark is escaped because the expected text is a regular expression.
    EXPECT_DEATH(exports::call("TYPO", {}, table()), "mirta: window \"Образец\" has no control \\?NMAE");
}

TEST(MirtaCall, TakesTheArgumentsAsText)
{
    char out[128];
    // 0 means the export ran, and out then holds its result as text, empty when there is none. -1
    // means no such export, and -2 that the arguments were refused, with the reason in out.
    EXPECT_EQ(mirta_call("MIRTA:INIT", 0, nullptr, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    // A caller that wants no text may pass a null buffer of size 0.
    EXPECT_EQ(mirta_call("MIRTA:KILL", 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(mirta_call("NO_SUCH_EXPORT", 0, nullptr, out, sizeof out), -1);
    EXPECT_EQ(mirta_call("mirta:init", 0, nullptr, out, sizeof out), -1);  // spelt exactly
    EXPECT_EQ(mirta_call(nullptr, 0, nullptr, out, sizeof out), -1);

    const char* three[] = {"60", "01.01.2027", "01.03.2027"};
    EXPECT_EQ(mirta_call("RAS_FACT", 3, three, out, sizeof out), -2);
    EXPECT_STREQ(out, "RAS_FACT takes 4 arguments, not 3");
    const char* badDate[] = {"60", "01.13.2027", "01.03.2027", "0"};
    EXPECT_EQ(mirta_call("RAS_FACT", 4, badDate, out, sizeof out), -2);
    EXPECT_STREQ(out, "origin: введите дату ДД.ММ.ГГГГ");
    // A null among the texts, or a null array with a count above 0, is refused with -2 like any
    // other bad argument.
    const char* nullArg[] = {"60", nullptr, "1", "0"};
    EXPECT_EQ(mirta_call("RAS_FACT", 4, nullArg, out, sizeof out), -2);
    EXPECT_EQ(mirta_call("RAS_FACT", 1, nullptr, out, sizeof out), -2);
    char tiny[4];
    EXPECT_EQ(mirta_call("RAS_FACT", 3, three, tiny, sizeof tiny), -2);
    EXPECT_STREQ(tiny, "RAS");  // cut to the buffer, terminated
}

TEST(MirtaCall, RunsTheScheduleForecastFromTexts)
{
    auto db = testsupport::TestDb::fromProject(true);
    ASSERT_TRUE(db.ok()) << db.log();
    const std::int32_t origin = static_cast<std::int32_t>(kNewYear);
    // The direct call sets the standard. The forecast is handed back in the global DAT_FAKT, not
    // as a return value, so it is copied before the calls below overwrite it.
    RAS_FACT(60, origin, origin + 60, 0);
    const std::int32_t expected = glo::DAT_FAKT;
    ASSERT_GT(expected, origin) << "the demo aircraft has a forecast";
    // The same origin as a date and as a day number. "02.03.2027" is origin + 60: 31 days of
    // January and 28 of February reach 1 March, and one more makes 60.
    for (std::string originText : {std::string("01.01.2027"), std::to_string(origin)}) {
        SCOPED_TRACE(originText);
        // Cleared so that the value left by the direct call cannot pass for a result of this one;
        // out starts as "x" for the same reason.
        glo::DAT_FAKT = 0;
        char out[64] = "x";
        const char* args[] = {"60", originText.c_str(), "02.03.2027", "0"};
        EXPECT_EQ(mirta_call("RAS_FACT", 4, args, out, sizeof out), 0);
        EXPECT_STREQ(out, "");  // it returns nothing
        EXPECT_EQ(glo::DAT_FAKT, expected);
        EXPECT_EQ(glo::GLOBALRESPONSE, 2);
    }
}

TEST(ExportFromMenu, TheWhereUsedSearchAsksForItsObjectThenOpens)
{
    auto db = testsupport::TestDb::fromProject(true);
    ASSERT_TRUE(db.ok()) << db.log();
    rt::headless::Driver ui;
    const exports::Export* e = exports::find("SPR_TEXN");
    ASSERT_TRUE(e);
    Outcome outcome;
    std::atomic<bool> done{false};
    rt::start([&] {
        outcome = exports::runFromMenu(*e);
        // Called on the procedure thread and before done is raised, so that the waiting test
        // cannot end, and destroy db, ahead of it.
        rt::Session::release();
        done = true;
    });
    auto ask = ui.window("SPR_TEXN");
    ask.type("?ARG1", "1");
    ask.type("?ARG2", "6");
    ask.press("?OK");
    // The argument window carried the export's name; this is the procedure's own window, whose
    // title begins with a space that has to be matched.
    auto w = ui.window(" Применяется в...");
    EXPECT_EQ(w.value("?Oboz"), "204.0110.1000.000");
    w.press("?Close");
    ASSERT_TRUE(ui.waitUntil([&] { return done.load(); }));
    EXPECT_EQ(exports::statusText(e->name, outcome), "SPR_TEXN ended; GLOBALRESPONSE 2");
}

}  // namespace

// The numbered standard warnings: each one's caption, exact text, buttons, default and
// icon; the error's form (the driver's for 90 and 100); the kept error shown once, and only
// on the thread that kept it.
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/window/KeptError.h"
#include "shared/window/StandardWarnings.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// An error with no driver part: its code and text alone make the form "Record Not Found (35)".
rt::Error notFound() { return {rt::kNotFound, "Record Not Found", 0, "", ""}; }
// Carries both a general text and the driver's own. The warnings must show the driver's pair, "I/O
// error during read (335544344)", and not "File System Error".
rt::Error driverError()
{
    return {rt::kDriverError, "File System Error", 335544344, "I/O error during read", ""};
}

// One warning as the user should see it. `parts` are the strings put into the text, such as a file
// name, and their order matters: warning 34 takes the operation first, then the file.
struct TextCase {
    int number;
    rt::Error error;
    std::vector<std::string> parts;
    const char* caption;
    const char* text;
    unsigned buttons;
    rt::Button def;
};

class WarningTexts : public ::testing::TestWithParam<TextCase> {};

// The composed text comes from warningText, the caption, buttons and default from the entry
// findWarning returns. The null check is an ASSERT because the lines after it dereference the
// entry. The icon is the same for each case, so it is not a parameter.
TEST_P(WarningTexts, AreExact)
{
    auto c = GetParam();
    EXPECT_EQ(wnd::warningText(c.number, c.error, c.parts), c.text);
    const wnd::Warning* w = wnd::findWarning(c.number);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption, c.caption);
    EXPECT_EQ(w->buttons, c.buttons);
    EXPECT_EQ(w->defaultButton, c.def);
    EXPECT_EQ(w->icon, rt::Icon::Exclamation);
}

constexpr unsigned YNC = rt::Yes | rt::No | rt::Cancel;

// Warning 15 has three cases because its text depends on the error: a real error is named together
// with its probable cause, while kChangedByOther and an empty error both give the plain "changed
// by another station" text. Warning 34 uses "Delete" twice, in lower case inside the sentence and
// as given at the start of the next one. In 36 the error has no text of its own, so the text is
// found from its code, giving "Invalid Record Declaration (47)".
INSTANTIATE_TEST_SUITE_P(
    Table, WarningTexts,
    ::testing::Values(
        TextCase{14, notFound(), {}, "Record Insert Error",
                 "An error was experienced during the update of record.  Error: Record Not Found (35).",
                 rt::Ok, rt::Ok},
        TextCase{15, notFound(), {"SPRAV"}, "Update Operation Error",
                 "An error (Record Not Found (35)) was experienced when attempting to update a record "
                 "from the file.  Probable Cause: SPRAV.",
                 rt::Ok, rt::Ok},
        TextCase{15, {rt::kChangedByOther, "Record Changed By Another Station", 0, "", ""},
                 {"Record Changed by Another Station"}, "Update Operation Error",
                 "This record was changed by another station.", rt::Ok, rt::Ok},
        TextCase{15, {}, {"SPRAV"}, "Update Operation Error",
                 "This record was changed by another station.", rt::Ok, rt::Ok},
        TextCase{16, notFound(), {}, "Record Update Error",
                 "An error was experienced changing this record.  Do you want to try to save again?",
                 YNC, rt::Cancel},
        TextCase{17, driverError(), {"SPRAV"}, "Delete Operation Error",
                 "An error (I/O error during read (335544344)) was experienced when attempting to "
                 "delete a record from the file SPRAV.",
                 rt::Ok, rt::Ok},
        TextCase{18, notFound(), {}, "Record Update Error",
                 "An error was experienced deleting this record.  Do you want to try to save again?",
                 YNC, rt::Cancel},
        TextCase{24, {rt::kDuplicateKey, "Creates Duplicate Key", 0, "", ""}, {"SPR:I_PR_SNAME"},
                 "Duplicate Key Error",
                 "Adding this record creates a duplicate entry for the key:SPR:I_PR_SNAME", rt::Ok,
                 rt::Ok},
        TextCase{34, {rt::kTransactionError, "Transaction Error", 335544345, "lock conflict on no wait transaction", ""},
                 {"Delete", "SPRAV"}, "Transaction Framing Error",
                 "Error: (lock conflict on no wait transaction (335544345)) attempting to frame the "
                 "delete transaction on SPRAV.  Delete transaction cancelled.",
                 rt::Ok, rt::Ok},
        TextCase{35, {rt::kNotAvailable, "Record Not Available", 0, "", ""}, {"SPRAV"},
                 "Record Retrieval Error",
                 "Error: (Record Not Available (33)) attempting to access a record from the SPRAV "
                 "file.  Returning to previous window.",
                 rt::Ok, rt::Ok},
        TextCase{36, {rt::kBadField, "", 0, "", ""}, {}, "View Open Error",
                 "Error: (Invalid Record Declaration (47)) attempting to open the current VIEW. "
                 "Filter and Range Limits ignored.",
                 rt::Ok, rt::Ok},
        TextCase{38, notFound(), {}, "Record Was Not Updated",
                 "This record was changed by another station. Those changes will now be displayed. "
                 "Use the Ditto Button or Ctrl+' to recall your changes.",
                 rt::Ok, rt::Ok}));

// Compares the whole list, so adding, dropping or reordering a warning means changing this test
// too. A number that is not in the list gives a null entry and an empty text, not a failure.
TEST(StandardWarnings, HoldExactlyTheNumbersInUse)
{
    std::vector<int> numbers;
    for (auto& w : wnd::standardWarnings()) numbers.push_back(w.number);
    EXPECT_EQ(numbers, (std::vector<int>{14, 15, 16, 17, 18, 24, 34, 35, 36, 38}));
    EXPECT_EQ(wnd::findWarning(99), nullptr);
    EXPECT_EQ(wnd::warningText(99, notFound()), "");
}

struct Shown : ::testing::Test {
    // Plays the user: message() hands over the box a procedure thread has put up, and the answer
    // lets that thread go on.
    rt::headless::Driver ui{5s};

    // Shows warning `number` on a procedure thread (keeping `keep` first when given) and
    // returns the box's text; the box is answered with its default.
    std::string show(int number, const rt::Error& current, std::optional<rt::Error> keep = {},
                     rt::Button* answer = nullptr)
    {
        // Written by the procedure thread and read here only after waitThreadEnd, so it needs no
        // atomic.
        rt::Button got = rt::NoButton;
        int t = rt::start([&] {
            // Kept on the same thread that then shows the warning, because a kept error belongs to
            // its thread.
            if (keep) wnd::keepError(*keep);
            got = wnd::standardWarning(number, current, {"SPRAV"});
        });
        auto box = ui.message();
        ui.answerDefault();
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning a string does not allow.
        EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
        if (answer) *answer = got;
        return box.text;
    }
};

// Both calls pass the same current error. The first shows the kept driver error in its place and
// uses it up, so the second falls back to "Record Not Found (35)".
TEST_F(Shown, TheKeptErrorIsShownOnceByTheNextWarning)
{
    rt::Error current = notFound();
    std::string text;
    int t = rt::start([&] {
        wnd::keepError(driverError());
        wnd::standardWarning(35, current, {"SIGNALS"});
        wnd::standardWarning(35, current, {"SIGNALS"});
    });
    // The boxes come one at a time: the second warning starts only after the first is answered, so
    // each message must be followed by its answer.
    auto first = ui.message();
    ui.answer(rt::Ok);
    auto second = ui.message();
    ui.answer(rt::Ok);
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(first.text, "Error: (I/O error during read (335544344)) attempting to access a record "
                          "from the SIGNALS file.  Returning to previous window.");
    EXPECT_EQ(second.text, "Error: (Record Not Found (35)) attempting to access a record from the "
                           "SIGNALS file.  Returning to previous window.");
    EXPECT_EQ(first.caption, "Record Retrieval Error");
    EXPECT_EQ(first.icon, rt::Icon::Exclamation);
}

TEST_F(Shown, AnotherThreadsWarningDoesNotTakeTheKeptError)
{
    // The two flags fix the order: the keeper keeps its error, another thread shows a warning in
    // between, and only then does the keeper show its own.
    std::atomic<bool> kept{false};
    std::atomic<bool> go{false};
    int keeper = rt::start([&] {
        wnd::keepError(driverError());
        kept = true;
        ui.waitUntil([&] { return go.load(); });
        wnd::standardWarning(17, notFound(), {"SPRAV"});
    });
    ASSERT_TRUE(ui.waitUntil([&] { return kept.load(); }));
    // Shown from a second procedure thread while the keeper still holds its error; this box must
    // name the error passed to it.
    EXPECT_EQ(show(17, notFound()),
              "An error (Record Not Found (35)) was experienced when attempting to delete a record "
              "from the file SPRAV.");
    go = true;
    auto box = ui.message();
    ui.answer(rt::Ok);
    ASSERT_TRUE(rt::waitThreadEnd(keeper, 5s));
    // The keeper passed notFound() as well, so the driver's text here proves that its kept error
    // outlived the other thread's warning.
    EXPECT_EQ(box.text, "An error (I/O error during read (335544344)) was experienced when "
                        "attempting to delete a record from the file SPRAV.");
}

// The default answer to 16 comes back as Cancel. Warning 18 is then answered Yes, to show that the
// button pressed is returned and not merely the default. It is called without parts, as its text
// has no place for any.
TEST_F(Shown, AQuestionAnswersItsButtonAndCancelIsTheDefault)
{
    rt::Button got = rt::NoButton;
    show(16, notFound(), std::nullopt, &got);
    EXPECT_EQ(got, rt::Cancel);
    int t = rt::start([&] { got = wnd::standardWarning(18, notFound()); });
    auto box = ui.message();
    EXPECT_EQ(box.defaultButton, rt::Cancel);
    EXPECT_EQ(box.buttons, YNC);
    ui.answer(rt::Yes);
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(got, rt::Yes);
}

TEST(KeptError, KeepsEachTextIn255CharactersAndIsTakenOnce)
{
    // The letter takes two bytes in UTF-8, so 300 of them are 600 bytes. A limit counted in bytes
    // would keep only 127 whole letters and fail the comparison with 255.
    std::string longText;
    for (int i = 0; i < 300; ++i) longText += "ж";
    wnd::keepError({rt::kDriverError, longText, 1, longText, "SELECT 1"});
    ASSERT_TRUE(wnd::hasKeptError());
    auto e = wnd::takeKeptError();
    // Guards the dereferences below; taking also removes the error, which the second take further
    // down confirms.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, rt::utf8::left(longText, 255));
    EXPECT_EQ(e->driverText, rt::utf8::left(longText, 255));
    EXPECT_EQ(e->code, rt::kDriverError);
    EXPECT_FALSE(wnd::takeKeptError());
    // Clearing drops an error that was never taken, and leaves nothing kept on the test's own
    // thread.
    wnd::keepError(notFound());
    wnd::clearKeptError();
    EXPECT_FALSE(wnd::hasKeptError());
}

}  // namespace

// Numbers go to new threads once their thread has ended: a new thread of that number does
// not inherit what the ended one kept.
TEST(KeptError, AThreadThatReusesANumberFindsNothingKept)
{
    int keeperNumber = 0;
    int keeper = rt::start([&] {
        keeperNumber = rt::currentThread();
        wnd::keepError(driverError());
    });
    // The keeper must have ended before the next start, or its number would still be in use.
    ASSERT_TRUE(rt::waitThreadEnd(keeper, 5s));
    int laterNumber = 0;
    // Starts as true, so the test cannot pass unless the later thread really ran and found
    // nothing.
    bool inherited = true;
    int later = rt::start([&] {
        laterNumber = rt::currentThread();
        // Asks both ways, so an error that only one of the two calls can see still counts as
        // inherited.
        inherited = wnd::hasKeptError() || wnd::takeKeptError().has_value();
    });
    ASSERT_TRUE(rt::waitThreadEnd(later, 5s));
    // Without the same number the last check would pass and prove nothing, so the test stops here
    // instead.
    ASSERT_EQ(laterNumber, keeperNumber) << "the number was not reused; the case is not shown";
    EXPECT_FALSE(inherited);
}

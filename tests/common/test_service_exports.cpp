// The common services as the host calls them: their lines in the export registry, the
// phrase book from the menu without a caller, the comment editor from texts, REOPEN quiet.
#include "refbooks/BookFixture.h"

#include "common/BuferMenu.h"
#include "common/COMMENTAR.h"
#include "common/TERMINS_NEW.h"
#include "common/ProcThread.h"
#include "exports/Exports.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/os/Program.h"
#include "shared/Globals.h"
#include "shared/window/PrintPreview.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

using booktest::BookTest;
using exports::Type;
using testsupport::ProcThread;
using Params = std::vector<std::pair<std::string_view, Type>>;

// Turns an entry's parameters into name and type pairs that compare and print as one value, order
// included. The names are views, so the result must not outlive the registry entry.
Params paramsOf(const exports::Export& e)
{
    Params out;
    for (const auto& p : e.params) out.emplace_back(p.name, p.type);
    return out;
}

// Checks the registry lines without running anything. A case states whether the entry has a menu
// procedure, and may also name which one.
TEST(ServiceExports, CarryTheirArgumentsAndMenus)
{
    struct Case {
        const char* name;
        Params params;
        exports::Procedure menu;  // nullptr: the call itself, or the argument window
        bool anyMenu;
    };
    for (const Case& c :
         {Case{"TERMINS_NEW", {{"caller", Type::String}}, nullptr, true},
          Case{"COMMENTAR", {{"CM_TAB", Type::Byte}, {"CM_ID", Type::Long}, {"CM_MTP", Type::Long}},
               nullptr, false},
          Case{"BUFER", {}, BUFER_MENU, true}, Case{"REOPEN", {}, nullptr, false}}) {
        const exports::Export* e = exports::find(c.name);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(paramsOf(*e), c.params) << c.name;
        EXPECT_FALSE(e->result) << c.name;
        EXPECT_EQ(e->menu != nullptr, c.anyMenu) << c.name;
        // Only BUFER names its procedure. For TERMINS_NEW the case has nullptr here although a
        // menu procedure exists, so its presence is checked above and its identity is left open.
        if (c.menu) {
            EXPECT_EQ(e->menu, c.menu) << c.name;
        }
    }
}

// These entries have no menu procedure, so the menu reaches them through their arguments. An empty
// optional means that the entry returns nothing; KALENDAR is the one case here with a result, a
// date like its argument.
TEST(ServiceExports, TheCalendarAndFilesEntries)
{
    struct Case {
        const char* name;
        Params params;
        std::optional<Type> result;
    };
    for (const Case& c :
         {Case{"KALENDAR", {{"date", Type::Date}}, Type::Date},
          Case{"PDFILE",
               {{"kind", Type::Long}, {"owner", Type::Long}, {"x", Type::Long}, {"y", Type::Long},
                {"menu", Type::Long}, {"fileKind", Type::Long}},
               std::nullopt},
          Case{"OPEN_ESKIZ", {{"file", Type::String}, {"ext", Type::String}}, std::nullopt},
          Case{"OPEN_GRAF", {}, std::nullopt}, Case{"U_FILEESK", {}, std::nullopt},
          Case{"PRINT_FILES:DEMO", {}, std::nullopt}}) {
        const exports::Export* e = exports::find(c.name);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(paramsOf(*e), c.params) << c.name;
        EXPECT_EQ(e->result, c.result) << c.name;
        EXPECT_FALSE(e->menu) << c.name;  // the argument window, or the call itself
    }
}

// The entries run on a thread of their own, because their windows wait for an answer that the test
// gives through ui_ meanwhile.
class ServiceCalls : public BookTest {
protected:
    // Runs the entry as the menu does; its status line once it has ended.
    struct MenuRun {
        // Shared with the running thread, so the outcome stays alive whichever side ends first.
        std::shared_ptr<exports::Outcome> outcome = std::make_shared<exports::Outcome>();
        std::unique_ptr<ProcThread> thread;
        std::string name;
        // Waits for the thread before reading the outcome, which the thread writes as its last
        // step. The windows must be answered before this call, or the wait cannot succeed.
        std::string status()
        {
            EXPECT_TRUE(thread->wait()) << name;
            return exports::statusText(name, *outcome);
        }
    };
    // Starts the entry and returns at once, with its first window perhaps not open yet; the
    // callers wait for that window by its title. The lambda holds its own reference to the
    // outcome, so moving the MenuRun out of here does not disturb the thread.
    static MenuRun fromMenu(const char* name)
    {
        MenuRun r;
        r.name = name;
        const exports::Export* e = exports::find(name);
        EXPECT_TRUE(e) << name;
        r.thread = std::make_unique<ProcThread>(
            [e, outcome = r.outcome] { *outcome = exports::runFromMenu(*e); });
        return r;
    }
    // Writes a day number the way the status line shows a date, with leading zeros: 5 March 2026
    // becomes 05.03.2026. That is ten characters and the terminator, which fit the buffer.
    static std::string dateText(std::int32_t day)
    {
        const rt::Ymd d = rt::ymdOf(day);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
        return buf;
    }
};

TEST_F(ServiceCalls, TheCalendarFromTheMenuProposesTodayAndShowsTheDatePicked)
{
    // With the proposed argument 0 the calendar opens on the current month, so its first day
    // button must give the first of this month.
    const std::int32_t first = rt::dateOf(rt::yearOf(rt::today()), rt::monthOf(rt::today()), 1);
    struct Case {
        const char* press;
        std::string status;
    };
    // Both ways of picking a date answer 1 with the date written out; Close answers 2, and the
    // empty date is shown as a plain 0.
    for (const Case& c :
         {Case{"?Day1", "KALENDAR returned " + dateText(first) + "; GLOBALRESPONSE 1"},
          Case{"?Today", "KALENDAR returned " + dateText(rt::today()) + "; GLOBALRESPONSE 1"},
          Case{"?Close", "KALENDAR returned 0; GLOBALRESPONSE 2"}}) {
        MenuRun run = fromMenu("KALENDAR");
        auto ask = ui_->window("KALENDAR").settle();
        // The argument window shows a date as its bare number, and 0 stands for no date.
        EXPECT_EQ(ask.value("?ARG1"), "0");
        ask.press("?OK");
        auto w = ui_->window("Календарь").settle();
        w.press(c.press);
        EXPECT_EQ(run.status(), c.status) << c.press;
    }
}

TEST_F(ServiceCalls, TheFilesListFromTheMenuShowsTheDemoPartsFiles)
{
    MenuRun run = fromMenu("PDFILE");
    auto ask = ui_->window("PDFILE").settle();
    // The entries follow the order of the registered parameters: kind 1, owner 1, x and y 100,
    // menu 1, fileKind 0. The values are compared as text, and OK then sends them unchanged, so
    // the list below depends on them.
    for (auto [entry, proposed] : {std::pair{"?ARG1", "1"}, {"?ARG2", "1"}, {"?ARG3", "100"},
                                   {"?ARG4", "100"}, {"?ARG5", "1"}, {"?ARG6", "0"}})
        EXPECT_EQ(ask.value(entry), proposed) << entry;
    ask.press("?OK");
    auto w = ui_->window("Файлы").settle();
    // The order is part of the check, and the entry whose name says that it has no file is listed
    // like the others.
    EXPECT_EQ(names(w), (std::vector<std::string>{"Технические условия.txt", "102.jpg",
                                                  "Схема сборки.png", "Протокол (нет файла).pdf",
                                                  "105.txt"}));
    w.close();
    EXPECT_EQ(run.status(), "PDFILE ended; GLOBALRESPONSE 2");
}

TEST_F(ServiceCalls, OpeningFromTheMenuHandsTheDemoPictureToTheDesktop)
{
    const std::filesystem::path graf = work_ / "graf";
    std::filesystem::create_directories(graf);
    std::ofstream(graf / "demo.jpg") << "x";
    // Set with a closing slash; the path proposed below is this text followed by demo.jpg. It must
    // be in place before the entry starts, since the argument window reads its proposal from it.
    glo::PATH_GRAF.set(graf.string() + "/");
    // Created before the run, so that the program call made on the entry's thread is caught in
    // calls().
    rt::os::ScopedRecorder programs;
    MenuRun run = fromMenu("OPEN_ESKIZ");
    auto ask = ui_->window("OPEN_ESKIZ").settle();
    EXPECT_EQ(ask.value("?ARG1"), (graf / "demo.jpg").string());
    EXPECT_EQ(ask.value("?ARG2"), "jpg");
    ask.press("?OK");
    EXPECT_EQ(run.status(), "OPEN_ESKIZ ended; GLOBALRESPONSE 0");
    // No settings file: no menu, the desktop's opener takes the file.
    EXPECT_EQ(programs.calls(),
              (std::vector<rt::os::Args>{{"xdg-open", (graf / "demo.jpg").string()}}));
    EXPECT_TRUE(ui_->messagesShown().empty());
}

// The three entries are registered without parameters, so the first window to appear must be their
// own. Leaving by Close or Cancel gives response 2 in each case.
TEST_F(ServiceCalls, TheSettingsRenameFormAndSketchOpenStraightFromTheMenu)
{
    struct Case {
        const char* name;
        std::string_view title;
        const char* close;
        const char* status;
    };
    for (const Case& c :
         {Case{"OPEN_GRAF", "Настройка приложений Windows", "?Close",
               "OPEN_GRAF ended; GLOBALRESPONSE 2"},
          Case{"U_FILEESK", "Изменение наименования документа", "?Cancel",
               "U_FILEESK ended; GLOBALRESPONSE 2"},
          Case{"PRINT_FILES:DEMO", wnd::kPreviewTitle, "?Close",
               "PRINT_FILES:DEMO ended; GLOBALRESPONSE 2"}}) {
        MenuRun run = fromMenu(c.name);
        auto w = ui_->window(c.title).settle();  // no argument window first
        w.press(c.close);
        EXPECT_EQ(run.status(), c.status) << c.name;
    }
    // The demo data holds 14 rows, so the cancelled rename has neither added nor removed one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FILEESK"), "14");  // nothing written
}

TEST_F(ServiceCalls, ThePhraseBookFromTheMenuHasNoCaller)
{
    const exports::Export* e = exports::find("TERMINS_NEW");
    ASSERT_TRUE(e);
    auto outcome = std::make_shared<exports::Outcome>();
    // A known text is put in the shared field first. Copy has no caller to hand a phrase to, so
    // the text must still be there after the window has closed.
    glo::TR.set("прежний");
    ProcThread run([e, outcome] { *outcome = exports::runFromMenu(*e); });
    auto w = ui_->window(terms::kTitle).settle();  // no argument window first
    w.press("?Copy");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(glo::TR.get(), "прежний");
    // The response is 1 although the window was left by Close, after a Copy.
    EXPECT_EQ(exports::statusText(e->name, *outcome), "TERMINS_NEW ended; GLOBALRESPONSE 1");
}

TEST_F(ServiceCalls, TheCommentEditorFromTexts)
{
    char out[128];
    // The first parameter is a byte, so 256 is one past its range and the call answers -2. It runs
    // on the test's own thread with nobody to answer a window, so the refusal has to come before
    // one opens.
    const char* bad[] = {"256", "1", "0"};
    EXPECT_EQ(mirta_call("COMMENTAR", 3, bad, out, sizeof out), -2);
    ProcThread run(
        [] {
            // The same three arguments with a kind that fits: kind 17, owner 1 and 0 for no second
            // owner. They select the demo comment whose text is checked below.
            const char* args[] = {"17", "1", "0"};
            char result[64];
            mirta_call("COMMENTAR", 3, args, result, sizeof result);
        },
        1);
    auto w = ui_->window(comments::kChangeTitle).settle();
    EXPECT_EQ(w.value("?COM:COMS"), "Кромки притупить. Покрытие по технологической инструкции.");
    // Leaves without storing, so the demo comment keeps its text.
    w.press("?NoSave");
    ASSERT_TRUE(run.wait());
}

TEST_F(ServiceCalls, ReopenShowsNothing)
{
    ProcThread run([] {
        // Filled beforehand, so that an empty string afterwards shows that the call wrote its
        // empty result and did not just leave the buffer alone.
        char out[16] = "x";
        EXPECT_EQ(mirta_call("REOPEN", 0, nullptr, out, sizeof out), 0);
        EXPECT_STREQ(out, "");
    });
    // The checks on messages and windows come after the wait; made earlier, they could pass before
    // the call had done anything.
    ASSERT_TRUE(run.wait());
    EXPECT_TRUE(ui_->messagesShown().empty());
    EXPECT_TRUE(ui_->titles().empty());
}

}  // namespace

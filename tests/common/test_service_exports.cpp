// The common services as the host calls them: their lines in the export registry, the
// phrase book from the menu without a caller, the comment editor from texts, REOPEN quiet.
#include "refbooks/BookFixture.h"

#include "common/BuferMenu.h"
#include "common/COMMENTAR.h"
#include "common/TERMINS_NEW.h"
#include "common/ProcThread.h"
#include "exports/Exports.h"
#include "shared/Globals.h"

namespace {

using booktest::BookTest;
using exports::Type;
using testsupport::ProcThread;
using Params = std::vector<std::pair<std::string_view, Type>>;

Params paramsOf(const exports::Export& e)
{
    Params out;
    for (const auto& p : e.params) out.emplace_back(p.name, p.type);
    return out;
}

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
        if (c.menu) {
            EXPECT_EQ(e->menu, c.menu) << c.name;
        }
    }
}

class ServiceCalls : public BookTest {};

TEST_F(ServiceCalls, ThePhraseBookFromTheMenuHasNoCaller)
{
    const exports::Export* e = exports::find("TERMINS_NEW");
    ASSERT_TRUE(e);
    auto outcome = std::make_shared<exports::Outcome>();
    glo::TR.set("прежний");
    ProcThread run([e, outcome] { *outcome = exports::runFromMenu(*e); });
    auto w = ui_->window(terms::kTitle).settle();  // no argument window first
    w.press("?Copy");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(glo::TR.get(), "прежний");
    EXPECT_EQ(exports::statusText(e->name, *outcome), "TERMINS_NEW ended; GLOBALRESPONSE 1");
}

TEST_F(ServiceCalls, TheCommentEditorFromTexts)
{
    char out[128];
    const char* bad[] = {"256", "1", "0"};
    EXPECT_EQ(mirta_call("COMMENTAR", 3, bad, out, sizeof out), -2);
    ProcThread run(
        [] {
            const char* args[] = {"17", "1", "0"};
            char result[64];
            mirta_call("COMMENTAR", 3, args, result, sizeof result);
        },
        1);
    auto w = ui_->window(comments::kChangeTitle).settle();
    EXPECT_EQ(w.value("?COM:COMS"), "Кромки притупить. Покрытие по технологической инструкции.");
    w.press("?NoSave");
    ASSERT_TRUE(run.wait());
}

TEST_F(ServiceCalls, ReopenShowsNothing)
{
    ProcThread run([] {
        char out[16] = "x";
        EXPECT_EQ(mirta_call("REOPEN", 0, nullptr, out, sizeof out), 0);
        EXPECT_STREQ(out, "");
    });
    ASSERT_TRUE(run.wait());
    EXPECT_TRUE(ui_->messagesShown().empty());
    EXPECT_TRUE(ui_->titles().empty());
}

}  // namespace

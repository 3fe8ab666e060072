// The part types and their form played through the headless driver on the demo database:
// where the book differs from the shell (order number, the designation's colour, built-in
// types kept, the access button and the editor moved by a new selection, the order number
// of the materials and "TNOR" types copied onto their rows).
#include "refbooks/BookFixture.h"

#include "common/SPRDOST.h"
#include "refbooks/TIPKTS.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

namespace booktest {
namespace {

// Begins with a space, like the window's title it is compared with.
const char* kBook = " Справочник типов ДСЕ";

class PartTypes : public BookTest {
protected:
    // Two types beside the built-in ones: one in red (a stored COLORREF), one without colour.
    void SetUp() override
    {
        BookTest::SetUp();
        // KOD_SPR holds the colour as a COLORREF, with red in the lowest byte: 255 is pure red.
        // KLASS_SPR is the order number, here 8 and 9.
        exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME, KOD_SPR) VALUES (57, 15, 8, 'Агрегат', 255)");
        exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (58, 15, 9, 'Покупное')");
        // Takes the ids from the two rows just inserted, so it has to come after them; it adds one
        // row of kind 23 per new type.
        exec("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) SELECT 23, ID_SPR, 20, 2 "
             "FROM SPRAV WHERE ID_SPR IN (57, 58)");
    }
    void TearDown() override
    {
        // Closing this book leaves the editor open, so a test may well end with it running. Its
        // thread has to end before the base class cleans up.
        if (const int t = glo::THREAD_DOST) {
            dost::close();
            rt::waitThreadEnd(t, 10s);
        }
        BookTest::TearDown();
    }
    rt::headless::Win open() { return ui_->window(kBook).settle(); }
    // Column 2 is the designation; column 1 is the order number.
    std::string current(const rt::headless::Win& w) { return w.cell("?List", w.selected("?List"), 2); }
    int rowOf(const rt::headless::Win& w, const char* name)
    {
        const auto names = w.column("?List", 2);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i) + 1;
        return 0;
    }
    void exit(rt::headless::Win& w, BookRun& run)
    {
        w.press("?Exit");
        ASSERT_TRUE(run.wait());
    }
};

TEST_F(PartTypes, ListsByOrderNumberWithEachDesignationInItsColour)
{
    BookRun run(TIPKTS, 0);
    auto w = open();
    // The order is numeric: sorted as text, "10" would stand right after "1".
    EXPECT_EQ(w.column("?List", 1),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const auto rows = w.control("?List").rows;
    ASSERT_GE(rows.size(), 9u);
    // Index 7 is the eighth row, "Агрегат". The stored 255 has red in the low byte, while the
    // control gives red in the high one, hence 0xFF0000. The ninth row has a NULL colour and shows
    // 0.
    EXPECT_EQ(rows[7].cellColours.at(1), 0xFF0000) << "a stored red";
    EXPECT_EQ(rows[8].cellColours.at(1), 0) << "no colour is black";
    EXPECT_TRUE(w.hidden("?Select"));
    EXPECT_EQ(w.control("?Access").tip, "Назначение доступа");
    w.key("?List", rt::keys::F1);
    ASSERT_FALSE(ui_->helpShown().empty());
    EXPECT_EQ(ui_->helpShown().back(), "TIPDSE.HLP ~TIPKTS") << "the book's own help file";
    // The typed digit is looked up in the order number, so 8 lands on "Агрегат".
    w.key("?List", rt::KeyStroke::character(U'8'));
    EXPECT_EQ(current(w), "Агрегат");
    exit(w, run);
}

TEST_F(PartTypes, ABuiltInTypeIsNotDeletedAndItsDesignationStays)
{
    BookRun run(TIPKTS, 0);
    auto w = open();
    // "Материалы" has to stay last: the loop leaves it selected, and the change below opens the
    // selected row.
    for (const char* name : {"Тех. объект", "Нормы", "Материалы"}) {
        SCOPED_TRACE(name);
        w.click("?List", rowOf(w, name));
        w.press("?Delete");
        EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Удаление данной записи запрещено.");
        w.settle();
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook});
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR IN (54, 55, 56)"), "3");

    // A new order number of the materials type goes onto the rows of kind 11.
    w.key("?List", rt::keys::CtrlEnter);
    auto f = ui_->window("Изменение записи").settle();
    EXPECT_FALSE(f.enabled("?SPR:S_NAME"));
    f.type("?SPR:KLASS_SPR", "12");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    // Compared with the full count of kind 11 and not with a fixed number, so the check holds for
    // any amount of demo materials.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 11 AND KLASS_SPR = 12"),
              scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 11"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 22 AND KLASS_SPR = 12"), "0")
        << "the rows of the TNOR type stay";
    exit(w, run);
}

// The demo's own types carry no code: each goes to the delete form, and its designation
// is the user's to change.
TEST_F(PartTypes, AnOrdinaryDemoTypeIsDeletedAndRenamedThroughTheForm)
{
    BookRun run(TIPKTS, 0);
    auto w = open();
    w.click("?List", rowOf(w, "Стандартное"));
    w.press("?Delete");
    auto f = ui_->window("Удаление записи").settle();
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    w.settle();
    // Cancelling the delete leaves the selection where it was, so this opens "Стандартное" for the
    // change.
    w.key("?List", rt::keys::CtrlEnter);
    f = ui_->window("Изменение записи").settle();
    EXPECT_TRUE(f.enabled("?SPR:S_NAME"));
    f.type("?SPR:S_NAME", "Стандартное изделие");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT TRIM(S_NAME) FROM SPRAV WHERE ID_SPR = 53"), "Стандартное изделие");
    exit(w, run);
}

TEST_F(PartTypes, TheColourButtonColoursTheTypeAndAQuoteOrATwinIsRefused)
{
    BookRun run(TIPKTS, 0);
    auto w = open();
    w.click("?List", rowOf(w, "Покупное"));
    w.key("?List", rt::keys::CtrlEnter);
    auto f = ui_->window("Изменение записи").settle();
    f.press("?Colour");
    rt::ColourDialogSpec d = ui_->colourDialog();
    EXPECT_EQ(d.title, "Выбор цвета");
    // A type without a stored colour starts the dialog at 0, black.
    EXPECT_EQ(d.colour, 0);
    ui_->answerColour(0x00FF00);
    f.settle();
    EXPECT_EQ(f.control("?SPR:S_NAME").colour, 0x00FF00);
    // The first name has quotes and the second is already taken by the type from SetUp. The form
    // stays open after both refusals with the focus on the name, so the valid name can be typed
    // right after.
    for (const char* name : {"Покупное 'А'", "Агрегат"}) {
        SCOPED_TRACE(name);
        f.type("?SPR:S_NAME", name);
        f.press("?OK");
        const rt::MessageSpec m = ui_->answerMessage(rt::Ok);
        EXPECT_TRUE(m.text == "Одинарные и двойные кавычки в обозначении не допустимы." ||
                    m.text == "Дублирование записи !")
            << m.text;
        f.settle();
        EXPECT_EQ(f.focus(), "?SPR:S_NAME");
    }
    f.type("?SPR:S_NAME", "Покупное изделие");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    // 0x00FF00 is 255 * 256 = 65280. Green is the middle byte, so its number is the same whichever
    // end red is stored at.
    EXPECT_EQ(scalar("SELECT TRIM(S_NAME) || '/' || KOD_SPR FROM SPRAV WHERE ID_SPR = 58"),
              "Покупное изделие/65280");
    exit(w, run);
}

TEST_F(PartTypes, TheAccessButtonStartsTheEditorThatFollowsTheSelection)
{
    // Held by pointer so that the book can be destroyed before the editor is checked; the editor
    // must not depend on it.
    auto run = std::make_unique<BookRun>(TIPKTS, 0);
    auto w = open();
    w.click("?List", rowOf(w, "Агрегат"));
    w.press("?Access");
    auto ed = ui_->window("Доступ к \"Агрегат\"").settle();
    const int thread = glo::THREAD_DOST;
    EXPECT_NE(thread, 0);
    w.press("?Access");  // one editor only
    w.settle();
    EXPECT_EQ(glo::THREAD_DOST, thread);
    w.click("?List", rowOf(w, "Покупное"));
    EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == "Доступ к \"Покупное\""; }));
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
    run.reset();
    ed.settle();
    EXPECT_TRUE(ed.isOpen()) << "closing the book leaves the editor";
}

TEST_F(PartTypes, TheAccessButtonNeedsTheChangeRight)
{
    // Prepares the rights for user 2 before the book is opened. The button must then answer with a
    // message, start no editor thread and open no window.
    exec("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (23, 318, 21, 1)");
    glo::IDSOTR = 2;
    BookRun run(TIPKTS, 0);
    auto w = open();
    w.press("?Access");
    ui_->answerMessage(rt::Ok);
    w.settle();
    EXPECT_EQ(glo::THREAD_DOST, 0);
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook});
    exit(w, run);
}

}  // namespace
}  // namespace booktest

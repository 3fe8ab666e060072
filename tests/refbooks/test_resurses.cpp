// The resources book's list played through the headless driver on the demo database: the rows
// with their units, paging and the thumb, typing, refresh on focus, select mode.
#include "refbooks/ResourcesFixture.h"

#include "refbooks/RESURSES.h"
#include "runtime/ui/Toolbar.h"

#include <fstream>
#include <iterator>

namespace booktest {
namespace {

TEST_F(Resources, ListsEveryResourceByNameWithItsUnitAndClosesWithOne)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    EXPECT_EQ(names(w), kNames);
    // The units come in the order of the names, so the two columns together check that each
    // resource stands beside its own unit.
    EXPECT_EQ(w.column("?List", 2), kUnits);
    EXPECT_EQ(w.selected("?List"), 1);
    EXPECT_EQ(w.thumb("?List"), 0) << "every row fits into the page";
    // Unlike the change reasons, this window does have a ?Select control in mode 0, but it is
    // hidden and disabled.
    EXPECT_TRUE(w.hidden("?Select"));
    EXPECT_FALSE(w.enabled("?Select"));
    EXPECT_TRUE(w.enabled("?Change"));
    // The toolbar is shared by the windows and shows the state of the one at work, so it is read
    // while the list is open.
    auto tb = rt::toolbar();
    EXPECT_EQ(tb.mode, rt::ToolbarState::Mode::List);
    EXPECT_TRUE(tb.button(rt::vcr::Insert).enabled);
    EXPECT_TRUE(tb.button(rt::vcr::Change).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Select).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Ditto).enabled);
    // The move comes before the close and the file is read after the run has ended; the second run
    // must then open at 30, 40.
    w.move(30, 40);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    std::ifstream ini("MIRTA.INI");
    std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[RESURSES]"), std::string::npos) << "the window's place is kept";
    BookRun again(RESURSES, 0);
    auto moved = open();
    EXPECT_EQ(moved.state().at.x, 30);
    EXPECT_EQ(moved.state().at.y, 40);
    moved.press("?Close");
    ASSERT_TRUE(again.wait());
}

TEST_F(Resources, EmptyBookOffersOnlyInsert)
{
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 5");
    BookRun run(RESURSES, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    EXPECT_FALSE(w.enabled("?Change"));
    EXPECT_FALSE(w.enabled("?Delete"));
    EXPECT_EQ(w.thumb("?List"), 0);
    EXPECT_FALSE(rt::toolbar().button(rt::vcr::Change).enabled);
    w.rightClick("?List", 0);
    // The minus stands for a separator and a tilde for a disabled item. Выбор is disabled here
    // because the run is not in select mode, not because the list is empty.
    EXPECT_EQ(ui_->popup(), "Добавить|~Изменить|~Удалить|-|~Выбор");
    ui_->dismissPopup();
    w.key("?List", rt::keys::Delete);  // nothing to delete: no form
    EXPECT_FALSE(ui_->messagePending());
    // Insert must still work after the ignored Delete key, which shows that the empty list did not
    // get stuck.
    w.key("?List", rt::keys::Insert);
    auto form = ui_->window("Новая запись").settle();
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, PagesRowsAndPagesWithTheThumb)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    // Five rows to a page against 13 resources, indexes 0 to 12 in kNames, gives two full pages
    // and a rest of three. That rest is what tests the short last page.
    w.visibleRows("?List", 5);
    w.resize(w.state().at.w, w.state().at.h);  // the page is read again at its new size
    EXPECT_EQ(names(w), slice(0, 5));
    // The thumb stands at 50 even on the first page as soon as the rows do not fit. Further down
    // it reads 0 after a step up from the first row and 100 after a page down that runs out of
    // rows.
    EXPECT_EQ(w.thumb("?List"), 50);

    // Four steps go from index 0 to index 4, the last row of the page, without reading more.
    for (int i = 0; i < 4; ++i) w.key("?List", rt::keys::Down);
    EXPECT_EQ(current(w), kNames[4]);
    w.key("?List", rt::keys::Down);  // past the page: one more row read
    EXPECT_EQ(names(w), slice(1, 5));
    EXPECT_EQ(current(w), kNames[5]);

    // The page showed 1 to 5, so the next five are 6 to 10. The highlight stays on the bottom
    // line, now index 10.
    w.key("?List", rt::keys::PgDn);
    EXPECT_EQ(names(w), slice(6, 5));
    EXPECT_EQ(current(w), kNames[10]);
    EXPECT_EQ(w.thumb("?List"), 50);

    // After index 10 just 11 and 12 remain. The page stays full by moving two rows, from 6 to 10
    // on to 8 to 12.
    w.key("?List", rt::keys::PgDn);  // only two rows left: the highlight goes to the last
    EXPECT_EQ(names(w), slice(8, 5));
    EXPECT_EQ(current(w), kNames[12]);
    EXPECT_EQ(w.thumb("?List"), 100);
    w.key("?List", rt::keys::Down);
    EXPECT_EQ(current(w), kNames[12]);
    EXPECT_EQ(w.thumb("?List"), 100);

    w.key("?List", rt::keys::CtrlHome);
    EXPECT_EQ(names(w), slice(0, 5));
    EXPECT_EQ(current(w), kNames[0]);
    // There is nothing above the first row, so the highlight stays and the thumb goes to the top.
    w.key("?List", rt::keys::Up);
    EXPECT_EQ(w.thumb("?List"), 0);
    w.key("?List", rt::keys::PgUp);
    EXPECT_EQ(current(w), kNames[0]);

    // The last full page starts at 13 - 5 = 8.
    w.key("?List", rt::keys::CtrlEnd);
    EXPECT_EQ(names(w), slice(8, 5));
    EXPECT_EQ(current(w), kNames[12]);

    w.dragThumb("?List", 40);  // only the ends act
    EXPECT_EQ(names(w), slice(8, 5));
    // The value 1 acts as the top end and 100 as the bottom end, while 40 above left the page as
    // it was.
    w.dragThumb("?List", 1);
    EXPECT_EQ(names(w), slice(0, 5));
    w.dragThumb("?List", 100);
    EXPECT_EQ(names(w), slice(8, 5));

    // The record toolbar moves the list in list mode.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::First));
    EXPECT_EQ(current(w), kNames[0]);
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    EXPECT_EQ(current(w), kNames[1]);
    // The page showed 0 to 4 with the highlight on index 1; a page down shows 5 to 9, counted from
    // the page and not from the highlight.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::PageDown));
    EXPECT_EQ(names(w), slice(5, 5));
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Last));
    EXPECT_EQ(current(w), kNames[12]);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, TypingWorksOnTheKindThatLeadsTheKey)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    w.visibleRows("?List", 5);
    w.resize(w.state().at.w, w.state().at.h);
    // Resources are kind 5. A digit equal to the kind moves down one row, a larger one goes to the
    // last page and a smaller one to the first, so typing does not search the names.
    w.key("?List", rt::KeyStroke::character(U'5'));  // the kind's digit: one row down
    EXPECT_EQ(current(w), kNames[1]);
    w.key("?List", rt::KeyStroke::character(U'9'));  // a larger kind: the last page
    EXPECT_EQ(names(w), slice(8, 5));
    EXPECT_EQ(current(w), kNames[12]);
    w.key("?List", rt::KeyStroke::character(U'В'));  // a letter reads as 0: the first page
    EXPECT_EQ(names(w), slice(0, 5));
    EXPECT_EQ(current(w), kNames[0]);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, RefreshOnFocusShowsOtherStationsRows)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    w.click("?List", 3);  // Ветошь
    // Both statements run behind the open list, which still shows the old rows until the resize
    // makes it read them again.
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR) VALUES (5, 'Аргон', 7)");
    exec("UPDATE SPRAV SET S_NAME = 'Ветошь обтирочная' WHERE ID_SPR = 112");
    w.resize(w.state().at.w + 10, w.state().at.h);
    EXPECT_EQ(w.cell("?List", 1, 1), "Азот газообразный");
    EXPECT_EQ(w.cell("?List", 2, 1), "Аргон");
    EXPECT_EQ(current(w), "Ветошь обтирочная");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// One way to enter select mode: what the caller's buffer holds and which row must be highlighted
// then.
struct SelectStart {
    const char* label;
    std::int32_t id;        // 0: a cleared buffer
    const char* name;
    bool deleteFirst;       // the buffer's row was deleted meanwhile
    const char* highlighted;
};

TEST_F(Resources, SelectModeOpensAtTheCallersRow)
{
    // The order matters, because the cases share one database: 105 must still exist in the second
    // case and is deleted in the third. The last case does not depend on it, as Яхонт sorts after
    // every name and lands on the last row.
    const SelectStart cases[] = {
        {"cleared buffer", 0, nullptr, false, "Азот газообразный"},
        {"the buffer's resource", 105, "Заклёпки", false, "Заклёпки"},
        {"the next by name after a deleted one", 105, "Заклёпки", true, "Набор крепежа"},
        {"no name that large: the last page", 0, "Яхонт", false, "Электроэнергия"},
    };
    for (const SelectStart& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.deleteFirst) exec("DELETE FROM SPRAV WHERE ID_SPR = ?", {c.id});
        // The last argument prepares the SPRAV buffer from which the book takes its starting row.
        // Without a name the buffer stays cleared.
        BookRun run(RESURSES, 4, [c] {
            rt::Table::of(db::SPRAV).rec().clear();
            if (c.name) putResource(c.id, c.name);
        });
        auto w = open();
        EXPECT_FALSE(w.hidden("?Select"));
        EXPECT_EQ(current(w), c.highlighted);
        w.press("?Select");
        ASSERT_TRUE(run.wait());
        Outcome o = run.outcome();
        EXPECT_EQ(o.response, 1);
        // Choosing at once returns the highlighted row, even where the buffer came in with a
        // deleted resource or an unknown name.
        EXPECT_EQ(o.name(), c.highlighted);
    }
}

TEST_F(Resources, SelectAnswersTheRowReadAfreshAndCloseAnswersTwo)
{
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        // The row changes after the list was read and nothing refreshes the list. The new name and
        // unit can reach the caller only if choosing reads the row again.
        exec("UPDATE SPRAV SET S_NAME = 'Азот особой чистоты', KOD_SPR = 2 WHERE ID_SPR = 111");
        w.press("?Select");
        ASSERT_TRUE(run.wait());
        Outcome o = run.outcome();
        EXPECT_EQ(o.response, 1);
        EXPECT_EQ(o.id(), 111);
        EXPECT_EQ(o.name(), "Азот особой чистоты");
        EXPECT_EQ(o.unit(), 2);
    }
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        // A highlighted row is not a choice: closing the window still answers 2.
        w.click("?List", 2);
        w.press("?Close");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
    }
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        w.doubleClick("?List", 3);  // a double click chooses in select mode
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
        EXPECT_EQ(run.outcome().name(), "Ветошь");
    }
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        w.close();  // the frame's close button
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
    }
}

TEST_F(Resources, SelectOnAnEmptyListAnswersOneWithAClearedBuffer)
{
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 5");
    // The buffer comes in with resource 105, so the id 0 at the end shows that the book cleared it
    // and did not hand the old row back.
    BookRun run(RESURSES, 4, [] { putResource(105, "Заклёпки"); });
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    w.rightClick("?List", 0);
    // In select mode Выбор stays enabled even without rows, so the response alone does not tell
    // the caller that a row was chosen; the id has to be looked at too.
    EXPECT_EQ(ui_->popup(), "Добавить|~Изменить|~Удалить|-|Выбор");
    ui_->dismissPopup();
    w.key("?List", rt::keys::Enter);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(run.outcome().id(), 0);
}

}  // namespace
}  // namespace booktest

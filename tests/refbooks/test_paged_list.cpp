// The page-loaded list alone, in a small window of the test's own over the demo resources:
// the refresh after the highlighted row was deleted elsewhere, a filter without rows, a list
// hidden while a read is due, a read error that closes the window, another query with
// bound values, rows shaped as they are shown and the current row told, and a row test that
// passes few rows.
#include "refbooks/BookFixture.h"

#include "common/DbHelpers.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Threads.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/records/SPRAV.h"

#include <atomic>

namespace booktest {
namespace {

constexpr int kRefresh = 0x401;      // read the page again around the current row
constexpr int kReset = 0x402;        // reset the view and read the first page
constexpr int kFailedPage = 0x403;   // the next statement fails, then a page down
constexpr int kIfNeeded = 0x404;     // the window's refresh, not forced
constexpr int kCondition = 0x405;    // another order and an SQL condition with a bound value

struct Probe {
    std::string filter = "SPR:PRIZ_SPR=5";
    std::atomic<bool> visible{true};
    std::atomic<int> current{-1};
    std::atomic<int> bufferId{-1};
    std::atomic<bool> deferred{false};
    std::atomic<int> shown{-1};      // what onCurrent was told last
    bool markVetosh = false;
    int passEvery = 0;               // the row test passes ids from 9000 on that it divides
};

void runProbe(Probe& p)
{
    {
        book::OpenTables tables{&db::SPRAV};
        rt::Window w("Список", {0, 0, 200, 70});
        w.addList("?L", {0, 0, 200, 60}, {{"Наименование", 100}});
        lst::ListSpec s;
        s.primary = &db::SPRAV;
        s.order = "SPR:I_PR_SNAME";
        s.filter = p.filter;
        s.keep = {"SPR:ID_SPR", "SPR:S_NAME"};
        s.tableName = "SPRAV";
        s.visible = [&p] { return p.visible.load(); };
        s.build = [](lst::Entry& e) { e.row.cells = {e.fields[1].toString()}; };
        // "Ветошь" is marked: a mark lives outside the entry and shows when the row is shown.
        s.decorate = [&p](const lst::Entry& e, rt::ListRow& r) {
            if (p.markVetosh && e.fields[0].toInt() == 112) r.cells[0] = "* " + r.cells[0];
        };
        s.onCurrent = [&p](const lst::Entry* e) { p.shown = e ? static_cast<int>(e->fields[0].toInt()) : 0; };
        if (p.passEvery > 0)
            s.accept = [&p] {
                const std::int64_t id = rt::Table::of(db::SPRAV).rec().toInt("SPR:ID_SPR");
                return id >= 9000 && id % p.passEvery == 0;
            };
        lst::PagedList list(w, "?L", s);
        w.open();
        while (auto e = w.accept()) {
            if (!list.handle(e)) {
                if (e.is(rt::EventKind::OpenWindow) || (e.is(rt::EventKind::Posted) && e.number == kReset)) {
                    // Something to find in the buffer if the list did not clear it.
                    rt::Table::of(db::SPRAV).rec().set("SPR:ID_SPR", 999999);
                    list.reset();
                    list.refreshPage();
                } else if (e.is(rt::EventKind::Posted) && e.number == kRefresh) {
                    list.refreshPage();
                } else if (e.is(rt::EventKind::Posted) && e.number == kIfNeeded) {
                    list.refreshIfNeeded(false);
                } else if (e.is(rt::EventKind::Posted) && e.number == kCondition) {
                    list.setQuery("SPR:I_PR_SNAME",
                                  rt::SqlCondition("A.PRIZ_SPR = ? AND A.S_NAME CONTAINING ?", {5, "ет"}));
                    list.refreshPage();
                } else if (e.is(rt::EventKind::Posted) && e.number == kFailedPage) {
                    rt::Session::failStatement(1, testsupport::kIoError);
                    list.scrollPage(true);
                }
            }
            p.current = list.current();
            p.bufferId = static_cast<int>(rt::Table::of(db::SPRAV).rec().toInt("SPR:ID_SPR"));
            p.deferred = list.deferred();
        }
    }
    rt::Session::release();
}

class PagedListTest : public BookTest {
protected:
    rt::headless::Win start(Probe& p)
    {
        thread_ = rt::start([&p] { runProbe(p); });
        auto w = ui_->window("Список").settle();
        EXPECT_EQ(w.rowCount("?L"), 5) << "a page of the five rows the list shows";
        return w;
    }
    void post(rt::headless::Win& w, int number)
    {
        ASSERT_TRUE(rt::post(number, thread_));
        w.settle();
    }
    void TearDown() override
    {
        if (thread_ && !rt::waitThreadEnd(thread_, 5s)) {
            rt::postClose(thread_);
            EXPECT_TRUE(rt::waitThreadEnd(thread_, 10s));
        }
        BookTest::TearDown();
    }
    int thread_ = 0;
};

TEST_F(PagedListTest, RefreshAfterTheHighlightedRowWentHighlightsTheLastRow)
{
    Probe p;
    auto w = start(p);
    w.click("?L", 3);
    EXPECT_EQ(w.cell("?L", 3, 1), "Ветошь");
    exec("DELETE FROM SPRAV WHERE ID_SPR = 112");
    post(w, kRefresh);
    EXPECT_EQ(w.column("?L", 1), (std::vector<std::string>{"Азот газообразный", "Бензин Нефрас",
                                                          "Вода техническая", "Герметик У-30М",
                                                          "Грунт ЭП-0208"}));
    EXPECT_EQ(w.selected("?L"), 5);
    EXPECT_EQ(p.current.load(), 5);
    EXPECT_EQ(p.bufferId.load(), 106) << "the highlighted row's fields are in the buffer";
    w.close();
}

TEST_F(PagedListTest, AFilterWithoutRowsClearsTheBuffer)
{
    Probe p;
    p.filter = "SPR:PRIZ_SPR=77";
    thread_ = rt::start([&p] { runProbe(p); });
    auto w = ui_->window("Список").settle();
    EXPECT_EQ(w.rowCount("?L"), 0);
    EXPECT_EQ(p.current.load(), 0);
    EXPECT_EQ(p.bufferId.load(), 0);
    EXPECT_EQ(w.thumb("?L"), 0);
    w.close();
}

TEST_F(PagedListTest, AFilterThatDoesNotParseIsToldAndIgnored)
{
    Probe p;
    p.filter = "SPR:PRIZ_SPR = = 5";
    thread_ = rt::start([&p] { runProbe(p); });
    rt::MessageSpec m = ui_->message();
    EXPECT_EQ(m.caption, "View Open Error");
    EXPECT_NE(m.text.find("Filter and Range Limits ignored."), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    auto w = ui_->window("Список");
    EXPECT_EQ(w.rowCount("?L"), 5) << "the list goes on with what the view gives";
    EXPECT_EQ(w.cell("?L", 1, 1), "Грунтовка") << "the first row by kind and name, of any kind (a classifier row)";
    w.close();
}

TEST_F(PagedListTest, AHiddenListIsReadOnlyWhenShown)
{
    Probe p;
    auto w = start(p);
    p.visible = false;
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (5, 'Аргон')");
    post(w, kReset);
    EXPECT_TRUE(p.deferred.load());
    EXPECT_EQ(w.cell("?L", 2, 1), "Бензин Нефрас") << "the old page is kept";
    p.visible = true;
    post(w, kReset);
    EXPECT_FALSE(p.deferred.load());
    EXPECT_EQ(w.cell("?L", 2, 1), "Аргон");
    w.close();
}

TEST_F(PagedListTest, TheWindowRefreshReadsOnlyWhatIsDue)
{
    Probe p;
    auto w = start(p);
    post(w, kIfNeeded);  // the first run reads the first page
    w.click("?L", 2);
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (5, 'Аргон')");
    post(w, kIfNeeded);  // nothing due: the page stays, the current row back in the buffer
    EXPECT_EQ(w.cell("?L", 2, 1), "Бензин Нефрас");
    EXPECT_EQ(p.bufferId.load(), 108);
    p.visible = false;
    post(w, kReset);     // due while hidden: deferred
    EXPECT_TRUE(p.deferred.load());
    p.visible = true;
    post(w, kIfNeeded);  // shown again: read around the current row
    EXPECT_FALSE(p.deferred.load());
    EXPECT_EQ(w.cell("?L", 1, 1), "Бензин Нефрас");
    EXPECT_EQ(w.selected("?L"), 1);
    w.close();
}

TEST_F(PagedListTest, AReadErrorTellsTheTableAndClosesTheWindow)
{
    Probe p;
    auto w = start(p);
    ASSERT_TRUE(rt::post(kFailedPage, thread_));
    rt::MessageSpec m = ui_->message();
    EXPECT_EQ(m.caption, "Record Retrieval Error");
    EXPECT_NE(m.text.find("SPRAV"), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    EXPECT_TRUE(w.waitClosed());
}

}  // namespace
TEST_F(PagedListTest, AnotherQueryWithABoundValueReadsOnlyItsRows)
{
    Probe p;
    p.markVetosh = true;
    auto w = start(p);
    EXPECT_EQ(p.shown.load(), 111) << "the first row, Азот газообразный, is told current";
    post(w, kCondition);
    EXPECT_EQ(w.column("?L", 1), (std::vector<std::string>{"* Ветошь", "Герметик У-30М"}));
    EXPECT_EQ(p.shown.load(), 104) << "the highlighted row has gone: the last row";
    w.click("?L", 1);
    EXPECT_EQ(p.shown.load(), 112);
    EXPECT_EQ(p.bufferId.load(), 112);
    w.key("?L", rt::keys::PgDn);
    EXPECT_EQ(w.rowCount("?L"), 2) << "paging stays inside the condition";
    w.close();
}

TEST_F(PagedListTest, ARowTestThatPassesFewRowsPagesThroughThemInOrder)
{
    // Forty rows after the demo's; the test passes one in three of them and none of the demo's,
    // so that reads fetch more rows than a page and leave some unshown.
    for (int i = 0; i < 40; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        ASSERT_TRUE(exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (?, 5, ?)",
                         {9000 + i, "Материал " + n}));
    }
    auto names = [](std::initializer_list<int> ids) {
        std::vector<std::string> v;
        for (int i : ids) v.push_back("Материал " + std::string(i < 10 ? "0" : "") + std::to_string(i));
        return v;
    };
    Probe p;
    p.passEvery = 3;
    auto w = start(p);
    EXPECT_EQ(w.column("?L", 1), names({0, 3, 6, 9, 12}));
    EXPECT_EQ(p.bufferId.load(), 9000);
    w.key("?L", rt::keys::PgDn);
    EXPECT_EQ(w.column("?L", 1), names({15, 18, 21, 24, 27}));
    w.key("?L", rt::keys::PgDn);
    EXPECT_EQ(w.column("?L", 1), names({27, 30, 33, 36, 39})) << "the last rows, the page kept full";
    w.key("?L", rt::keys::Down);
    EXPECT_EQ(w.column("?L", 1), names({27, 30, 33, 36, 39}));
    w.key("?L", rt::keys::PgUp);
    EXPECT_EQ(w.column("?L", 1), names({12, 15, 18, 21, 24}));
    w.key("?L", rt::keys::PgUp);
    EXPECT_EQ(w.column("?L", 1), names({0, 3, 6, 9, 12}));
    w.close();
}

}  // namespace booktest

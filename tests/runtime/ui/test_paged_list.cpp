// A paged list as the browses use it: the procedure holds one page of a longer sequence
// (as many rows as the list shows), reads on the scroll events, and sets the thumb itself.
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;

constexpr int kRows = 20;

// The page of 1-based items first..first+page-1 of kRows; the thumb 50 inside, 0/100 at ends.
void browse()
{
    rt::Window w("Страницы", {0, 0, 200, 100});
    w.addList("?LIST", {0, 0, 200, 70}, {{"Имя", 100, true, true}});
    w.setPaged("?LIST");
    w.alert("?LIST", rt::keys::Insert);
    int first = 1;
    auto page = [&] { return std::max(1, w.visibleRows("?LIST")); };
    auto fill = [&](int highlight) {
        first = std::clamp(first, 1, std::max(1, kRows - page() + 1));
        std::vector<rt::ListRow> rows;
        for (int i = first; i < first + page() && i <= kRows; ++i) rows.push_back({{"Имя " + std::to_string(i)}});
        w.setRows("?LIST", rows);
        w.setSelected("?LIST", std::clamp(highlight, 1, static_cast<int>(rows.size())));
    };
    w.open();
    while (auto e = w.accept()) {
        int sel = w.selected("?LIST");
        switch (e.kind) {
        case EventKind::OpenWindow: fill(1); w.setThumb("?LIST", 0); break;
        case EventKind::ScrollDown: ++first; fill(sel); break;
        case EventKind::ScrollUp: --first; fill(sel); break;
        case EventKind::PageDown: first += page(); fill(sel); break;
        case EventKind::PageUp: first -= page(); fill(sel); break;
        case EventKind::ScrollTop: first = 1; fill(1); break;
        case EventKind::ScrollBottom: first = kRows; fill(page()); break;
        case EventKind::ScrollDrag:
            if (e.number <= 1) { first = 1; fill(1); }
            else if (e.number >= 100) { first = kRows; fill(page()); }
            break;
        default: continue;
        }
        bool top = first == 1, bottom = first + page() > kRows;
        w.setThumb("?LIST", top ? 0 : bottom ? 100 : 50);
    }
}

struct PagedList : ::testing::Test {
    rt::headless::Driver ui{5s};
    int thread = 0;
    std::optional<rt::headless::Win> w;
    void SetUp() override
    {
        thread = rt::start(browse);
        w.emplace(ui.window("Страницы"));
    }
    void TearDown() override
    {
        w->close();
        EXPECT_TRUE(rt::waitThreadEnd(thread, 5s));
    }
    std::string highlighted() { return w->cell("?LIST", w->selected("?LIST"), 1); }
};

TEST_F(PagedList, ThePageHasAsManyRowsAsTheListShows)
{
    EXPECT_EQ(w->rowCount("?LIST"), 6);  // 70 dialog units: a header and 6 rows
    w->visibleRows("?LIST", 4).key("?LIST", rt::keys::Home);
    EXPECT_EQ(w->rowCount("?LIST"), 4);
    EXPECT_EQ(w->thumb("?LIST"), 0);
}

TEST_F(PagedList, ScrollingReadsPastThePageAndMovesTheThumb)
{
    w->visibleRows("?LIST", 5).key("?LIST", rt::keys::Home);
    for (int i = 0; i < 5; ++i) w->key(rt::keys::Down);  // the fifth Down leaves the page
    EXPECT_EQ(highlighted(), "Имя 6");
    EXPECT_EQ(w->cell("?LIST", 1, 1), "Имя 2");
    EXPECT_EQ(w->thumb("?LIST"), 50);
    w->key(rt::keys::PgDn).key(rt::keys::PgDn).key(rt::keys::PgDn);
    EXPECT_EQ(w->cell("?LIST", 5, 1), "Имя 20");
    EXPECT_EQ(w->thumb("?LIST"), 100);
    w->dragThumb("?LIST", 1);
    EXPECT_EQ(highlighted(), "Имя 1");
    EXPECT_EQ(w->thumb("?LIST"), 0);
    w->key(rt::keys::CtrlEnd);
    EXPECT_EQ(highlighted(), "Имя 20");
    w->key(rt::keys::Up);  // within the page: no read
    EXPECT_EQ(highlighted(), "Имя 19");
    EXPECT_EQ(w->cell("?LIST", 1, 1), "Имя 16");
}

}  // namespace

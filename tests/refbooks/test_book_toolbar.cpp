// The record toolbar belongs to its window: the frame shows the front window's buttons, a
// book working behind it leaves them alone, and a book's own come back when it is brought
// forward again or its form closes.
#include "refbooks/ResourcesFixture.h"
#include "test_object_fixture.h"

#include "refbooks/RESURSES.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Toolbar.h"

#include <algorithm>

namespace objtest {
namespace {

using Mode = rt::ToolbarState::Mode;

// "2000+ 2001- ..." : each button's number and whether it is enabled.
std::string enabled(const rt::ToolbarState& t)
{
    std::string out;
    for (auto& b : t.buttons) out += (out.empty() ? "" : " ") + std::to_string(b.number) + (b.enabled ? "+" : "-");
    return out;
}

constexpr const char* kListMode = "2000+ 2001+ 2002+ 2003- 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010+ 2011- 2012+";
constexpr const char* kInsertForm = "2000+ 2001- 2002- 2003- 2004- 2005- 2006- 2007- 2008+ 2009- 2010- 2011+ 2012+";

class BookToolbar : public ObjectTest {
protected:
    // The newest of `n` open windows titled `title`.
    rt::headless::Win nth(const char* title, int n)
    {
        EXPECT_TRUE(ui().waitUntil([&] {
            auto t = ui().titles();
            return std::count(t.begin(), t.end(), title) == n;
        }));
        return ui().window(title).settle();
    }
};

TEST_F(BookToolbar, ABooksFormClosingBehindTheFrontFormLeavesItsButtons)
{
    booktest::BookRun a(RESURSES, 0);
    auto wa = nth(booktest::kBook, 1);
    wa.key("?List", rt::keys::CtrlEnter);
    auto fa = ui().window("Изменение записи").settle();
    booktest::BookRun b(RESURSES, 0);
    auto wb = nth(booktest::kBook, 2);
    ASSERT_NE(wb.model(), wa.model());
    wb.key("?List", rt::keys::Insert);
    auto fb = ui().window("Новая запись").settle();
    EXPECT_EQ(enabled(rt::shownToolbar()), kInsertForm);

    // The change form behind closes; its book sets list mode again, for itself.
    fa.press("?Cancel");
    ASSERT_TRUE(fa.waitClosed());
    EXPECT_EQ(rt::toolbarOf(*wa.model()).mode, Mode::List);
    EXPECT_EQ(rt::activeWindow(), fb.model());
    EXPECT_EQ(rt::shownToolbar().mode, Mode::Form);
    EXPECT_EQ(enabled(rt::shownToolbar()), kInsertForm);
    EXPECT_FALSE(ui().pressToolbar(rt::vcr::Last)) << "not a button of the front form";

    fb.press("?Cancel");
    ASSERT_TRUE(fb.waitClosed());
    EXPECT_EQ(rt::activeWindow(), wb.model());
    EXPECT_EQ(enabled(rt::shownToolbar()), kListMode);
    wa.press("?Close");
    wb.press("?Close");
    EXPECT_TRUE(a.wait());
    EXPECT_TRUE(b.wait());
}

TEST_F(BookToolbar, TheObjectsBookShowsItsOwnButtonsWhenBroughtForwardAndAfterItsForm)
{
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 5");  // the resources book: nothing to change
    booktest::BookRun res(RESURSES, 0);
    auto wr = nth(booktest::kBook, 1);
    ProcRun obj(OBJECT, 0);
    auto wo = ui().window(kTitle).settle();
    EXPECT_EQ(enabled(rt::toolbarOf(*wo.model())), kListMode);
    EXPECT_EQ(enabled(rt::shownToolbar()), kListMode);

    wr.activate();
    EXPECT_FALSE(rt::shownToolbar().button(rt::vcr::Change).enabled) << "the empty book's";
    wo.activate();
    EXPECT_EQ(enabled(rt::shownToolbar()), kListMode);

    wo.choose("?TIP", "Тех. объект");
    wo.key("?List", rt::keys::Insert);
    auto form = ui().window("Новая запись").settle();
    EXPECT_EQ(enabled(rt::shownToolbar()), kInsertForm);
    wr.key("?List", rt::keys::Down);  // the book behind scrolls and looks at its buttons
    EXPECT_EQ(enabled(rt::shownToolbar()), kInsertForm);

    form.press("?Cancel");
    ASSERT_TRUE(ui().waitNoWindow("Новая запись"));
    EXPECT_EQ(rt::activeWindow(), wo.model());
    EXPECT_EQ(enabled(rt::shownToolbar()), kListMode);
    wo.press("?Close");
    wr.press("?Close");
    EXPECT_TRUE(obj.wait());
    EXPECT_TRUE(res.wait());
}

}  // namespace
}  // namespace objtest

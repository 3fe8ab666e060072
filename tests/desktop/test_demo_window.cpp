// The sample window DEMO played the same way twice: under the headless driver and on the
// Qt desktop (offscreen, through real Qt clicks and keys). Both runs must see the same
// window react the same: highlight, insert from the entry, a refused and a confirmed
// delete, the popup, paging and the close button.
#include "QtPlay.h"

#include "desktop/ListView.h"
#include "exports/Demo.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "support/WorkFolder.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs one scenario against two implementations of a small player interface, so a difference
// between the front ends shows up as a failure of one parameter only. The fixture picks the player
// from the test parameter, and the test starts DEMO on a thread of its own and talks to it through
// the player. open() has to precede the other player calls, because they work on the window it
// found. Rows and columns count from 1 on both sides. At the end the thread has to be finished
// before the player, which owns the front end, is destroyed.
constexpr const char* kList = "?LIST1";

// The user's side of the scenario, on one front end or the other.
class Player {
public:
    // The fixture deletes the players through a Player pointer, so the destructor has to be
    // virtual for their front ends to be torn down.
    virtual ~Player() = default;
    virtual void open(const std::string& title) = 0;
    virtual void click(const std::string& use, int row) = 0;
    virtual void rightClick(const std::string& use, int row) = 0;
    virtual void key(const std::string& use, rt::KeyStroke k) = 0;
    virtual void type(const std::string& use, const std::string& text) = 0;
    virtual void press(const std::string& use) = 0;
    virtual std::string message() = 0;
    virtual void answer(rt::Button b) = 0;
    virtual std::vector<std::string> popup() = 0;  // the items' texts
    virtual void choose(const std::string& item) = 0;
    virtual std::vector<std::string> column(const std::string& use, int column) = 0;
    virtual int selected(const std::string& use) = 0;
    virtual int pageSize(const std::string& use) = 0;
    virtual bool waitClosed() = 0;
    // Saves what the window shows, where the front end draws (true when there is nothing to draw).
    virtual bool screenshot(const QString& file) { return true; }
};

// Forwards each step to the headless driver; beyond that it waits after an answer and brings popup
// items and page size into the form the Qt side gives.
class HeadlessPlayer : public Player {
public:
    // w_ stays empty until the window is found, and the calls that dereference it rely on this
    // having run.
    void open(const std::string& title) override { w_.emplace(ui_.window(title)); }
    void click(const std::string& use, int row) override { w_->click(use, row); }
    void rightClick(const std::string& use, int row) override { w_->rightClick(use, row); }
    void key(const std::string& use, rt::KeyStroke k) override { w_->key(use, k); }
    void type(const std::string& use, const std::string& text) override { w_->typeMore(use, text); }
    void press(const std::string& use) override { w_->press(use); }
    std::string message() override { return ui_.message().text; }
    void answer(rt::Button b) override
    {
        ui_.answer(b);
        // The answer is handled once the procedure is back in its accept loop.
        auto m = w_->model();
        // Three ends are possible after an answer: the window closed, the procedure is idle again,
        // or it has already put up another message. Leaving one out would make the wait time out
        // in that case.
        EXPECT_TRUE(ui_.waitUntil([&] { return !m->isOpen() || m->idle() || ui_.messagePending(); }));
    }
    std::vector<std::string> popup() override
    {
        auto menu = rt::PopupMenu::parse(ui_.popup());
        std::vector<std::string> out;
        // Separators become "-" in both players so that one expected list fits both.
        for (auto& i : menu.items) out.push_back(i.separator ? "-" : i.text);
        return out;
    }
    void choose(const std::string& item) override { ui_.choose(item); }
    std::vector<std::string> column(const std::string& use, int c) override { return w_->column(use, c); }
    int selected(const std::string& use) override { return w_->selected(use); }
    // A visibleRows of 0 falls back to the number of rows the list holds.
    int pageSize(const std::string& use) override { return w_->control(use).visibleRows ? w_->control(use).visibleRows : w_->rowCount(use); }
    bool waitClosed() override { return w_->waitClosed(); }

private:
    // Declared before w_, so the window handle taken from the driver is destroyed first.
    rt::headless::Driver ui_;
    std::optional<rt::headless::Win> w_;
};

// Forwards to QtPlayer, turning std::string into QString and the runtime's keys and buttons into
// Qt's.
class QtDesktopPlayer : public Player {
public:
    void open(const std::string& title) override { ASSERT_TRUE(ui_.window(QString::fromStdString(title))); }
    void click(const std::string& use, int row) override { ui_.clickRow(use, row); }
    void rightClick(const std::string& use, int row) override { ui_.clickRow(use, row, Qt::RightButton); }
    // Only the key itself is passed on, not modifiers. A key without a line in this chain is sent
    // as Up, so a scenario that uses a new key needs a new line here.
    void key(const std::string& use, rt::KeyStroke k) override
    {
        Qt::Key q = k.key == rt::Key::Delete ? Qt::Key_Delete
                  : k.key == rt::Key::Insert ? Qt::Key_Insert
                  : k.key == rt::Key::PgDn   ? Qt::Key_PageDown
                  : k.key == rt::Key::PgUp   ? Qt::Key_PageUp
                  : k.key == rt::Key::End    ? Qt::Key_End
                  : k.key == rt::Key::Home   ? Qt::Key_Home
                  : k.key == rt::Key::Down   ? Qt::Key_Down
                                             : Qt::Key_Up;
        ui_.key(use, q);
    }
    void type(const std::string& use, const std::string& text) override
    {
        ui_.type(use, QString::fromStdString(text));
    }
    void press(const std::string& use) override { ui_.press(use); }
    std::string message() override { return ui_.messageText().toStdString(); }
    void answer(rt::Button b) override
    {
        QMessageBox* mb = qtplay::messageBox();
        ASSERT_TRUE(mb);
        // The button is found by its standard role rather than its text, so the scenario does not
        // depend on the language of the captions. Whatever is neither Yes nor No is looked up as
        // Ok.
        QAbstractButton* button = mb->button(b == rt::Yes ? QMessageBox::Yes : b == rt::No ? QMessageBox::No : QMessageBox::Ok);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(qtplay::waitFor([] { return !qtplay::messageBox(0); }));
        ui_.settle();
    }
    std::vector<std::string> popup() override
    {
        std::vector<std::string> out;
        QMenu* m = qtplay::popupMenu();
        if (!m) return out;
        for (QAction* a : m->actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return out;
    }
    void choose(const std::string& item) override { ui_.choose(QString::fromStdString(item)); }
    std::vector<std::string> column(const std::string& use, int c) override { return ui_.column(use, c); }
    int selected(const std::string& use) override { return ui_.selected(use); }
    int pageSize(const std::string& use) override
    {
        auto* lv = ui_.widget<desktop::ListView>(use);
        // A missing list gives 0, which the scenario's lower limit on the page size then rejects.
        return lv ? lv->capacity() : 0;
    }
    bool waitClosed() override { return ui_.waitClosed(); }
    bool screenshot(const QString& file) override
    {
        // False when there is no window or the picture cannot be saved.
        return ui_.current() &&
               ui_.current()->outer()->grab().toImage().save(
                   QString::fromStdString(testsupport::shotPath(file.toStdString())));
    }

private:
    // Has to stand before ui_, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    desktop::QtFrontend fe_;
    qtplay::QtPlayer ui_{fe_};
};

// Gives the text of the n-th sample row, padded to two digits: item(3) ends in "03". In UTF-8 the
// longest one used takes 12 + 1 + 2 bytes and the terminator, 16 of the 32.
std::string item(int n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "Ресурс %02d", n);
    return buf;
}

class DemoWindow : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (GetParam() == "headless") player = std::make_unique<HeadlessPlayer>();
        else player = std::make_unique<QtDesktopPlayer>();
    }
    void TearDown() override
    {
        // thread is still 0 if the test never started the procedure. A test that failed halfway
        // leaves the window open, so it is asked to close here.
        if (thread && rt::threadRunning(thread)) rt::postClose(thread);
        EXPECT_TRUE(qtplay::waitFor([&] { return !thread || !rt::threadRunning(thread); }));
        // Comes after the wait, because a procedure still running would be using the front end
        // that goes away with the player.
        player.reset();
    }
    std::unique_ptr<Player> player;
    int thread = 0;
};

TEST_P(DemoWindow, PlaysTheSameOnBothFrontEnds)
{
    Player& ui = *player;
    thread = rt::start([] { DEMO(); });
    ui.open(demo::kTitle);
    int page = ui.pageSize(kList);
    // The scenario works on rows 2 and 3 and reads index 2 of the column, so a very short page
    // would make those steps meaningless.
    ASSERT_GE(page, 5);
    auto names = ui.column(kList, 1);
    ASSERT_EQ(static_cast<int>(names.size()), page);
    EXPECT_EQ(names.front(), item(1));
    EXPECT_EQ(ui.selected(kList), 1);

    ui.click(kList, 2);
    EXPECT_EQ(ui.selected(kList), 2);

    // Insert from the entry: the new row comes after the highlighted one.
    ui.type("?NAME", "Новый");
    ui.press("?Insert");
    // Index 2 is the third row: the highlight was on row 2 and the new row went in after it.
    EXPECT_EQ(ui.column(kList, 1)[2], "Новый");
    EXPECT_EQ(ui.selected(kList), 3);

    // Delete asks; No keeps the row.
    ui.key(kList, rt::keys::Delete);
    EXPECT_EQ(ui.message(), "Удалить отмеченную запись ?");
    ui.answer(rt::No);
    EXPECT_EQ(ui.column(kList, 1)[2], "Новый");

    // The popup's delete, confirmed.
    ui.rightClick(kList, 3);
    EXPECT_EQ(ui.popup(), (std::vector<std::string>{"Добавить", "Удалить", "-", "Выбор"}));
    ui.choose("Удалить");
    EXPECT_EQ(ui.message(), "Удалить отмеченную запись ?");
    ui.answer(rt::Yes);
    // The insert had pushed item 3 down to row 4; with the new row gone it is back in row 3.
    EXPECT_EQ(ui.column(kList, 1)[2], item(3));

    // Paging: a page down starts one page further; End shows the last rows.
    ui.key(kList, rt::keys::PgDn);
    // With a page of 10, for example, the first row shown goes from item 1 to item 11.
    EXPECT_EQ(ui.column(kList, 1).front(), item(1 + page));
    ui.key(kList, rt::keys::End);
    EXPECT_EQ(ui.column(kList, 1).back(), item(40));
    // The highlight is on the last visible row, whose number equals the page size.
    EXPECT_EQ(ui.selected(kList), page);

    EXPECT_TRUE(ui.screenshot("demo-window.png"));
    ui.press("?Close");
    EXPECT_TRUE(ui.waitClosed());
    // The window closes before the procedure has returned, so the end of the thread is waited for
    // separately.
    EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
}

// The parameter also serves as the test's name suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FrontEnds, DemoWindow, testing::Values("headless", "qt"),
                         [](const auto& info) { return info.param; });

}  // namespace

// Window services under the driver: stored colours turned into the model's in one place,
// the drawing layer replaced whole, the place of region presses and of clicks on no
// control (rt::mouse()), timers fired only by ticks, the colour dialog, hidden tabs,
// trees (openers before children, a level-0 row, Ctrl+Right/Left, a row changed in place).
#include "runtime/ui/Colour.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Headless.h"
#include "runtime/report/Resources.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;
using Lines = std::vector<std::string>;

// The conversion swaps the low and high bytes and leaves the middle one, so greys and pure green
// look the same in both forms.
TEST(Colour, StoredColoursBecomeTheModelsAndBack)
{
    struct {
        std::int64_t stored;
        std::int32_t model;
    } cases[] = {
        {0x0000FF, 0xFF0000},             // red is the low byte when stored
        {0x00FF00, 0x00FF00},
        {0xFF0000, 0x0000FF},             // blue
        {0x800000, 0x000080},             // navy
        {0xF0F0FF, 0xFFF0F0},             // the chart's day-off fill (255, 240, 240)
        {0x696969, 0x696969},             // dim grey
        {0, 0},                           // black
        {-1, -1},                         // none
        {0x02FF0000, 0x0000FF},           // the system's high bits are not a colour
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(rt::fromColorRef(c.stored), c.model);
        // Only plain 24-bit values can make the round trip. 0x02FF0000 loses its high byte on the
        // way in and would come back as 0xFF0000, and -1 is checked on its own below.
        if (c.stored >= 0 && c.stored <= 0xFFFFFF) {
            EXPECT_EQ(rt::toColorRef(c.model), c.stored);
        }
    }
    EXPECT_EQ(rt::rgb(255, 240, 240), 0xFFF0F0);
    EXPECT_EQ(rt::toColorRef(-1), -1);
}

// A small resource tree is built in the temporary directory and MIRTA_SOURCE_DIR is pointed at it,
// so the lookups do not depend on the real resources.
TEST(Resources, TildeNamesAreFoundByTheirWholeNameWithoutCase)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("mirta_res_" + std::to_string(::getpid()));
    fs::create_directories(root / "resources" / "pics");
    fs::create_directories(root / "resources" / "icons");
    std::ofstream(root / "resources" / "pics" / "VS_11.JPG") << "x";
    std::ofstream(root / "resources" / "icons" / "resurs.ico") << "x";
    std::ofstream(root / "resources" / "icons" / "resurs.png") << "x";
    std::ofstream(root / "plain.bmp") << "x";
    const char* old = std::getenv("MIRTA_SOURCE_DIR");
    // The text is copied because setenv() may invalidate what getenv() returned. After that, old
    // serves only to tell whether the variable was set.
    std::string keep = old ? old : "";
    setenv("MIRTA_SOURCE_DIR", root.c_str(), 1);
    // The name differs from the file in case and uses a backslash, and the result must carry the
    // spelling on disk.
    EXPECT_EQ(rpt::findPicture("~pics\\vs_11.jpg"), (root / "resources" / "pics" / "VS_11.JPG").string());
    EXPECT_EQ(rpt::findPicture("~RESURS.ico"), (root / "resources" / "icons" / "resurs.ico").string());
    EXPECT_EQ(rpt::findPicture("~RESURS.bmp"), "");  // the whole name: no other extension
    EXPECT_EQ(rpt::findPicture("~pics\\nothing.jpg"), "");
    EXPECT_EQ(rpt::findPicture((root / "plain.bmp").string()), (root / "plain.bmp").string());
    // A full path without the tilde is matched without regard to case too, and again the name on
    // disk is returned.
    EXPECT_EQ(rpt::findPicture((root / "PLAIN.BMP").string()), (root / "plain.bmp").string());
    EXPECT_EQ(rpt::findPicture(""), "");
    // The environment is shared by the whole process, so it is put back for the tests that run
    // later; a variable that was unset must become unset, not empty.
    if (old) setenv("MIRTA_SOURCE_DIR", keep.c_str(), 1);
    else unsetenv("MIRTA_SOURCE_DIR");
    fs::remove_all(root);
}

// The window's thread writes here while the test thread reads, so each access takes the mutex and
// readers get copies, never references into the vector.
struct Log {
    std::mutex m;
    Lines lines;
    void add(std::string s)
    {
        std::lock_guard lock(m);
        lines.push_back(std::move(s));
    }
    Lines all()
    {
        std::lock_guard lock(m);
        return lines;
    }
    // Gives an empty string while nothing has been logged, since back() on an empty vector is
    // undefined.
    std::string last()
    {
        std::lock_guard lock(m);
        return lines.empty() ? "" : lines.back();
    }
};

// Writes window units first, then screen pixels, in the form the expected strings of the place
// test use.
std::string placeText(const rt::Place& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " px " + std::to_string(p.screenX) + "," +
           std::to_string(p.screenY);
}

// A window of services: what the procedure saw goes to the log.
struct WindowServices : ::testing::Test {
    Log log;
    rt::headless::Driver ui{5s};
    int thread = 0;
    // Empty until SetUp() has found the window, because a handle can only be had once the thread
    // has opened it.
    std::optional<rt::headless::Win> w;
    std::atomic<int> drawings{0};
    std::atomic<int> ticks{0};

    // Starts the procedure on its own thread and then takes the driver's handle to the window by
    // its title. The lambda captures this, so the fixture must outlive the thread; TearDown() sees
    // to that by waiting.
    void SetUp() override
    {
        thread = rt::start([this] {
            rt::Window win("Службы", {10, 20, 300, 200});
            win.addRegion("?CHART", {100, 10, 100, 80});
            // The picture lies wholly inside the region above, which lets a test press the region
            // through it.
            win.addImage("?PLAN", {110, 20, 20, 20});
            win.addButton("?OK", {4, 180, 40, 14}, "OK");
            win.addButton("?COLOUR", {50, 180, 40, 14}, "Цвет");
            win.addButton("?DRAW", {100, 180, 40, 14}, "Рисовать");
            win.addPanel("?FRAME", {4, 100, 80, 60});
            win.addButton("?HIDE", {150, 180, 40, 14}, "Скрыть");
            win.addSheet("?SHEET", {100, 100, 190, 70}, {"Первая", "Вторая", "Третья"});
            win.addTree("?TREE", {4, 4, 90, 90}, {{"Узел", 80}});
            rt::ListRow all{{" Вся оснастка"}, 0, 0};
            // The third value is the level: 0 for the summary row above, 1 for this one, which
            // becomes row 2 of the tree.
            rt::ListRow root{{"Станки"}, 0, 1, false};
            // Marks the row as an opener although it has no children yet; they are loaded when the
            // Expanded event arrives.
            root.expandable = true;
            win.setRows("?TREE", {all, root, {{"Инструмент"}, 0, 1}});
            win.open();
            while (auto e = win.accept()) {
                switch (e.kind) {
                case EventKind::Accepted:
                    if (e.control == "?CHART") {
                        log.add("press " + placeText(*e.place) + " mouse " + placeText(rt::mouse()));
                    } else if (e.control == "?COLOUR") {
                        auto c = rt::colourDialog("Выбор цвета", 0x123456);
                        log.add(c ? "colour " + std::to_string(*c) : "colour none");
                    } else if (e.control == "?DRAW") {
                        rt::Drawing d;
                        // The first press draws three items and later ones a single dot, so
                        // anything left from the first drawing would show in the count.
                        if (++drawings == 1) {
                            d.line(0, 0, 10, 10).box({1, 2, 3, 4}, 0, 0xFFF0F0).text(5, 5, "1", 0xFF0000);
                        } else {
                            d.dot({7, 8, 3, 3}, 0xFF0000);
                        }
                        win.draw(d);
                    } else if (e.control == "?OK") {
                        win.setTimer(50);
                    } else if (e.control == "?HIDE") {
                        win.hideTab("?SHEET", 2);
                    }
                    break;
                case EventKind::Click:
                    log.add("click " + placeText(*e.place));
                    break;
                case EventKind::Timer:
                    log.add("tick");
                    // The procedure stops its own timer on the third tick; an interval of 0 means
                    // no timer.
                    if (++ticks == 3) win.setTimer(0);
                    break;
                case EventKind::Expanded:
                    log.add("expanded " + std::to_string(e.row));
                    // Three rows means that the child has not been loaded. After the insert there
                    // are four, so expanding again adds nothing.
                    if (win.rowCount("?TREE") == 3) {
                        win.addRow("?TREE", {{"Токарные"}, 0, 2}, 3);
                        // The row is read, changed and written back whole, so its level and opener
                        // mark survive the new text.
                        auto r = *win.row("?TREE", 2);
                        r.cells[0] = "Станки (1)";
                        win.setRow("?TREE", 2, r);
                    }
                    break;
                case EventKind::Contracted:
                    log.add("contracted " + std::to_string(e.row));
                    break;
                default:
                    break;
                }
            }
        });
        w.emplace(ui.window("Службы"));
    }
    // Closing makes accept() return false, which ends the loop. The wait must follow even when a
    // test has closed the window itself, because the thread uses the fixture's members.
    void TearDown() override
    {
        if (w && w->isOpen()) w->close();
        EXPECT_TRUE(rt::waitThreadEnd(thread, 5s));
    }
};

TEST_F(WindowServices, PressesAndClicksCarryTheirPlace)
{
    // Worked for the first case: (10 + 150) * 6 / 4 = 240, and (20 + 50) * 13 / 8 = 113.75, cut to
    // 113. A click on no control is logged without rt::mouse(), hence the shorter text.
    struct {
        int x, y;
        std::string seen;
    } cases[] = {
        // window at 10, 20: pixels (10 + x) * 6 / 4 and (20 + y) * 13 / 8
        {150, 50, "press 150,50 px 240,113 mouse 150,50 px 240,113"},
        {115, 25, "press 115,25 px 187,73 mouse 115,25 px 187,73"},  // through the plan picture
        {250, 50, "click 250,50 px 390,113"},                        // on no control
        {20, 120, "click 20,120 px 45,227"},                         // on a panel: a frame
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.seen);
        w->clickAt(c.x, c.y);
        EXPECT_EQ(log.last(), c.seen);
    }
    EXPECT_THROW(w->clickAt(20, 185), rt::headless::Failure);  // the OK button is there
    // The hit test passes over the picture, although it was added later, and names the region
    // beneath it.
    EXPECT_EQ(w->model()->controlAt(115, 25), "?CHART");
    EXPECT_EQ(w->model()->controlAt(20, 185), "?OK");
    EXPECT_EQ(w->model()->controlAt(299, 1), "");
}

TEST(WindowFlags, OnTopAndCentred)
{
    rt::headless::Driver ui{5s};
    int t = rt::start([] {
        rt::Window wait("", {0, 0, 185, 52});
        wait.setOnTop();
        wait.open();
        while (wait.accept()) {
        }
    });
    ASSERT_TRUE(ui.waitUntil([&] { return !rt::openWindows().empty(); }));
    // The snapshot is a separate value, so the edits to title and place below try out
    // rt::centred() without touching the open window.
    auto s = rt::openWindows().front()->snapshot();
    EXPECT_TRUE(s.onTop);
    EXPECT_TRUE(rt::centred(s));  // no title, no place: a wait window
    s.title = "Окно";
    EXPECT_FALSE(rt::centred(s));
    s.title.clear();
    s.at.x = 5;
    EXPECT_FALSE(rt::centred(s));
    // There is no driver handle in this test, so the window is closed through its thread id.
    rt::postClose(t);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST_F(WindowServices, ARedrawLeavesNothingOld)
{
    EXPECT_TRUE(w->drawing().empty());
    w->press("?DRAW");
    auto first = w->drawing();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].kind, rt::DrawItem::Line);
    EXPECT_EQ(first[0].at, (rt::Rect{0, 0, 10, 10}));
    EXPECT_EQ(first[1].kind, rt::DrawItem::Box);
    EXPECT_EQ(first[1].fill, 0xFFF0F0);
    EXPECT_EQ(first[2].text, "1");
    // Were draw() to append, there would now be four items; one shows that the layer was replaced.
    w->press("?DRAW");
    auto second = w->drawing();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].kind, rt::DrawItem::Dot);
    EXPECT_EQ(second[0].at, (rt::Rect{7, 8, 3, 3}));
}

TEST_F(WindowServices, TimersTickOnlyWhenTheDriverSays)
{
    EXPECT_THROW(w->tick(), rt::headless::Failure);  // no timer yet
    w->press("?OK");                                   // a half-second timer
    EXPECT_EQ(w->timer(), 50);
    // The clock does not fire it: a second passes without a tick.
    EXPECT_FALSE(ui.waitUntil([&] { return !log.all().empty(); }, 1s));
    // The third tick makes the procedure call setTimer(0), so the timer reads 0 and a further tick
    // is refused just as it was before the start.
    w->tick(3);
    EXPECT_EQ(log.all(), (Lines{"tick", "tick", "tick"}));
    EXPECT_EQ(w->timer(), 0);  // the procedure stopped it at the third
    EXPECT_THROW(w->tick(), rt::headless::Failure);
}

TEST_F(WindowServices, ColourDialogAnswered)
{
    // One round chooses blue, 0x0000FF, logged in decimal as 255; the other cancels with an empty
    // optional.
    for (std::optional<std::int32_t> answer : {std::optional<std::int32_t>(0x0000FF), std::optional<std::int32_t>()}) {
        w->model()->userPress("?COLOUR");
        auto asked = ui.colourDialog();
        EXPECT_EQ(asked.title, "Выбор цвета");
        EXPECT_EQ(asked.colour, 0x123456);
        EXPECT_EQ(asked.owner, w->model());
        // The procedure stays inside rt::colourDialog() until this answer, so its log line appears
        // only afterwards and settle() has to come before the log is read.
        ui.answerColour(answer);
        w->settle();
        EXPECT_EQ(log.last(), answer ? "colour 255" : "colour none");
    }
}

TEST_F(WindowServices, HiddenTabsCannotBeChosen)
{
    // Tab 2 is brought to the front first, so that hiding it also has to move the selection.
    w->tab("?SHEET", 2);
    w->press("?HIDE");  // the procedure hides tab 2 while it is shown
    EXPECT_EQ(w->control("?SHEET").hiddenTabs, (std::vector<int>{2}));
    EXPECT_EQ(w->selected("?SHEET"), 1);  // the first shown tab took its place
    EXPECT_THROW(w->tab("?SHEET", 2), rt::headless::Failure);
    w->tab("?SHEET", 3);
    EXPECT_EQ(w->selected("?SHEET"), 3);
}

TEST_F(WindowServices, TreeOpenersLevelZeroAndCtrlArrows)
{
    EXPECT_EQ(w->control("?TREE").rows[0].level, 0);  // the summary row stays at level 0
    w->click("?TREE", 2);
    w->key("?TREE", rt::KeyStroke{rt::Key::Right, rt::Ctrl});  // an opener with no children yet
    EXPECT_EQ(log.last(), "expanded 2");
    // The procedure loaded the child and renamed the row in place: the selection stays.
    EXPECT_EQ(w->column("?TREE", 1), (Lines{" Вся оснастка", "Станки (1)", "Токарные", "Инструмент"}));
    // The child went in at row 3, below the selected row, so the selection still points at the
    // same row.
    EXPECT_EQ(w->selected("?TREE"), 2);
    EXPECT_TRUE(w->control("?TREE").rows[1].expanded);
    w->key("?TREE", rt::KeyStroke{rt::Key::Left, rt::Ctrl});
    EXPECT_EQ(log.last(), "contracted 2");
    EXPECT_EQ(w->rowCount("?TREE"), 4);  // contracting removes no row
    // The event is sent again for a row that already has its child, and the handler's row count
    // check keeps a second one from being added.
    w->key("?TREE", rt::KeyStroke{rt::Key::Right, rt::Ctrl});
    EXPECT_EQ(log.last(), "expanded 2");
    EXPECT_EQ(w->rowCount("?TREE"), 4);
}

}  // namespace

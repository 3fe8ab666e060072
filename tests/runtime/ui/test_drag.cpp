// Drag and drop through the driver: every source kind (a list row, a tree row, a region's
// place) released over its own control, another that takes its id, a region (through the
// picture lying over it), a control taking another id, and nowhere; the source setting the
// text the drop carries, or refusing it.
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;
using Lines = std::vector<std::string>;

// Plays drags from the test thread against a window procedure running on its own thread, then
// compares the lines that procedure logged. dragWindow turns DragStart, Drag and Drop events into
// text, and the fixture opens its window before a test and waits for its thread afterwards. A
// completed drag passes three steps: the source starts it, the source learns the target and sets
// the text, the target receives the drop. The log and the refuse flag are shared by both threads,
// so the first is locked and the second atomic.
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
};

// Row 0 and an absent place are left out, so a list row gives "?LIST row 2" and a point in a
// region gives "?R1 at 205,15".
std::string where(const rt::Event& e)
{
    std::string s = e.control;
    if (e.row) s += " row " + std::to_string(e.row);
    if (e.place) s += " at " + std::to_string(e.place->x) + "," + std::to_string(e.place->y);
    return s;
}

// The window: a list, a tree and a region that are sources and targets of "DRO"; another
// list and a second region (under a picture) that only take "DRO"; a list that takes "DRP".
void dragWindow(Log& log, std::atomic<bool>& refuse)
{
    rt::Window w("Перетаскивание", {0, 0, 300, 200});
    w.addList("?LIST", {4, 4, 80, 60}, {{"Борт", 70}});
    w.setRows("?LIST", {{{"01001"}}, {{"01002"}}, {{"01003"}}});
    w.addList("?OTHER", {90, 4, 80, 60}, {{"Место", 70}});
    w.setRows("?OTHER", {{{"A"}}, {{"B"}}});
    w.addTree("?TREE", {4, 70, 80, 60}, {{"Класс", 70}});
    w.setRows("?TREE", {{{"Все"}, 0, 0}, {{"Корень"}, 0, 1}, {{"Лист"}, 0, 2}});
    w.addList("?FOREIGN", {90, 70, 80, 60}, {{"Чужой", 70}});
    w.setRows("?FOREIGN", {{{"x"}}});
    w.addRegion("?R1", {200, 10, 40, 30});
    w.addRegion("?R2", {200, 50, 40, 30});
    // Covers x 205 to 225 and y 55 to 75 inside ?R2 and has no drop id, so a release at 210,60
    // lands on the picture and must still reach the region. The point 235,75 is in ?R2 but clear
    // of the picture.
    w.addImage("?PLANE", {205, 55, 20, 20});
    for (const char* use : {"?LIST", "?TREE", "?R1"}) w.setDragId(use, "DRO");
    for (const char* use : {"?LIST", "?TREE", "?R1", "?OTHER", "?R2"}) w.setDropIds(use, {"DRO"});
    w.setDropIds("?FOREIGN", {"DRP"});
    // Opening comes after the rows and ids are set, so a driver that has found the window can drag
    // at once.
    w.open();
    while (auto e = w.accept()) {
        switch (e.kind) {
        case EventKind::DragStart:
            log.add("DragStart " + where(e));
            break;
        case EventKind::Drag:
            // Control and row describe the source here, but a place is the release point in the
            // target: "Drag ?R1 at 235,75 to ?R2".
            log.add("Drag " + where(e) + " to " + e.target);
            // A refusal ends the drag without a Drop event; otherwise the text set now comes back
            // as the text of the Drop.
            if (refuse) w.refuseDrag();
            else w.setDragText("из " + e.control);
            break;
        case EventKind::Drop:
            // Control, row and place now describe the target. The number is the source's row, 0
            // when the source is a region.
            log.add("Drop " + where(e) + " from " + e.source + " " + std::to_string(e.number) + " '" +
                    e.text + "'");
            break;
        // Other events, such as the window's opening, stay out of the log, so the expected lists
        // hold drag steps alone.
        default:
            break;
        }
    }
}

struct Drag : ::testing::Test {
    // The log and the flag stand before the driver, so they are destroyed after it; closing the
    // driver can still end a procedure that uses them.
    Log log;
    std::atomic<bool> refuse{false};
    rt::headless::Driver ui{5s};
    int thread = 0;
    std::optional<rt::headless::Win> w;
    void SetUp() override
    {
        thread = rt::start([this] { dragWindow(log, refuse); });
        w.emplace(ui.window("Перетаскивание"));
    }
    void TearDown() override
    {
        // The optional is empty when SetUp failed to find the window.
        if (w && w->isOpen()) w->close();
        // The procedure holds references into this fixture, so its thread has to end before the
        // fixture is destroyed.
        EXPECT_TRUE(rt::waitThreadEnd(thread, 5s));
    }
};

rt::DragPoint row(std::string use, int r) { return {std::move(use), r, std::nullopt}; }
// Names no control: the driver has to find the one under the point.
rt::DragPoint at(int x, int y) { return {"", 0, rt::Place{x, y, 0, 0}}; }

struct Case {
    const char* name;
    rt::DragPoint from, to;
    bool refuse;
    Lines expected;
};

TEST_F(Drag, SourcesTargetsAndRefusals)
{
    // Three outcomes show in the expected lines: a matching id gives all three steps, a refusal
    // stops after Drag, and a foreign id or an empty spot stops after DragStart, the source never
    // being asked.
    const Case cases[] = {
        {"list row on its own list", row("?LIST", 2), row("?LIST", 3), false,
         {"DragStart ?LIST row 2", "Drag ?LIST row 2 to ?LIST", "Drop ?LIST row 3 from ?LIST 2 'из ?LIST'"}},
        {"list row on another list", row("?LIST", 1), row("?OTHER", 2), false,
         {"DragStart ?LIST row 1", "Drag ?LIST row 1 to ?OTHER", "Drop ?OTHER row 2 from ?LIST 1 'из ?LIST'"}},
        {"list row on a region through its picture", row("?LIST", 3), at(210, 60), false,
         {"DragStart ?LIST row 3", "Drag ?LIST row 3 at 210,60 to ?R2",
          "Drop ?R2 at 210,60 from ?LIST 3 'из ?LIST'"}},
        {"list row on another id", row("?LIST", 1), row("?FOREIGN", 1), false, {"DragStart ?LIST row 1"}},
        {"list row on nowhere", row("?LIST", 2), {}, false, {"DragStart ?LIST row 2"}},
        {"list row refused", row("?LIST", 2), row("?OTHER", 1), true,
         {"DragStart ?LIST row 2", "Drag ?LIST row 2 to ?OTHER"}},
        {"tree row on its own tree", row("?TREE", 3), row("?TREE", 1), false,
         {"DragStart ?TREE row 3", "Drag ?TREE row 3 to ?TREE", "Drop ?TREE row 1 from ?TREE 3 'из ?TREE'"}},
        {"tree row on another list", row("?TREE", 1), row("?OTHER", 1), false,
         {"DragStart ?TREE row 1", "Drag ?TREE row 1 to ?OTHER", "Drop ?OTHER row 1 from ?TREE 1 'из ?TREE'"}},
        {"tree row on a region", row("?TREE", 2), at(220, 20), false,
         {"DragStart ?TREE row 2", "Drag ?TREE row 2 at 220,20 to ?R1", "Drop ?R1 at 220,20 from ?TREE 2 'из ?TREE'"}},
        {"tree row on another id", row("?TREE", 2), row("?FOREIGN", 1), false, {"DragStart ?TREE row 2"}},
        {"tree row on nowhere", row("?TREE", 2), {}, false, {"DragStart ?TREE row 2"}},
        {"tree row refused", row("?TREE", 2), row("?LIST", 1), true,
         {"DragStart ?TREE row 2", "Drag ?TREE row 2 to ?LIST"}},
        {"region on itself", at(205, 15), at(230, 35), false,
         {"DragStart ?R1 at 205,15", "Drag ?R1 at 230,35 to ?R1", "Drop ?R1 at 230,35 from ?R1 0 'из ?R1'"}},
        {"region on a list", at(205, 15), row("?LIST", 1), false,
         {"DragStart ?R1 at 205,15", "Drag ?R1 to ?LIST", "Drop ?LIST row 1 from ?R1 0 'из ?R1'"}},
        {"region on another region", at(205, 15), at(235, 75), false,
         {"DragStart ?R1 at 205,15", "Drag ?R1 at 235,75 to ?R2", "Drop ?R2 at 235,75 from ?R1 0 'из ?R1'"}},
        {"region on another id", at(205, 15), row("?FOREIGN", 1), false, {"DragStart ?R1 at 205,15"}},
        {"region on nowhere", at(205, 15), at(280, 180), false, {"DragStart ?R1 at 205,15"}},
        {"region refused", at(205, 15), row("?OTHER", 2), true, {"DragStart ?R1 at 205,15", "Drag ?R1 to ?OTHER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refuse = c.refuse;
        // One window and one log serve the whole table, so each case compares just the lines added
        // after this count.
        size_t before = log.all().size();
        w->drag(c.from, c.to);
        // One copy supplies both iterators below; two calls to all() would give iterators into
        // different vectors.
        Lines all = log.all();
        EXPECT_EQ(Lines(all.begin() + static_cast<long>(before), all.end()), c.expected);
    }
}

TEST_F(Drag, TheDraggedRowBecomesCurrent)
{
    // The release is over ?OTHER, yet selection and focus must stay with the source.
    w->drag("?LIST", 3, "?OTHER", 1);
    EXPECT_EQ(w->selected("?LIST"), 3);
    EXPECT_EQ(w->focus(), "?LIST");
}

TEST_F(Drag, NoTextSetCarriesTheDragId)
{
    // A procedure that ignores Drag: the drop carries the id itself, as the stored windows expect.
    ui.setTimeout(5s);
    // A second window on a second thread; the fixture's own window stays open beside it and logs
    // nothing here.
    int t = rt::start([this] {
        rt::Window x("Без текста", {0, 0, 100, 100});
        x.addList("?A", {0, 0, 50, 50}, {{"a", 40}});
        x.setRows("?A", {{{"1"}}});
        x.setDragId("?A", "DRO");
        x.setDropIds("?A", {"DRO"});
        x.open();
        while (auto e = x.accept())
            if (e.kind == EventKind::Drop) log.add("Drop '" + e.text + "'");
    });
    auto x = ui.window("Без текста");
    x.drag("?A", 1, "?A", 1);
    EXPECT_EQ(log.all().back(), "Drop 'DRO'");
    x.close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST_F(Drag, WhatDoesNotDragIsRefused)
{
    EXPECT_THROW(w->drag("?OTHER", 1, "?LIST", 1), rt::headless::Failure);    // no drag id
    EXPECT_THROW(w->drag("?LIST", 9, "?OTHER", 1), rt::headless::Failure);    // no such row
    // The point is inside the 300 by 200 window but below the lists, which end at y 130.
    EXPECT_THROW(w->drag(at(150, 180), row("?LIST", 1)), rt::headless::Failure);  // nothing there
    // The failures come before the procedure hears of a drag: not even DragStart is logged.
    EXPECT_TRUE(log.all().empty());
}

}  // namespace

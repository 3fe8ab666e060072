// The window services on the Qt desktop through real widgets: drags with the mouse (press
// on a list row or a region, move, release over a row, a picture over a region, or
// nowhere), a tree's opener before its children, Ctrl+Right/Left, a row changed in place,
// row and cell colours, the drawing layer under the controls across a resize and a redraw,
// the colour dialog, hidden tabs, a window on top and a centred wait window; a screenshot.
#include "QtPlay.h"

#include "desktop/Canvas.h"
#include "desktop/ListView.h"
#include "desktop/QtFrontend.h"
#include "runtime/ui/Colour.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "support/WorkFolder.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using rt::EventKind;
using Lines = std::vector<std::string>;

// Runs a window's procedure on a thread of its own and plays mouse and keys at its real widgets
// from the test thread. The procedure turns the events it accepts into text lines in a shared log,
// and a test takes the lines and compares them with what its gesture should bring. The fixture
// opens the window and empties the log before a test starts; afterwards it closes the window and
// waits for the thread, which works on the fixture's own members. Other checks read colours,
// fonts, items and pixels straight from the widgets. The centred wait window has a procedure and a
// frontend to itself.
constexpr const char* kTitle = "Службы окна";

// The procedure's thread adds lines while the test thread takes them, so both go through the
// mutex.
struct Seen {
    std::mutex m;
    Lines lines;
    void add(std::string s)
    {
        std::lock_guard lock(m);
        lines.push_back(std::move(s));
    }
    // Swapping empties the log under the same lock, so a call returns just the lines added since
    // the last one and nothing falls between reading and clearing.
    Lines take()
    {
        std::lock_guard lock(m);
        Lines out;
        out.swap(lines);
        return out;
    }
};

// Row 0 stands for no row and is left out: a list gives "?LIST row 2", a region just "?PLACE".
// Rows count from 1.
std::string where(const rt::Event& e)
{
    std::string s = e.control;
    if (e.row) s += " row " + std::to_string(e.row);
    return s;
}

// Coordinates are in the window's units, not pixels. The order of the calls matters: the bars lie
// inside the first box and must come after it to be seen over its fill.
rt::Drawing chart(int bars)
{
    rt::Drawing d;
    // A colour ref keeps red in its low byte, so 0xF0F0FF is red 255, green 240, blue 240, the
    // fill the pixel checks look for.
    d.box({4, 110, 150, 60}, rt::fromColorRef(0xDBDBDB), rt::fromColorRef(0xF0F0FF));  // day-off fill
    // Bars start at x = 10, 40, 70 and, once a fourth is asked for, 100. 0x800000 has 128 in the
    // blue byte, hence navy.
    for (int i = 0; i < bars; ++i) d.box({10 + i * 30, 120, 20, 8}, rt::fromColorRef(0x800000), rt::fromColorRef(0x800000));
    d.line(4, 140, 154, 140, rt::rgb(219, 219, 219));
    d.dot({140, 150, 4, 4}, rt::rgb(255, 0, 0));
    d.text(8, 158, "Шасси", rt::rgb(0, 0, 128), rt::Font{"Liberation Sans", 8, true, false});
    d.image({120, 150, 12, 12}, "~OK.PNG");  // a resource by its whole name, without case
    return d;
}

// Body of the procedure's thread. Both references must outlive it, and the loop runs until accept
// returns an event that tests false.
void servicesWindow(Seen& seen, std::atomic<int>& bars)
{
    rt::Window w(kTitle, {10, 10, 320, 220});
    w.addList("?LIST", {4, 4, 90, 60}, {{"Борт", 40}, {"Заказчик", 40}});
    rt::ListRow red{{"01001", "Авиа"}};
    red.style.back = rt::fromColorRef(0x0000FF);  // stored red
    red.style.selBack = rt::rgb(0, 128, 0);
    rt::ListRow bold{{"01002", "Транс"}};
    // One style for a row of two cells: it reaches the first cell alone, and the second keeps the
    // plain font. Weight 700 shows as bold.
    bold.cellStyles = {rt::CellStyle{rt::rgb(0, 0, 128), -1, -1, -1, 700, true, true}};
    w.setRows("?LIST", {red, bold, {{"01003", "Север"}}});
    w.addList("?OTHER", {100, 4, 90, 60}, {{"Место", 80}});
    w.setRows("?OTHER", {{{"A"}}, {{"B"}}, {{"C"}}});
    w.addTree("?TREE", {200, 4, 110, 80}, {{"Класс", 100}});
    rt::ListRow all{{" Вся оснастка"}, 0, 0};
    all.style.text = rt::rgb(128, 128, 128);
    rt::ListRow lathes{{"Станки"}, 0, 1, false};
    // Gives the row an opener though it has no children yet; they are added when the Expanded
    // event arrives.
    lathes.expandable = true;
    // The levels are 0, 1, 1, 2. Levels 0 and 1 both become top-level items, three in all, and the
    // level 2 row goes under the row before it, which starts open.
    w.setRows("?TREE", {all, lathes, {{"Инструмент"}, 0, 1, true}, {{"Резцы"}, 0, 2}});
    w.addRegion("?PLACE", {170, 110, 60, 40});
    // Lies wholly inside the region above (x 180 to 200 within 170 to 230, y 115 to 135 within 110
    // to 150), so a press or a drop on it can be checked to count as the region's.
    w.addImage("?PLANE", {180, 115, 20, 20});
    w.addSheet("?SHEET", {240, 100, 76, 60}, {"Один", "Два", "Три"});
    w.addPrompt("?NOTE", {4, 200, 100, 10}, "Цветная надпись");
    w.setFont("?NOTE", rt::Font{"Liberation Serif", 12, true, true});
    w.setColour("?NOTE", rt::fromColorRef(0x0000FF));
    w.addButton("?COLOUR", {200, 200, 50, 14}, "Цвет");
    w.addButton("?REDRAW", {260, 200, 50, 14}, "Снова");
    w.addButton("?RENAME", {140, 200, 50, 14}, "Имя");
    // The tree gets a drag id but no drop id, and ?OTHER the reverse. A drag onto the tree
    // therefore ends after DragStart, with neither Drag nor Drop.
    for (const char* use : {"?LIST", "?PLACE", "?TREE"}) w.setDragId(use, "DRO");
    for (const char* use : {"?LIST", "?OTHER", "?PLACE"}) w.setDropIds(use, {"DRO"});
    // Tabs are numbered from 1 here and from 0 in QTabWidget: hiding 2 makes index 1 invisible and
    // leaves index 2 shown.
    w.hideTab("?SHEET", 2);
    w.setOnTop();
    w.draw(chart(bars));
    w.open();
    while (auto e = w.accept()) {
        switch (e.kind) {
        case EventKind::DragStart: seen.add("DragStart " + where(e)); break;
        case EventKind::Drag:
            seen.add("Drag " + where(e) + " to " + e.target);
            // The text set while Drag is handled is what the Drop event then carries: '01002' for
            // row 2 of ?LIST, 'место' for a drag from the region or the tree.
            w.setDragText(e.control == "?LIST" ? w.row("?LIST", e.row)->cells[0] : "место");
            break;
        case EventKind::Drop:
            seen.add("Drop " + where(e) + " from " + e.source + " '" + e.text + "'" + (e.place ? " placed" : ""));
            break;
        case EventKind::Expanded:
            seen.add("Expanded " + where(e));
            // The count is 4 until the first opening, so the child is added once and a later
            // Expanded finds 5 rows and adds none. Position 3 puts it right after row 2, and level
            // 2 makes it that row's child.
            if (w.rowCount("?TREE") == 4) w.addRow("?TREE", {{"Токарные"}, 0, 2}, 3);
            break;
        case EventKind::Contracted: seen.add("Contracted " + where(e)); break;
        case EventKind::Accepted:
            if (e.control == "?PLACE") seen.add("Accepted ?PLACE at " + std::to_string(e.place->x) + "," + std::to_string(e.place->y));
            if (e.control == "?COLOUR") {
                // Holds the procedure here until the dialog is answered; no further event is
                // accepted meanwhile. An empty answer is logged as "none".
                auto c = rt::colourDialog("Выбор цвета", rt::rgb(1, 2, 3));
                seen.add(c ? "colour " + std::to_string(*c) : "colour none");
            }
            // The count goes up before the chart is built, so the first press draws four bars.
            if (e.control == "?REDRAW") w.draw(chart(++bars));
            // The row is sought by its text because its number changes: it is row 3 at first and
            // row 4 once the branch above has loaded its child.
            if (e.control == "?RENAME")
                for (int i = 1; i <= w.rowCount("?TREE"); ++i)
                    if (auto r = w.row("?TREE", i); r && r->cells[0] == "Инструмент") {
                        r->cells[0] = "Инструмент (2)";
                        r->style.weight = 700;
                        w.setRow("?TREE", i, *r);
                    }
            break;
        case EventKind::Click:
            seen.add("Click at " + std::to_string(e.place->x) + "," + std::to_string(e.place->y));
            break;
        default: break;
        }
    }
}

// One window and one procedure thread per test. The helpers give points in the coordinates QTest
// wants, those of the widget that gets the event.
class QtServices : public testing::Test {
protected:
    void SetUp() override
    {
        thread = rt::start([this] { servicesWindow(seen, bars); });
        view = ui.window(kTitle);
        ASSERT_TRUE(view);
        view->outer()->resize(view->sizeHint());
        ui.settle();
        // Drops whatever opening and resizing the window logged, so a test compares its own events
        // alone.
        seen.take();
    }
    void TearDown() override
    {
        // Questions go first: a procedure waiting inside a dialog does not get back to accept,
        // where the posted close can end its loop.
        fe.dismissAll();
        if (rt::threadRunning(thread)) rt::postClose(thread);
        // The thread uses seen and bars by reference, so the fixture must not be destroyed before
        // it has ended.
        EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
    }
    desktop::ListView* list(const std::string& use) { return ui.widget<desktop::ListView>(use); }
    // A point of a list row, in its viewport.
    QPoint rowPoint(const std::string& use, int row) { return list(use)->rowRect(row).center(); }
    // Converts the window's units to pixels of the view; the result is relative to the view, not
    // to a control in it.
    QPoint unitsPoint(int x, int y) { return QPoint(view->dlu().x(x), view->dlu().y(y)); }
    // Presses the left button at `from` on `src`, moves over `dst` and releases there.
    void drag(QWidget* src, QPoint from, QWidget* dst, QPoint to)
    {
        // The press goes to the source and the move and release to the destination, so each point
        // is in its own widget's coordinates.
        QTest::mousePress(src, Qt::LeftButton, {}, from);
        QTest::mouseMove(dst, to);
        QTest::mouseRelease(dst, Qt::LeftButton, {}, to);
        ui.settle();
    }
    QWidget* viewport(const std::string& use) { return list(use)->tree()->viewport(); }

    desktop::QtFrontend fe;
    // Declared after the frontend it refers to, and so destroyed before it.
    qtplay::QtPlayer ui{fe};
    Seen seen;
    std::atomic<int> bars{3};
    int thread = 0;
    desktop::WindowView* view = nullptr;
};

TEST_F(QtServices, DragsWithTheMouse)
{
    // The cases share one window and run in this order. The expected lines are the whole log of a
    // gesture, so an extra event fails a case as a missing one does.
    struct Case {
        const char* name;
        std::function<void()> act;
        Lines expected;
    } cases[] = {
        {"a list row onto another list's row",
         [&] { drag(viewport("?LIST"), rowPoint("?LIST", 2), viewport("?OTHER"), rowPoint("?OTHER", 3)); },
         {"DragStart ?LIST row 2", "Drag ?LIST row 2 to ?OTHER", "Drop ?OTHER row 3 from ?LIST '01002' placed"}},
        {"a list row onto the picture over a region",
         [&] { drag(viewport("?LIST"), rowPoint("?LIST", 1), view->widgetFor("?PLANE"), QPoint(5, 5)); },
         {"DragStart ?LIST row 1", "Drag ?LIST row 1 to ?PLACE", "Drop ?PLACE from ?LIST '01001' placed"}},
        {"a region onto a list row",
         [&] { drag(view->widgetFor("?PLACE"), QPoint(50, 40), viewport("?LIST"), rowPoint("?LIST", 3)); },
         {"DragStart ?PLACE", "Drag ?PLACE to ?LIST", "Drop ?LIST row 3 from ?PLACE 'место' placed"}},
        {"a list row onto the tree, which takes no drops",
         [&] { drag(viewport("?LIST"), rowPoint("?LIST", 2), viewport("?TREE"), rowPoint("?TREE", 1)); },
         {"DragStart ?LIST row 2"}},
        {"a tree row onto a list row",
         [&] { drag(viewport("?TREE"), rowPoint("?TREE", 3), viewport("?OTHER"), rowPoint("?OTHER", 1)); },
         {"DragStart ?TREE row 3", "Drag ?TREE row 3 to ?OTHER", "Drop ?OTHER row 1 from ?TREE 'место' placed"}},
        {"a list row onto nowhere",
         [&] { drag(viewport("?LIST"), rowPoint("?LIST", 2), view, unitsPoint(150, 80)); },
         {"DragStart ?LIST row 2"}},
        {"a press on the region without a move",
         [&] {
             // Units 225,145 are inside the region and clear of the picture, which ends at
             // 200,135. One pixel more keeps the point off the unit's edge, and taking away the
             // region's position makes it local to that widget.
             QPoint at = unitsPoint(225, 145) + QPoint(1, 1) - view->widgetFor("?PLACE")->pos();
             QTest::mouseClick(view->widgetFor("?PLACE"), Qt::LeftButton, {}, at);
             ui.settle();
         },
         {"Accepted ?PLACE at 225,145"}},
        {"a click on no control",
         [&] {
             // Empty ground: below ?OTHER, which ends at y 64, left of the tree at x 200, and
             // above the region and the chart, which start at y 110.
             QTest::mouseClick(view, Qt::LeftButton, {}, unitsPoint(150, 90) + QPoint(1, 1));
             ui.settle();
         },
         {"Click at 150,90"}},
        {"a click on a sheet's page: a frame, once",
         [&] {
             QWidget* sheet = view->widgetFor("?SHEET");
             // The place reported counts from the window's corner, not the sheet's: 270,150,
             // although the sheet itself starts at 240,100.
             QTest::mouseClick(sheet, Qt::LeftButton, {}, unitsPoint(270, 150) + QPoint(1, 1) - sheet->pos());
             ui.settle();
         },
         {"Click at 270,150"}},
        {"a click on a prompt: a control, no click",
         [&] {
             QTest::mouseClick(view->widgetFor("?NOTE"), Qt::LeftButton, {}, QPoint(3, 3));
             ui.settle();
         },
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(seen.take(), c.expected);
    }
    // A press on the picture lying over the region is the region's, at the press's place.
    QWidget* plane = view->widgetFor("?PLANE");
    // QTest sends the event to the widget it is given, so the innermost one under the point is
    // looked up first, as a real click would find it. childAt gives null where there is no child,
    // and then the picture's own widget is used.
    QWidget* inner = plane->childAt(QPoint(5, 5));
    QWidget* target = inner ? inner : plane;
    QPoint local = target->mapFrom(plane, QPoint(5, 5));
    rt::Place at = view->placeAt(target->mapToGlobal(local));
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    ui.settle();
    EXPECT_EQ(seen.take(), (Lines{"Accepted ?PLACE at " + std::to_string(at.x) + "," + std::to_string(at.y)}));
    // A bound apart from placeAt, which also supplied the expected text: the point cannot lie
    // before the picture's corner at 180,115.
    EXPECT_GE(at.x, 180);
    EXPECT_GE(at.y, 115);
}

TEST_F(QtServices, TreeOpenersCtrlArrowsAndRowsChangedInPlace)
{
    QTreeWidget* tree = list("?TREE")->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);  // the level-0 row and the roots side by side
    QTreeWidgetItem* lathes = tree->topLevelItem(1);
    EXPECT_EQ(lathes->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(lathes->childCount(), 0);
    EXPECT_EQ(tree->topLevelItem(0)->foreground(0).color(), QColor(128, 128, 128));
    // The opener of a row without children yet: the procedure loads them.
    QRect r = tree->visualItemRect(lathes);
    // The item's rectangle starts right of its branch area, so six pixels to the left of it hits
    // the opener and not the row.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() - 6, r.center().y()));
    ui.settle();
    EXPECT_EQ(seen.take(), (Lines{"Expanded ?TREE row 2"}));
    // Looked up again, so that the checks do not lean on the old pointer after a row was added.
    lathes = tree->topLevelItem(1);
    ASSERT_EQ(lathes->childCount(), 1);
    EXPECT_TRUE(lathes->isExpanded());
    // Ctrl+Left and Ctrl+Right close and open the current row.
    ui.clickRow("?TREE", 2);
    // Clears what the click logged; the next comparison is for the key stroke alone.
    seen.take();
    ui.key("?TREE", Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(seen.take(), (Lines{"Contracted ?TREE row 2"}));
    EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
    ui.key("?TREE", Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(seen.take(), (Lines{"Expanded ?TREE row 2"}));
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
    // A row changed by the procedure is filled again in place: the same items stay, and
    // the opened branch under it stays open.
    QTreeWidgetItem* tools = tree->topLevelItem(2);
    ASSERT_EQ(tools->text(0), "Инструмент");
    ASSERT_TRUE(tools->isExpanded());
    ui.press("?RENAME");
    // Comparing pointers shows that the item was refilled and not built anew, which would have
    // lost its open state.
    EXPECT_EQ(tree->topLevelItem(2), tools);
    EXPECT_EQ(tools->text(0), "Инструмент (2)");
    EXPECT_TRUE(tools->font(0).bold());
    EXPECT_TRUE(tools->isExpanded());
}

TEST_F(QtServices, ColoursDrawingAndScreenshot)
{
    QTreeWidget* lst = list("?LIST")->tree();
    QTreeWidgetItem* red = lst->topLevelItem(0);
    EXPECT_EQ(red->background(0).color(), QColor(255, 0, 0));  // the stored 0x0000FF is red
    QTreeWidgetItem* bold = lst->topLevelItem(1);
    EXPECT_EQ(bold->foreground(0).color(), QColor(0, 0, 128));
    EXPECT_TRUE(bold->font(0).bold());
    EXPECT_TRUE(bold->font(0).italic());
    EXPECT_TRUE(bold->font(0).underline());
    EXPECT_FALSE(bold->font(1).bold());  // the cell's style only
    auto* note = ui.widget<QLabel>("?NOTE");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->font().family(), "Liberation Serif");
    EXPECT_EQ(note->font().pointSize(), 12);
    EXPECT_TRUE(note->font().italic());
    EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Hidden tab, on top.
    auto* sheet = ui.widget<QTabWidget>("?SHEET");
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->isTabVisible(1));
    EXPECT_TRUE(sheet->isTabVisible(2));
    EXPECT_TRUE(view->outer()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The drawing: the day-off fill and the bars under the controls.
    desktop::Canvas* canvas = view->canvas();
    // Box, line, dot, text and image make five, and the three bars eight.
    ASSERT_EQ(canvas->items().size(), 8u);
    // Grabs the view anew at each call, so the same point can be read again after a resize or a
    // redraw. The added pixel steps inside a box's edge.
    auto pixel = [&](int x, int y) { return view->grab().toImage().pixelColor(view->dlu().x(x) + 1, view->dlu().y(y) + 1); };
    EXPECT_EQ(pixel(100, 112), QColor(255, 240, 240));
    EXPECT_EQ(pixel(10, 120), QColor(0, 0, 128));
    QImage shot = view->grab().toImage();
    bool picture = false;  // the icon painted over the fill somewhere in its box
    // The line at y 140 and the dot from x 140 stay out of this box, so a pixel unlike the fill
    // comes from the icon.
    for (int x = view->dlu().x(120); x < view->dlu().x(132); ++x)
        for (int y = view->dlu().y(150); y < view->dlu().y(162); ++y)
            picture = picture || shot.pixelColor(x, y) != QColor(255, 240, 240);
    EXPECT_TRUE(picture);
    const QString file = QString::fromStdString(testsupport::shotPath("qt-drawing-window.png"));
    EXPECT_TRUE(view->outer()->grab().toImage().save(file));
    // A resize keeps it; a redraw leaves nothing of the old drawing.
    view->outer()->resize(view->outer()->size() + QSize(40, 30));
    ui.settle();
    EXPECT_EQ(canvas->geometry(), view->rect());
    EXPECT_EQ(pixel(100, 112), QColor(255, 240, 240));
    ui.press("?REDRAW");
    // Five fixed items and four bars; had the new chart been added to the old one there would be
    // 17.
    EXPECT_EQ(canvas->items().size(), 9u);
    EXPECT_EQ(pixel(100, 120), QColor(0, 0, 128));  // the fourth bar
    EXPECT_EQ(canvas->items(), view->model()->snapshot().drawing);
}

TEST_F(QtServices, ColourDialogAnswersTheProcedure)
{
    QColorDialog* dlg = nullptr;
    auto conn = QObject::connect(&fe, &desktop::QtFrontend::questionShown, [&](QWidget* q) {
        // The cast gives null for any other question, so the wait below ends for a colour dialog
        // only.
        dlg = qobject_cast<QColorDialog*>(q);
    });
    QTest::mouseClick(ui.widget<QWidget>("?COLOUR"), Qt::LeftButton);
    ASSERT_TRUE(qtplay::waitFor([&] { return dlg != nullptr; }));
    EXPECT_EQ(dlg->windowTitle(), "Выбор цвета");
    EXPECT_EQ(dlg->currentColor(), QColor(1, 2, 3));
    dlg->setCurrentColor(QColor(0, 0, 128));
    dlg->accept();
    // The answer must first leave the frontend; settling then lets the procedure log it before the
    // log is read.
    ASSERT_TRUE(qtplay::waitFor([&] { return !fe.asking(); }));
    ui.settle();
    // Here blue is the low byte: 0,0,128 gives 128, where a colour ref of the same navy would be
    // 0x800000.
    EXPECT_EQ(seen.take(), (Lines{"colour 128"}));
    // The slot writes to a local of this test, while the frontend lives on into TearDown.
    QObject::disconnect(conn);
}

TEST(QtCentred, AWaitWindowWithoutTitleOrPlaceIsCentred)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
    int t = rt::start([] {
        rt::Window w("", {0, 0, 185, 52});
        w.addPrompt("?T", {10, 10, 160, 10}, "Пожалуйста, подождите...");
        w.open();
        while (w.accept()) {
        }
    });
    desktop::WindowView* v = nullptr;
    // The window has no title to be found by, so the frontend's first view is taken once it is
    // visible.
    ASSERT_TRUE(qtplay::waitFor([&] {
        auto all = fe.views();
        v = all.empty() ? nullptr : all.front();
        return v && v->isVisible();
    }));
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint centre = v->geometry().center();
    // Two pixels of slack cover the rounding when odd sizes are halved.
    EXPECT_LE(std::abs(centre.x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(centre.y() - screen.center().y()), 2);
    fe.dismissAll();
    rt::postClose(t);
    EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(t); }));
}

}  // namespace

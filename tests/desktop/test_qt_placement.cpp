// Where the desktop puts what a procedure opens: a window at a point of its own past the
// edge of the work area or the screen comes back into view; a file dialog for programs
// lists the folders and the files one may run, not the others.
#include "QtPlay.h"

#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "support/WorkFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
// Opens a small window at points outside the visible room and checks that it ends up inside, first
// in an MDI work area and then on the bare screen. A second test reads the rows of a real file
// dialog to see what it offers when programs are asked for. In both the procedure runs on a thread
// whose number the fixture keeps, so that TearDown can end it.
constexpr const char* kTitle = "Файлы";

// The procedure ends through its button or a close request, and closes the window itself on the
// way out.
void placed(int x, int y)
{
    rt::Window w(kTitle, {x, y, 120, 80}, "~PLACED");
    w.addButton("?Close", {4, 4, 40, 14}, "Закрыть");
    w.open();
    while (auto e = w.accept())
        if (e.is(rt::EventKind::Accepted, "?Close") || e.kind == rt::EventKind::CloseWindow)
            break;
    w.close();
}

class QtPlacement : public testing::Test {
protected:
    void TearDown() override
    {
        fe.dismissAll();
        if (thread && rt::threadRunning(thread)) rt::postClose(thread);
        // Number 0 means no thread was started, and there is nothing to wait for.
        EXPECT_TRUE(qtplay::waitFor([&] { return !thread || !rt::threadRunning(thread); }));
        qtplay::waitFor([&] { return fe.views().empty(); });
    }
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
    int thread = 0;
};

TEST_F(QtPlacement, AWindowAtAPointPastTheEdgeComesBackIntoView)
{
    // Both coordinates too large, then one at a time, so the one that fits can be checked to stay
    // where it was.
    struct Case { int x, y; };
    for (const Case c : {Case{2000, 2000}, Case{2000, 10}, Case{10, 2000}}) {
        QMdiArea area;
        area.resize(640, 480);
        area.show();
        fe.setMdiArea(&area);
        thread = rt::start([c] { placed(c.x, c.y); });
        desktop::WindowView* v = ui.window(kTitle);
        ASSERT_TRUE(v);
        QWidget* sub = v->outer();
        // A subwindow's geometry is relative to the area's viewport, so that rectangle is the one
        // to compare with.
        const QRect room = area.viewport()->rect();
        EXPECT_TRUE(room.contains(sub->geometry())) << c.x << "," << c.y;
        // The coordinate that fitted stays where the procedure put it.
        if (c.y == 10) {
            EXPECT_EQ(sub->y(), v->dlu().y(10));
        }
        if (c.x == 10) {
            EXPECT_EQ(sub->x(), v->dlu().x(10));
        }
        ui.press("?Close");
        ASSERT_TRUE(ui.waitClosed());
        // The area is a local of this loop pass; the frontend must let go of it before it is
        // destroyed.
        fe.setMdiArea(nullptr);
    }
    // Without a work area the screen bounds it.
    thread = rt::start([] { placed(5000, 5000); });
    desktop::WindowView* v = ui.window(kTitle);
    ASSERT_TRUE(v);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(v->pos(), v->size())))
        << v->pos().x() << "," << v->pos().y();
    ui.press("?Close");
    EXPECT_TRUE(ui.waitClosed());
}

TEST_F(QtPlacement, AProgramsDialogListsOnlyWhatMayRun)
{
    const fs::path dir = testsupport::currentWorkFolder()->path() / "programs";
    fs::create_directories(dir / "tools");
    std::ofstream(dir / "run.sh") << "#!/bin/sh\n";
    std::ofstream(dir / "note.txt") << "x";
    fs::permissions(dir / "run.sh", fs::perms::owner_all);
    fs::permissions(dir / "note.txt", fs::perms::owner_read | fs::perms::owner_write);
    thread = rt::start([dir] {
        rt::FileDialogSpec spec;
        spec.title = "Выбор графического файла.";
        // The pattern * matches note.txt by name, so its absence must come from the programs
        // setting.
        spec.filters = "*.exe|*";
        spec.programs = true;
        spec.path = dir.string();
        rt::fileDialog(spec);
    });
    QFileDialog* d = nullptr;
    QListView* list = nullptr;
    std::set<QString> names;
    // Polled until the dialog has filled its list, starting afresh each time. Both expected names
    // must be there before the test looks for the unwanted one, or an empty list would pass.
    auto shown = [&] {
        names.clear();
        d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) d = f;
        // The object name of the list view inside Qt's own file dialog.
        list = d ? d->findChild<QListView*>("listView") : nullptr;
        if (!list || !list->model()) return false;
        QAbstractItemModel* m = list->model();
        for (int r = 0; r < m->rowCount(list->rootIndex()); ++r)
            names.insert(m->index(r, 0, list->rootIndex()).data().toString());
        return names.count("run.sh") && names.count("tools");
    };
    ASSERT_TRUE(qtplay::waitFor(shown));
    EXPECT_EQ(names.count("note.txt"), 0u);
    EXPECT_EQ(d->windowTitle(), "Выбор графического файла.");
    // Lets rt::fileDialog return, and with it the thread end.
    d->reject();
    EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
}

}  // namespace

// The calendar, the attached-files list with its rename form, the programs' popup and their
// settings window drawn by the Qt desktop (offscreen) over the demo database, saved as
// screenshots into the build's shots/.
#include "common/KALENDAR.h"
#include "common/OPEN_ESKIZ.h"
#include "common/PDFILE.h"
#include "common/ProgramSettings.h"
#include "runtime/core/Dates.h"
#include "runtime/os/Files.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/ShotTest.h"
#include "support/WorkFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;

// Drives real windows through the Qt front end and saves a picture of each state worth seeing.
// Each test starts a procedure on its own thread, finds its window or popup, waits until the
// expected content is there, takes the picture, then closes what it opened and checks that the
// thread ended. The waits matter: the procedure fills its window on another thread, so a picture
// taken at once could show it half empty.
class FileShots : public testsupport::ShotTest {
protected:
    void SetUp() override
    {
        ShotTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so its failure has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        glo::PATH_GRAF.set(rt::os::workingFolder());
        // An empty string means the save succeeded. The settings test below waits for exactly
        // these three entries, so adding one here means changing its count.
        ASSERT_EQ(files::save({{"Просмотр", "JPG PNG BMP", "/usr/bin/eog"},
                               {"Редактор", "JPG TIF", "/usr/bin/gimp"},
                               {"Текст", "TXT DOC", "/usr/bin/gedit"}}),
                  "");
    }
    // Every prompt shown holds its text: no caption is cut at the right.
    static void expectPromptsFit(desktop::WindowView* view)
    {
        for (QLabel* l : view->outer()->findChildren<QLabel*>()) {
            // Prompts of a group not shown yet are passed over; they are measured when a test
            // calls this again after opening the group.
            if (!l->isVisible()) continue;
            for (QString line : l->text().split('\n')) {
                while (line.endsWith(' ')) line.chop(1);  // a cut blank shows nothing
                EXPECT_LE(l->fontMetrics().horizontalAdvance(line), l->contentsRect().width())
                    << line.toStdString();
            }
        }
    }
    static bool saveWidget(QWidget* w, const std::string& file)
    {
        const QImage shot = w->grab().toImage();
        return !shot.isNull() && shot.save(QString::fromStdString(testsupport::shotPath(file)));
    }

    // Declared before ui, which refers to it, and so destroyed after it.
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
};

TEST_F(FileShots, CalendarNarrowAndInEditMode)
{
    const int thread = start([] { KALENDAR(rt::dateOf(2020, 9, 30)); });
    desktop::WindowView* view = ui.window("Календарь");
    ASSERT_TRUE(view);
    // The caption is filled after the window appears, so it serves as the sign that the content is
    // ready.
    ASSERT_TRUE(qtplay::waitFor(
        [&] { return !view->model()->control("?Resource")->caption.empty(); }));
    EXPECT_TRUE(save(view, "kalendar.png"));
    expectPromptsFit(view);
    auto* edit = ui.widget<QCheckBox>("?IZMENA");
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    ui.settle();
    // The save button becoming visible shows that edit mode has been taken up; before that the
    // second picture would repeat the first.
    ASSERT_TRUE(qtplay::waitFor([&] { return view->widgetFor("?Save")->isVisible(); }));
    EXPECT_TRUE(save(view, "kalendar-edit.png"));
    expectPromptsFit(view);
    ui.press("?Close");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

TEST_F(FileShots, FilesListAndItsRenameForm)
{
    const int thread = start([] { PDFILE(1, 1, 20, 20, 1); });
    desktop::WindowView* view = ui.window("Файлы");
    ASSERT_TRUE(view);
    // The empty test comes first because front() must not be called on a list with no rows yet.
    ASSERT_TRUE(qtplay::waitFor([&] {
        const auto rows = ui.column("?List", 1);
        return !rows.empty() && rows.front() == "Технические условия.txt";
    }));
    EXPECT_TRUE(save(view, "pdfile.png"));
    expectPromptsFit(view);
    ui.clickRow("?List", 3, Qt::RightButton);
    QMenu* menu = qtplay::popupMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(saveWidget(menu, "pdfile-menu.png"));
    ui.choose("Изменить наименование");
    desktop::WindowView* form = ui.window("Изменение наименования документа");
    ASSERT_TRUE(form);
    EXPECT_TRUE(save(form, "u_fileesk.png"));
    expectPromptsFit(form);
    // Left by cancelling, so the demo document is not renamed by the test.
    ui.press("?Cancel");
    ASSERT_TRUE(ui.waitClosed());
    view = ui.window("Файлы");
    ASSERT_TRUE(view);
    // Closed through the outer widget, as a user closes a window by its frame, not by a button.
    view->outer()->close();
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

TEST_F(FileShots, ProgramsPopupForAPicture)
{
    const std::string file = glo::PATH_GRAF.get() + "102.jpg";
    // The path is captured by value: a failed assertion leaves the test early, while the thread
    // may still be using it.
    const int thread = start([file] { OPEN_ESKIZ(file, "jpg"); });
    QMenu* menu = qtplay::popupMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(saveWidget(menu, "open_eskiz.png"));
    QAction* with = nullptr;
    // The entry is found by its having a submenu, not by its text; if several had one, the last
    // would be taken.
    for (QAction* a : menu->actions())
        if (a->menu()) with = a;
    ASSERT_TRUE(with);
    // Making the entry active brings up its submenu, which may take a moment, hence the wait
    // before the picture.
    menu->setActiveAction(with);
    ASSERT_TRUE(qtplay::waitFor([&] { return with->menu()->isVisible(); }));
    EXPECT_TRUE(saveWidget(with->menu(), "open_eskiz-with.png"));
    menu->close();  // dismissed: nothing is started
    // A popup has no window to wait for, so the end of the thread is the sign that the procedure
    // returned.
    EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
}

TEST_F(FileShots, ProgramSettingsAndTheirEditingGroup)
{
    const int thread = start([] { OPEN_GRAF(); });
    desktop::WindowView* view = ui.window("Настройка приложений Windows");
    ASSERT_TRUE(view);
    // Three rows for the three entries saved in SetUp.
    ASSERT_TRUE(qtplay::waitFor([&] { return ui.column("?List", 1).size() == 3; }));
    EXPECT_TRUE(save(view, "open_graf.png"));
    expectPromptsFit(view);
    ui.press("?Change");
    ASSERT_TRUE(qtplay::waitFor([&] { return view->widgetFor("?OK")->isVisible(); }));
    EXPECT_TRUE(save(view, "open_graf-edit.png"));
    expectPromptsFit(view);
    // The first press leaves the editing group without saving, the second closes the window
    // itself.
    ui.press("?Cancel");
    ui.press("?Close");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

}  // namespace

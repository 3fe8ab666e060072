// Each book and its form drawn by the Qt desktop (offscreen) over the demo database, saved as
// screenshots into the build's shots/: the windows open with their rows, columns and fields;
// the norming parameters tree with a branch opened by Ctrl+Right and its context menu.
#include "desktop/Icons.h"
#include "refbooks/OBJECT.h"
#include "refbooks/PARAMNORM.h"
#include "refbooks/PODPISI_S.h"
#include "refbooks/RESURSES.h"
#include "refbooks/TARIF_NEW.h"
#include "refbooks/TIPDOK.h"
#include "runtime/core/Settings.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/ShotTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;

// One row drives one test run in any of the four suites. Only BookAndFormAreDrawnAndSaved starts a
// thread from `book`; the editor, tree and icon tests call their procedure directly, so changing
// `book` in their rows changes nothing they open.
struct Shot {
    // Also becomes the test's name suffix, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* file;
    void (*book)();
    const char* title;
    const char* firstCell;   // the first row as the list shows it
    const char* formField;   // a field of the change form and its value
    const char* formValue;
    // Runs in SetUp, ahead of the book's thread, so the book finds its settings or files in place.
    // Rows without such needs leave it out.
    void (*before)() = nullptr;  // settings the book starts from
};

// The objects book opens at the parts ("Деталь").
void partsRemembered()
{
    rt::putIni(kObjectIni, kObjectSection, "IDTIP", "51");
    rt::putIni(kObjectIni, kObjectSection, "TIPDSE", "Деталь");
}

// The suites below derive empty classes from this one because TEST_P binds to the class: a row
// instantiated for TreeShots runs the tree test and not the book test.
class BookShots : public testsupport::ShotTest, public testing::WithParamInterface<Shot> {
protected:
    void SetUp() override
    {
        ShotTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // `before` would still run on a half-made setup.
        if (HasFatalFailure()) return;
        if (GetParam().before) GetParam().before();
    }
};

TEST_P(BookShots, BookAndFormAreDrawnAndSaved)
{
    const Shot& s = GetParam();
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    // The function pointer is copied into the closure, so the thread doesn't depend on this test's
    // local reference. Request 0 opens the book for browsing, not for picking a row.
    int thread = start([book = s.book] {
        glo::GLOBALREQUEST = 0;
        book();
    });
    desktop::WindowView* book = ui.window(QString::fromUtf8(s.title));
    ASSERT_TRUE(book);
    // The window can be there before its rows. The wait also guards the next line, since front()
    // on an empty column is undefined.
    ASSERT_TRUE(qtplay::waitFor([&] { return !ui.column("?List", 1).empty(); }));
    EXPECT_EQ(ui.column("?List", 1).front(), s.firstCell);
    EXPECT_TRUE(save(book, std::string(s.file) + ".png"));

    // The book waits inside its form from here on, so the key goes in without settling it.
    ASSERT_TRUE(book->model()->userFocus("?List"));
    ASSERT_TRUE(book->model()->userKey(rt::keys::CtrlEnter));
    desktop::WindowView* form = ui.window(QString::fromUtf8("Изменение записи"));
    ASSERT_TRUE(form);
    // The wait is itself the check of the form's value, and it keeps the screenshot from catching
    // empty fields. For tarif_new the list shows "1" while this field must reach "152.300".
    ASSERT_TRUE(qtplay::waitFor([&] { return ui.text(s.formField) == s.formValue; }));
    EXPECT_TRUE(save(form, std::string(s.file) + "-form.png"));
    ui.press("?Cancel");
    ASSERT_TRUE(ui.waitClosed());

    // The player's press names a control but no window, so the book is looked up again once its
    // form has closed.
    ui.window(QString::fromUtf8(s.title));
    // Compares function pointers: the tariff grid leaves by ?Exit, the other three rows by ?Close.
    ui.press(s.book == TARIF_NEW ? "?Exit" : "?Close");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

// The access-rights editor beside the signing positions: the groups with their right icons.
class EditorShots : public BookShots {};

// Two threads are at work here, the positions book and the editor it starts. The editor is closed
// and waited for first, then its caller. Of the row's texts the body reads only the title; the
// picture's name is fixed.
TEST_P(EditorShots, AccessRightsEditorIsDrawnBesideItsCaller)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    int thread = start([] { PODPISI_S(741); });
    ASSERT_TRUE(ui.window(QString::fromUtf8(GetParam().title)));
    ASSERT_TRUE(qtplay::waitFor([&] { return !ui.column("?List", 1).empty(); }));
    // No row is clicked first: the list stands on its first position, "Разработал", which the
    // editor's title then names.
    ui.press("?Access");
    desktop::WindowView* editor = ui.window(QString::fromUtf8("Доступ к \"Разработал\""));
    ASSERT_TRUE(editor);
    // Counts the three groups by column 1, while their names are read from column 2.
    ASSERT_TRUE(qtplay::waitFor([&] { return ui.column("?List", 1).size() == 3; }));
    EXPECT_EQ(ui.column("?List", 2).front(), "Администраторы");
    EXPECT_TRUE(save(editor, "sprdost.png"));
    // Taken while the editor is still open, because the number is needed after ?Exit to wait for
    // that thread's end.
    const int editorThread = glo::THREAD_DOST;
    ui.press("?Exit");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(editorThread, 10s));
    ui.window(QString::fromUtf8(GetParam().title));
    ui.press("?Close");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

// PODPISI_S takes a document type, so a captureless lambda adapts it to the argument-free pointer.
// The object row depends on partsRemembered: with it the first object is "Кронштейн", whereas the
// contract test, which presets nothing, expects "Ложемент".
INSTANTIATE_TEST_SUITE_P(
    Books, BookShots,
    testing::Values(Shot{"resurses", RESURSES, "Справочник ресурсов", "Азот газообразный",
                         "?SPR:S_NAME", "Азот газообразный"},
                    Shot{"tarif_new", TARIF_NEW, "Тарифная сетка", "1", "?SPR:L_NAME",
                         "152.300"},
                    Shot{"object", OBJECT, " Справочник конструкторско-технологических объектов", "9",
                         "?KTS:NAME_KTS", "Кронштейн", partsRemembered},
                    Shot{"podpisi_s", +[] { PODPISI_S(741); }, " Перечень должностей для подписи",
                         "Разработал", "?SPR:S_NAME", "Разработал"}),
    [](const testing::TestParamInfo<Shot>& i) { return std::string(i.param.file); });

INSTANTIATE_TEST_SUITE_P(
    Editor, EditorShots,
    testing::Values(Shot{"sprdost", +[] { PODPISI_S(741); }, " Перечень должностей для подписи",
                         "Разработал", "?SPR:S_NAME", "Разработал"}),
    [](const testing::TestParamInfo<Shot>& i) { return std::string(i.param.file); });

// The norming parameters tree: its root, a branch opened from the keyboard, the context menu.
class TreeShots : public BookShots {};

TEST_P(TreeShots, TheNormingTreeIsDrawnAndAnswersItsKeysAndMenu)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    int thread = start([] { PARAMNORM(); });
    desktop::WindowView* tree = ui.window(QString::fromUtf8(GetParam().title));
    ASSERT_TRUE(tree);
    ASSERT_TRUE(qtplay::waitFor([&] { return !ui.column("?Tree", 1).empty(); }));
    EXPECT_EQ(ui.column("?Tree", 1).front(), GetParam().firstCell);
    ui.clickRow("?Tree", 6);  // Сверление
    ui.key("?Tree", Qt::Key_Right, Qt::ControlModifier);
    // The player counts rows from 1 and the model from 0, so row 6 is rows[5]. Opened children
    // come below their branch, so the right click further down still finds it at row 6.
    ASSERT_TRUE(qtplay::waitFor([&] { return tree->model()->control("?Tree")->rows[5].expanded; }));
    EXPECT_TRUE(save(tree, std::string(GetParam().file) + ".png"));
    ui.clickRow("?Tree", 6, Qt::RightButton);
    ui.choose(QString::fromUtf8("&Изменить"));
    desktop::WindowView* form = ui.window(QString::fromUtf8("Изменение записи"));
    ASSERT_TRUE(form);
    // "Сверление" in the form shows that the menu acted on the clicked row and not on the root.
    ASSERT_TRUE(qtplay::waitFor([&] { return ui.text(GetParam().formField) == GetParam().formValue; }));
    ui.press("?Cancel");
    ASSERT_TRUE(ui.waitClosed());
    ui.window(QString::fromUtf8(GetParam().title));
    ui.press("?Close");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

INSTANTIATE_TEST_SUITE_P(
    Tree, TreeShots,
    testing::Values(Shot{"paramnorm", PARAMNORM, "Параметры нормирования", " Параметры",
                         "?SPR:L_NAME", "Сверление"}),
    [](const testing::TestParamInfo<Shot>& i) { return std::string(i.param.file); });

// The document types with the demo icon in the application's RESOURCE/ folder.
void demoIcons()
{
    const auto work = std::filesystem::current_path();
    std::filesystem::create_directories(work / "RESOURCE");
    // copy_file without options fails when the target exists, so the working folder must not
    // already hold this icon.
    std::filesystem::copy_file(std::filesystem::path(MIRTA_SOURCE_DIR) / "db/demo/resource/KNIGA.ICO",
                               work / "RESOURCE/KNIGA.ICO");
    glo::GTOP.set(work.string() + "/");
}

class IconShots : public BookShots {};

TEST_P(IconShots, TheDocumentTypesShowTheirIconsAndTheComposition)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    int thread = start([] {
        glo::GLOBALREQUEST = 0;
        TIPDOK();
    });
    desktop::WindowView* book = ui.window(QString::fromUtf8(GetParam().title));
    ASSERT_TRUE(book);
    ASSERT_TRUE(qtplay::waitFor([&] { return !ui.column("?List", 1).empty(); }));
    EXPECT_EQ(ui.column("?List", 1).front(), GetParam().firstCell);
    // A copy of the control, so the checks below read one fixed state while the book's thread goes
    // on.
    const rt::Control list = *book->model()->control("?List");
    // Must stop the test on failure, as icons[0] is read next. A null icon there means the listed
    // name led to no picture.
    ASSERT_EQ(list.icons.size(), 1u);
    EXPECT_FALSE(desktop::icon(QString::fromStdString(list.icons[0])).isNull()) << list.icons[0];
    EXPECT_TRUE(save(book, std::string(GetParam().file) + ".png"));
    // The form of a type with its number composition.
    ui.clickRow("?List", 2);
    ASSERT_TRUE(book->model()->userKey(rt::keys::CtrlEnter));
    desktop::WindowView* form = ui.window(QString::fromUtf8("Изменение записи"));
    ASSERT_TRUE(form);
    ASSERT_TRUE(qtplay::waitFor([&] { return ui.text(GetParam().formField) == GetParam().formValue; }));
    // The composition is a list of its own inside the form, so its three rows get a separate wait
    // before the picture is saved.
    ASSERT_TRUE(qtplay::waitFor([&] { return form->model()->control("?QA")->rows.size() == 3; }));
    EXPECT_TRUE(save(form, std::string(GetParam().file) + "-form.png"));
    ui.press("?Cancel");
    ASSERT_TRUE(ui.waitClosed());
    ui.window(QString::fromUtf8(GetParam().title));
    ui.press("?Exit");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

INSTANTIATE_TEST_SUITE_P(
    Icons, IconShots,
    testing::Values(Shot{"tipdok", TIPDOK, " Справочник типов документов", "ВТО", "?SPR:S_NAME",
                         "Извещение", demoIcons}),
    [](const testing::TestParamInfo<Shot>& i) { return std::string(i.param.file); });

}  // namespace

// The window position per procedure in .\MIRTA.INI: saved when the window closes and
// restored when it opens; the resizer's minimum size against a smaller saved size.
#include "runtime/core/Settings.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the test in a folder of its own: the settings file lives in the working folder.
struct InFolder : ::testing::Test {
    // `old` is the folder to go back to, `dir` the test's own; SetUp fills both before it changes
    // folder, and TearDown needs both.
    fs::path old, dir;
    void SetUp() override
    {
        old = fs::current_path();
        // The test's name in the path keeps the folders of one run's tests apart.
        dir = fs::temp_directory_path() /
              ("mirta-pos-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override
    {
        // The working folder is changed back first, so the process does not stand in the folder
        // being removed.
        fs::current_path(old);
        fs::remove_all(dir);
    }
    // The whole settings file as one string; a file that cannot be opened gives an empty one.
    static std::string file()
    {
        std::ifstream in("MIRTA.INI");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The first window is gone before the second is built with the old design rectangle, so 33, 44,
// 300, 210 can reach it only through the settings file.
TEST_F(InFolder, APositionSavedOnCloseIsRestoredOnOpen)
{
    {
        rt::Window w("Справочник ресурсов", {10, 20, 260, 180});
        w.setPosition({33, 44, 300, 210});
        ASSERT_TRUE(wnd::savePosition(w, "RESURSES"));
    }
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "RESURSES", "XPos"), "33");
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "RESURSES", "YPos"), "44");
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "RESURSES", "Width"), "300");
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "RESURSES", "Height"), "210");
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "RESURSES", "Maximize"), "No");
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "RESURSES", "Minimize"), "No");

    rt::Window again("Справочник ресурсов", {10, 20, 260, 180});
    ASSERT_TRUE(wnd::restorePosition(again, "RESURSES"));
    EXPECT_EQ(again.position(), (rt::Rect{33, 44, 300, 210}));
    EXPECT_FALSE(again.maximized());
}

// The windows restored into start at 0, 0, 50, 50, which neither saved window has, so a restore
// that did nothing or read the other's section would show.
TEST_F(InFolder, EachProcedureHasItsOwnSection)
{
    rt::Window a("A", {1, 1, 100, 100});
    rt::Window b("B", {2, 2, 120, 90});
    b.setMaximized(true);
    ASSERT_TRUE(wnd::savePosition(a, "RESURSES"));
    ASSERT_TRUE(wnd::savePosition(b, "U_RESURS"));
    rt::Window a2("A", {0, 0, 50, 50});
    rt::Window b2("B", {0, 0, 50, 50});
    ASSERT_TRUE(wnd::restorePosition(a2, "RESURSES"));
    ASSERT_TRUE(wnd::restorePosition(b2, "U_RESURS"));
    EXPECT_EQ(a2.position(), (rt::Rect{1, 1, 100, 100}));
    EXPECT_FALSE(a2.maximized());
    EXPECT_EQ(b2.position(), (rt::Rect{2, 2, 120, 90}));
    EXPECT_TRUE(b2.maximized());
    EXPECT_NE(file().find("[U_RESURS]"), std::string::npos);
}

// With nothing saved the restore answers false and leaves the rectangle as built, and looking
// alone must not create the settings file.
TEST_F(InFolder, WithoutASavedPositionTheWindowKeepsItsDesign)
{
    rt::Window w("A", {5, 6, 70, 80});
    EXPECT_FALSE(wnd::restorePosition(w, "NEVER_SAVED"));
    EXPECT_EQ(w.position(), (rt::Rect{5, 6, 70, 80}));
    EXPECT_FALSE(fs::exists("MIRTA.INI"));
}

TEST_F(InFolder, SavedSizesAreCheckedAgainstTheDesignAndTheMinimum)
{
    // Maximize is given as 1 here, while a save writes words such as No; the restore must take 1
    // as maximized.
    std::ofstream("MIRTA.INI") << "[RESURSES]\nMaximize=1\nXPos=7\nYPos=8\nWidth=0\nHeight=100\n";
    rt::Window w("A", {0, 0, 260, 180});
    // Made before the restore, since the restored size is held against the minimum it sets.
    wnd::Resizer resizer(w);  // the minimum is the opening size
    ASSERT_TRUE(wnd::restorePosition(w, "RESURSES"));
    EXPECT_EQ(w.position(), (rt::Rect{7, 8, 260, 180}));  // 0 keeps, 100 < 180 is raised
    EXPECT_TRUE(w.maximized());
}

TEST_F(InFolder, TheResizerKeepsTheOpeningSizeAsMinimumUntilReleased)
{
    rt::Window w("A", {0, 0, 200, 120});
    {
        wnd::Resizer r(w);
        auto s = w.model()->snapshot();
        EXPECT_EQ(s.minWidth, 200);
        EXPECT_EQ(s.minHeight, 120);
        EXPECT_TRUE(s.resizable);
        w.open();
        // The width 150 is under the minimum of 200 and is raised to it; the height 500 is over
        // 120 and passes as asked.
        ASSERT_TRUE(w.model()->userResize(150, 500));  // no maximum, minimum kept
        EXPECT_EQ(w.position().w, 200);
        EXPECT_EQ(w.position().h, 500);
        w.close();
    }
    // The resizer's end at the closing brace takes the minimum off the window again.
    EXPECT_EQ(w.model()->snapshot().minWidth, 0);
}

}  // namespace

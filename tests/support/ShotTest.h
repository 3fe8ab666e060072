// The screenshot tests' harness: a window of the system drawn by the Qt desktop (offscreen)
// over a demo database of the test's own, in a working folder of its own beside the database
// (the shots run at the same time, and one window's settings files must not reach another),
// its picture saved into the build's shots/ (shotPath). A test plays the window with
// qtplay::QtPlayer.
//
// @code
//   class BookShots : public testsupport::ShotTest, public testing::WithParamInterface<Shot> {};
//   const int thread = testsupport::ShotTest::start([] { RESURSES(); });
//   EXPECT_TRUE(save(ui.window("Справочник ресурсов"), "resurses.png"));
// @endcode
#pragma once

#include "QtPlay.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace testsupport {

class ShotTest : public testing::Test {
protected:
    // The demo database, the request globals reset, user 1, the test's own working folder.
    void SetUp() override;
    // The procedure threads have ended; back to the program's folder, the database removed.
    void TearDown() override;

    // The window's frame saved as `file` into the shots folder; false when it could not be.
    static bool save(desktop::WindowView* view, const std::string& file);
    // Runs `window` on a procedure thread that releases its session when it returns; the
    // thread's number.
    static int start(std::function<void()> window);

private:
    std::unique_ptr<TestDb> db_;
    std::filesystem::path home_;
};

}  // namespace testsupport

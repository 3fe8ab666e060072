// Playing the stock window: a fresh demo database per test (the store's demo rows of ids 1901
// on, edited by the test where a case needs it), the headless driver, the clock on a fixed
// day, and OBESPEC run on a thread of its own as the host runs it (TREAD_OBES set there).
#pragma once

#include "production/OBESPEC.h"
#include "production/OBESPEC_p.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/records/KTS.h"
#include "support/ProcRun.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace obespectest {

using namespace std::chrono_literals;
using obespec::kTitle;

// The day the tests' clock stands on.
inline std::int32_t testToday() { return rt::dateOf(2026, 12, 1); }

inline std::string& searchArg()
{
    static std::string s;
    return s;
}
inline std::string& onTopArg()
{
    static std::string s;
    return s;
}

inline void runObespec()
{
    glo::TREAD_OBES = rt::currentThread();
    OBESPEC(searchArg(), onTopArg());
}

class ObespecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
        ASSERT_TRUE(db_->ok()) << db_->log();
        glo::resetAll();
        glo::IDSOTR = 1;
        glo::PDAT = rt::dateOf(2026, 12, 31);
        rt::setNow(testToday(), rt::timeOf(10, 0));
        home_ = std::filesystem::current_path();
        work_ = std::filesystem::path(db_->path()).parent_path() / "work";
        std::filesystem::create_directories(work_);
        std::filesystem::current_path(work_);
        ui_ = std::make_unique<rt::headless::Driver>(10s);
    }
    void TearDown() override
    {
        run_.reset();
        ui_.reset();
        rt::resetNow();
        rt::Session::release();
        if (!home_.empty()) std::filesystem::current_path(home_);
        db_.reset();
    }

    // Opens the window with the search text and the on-top flag.
    rt::headless::Win open(const std::string& search = {}, const std::string& onTop = "0",
                           int request = 0)
    {
        searchArg() = search;
        onTopArg() = onTop;
        run_ = std::make_unique<testsupport::ProcRun>(runObespec, request, db::KTS);
        return ui_->window(kTitle);
    }
    rt::headless::Driver& ui() { return *ui_; }
    testsupport::ProcRun& run() { return *run_; }

    static bool exec(const std::string& sql, const std::vector<rt::Value>& params = {})
    {
        return testsupport::TestDb::execApart(sql, params);
    }
    static std::string scalar(const std::string& sql, const std::vector<rt::Value>& params = {})
    {
        return testsupport::TestDb::scalarApart(sql, params);
    }

    // The row of the part list whose designation (column 2) is `oboz`, 0 when none.
    static int rowOf(const rt::headless::Win& w, const std::string& oboz)
    {
        auto col = w.column(obespec::kPartList, 2);
        for (std::size_t i = 0; i < col.size(); ++i)
            if (col[i] == oboz) return static_cast<int>(i) + 1;
        return 0;
    }
    // Searches by the text and makes the part of designation `oboz` current.
    static void choose(rt::headless::Win& w, const std::string& search, const std::string& oboz)
    {
        w.type(obespec::kSearchText, search);
        w.press(obespec::kSearch);
        const int at = rowOf(w, oboz);
        ASSERT_NE(at, 0) << oboz;
        w.click(obespec::kPartList, at);
    }

    std::unique_ptr<testsupport::TestDb> db_;
    std::unique_ptr<rt::headless::Driver> ui_;
    std::unique_ptr<testsupport::ProcRun> run_;
    std::filesystem::path home_, work_;
};

}  // namespace obespectest

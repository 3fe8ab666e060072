// The standard print preview and the report progress window played through the headless
// driver: paging to both ends, the page counter, zoom steps, "Печать" answering 1 and
// handing the pages to the printer, closing answering 2; the progress window's percentage
// in five steps, and Cancel stopping the report at once.
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/window/PrintPreview.h"
#include "shared/window/ReportProgress.h"
#include "support/SampleReport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using namespace std::chrono_literals;

const std::string kTitle(wnd::kPreviewTitle);

// Runs previewAndPrint on a procedure thread; its answer and GLOBALRESPONSE come back.
struct Previewing {
    std::atomic<int> answer{0}, response{0};
    int thread = 0;
    explicit Previewing(rpt::Pages pages)
    {
        thread = rt::start([this, pages] {
            answer = wnd::previewAndPrint(pages);
            response = glo::GLOBALRESPONSE;
        });
    }
    bool finished() { return rt::waitThreadEnd(thread, 10s); }
};

TEST(PrintPreview, PagesToBothEndsAndPrints)
{
    rt::headless::Driver ui;
    rpt::Pages pages = testsupport::sampleReport(90);
    ASSERT_EQ(pages->size(), 3u);
    Previewing run(pages);
    auto w = ui.window(kTitle);

    struct Step { const char* press; int page; bool first, prior, next, last; };
    auto check = [&](const Step& s) {
        SCOPED_TRACE(s.press ? s.press : "opened");
        rt::Control img = w.control("?Page");
        EXPECT_EQ(img.pages, pages);
        EXPECT_EQ(img.page, s.page);
        EXPECT_EQ(img.fit, rt::ImageFit::Real);
        EXPECT_EQ(w.caption("?Pages"), wnd::pageOfPages(s.page, 3));
        EXPECT_EQ(w.enabled("?First"), s.first);
        EXPECT_EQ(w.enabled("?Prior"), s.prior);
        EXPECT_EQ(w.enabled("?Next"), s.next);
        EXPECT_EQ(w.enabled("?Last"), s.last);
    };
    check({nullptr, 1, false, false, true, true});
    EXPECT_EQ(w.caption("?Pages"), "1 из 3");
    EXPECT_THROW(w.press("?Prior"), rt::headless::Failure);  // nothing before the first page
    for (const Step& s : {Step{"?Next", 2, true, true, true, true}, Step{"?Next", 3, true, true, false, false},
                          Step{"?Prior", 2, true, true, true, true}, Step{"?Last", 3, true, true, false, false},
                          Step{"?First", 1, false, false, true, true}}) {
        w.press(s.press);
        check(s);
    }
    w.key(rt::keys::PgDn).key(rt::keys::PgDn).key(rt::keys::PgDn);  // stops at the last page
    EXPECT_EQ(w.control("?Page").page, 3);
    w.key(rt::keys::CtrlHome);
    EXPECT_EQ(w.control("?Page").page, 1);
    EXPECT_EQ(w.caption("?Pages"), "1 из 3");

    w.press("?Print");
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.answer, 1);
    EXPECT_EQ(run.response, 1);
    ASSERT_EQ(ui.printed().size(), 1u);
    EXPECT_EQ(ui.printed().front(), pages);  // the very pages previewed went to the printer
}

TEST(PrintPreview, ZoomsInSteps)
{
    rt::headless::Driver ui;
    Previewing run(testsupport::sampleReport(5));
    auto w = ui.window(kTitle);
    EXPECT_EQ(w.control("?Page").zoom, 1);
    EXPECT_FALSE(w.enabled("?Zoom1"));
    for (double z : {1.2, 1.5, 2.0, 3.0}) {
        w.press("?ZoomIn");
        EXPECT_DOUBLE_EQ(w.control("?Page").zoom, z);
    }
    EXPECT_FALSE(w.enabled("?ZoomIn"));  // 3 is the largest
    EXPECT_EQ(w.caption("?ZoomText"), "300%");
    w.press("?Zoom1");
    EXPECT_DOUBLE_EQ(w.control("?Page").zoom, 1);
    w.press("?ZoomOut").press("?ZoomOut");
    EXPECT_DOUBLE_EQ(w.control("?Page").zoom, 0.5);
    EXPECT_FALSE(w.enabled("?ZoomOut"));
    EXPECT_EQ(w.control("?Page").page, 1);  // zoom keeps the page
    w.press("?Close");
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.answer, 2);
    EXPECT_TRUE(ui.printed().empty());
}

TEST(PrintPreview, ClosingAnswersTwoAndPrintsNothing)
{
    for (bool frame : {false, true}) {
        rt::headless::Driver ui;
        Previewing run(testsupport::sampleReport(5));
        auto w = ui.window(kTitle);
        EXPECT_EQ(w.caption("?Pages"), "1 из 1");
        EXPECT_FALSE(w.enabled("?Next"));
        if (frame) w.close();
        else w.press("?Close");
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.answer, 2);
        EXPECT_EQ(run.response, 2);
        EXPECT_TRUE(ui.printed().empty());
    }
}

TEST(PrintPreview, AnEmptyPageListCannotBePrinted)
{
    rt::headless::Driver ui;
    Previewing run(std::make_shared<rpt::PageList>());
    auto w = ui.window(kTitle);
    EXPECT_EQ(w.caption("?Pages"), "0 из 0");
    EXPECT_FALSE(w.enabled("?Print"));
    EXPECT_EQ(w.control("?Page").page, 0);
    w.close();
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.answer, 2);
}

// What the report saw while the progress window ran.
struct Seen {
    std::mutex m;
    std::vector<std::string> texts;  // the percentage shown before each step
    std::vector<std::string> bars;   // the thermometer likewise
    std::string last;                // after the run
    bool result = true;
    int steps = 0;
};

TEST(ReportProgress, FiveRowsShowTwentyToAHundred)
{
    rt::headless::Driver ui;
    Seen seen;
    int t = rt::start([&] {
        wnd::ReportProgress p(5);
        bool ok = p.run([&](int i) {
            std::lock_guard lock(seen.m);
            seen.texts.push_back(p.window().control("?PctText")->caption);
            seen.bars.push_back(p.window().value("?Progress"));
            seen.steps = i;
        });
        std::lock_guard lock(seen.m);
        seen.result = ok;
        seen.last = p.window().control("?PctText")->caption;
        seen.bars.push_back(p.window().value("?Progress"));
    });
    auto w = ui.window(std::string(wnd::kProgressTitle));
    EXPECT_EQ(w.caption("?Cancel"), "Cancel");
    EXPECT_EQ(w.control("?UserString").caption, "");
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_TRUE(seen.result);
    EXPECT_EQ(seen.steps, 5);
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"0% Completed", "20% Completed", "40% Completed",
                                                    "60% Completed", "80% Completed"}));
    EXPECT_EQ(seen.last, "100% Completed");
    EXPECT_EQ(seen.bars, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    EXPECT_TRUE(ui.waitNoWindow(std::string(wnd::kProgressTitle)));
}

TEST(ReportProgress, CancelStopsAtOnce)
{
    rt::headless::Driver ui;
    Seen seen;
    int t = rt::start([&] {
        wnd::ReportProgress p(10);
        bool ok = p.run([&](int i) {
            // The user presses Cancel while the second row is printed.
            if (i == 2) p.window().model()->userPress("?Cancel");
            std::lock_guard lock(seen.m);
            seen.steps = i;
        });
        std::lock_guard lock(seen.m);
        seen.result = ok;
        seen.last = p.percentText();
        if (ok) wnd::previewAndPrint(std::make_shared<rpt::PageList>());
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_FALSE(seen.result);
    EXPECT_EQ(seen.steps, 2);
    EXPECT_EQ(seen.last, "20% Completed");
    for (auto& title : ui.titles()) EXPECT_NE(title, kTitle);  // no preview came up
    EXPECT_TRUE(ui.printed().empty());
}

TEST(ReportProgress, ClosingTheWindowCancels)
{
    rt::headless::Driver ui;
    std::atomic<int> result{-1};
    int t = rt::start([&] {
        wnd::ReportProgress p(1000);
        result = p.run([&](int i) {
            if (i == 1) p.window().model()->userClose();
        });
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(result, 0);
}

}  // namespace

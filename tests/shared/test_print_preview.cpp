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
    std::vector<bool> goingOn;       // what handle() answered to each tick
    std::string last;                // after the run
    int steps = 0;
};

rt::Event event(rt::EventKind kind, std::string control = {})
{
    rt::Event e;
    e.kind = kind;
    e.control = std::move(control);
    return e;
}
rt::Event tick() { return event(rt::EventKind::Timer); }

// The window's own clock is stopped and the ticks are handed in one by one, as its loop
// would on each Timer event: the test decides when a row is printed.
TEST(ReportProgress, FiveRowsShowTwentyToAHundred)
{
    rt::headless::Driver ui;
    Seen seen;
    int t = rt::start([&] {
        wnd::ReportProgress p(5);
        p.window().setTimer(0);
        auto step = [&](int i) { seen.steps = i; };
        for (int k = 0; k < 6; ++k) {
            std::lock_guard lock(seen.m);
            seen.texts.push_back(p.window().control("?PctText")->caption);
            seen.bars.push_back(p.window().value("?Progress"));
            seen.goingOn.push_back(p.handle(tick(), step));
        }
        EXPECT_FALSE(p.handle(event(rt::EventKind::Accepted, "?Cancel"), step));  // after the end: nothing
        EXPECT_FALSE(p.cancelled());
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(seen.steps, 5);  // the sixth tick did nothing
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"0% Completed", "20% Completed", "40% Completed",
                                                    "60% Completed", "80% Completed", "100% Completed"}));
    EXPECT_EQ(seen.bars, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(seen.goingOn, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(ui.waitNoWindow(std::string(wnd::kProgressTitle)));
}

// The whole loop under the driver, whose ticks are the window's timer: a row per tick.
TEST(ReportProgress, RunsARowPerTick)
{
    rt::headless::Driver ui;
    std::atomic<int> rows{0}, result{-1};
    int t = rt::start([&] {
        wnd::ReportProgress p(5);
        result = p.run([&](int i) { rows = i; }) ? 1 : 0;
    });
    auto w = ui.window(std::string(wnd::kProgressTitle));
    EXPECT_EQ(w.caption("?PctText"), "0% Completed");
    for (int i = 1; i <= 4; ++i) {
        w.tick();
        EXPECT_EQ(rows, i);
        EXPECT_EQ(w.caption("?PctText"), std::to_string(20 * i) + "% Completed");
        EXPECT_EQ(w.value("?Progress"), std::to_string(20 * i));
    }
    w.tick();
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(result, 1);
}

TEST(ReportProgress, PercentagesOfOtherCounts)
{
    rt::headless::Driver ui;
    struct Case { int total, steps; const char* text; };
    std::vector<std::string> got;
    int t = rt::start([&] {
        for (Case c : {Case{3, 1, "33% Completed"}, Case{3, 2, "66% Completed"}, Case{7, 7, "100% Completed"},
                       Case{1000, 1, "0% Completed"}, Case{0, 0, "100% Completed"}}) {
            wnd::ReportProgress p(c.total);
            p.window().setTimer(0);
            for (int i = 0; i < c.steps; ++i) p.handle(tick(), [](int) {});
            got.push_back(p.percentText() + (p.percentText() == c.text ? "" : " != " + std::string(c.text)));
        }
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    for (auto& g : got) EXPECT_EQ(g.find("!="), std::string::npos) << g;
}

// The procedure's loop with the window's clock stopped: two rows, then it waits on the user.
void twoRowsThenWait(Seen& seen, std::atomic<int>& result)
{
    wnd::ReportProgress p(10);
    p.window().setTimer(0);
    auto step = [&](int i) { seen.steps = i; };
    p.handle(tick(), step);
    p.handle(tick(), step);
    while (auto e = p.window().accept()) {
        if (e.is(rt::EventKind::CloseWindow)) p.window().keepOpen();
        if (!p.handle(e, step)) break;
    }
    p.handle(tick(), step);  // a tick after Cancel prints nothing more
    result = p.cancelled() ? 1 : 0;
    std::lock_guard lock(seen.m);
    seen.last = p.window().control("?PctText")->caption;
}

TEST(ReportProgress, CancelOrClosingStopsAtOnce)
{
    for (bool frame : {false, true}) {
        rt::headless::Driver ui;
        Seen seen;
        std::atomic<int> result{-1};
        int t = rt::start([&] { twoRowsThenWait(seen, result); });
        auto w = ui.window(std::string(wnd::kProgressTitle));
        ASSERT_TRUE(ui.waitUntil([&] { return w.caption("?PctText") == "20% Completed"; }));
        EXPECT_EQ(w.caption("?Cancel"), "Cancel");
        EXPECT_EQ(w.caption("?UserString"), "");
        if (frame) w.close();
        else w.press("?Cancel");
        ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
        EXPECT_EQ(result, 1);
        EXPECT_EQ(seen.steps, 2);
        EXPECT_EQ(seen.last, "20% Completed");
        for (auto& title : ui.titles()) EXPECT_NE(title, kTitle);  // no preview came up
        EXPECT_TRUE(ui.printed().empty());
    }
}

}  // namespace

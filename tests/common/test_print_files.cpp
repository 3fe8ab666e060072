// The sketch printout on a fresh database: places, text styles, sheet formats, the kinds
// drawn, and the preview's answer deciding the print.
#include "common/DbHelpers.h"
#include "support/TestDb.h"

#include "common/PRINT_FILES.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/window/PrintPreview.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kNode = 77;

// Each test has its own database, work directory and headless driver. PRINT_FILES runs on a
// procedure thread while the test thread plays the user at the preview; `response` is atomic
// because one thread writes it and the other reads it.
struct PrintFiles : ::testing::Test {
    std::unique_ptr<testsupport::TestDb> db;
    std::unique_ptr<rt::headless::Driver> ui;
    fs::path home, work;
    std::atomic<int> response{-1};
    int next = 1;

    void SetUp() override
    {
        db = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(false));
        ASSERT_TRUE(db->ok()) << db->log();
        glo::resetAll();
        home = fs::current_path();
        // The work directory sits beside the database file and serves as both the current
        // directory and PATH_GRAF, which takes a closing slash. The tests put no picture in it.
        work = fs::path(db->path()).parent_path() / "work";
        fs::create_directories(work);
        fs::current_path(work);
        glo::PATH_GRAF.set(work.string() + "/");
        ui = std::make_unique<rt::headless::Driver>(10s);
    }
    void TearDown() override
    {
        // Undoes SetUp() in a set order: the driver goes first, then this thread's session, then
        // the process steps out of the work directory, and the database goes last.
        ui.reset();
        rt::Session::release();
        fs::current_path(home);
        db.reset();
    }
    void element(int kind, const std::string& ext, int x, int y, int w, int h,
                 const std::string& text = {})
    {
        // The column order is not the parameter order: `kind` and `text` go last, into TIPF and
        // TXTF. `next` numbers the rows from 1 in each test.
        ASSERT_TRUE(testsupport::TestDb::exec("INSERT INTO FILEESK (ID_FLE, EXT, TABL, ID_TABL, XPOSF, YPOSF, "
                            "XSIZEF, YSIZEF, TIPF, TXTF) VALUES (?, ?, 2, ?, ?, ?, ?, ?, ?, ?)",
                            {next++, ext, kNode, x, y, w, h, kind, text}));
    }
    // Runs the printout and answers the preview with `button`; the pages it showed.
    rpt::Page run(const char* button)
    {
        rpt::Page shown;
        int t = rt::start([this] {
            PRINT_FILES(kNode);
            response = glo::GLOBALRESPONSE;
            rt::Session::release();
        });
        auto w = ui->window(wnd::kPreviewTitle);
        // The page is copied before the button is pressed, since the press ends the preview. A
        // missing or empty list fails the check and gives back a default page instead of being
        // indexed.
        const auto pages = w.control("?Page").pages;
        EXPECT_TRUE(pages && pages->size() == 1);
        if (pages && !pages->empty()) shown = pages->pages[0];
        w.press(button);
        EXPECT_TRUE(rt::waitThreadEnd(t, 10s));
        return shown;
    }
};

TEST(SketchPlaces, WorkedExampleAndCutsTowardsZero)
{
    // The expected values fit 300 + 16.5x, 16.5y, 15.375w and 16.5h: x = 100 gives 1950, y = 50
    // gives 825, w = 200 gives 3075 and h = 40 gives 660. With -1 the fractions are cut towards
    // zero, so -16.5 becomes -16 and not -17.
    EXPECT_EQ(sketch::placeOf(100, 50, 200, 40), (sketch::Place{1950, 825, 3075, 660}));
    EXPECT_EQ(sketch::placeOf(1, 1, 1, 1), (sketch::Place{316, 16, 15, 16}));
    EXPECT_EQ(sketch::placeOf(0, 0, 0, 0), (sketch::Place{300, 0, 0, 0}));
    EXPECT_EQ(sketch::placeOf(-1, -1, -1, -1), (sketch::Place{283, -16, -15, -16}));
}

TEST_F(PrintFiles, ElementsByKindWithTheirStylesAndPlaces)
{
    element(2, "3111", 100, 50, 200, 40, "Рамка");
    element(2, "3110", 10, 10, 100, 20, "Без рамки");
    element(2, "9000", 10, 100, 300, 60, "Крупно");
    element(3, "", 10, 200, 100, 0);   // a horizontal line
    element(4, "", 10, 300, 100, 100);  // no mark
    element(1, "jpg", 0, 0, 50, 50);    // a picture that is missing: an empty box
    const rpt::Page page = run("?Close");
    EXPECT_EQ(response, 2);
    EXPECT_TRUE(ui->printed().empty());
    EXPECT_EQ(page.width, 8268);  // no ESKIZ row: A4 portrait
    ASSERT_EQ(page.items.size(), 6u);  // picture, three texts and a frame, the line
    // The picture was inserted last and yet comes first, so the items on the page do not follow
    // the order of the rows' numbers.
    EXPECT_EQ(page.items[0].kind, rpt::ItemKind::Image);
    const rpt::Item& framed = page.items[1];
    EXPECT_EQ(framed.kind, rpt::ItemKind::Text);
    EXPECT_EQ(framed.box, (rpt::Box{1950, 825, 3075, 660}));
    EXPECT_EQ(framed.font.face, "Times New Roman");
    EXPECT_EQ(framed.font.points, 12);
    EXPECT_TRUE(framed.font.bold);
    EXPECT_TRUE(framed.font.italic);
    EXPECT_EQ(page.items[2].kind, rpt::ItemKind::Box);
    // The frame is an item of its own, right after its text and with the same box.
    EXPECT_EQ(page.items[2].box, framed.box);
    EXPECT_FALSE(page.items[2].fill);
    const rpt::Item& plain = page.items[3];
    EXPECT_EQ(plain.font.points, 12);
    EXPECT_TRUE(plain.font.bold && plain.font.italic);
    const rpt::Item& big = page.items[4];
    EXPECT_EQ(big.font.points, 36);
    EXPECT_FALSE(big.font.bold || big.font.italic);
    const rpt::Item& line = page.items[5];
    EXPECT_EQ(line.kind, rpt::ItemKind::Line);
    EXPECT_EQ(line.box, (rpt::Box{465, 3300, 1537, 0}));
}

TEST_F(PrintFiles, SheetFormatsAndAnEmptySketch)
{
    // The sizes are in thousandths of an inch, 8268 by 11693 being A4. `code` goes into the INSERT
    // as a literal, and a null one means no ESKIZ row. Codes 0, 3, -3 and 7 give the same portrait
    // sheet as no row.
    struct Case { const char* code; int width, height; };
    const Case cases[] = {
        {"0", 8268, 11693}, {"3", 8268, 11693}, {"-3", 8268, 11693},
        {"1", 11693, 8268}, {"2", 16535, 11693}, {"7", 8268, 11693}, {nullptr, 8268, 11693},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testsupport::TestDb::exec("DELETE FROM ESKIZ"));
        if (c.code) {
            ASSERT_TRUE(testsupport::TestDb::exec(std::string("INSERT INTO ESKIZ (ID_RTP, FILES) VALUES (?, ") +
                                    c.code + ")",
                                {kNode}));
        }
        const rpt::Page page = run("?Close");
        EXPECT_EQ(page.width, c.width) << (c.code ? c.code : "no row");
        EXPECT_EQ(page.height, c.height) << (c.code ? c.code : "no row");
        EXPECT_TRUE(page.items.empty());
    }
}

TEST_F(PrintFiles, PrintIsSentOnlyWhenThePreviewAnswersOne)
{
    element(2, "2000", 10, 10, 100, 20, "Эскиз");
    run("?Print");
    EXPECT_EQ(response, 1);
    ASSERT_EQ(ui->printed().size(), 1u);
    EXPECT_EQ(ui->printed()[0]->size(), 1u);
}

}  // namespace

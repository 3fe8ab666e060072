// The phrase book, the saved-documents list and the comment editor drawn by the Qt desktop
// (offscreen) over the demo database, saved as screenshots into the build's shots/.
#include "common/BUFER.h"
#include "common/COMMENTAR.h"
#include "common/TERMINS_NEW.h"
#include "runtime/os/Files.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/ShotTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;

// Draws several service windows with one parameterised test, each described by a Shot row: how to
// start it, its title, the content to wait for and the button that closes it. The test starts the
// window on its own thread, polls until the named control shows the expected text, saves the
// picture and closes it. A further window needs a new row and, if it takes arguments, a small
// wrapper function.
struct Shot {
    const char* file;
    void (*window)();
    const char* title;
    const char* control;  // a list (its first row) or a text, and what it shows
    const char* shown;
    const char* close;
};

// Shot holds a plain function pointer without parameters, so the arguments are fixed in wrappers
// like this one.
void phraseBook() { TERMINS_NEW(""); }
void savedDocuments() { BUFER(); }
void demoNote()
{
    // Set inside the wrapper, so it happens on the thread that runs the window, just before the
    // call.
    glo::GLOBALREQUEST = 1;
    COMMENTAR(17, 1, 0);
}

class ServiceShots : public testsupport::ShotTest, public testing::WithParamInterface<Shot> {
protected:
    void SetUp() override
    {
        ShotTest::SetUp();
        if (HasFatalFailure()) return;
        const char* source = std::getenv("MIRTA_SOURCE_DIR");
        // Must stop here on a missing variable: building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(rt::os::copyOver(std::string(source) + "/db/demo/saved-documents-1.ini",
                                   "./1.ini"),
                  "");
    }
};

TEST_P(ServiceShots, WindowIsDrawnAndSaved)
{
    const Shot& s = GetParam();
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    const int thread = start(s.window);
    desktop::WindowView* view = ui.window(QString::fromUtf8(s.title));
    ASSERT_TRUE(view);
    ASSERT_TRUE(qtplay::waitFor([&] {
        // A list is ready when column 1 of its first row holds the text; another control is
        // compared by its value. Both compare std::string contents, not pointers.
        if (std::string(s.control) == "?List") {
            const auto rows = ui.column(s.control, 1);
            return !rows.empty() && rows.front() == s.shown;
        }
        return view->model()->control(s.control)->value == s.shown;
    }));
    EXPECT_TRUE(save(view, std::string(s.file) + ".png"));
    ui.press(s.close);
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

// The file name doubles as the test's name, so "bufer" gives both the case and bufer.png.
// GoogleTest accepts only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(
    Services, ServiceShots,
    testing::Values(Shot{"termins_new", phraseBook, terms::kTitle, "?List",
                         "Зачистить заусенцы", "?Close"},
                    Shot{"bufer", savedDocuments, bufer::kTitle, "?List",
                         "Панель крыла верхняя 204.0110.1000.000", "?Close"},
                    Shot{"commentar", demoNote, comments::kChangeTitle, "?COM:COMS",
                         "Кромки притупить. Покрытие по технологической инструкции.",
                         "?NoSave"}),
    [](const testing::TestParamInfo<Shot>& i) { return std::string(i.param.file); });

}  // namespace

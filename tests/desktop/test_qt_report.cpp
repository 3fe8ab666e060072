// Reports and pictures on the Qt desktop (offscreen): the print preview drawn with its page
// at natural size and zoomed, paged with real clicks, the print dialog raised by "Печать";
// the progress window; an image control stretching, fitting and showing a picture at real
// size with scroll bars. Screenshots of the preview land in the build folder.
#include "QtPlay.h"

#include "desktop/ImageView.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/window/PrintPreview.h"
#include "shared/window/ReportProgress.h"
#include "support/SampleReport.h"
#include "support/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <regex>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

const QString kPreview = QString::fromUtf8(wnd::kPreviewTitle.data(), wnd::kPreviewTitle.size());

bool shot(desktop::WindowView* view, const char* file)
{
    QImage img = view->outer()->grab().toImage();
    return !img.isNull() && img.save(QString::fromStdString(testsupport::shotPath(file)));
}

TEST(QtReport, PreviewShowsPagesZoomsAndAsksToPrint)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    rpt::Pages pages = testsupport::sampleReport(90);
    std::atomic<int> answer{0};
    int t = rt::start([&] { answer = wnd::previewAndPrint(pages); });
    desktop::WindowView* view = ui.window(kPreview);
    ASSERT_TRUE(view);
    view->outer()->resize(900, 700);
    ASSERT_TRUE(qtplay::waitFor([&] { return ui.widget<desktop::ImageView>("?Page")->width() > 600; }));
    ui.settle();

    auto* page = ui.widget<desktop::ImageView>("?Page");
    ASSERT_TRUE(page);
    const QSize natural = page->shownSize();
    ASSERT_FALSE(natural.isEmpty());
    EXPECT_NEAR(static_cast<double>(natural.height()) / natural.width(), 11693.0 / 8268.0, 0.01);
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);  // a page is taller than the window
    EXPECT_EQ(ui.widget<QLabel>("?Pages")->text(), QString::fromUtf8("1 из 3"));
    EXPECT_TRUE(shot(view, "preview.png"));

    ui.press("?ZoomIn");
    ASSERT_TRUE(qtplay::waitFor([&] { return page->shownSize().width() > natural.width(); }));
    EXPECT_NEAR(page->shownSize().width(), natural.width() * 1.2, 2);
    ui.press("?Next");
    ui.press("?Next");
    EXPECT_EQ(ui.widget<QLabel>("?Pages")->text(), QString::fromUtf8("3 из 3"));
    EXPECT_FALSE(ui.widget<QWidget>("?Next")->isEnabled());
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);  // a new page shows its top
    EXPECT_TRUE(shot(view, "preview-page3-zoom.png"));
    // Its picture is the page drawn by the renderer: the note's text is dark blue ink.
    QImage drawn = page->label()->pixmap().toImage();
    bool navy = false;
    for (int y = 0; y < drawn.height() && !navy; y += 2)
        for (int x = 0; x < drawn.width() / 2 && !navy; ++x) {
            QColor c = drawn.pixelColor(x, y);
            navy = c.blue() > 100 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_TRUE(navy);

    // "Печать" answers 1 and raises the print dialog; what it is told to print goes there.
    QPrintDialog* dialog = nullptr;
    QObject::connect(&fe, &desktop::QtFrontend::questionShown, [&](QWidget* q) {
        if (auto* d = qobject_cast<QPrintDialog*>(q)) dialog = d;
    });
    ui.press("?Print");
    ASSERT_TRUE(qtplay::waitFor([&] { return dialog != nullptr; }));
    const QString out = QDir::current().filePath("preview-printed.pdf");
    QFile::remove(out);
    // The dialog's own "print to file" choice, as a user would type the file's name.
    auto* name = dialog->findChild<QLineEdit*>("filename");
    ASSERT_TRUE(name);
    name->setText(out);
    dialog->accept();
    ASSERT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(t); }));
    EXPECT_EQ(answer, 1);
    ASSERT_TRUE(QFileInfo::exists(out));
    std::string info;
    if (FILE* f = ::popen(("pdfinfo '" + out.toStdString() + "'").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) info.append(buf, n);
        ::pclose(f);
    }
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+3\n"))) << info;
    QFile::remove(out);
}

TEST(QtReport, PreviewClosedPrintsNothing)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    bool asked = false;
    QObject::connect(&fe, &desktop::QtFrontend::questionShown, [&](QWidget*) { asked = true; });
    std::atomic<int> answer{0};
    int t = rt::start([&] { answer = wnd::previewAndPrint(testsupport::sampleReport(3)); });
    ASSERT_TRUE(ui.window(kPreview));
    ui.press("?Close");
    ASSERT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(t); }));
    EXPECT_EQ(answer, 2);
    EXPECT_FALSE(asked);
}

TEST(QtReport, ProgressWindowShowsItsSteps)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    std::atomic<bool> go{false};
    int t = rt::start([&] {
        wnd::ReportProgress p(5);
        p.run([&](int i) {
            if (i == 3)
                while (!go) std::this_thread::yield();  // the test looks at the window meanwhile
        });
    });
    desktop::WindowView* view = ui.window(QString::fromUtf8(wnd::kProgressTitle.data()));
    ASSERT_TRUE(view);
    ASSERT_TRUE(qtplay::waitFor([&] { return ui.widget<QLabel>("?PctText")->text() == "40% Completed"; }));
    EXPECT_EQ(ui.widget<QWidget>("?Cancel")->property("text").toString(), "Cancel");
    EXPECT_TRUE(shot(view, "report-progress.png"));
    go = true;
    ASSERT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(t); }));
}

TEST(QtReport, ImageControlStretchesFitsOrShowsRealSize)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    std::atomic<int> mode{0};
    std::atomic<bool> done{false};
    int t = rt::start([&] {
        rt::Window w("Рисунок", {10, 10, 200, 120});
        w.addImage("?Pic", {0, 0, 100, 60}, "~nopict.jpg");  // the resource by its name in any case
        w.addButton("?Next", {150, 100, 40, 14}, "Дальше");
        w.open();
        while (auto e = w.accept()) {
            if (e.is(rt::EventKind::Accepted, "?Next")) {
                int m = ++mode;
                if (m == 1) w.setImageFit("?Pic", rt::ImageFit::Fit);
                if (m == 2) w.setImageFit("?Pic", rt::ImageFit::Real);
                if (m == 3) w.setZoom("?Pic", 2);
                if (m == 4) w.setPicture("?Pic", "no such file.jpg");
                if (m == 5) w.close();
            }
        }
        done = true;
    });
    ASSERT_TRUE(ui.window(QString::fromUtf8("Рисунок")));
    auto* pic = ui.widget<desktop::ImageView>("?Pic");
    ASSERT_TRUE(pic);
    const QSize box = pic->size();
    EXPECT_EQ(pic->shownSize(), box);  // stretched
    ui.press("?Next");
    EXPECT_EQ(pic->shownSize(), QSize(240, 180).scaled(box, Qt::KeepAspectRatio));
    EXPECT_EQ(pic->horizontalScrollBar()->maximum(), 0);
    ui.press("?Next");
    EXPECT_EQ(pic->shownSize(), QSize(240, 180));  // the placeholder's own size
    EXPECT_GT(pic->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(pic->verticalScrollBar()->maximum(), 0);
    ui.press("?Next");
    EXPECT_EQ(pic->shownSize(), QSize(480, 360));
    ui.press("?Next");
    EXPECT_TRUE(pic->shownSize().isEmpty());  // a missing file shows nothing
    ui.press("?Next");
    ASSERT_TRUE(qtplay::waitFor([&] { return done.load(); }));
    rt::waitThreadEnd(t, 5s);
}

}  // namespace

// A 200-page report to PDF through the runtime (bands laid out into pages, then the
// desktop's renderer writing the file beside its name) against QPdfWriter drawing the same
// lines and rules in place directly, from the finished page list. Best of three turns; prints
// the ratio runtime / direct as N.NNx (target: at most 1.5x).
#include "Measure.h"
#include "desktop/report/PageRenderer.h"
#include "runtime/report/Fonts.h"
#include "runtime/report/Report.h"
#include "support/SampleReport.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kPages = 200;

rpt::Pages layoutReport()
{
    rpt::Report r;
    testsupport::designSample(r);
    for (int n = 1; r.pageCount() <= kPages; ++n) {
        r.setText(20, testsupport::sampleProcess(n));
        r.setText(21, n % 3 ? "Цех 12, участок сборки" : "Цех 7");
        r.setText(22, n % 2 ? "Иванов И.И." : "");
        r.setText(23, std::to_string(5 * n));
        r.setText(24, std::to_string(n * 1.5));
        r.print("ROW");
    }
    rpt::Pages all = r.finish();
    auto trimmed = std::make_shared<rpt::PageList>(*all);
    trimmed->pages.resize(kPages);  // the page begun by the last row is left out
    return trimmed;
}

// The same lines and rules straight onto QPdfWriter: no layout, no files renamed.
void direct(const rpt::PageList& pages, const std::string& path)
{
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    const double k = writer.logicalDpiX() / 1000.0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i) writer.newPage();
        for (const rpt::Item& it : pages.pages[i].items) {
            if (it.kind == rpt::ItemKind::Text) {
                QFont f(QString::fromStdString(rpt::familyFor(it.font.face)));
                f.setPointSizeF(it.font.points);
                f.setBold(it.font.bold);
                f.setItalic(it.font.italic);
                p.setFont(f);
                const int ascent = rpt::metrics(it.font).ascent;
                for (const rpt::Line& l : it.lines)
                    p.drawText(QPointF(l.x * k, (l.y + ascent) * k), QString::fromStdString(l.text));
                if (it.frame) p.drawRect(QRectF(it.box.x * k, it.box.y * k, it.box.w * k, it.box.h * k));
            } else if (it.kind == rpt::ItemKind::Line) {
                p.drawLine(QPointF(it.box.x * k, it.box.y * k),
                           QPointF((it.box.x + it.box.w) * k, (it.box.y + it.box.h) * k));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto dir = std::filesystem::temp_directory_path() / ("bench_report_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string ours = (dir / "runtime.pdf").string(), theirs = (dir / "direct.pdf").string();

    // Fonts and faces are loaded once by either path; warm both so neither pays for it.
    direct(*testsupport::sampleReport(3), theirs);

    // Three rounds, the two paths taking turns; the best of each counts (the machine is
    // shared, and others' work only ever adds time).
    double runtime = 1e300, layout = 1e300, plain = 1e300;
    std::size_t count = 0;
    for (int round = 0; round < 3; ++round) {
        auto t0 = bench::Clock::now();
        rpt::Pages pages = layoutReport();
        auto t1 = bench::Clock::now();
        std::string error;
        if (!desktop::savePdf(*pages, ours, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        auto t2 = bench::Clock::now();
        direct(*pages, theirs);
        auto t3 = bench::Clock::now();
        runtime = std::min(runtime, bench::micros(t0, t2) / 1000);
        layout = std::min(layout, bench::micros(t0, t1) / 1000);
        plain = std::min(plain, bench::micros(t2, t3) / 1000);
        count = pages->size();
    }
    std::printf("report: %zu pages, runtime %.1f ms (layout %.1f ms), QPdfWriter direct %.1f ms\n", count,
                runtime, layout, plain);
    std::printf("%.2fx\n", runtime / plain);
    std::filesystem::remove_all(dir);
    return 0;
}

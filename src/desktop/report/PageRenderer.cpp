// Report pages into QPainter: texts line by line, pictures stretched, lines and boxes.
#include "desktop/report/PageRenderer.h"

#include "desktop/report/Pictures.h"
#include "runtime/report/Fonts.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <map>
#include <mutex>

namespace desktop {

namespace {

QColor colour(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The Qt font for a report font: the family of the file the layout measured with, at the
// size in points, without kerning or hinting so that advances stay those of the layout.
QFont qfont(const rpt::Font& f)
{
    rpt::FontFile file = rpt::fontFile(f);
    QFont q(QString::fromStdString(file.family));
    q.setPointSizeF(f.points);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::NoFontMerging);
    return q;
}

struct Mapper {
    double sx, sy;
    QPointF o;
    double x(int v) const { return o.x() + v * sx; }
    double y(int v) const { return o.y() + v * sy; }
    QRectF rect(const rpt::Box& b) const { return {x(b.x), y(b.y), b.w * sx, b.h * sy}; }
    double pen(int w) const { return std::max(w * (sx + sy) / 2, 0.5); }
};

}  // namespace

void drawPage(QPainter& p, const rpt::Page& page, double dpiX, double dpiY, QPointF origin)
{
    const Mapper m{dpiX / 1000.0, dpiY / 1000.0, origin};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const rpt::Item& it : page.items) {
        switch (it.kind) {
        case rpt::ItemKind::Text: {
            QFont f = qfont(it.font);
            p.setFont(f);
            p.setPen(colour(it.colour));
            const double ascent = rpt::metrics(it.font).ascent * m.sy;
            if (it.clip) {
                p.save();
                p.setClipRect(m.rect(it.box));
            }
            for (const rpt::Line& l : it.lines)
                p.drawText(QPointF(m.x(l.x), m.y(l.y) + ascent), QString::fromStdString(l.text));
            if (it.clip) p.restore();
            if (it.frame) {
                p.setPen(QPen(colour(it.colour), m.pen(it.pen)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(m.rect(it.box));
            }
            break;
        }
        case rpt::ItemKind::Image: {
            QImage img = it.file.empty() ? placeholderPicture() : loadPicture(QString::fromStdString(it.file));
            p.drawImage(m.rect(it.box), img);
            break;
        }
        case rpt::ItemKind::Line:
            p.setPen(QPen(colour(it.colour), m.pen(it.pen), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(m.x(it.box.x), m.y(it.box.y)),
                       QPointF(m.x(it.box.x + it.box.w), m.y(it.box.y + it.box.h)));
            break;
        case rpt::ItemKind::Box:
            p.setPen(QPen(colour(it.colour), m.pen(it.pen)));
            p.setBrush(it.fill ? QBrush(colour(it.fillColour)) : QBrush(Qt::NoBrush));
            p.drawRect(m.rect(it.box));
            break;
        }
    }
    p.restore();
}

QImage pageImage(const rpt::Page& page, int widthPx)
{
    widthPx = std::max(widthPx, 1);
    const double dpi = widthPx * 1000.0 / std::max(page.width, 1);
    const int heightPx = std::max(1, static_cast<int>(page.height * dpi / 1000.0 + 0.5));
    QImage img(widthPx, heightPx, QImage::Format_RGB32);
    img.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    drawPage(p, page, img.logicalDpiX(), img.logicalDpiY());
    return img;
}

bool savePdf(const rpt::PageList& pages, const std::string& path, std::string* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = "Ошибка записи файла " + path + ": " + why.toStdString();
        return false;
    };
    if (pages.empty()) return fail("в отчёте нет страниц");
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator("MIRTA");
        auto size = [](const rpt::Page& pg) {
            return QPageSize(QSizeF(pg.width / 1000.0, pg.height / 1000.0), QPageSize::Inch, QString(),
                             QPageSize::ExactMatch);
        };
        writer.setPageSize(size(pages.pages.front()));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        if (!p.begin(&writer)) {
            file.cancelWriting();
            return fail("PDF не создан");
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(size(pages.pages[i]));
                writer.newPage();
            }
            drawPage(p, pages.pages[i], writer.logicalDpiX(), writer.logicalDpiY());
        }
        p.end();
    }
    if (file.error() != QFileDevice::NoError) {
        QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

bool printPages(QPrinter& printer, const rpt::PageList& pages, int from, int to)
{
    if (pages.empty()) return false;
    if (from <= 0) from = 1;
    if (to <= 0 || to > static_cast<int>(pages.size())) to = static_cast<int>(pages.size());
    if (from > to) return false;
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) return false;
    for (int i = from; i <= to; ++i) {
        const rpt::Page& page = pages.pages[static_cast<std::size_t>(i - 1)];
        if (i > from) printer.newPage();
        // Fitted to the paper, keeping the page's proportions.
        QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        double k = std::min(paper.width() * 1000.0 / printer.logicalDpiX() / page.width,
                            paper.height() * 1000.0 / printer.logicalDpiY() / page.height);
        k = std::min(k, 1.0);
        drawPage(p, page, printer.logicalDpiX() * k, printer.logicalDpiY() * k);
    }
    return p.end();
}

}  // namespace desktop

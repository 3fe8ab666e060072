// Pictures through Qt's readers, then GraphicsMagick, then the placeholder; a small cache.
#include "desktop/report/Pictures.h"

#include "runtime/report/Resources.h"

#include <Magick++.h>

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <list>
#include <mutex>
#include <utility>

namespace desktop {

namespace {

struct Cached {
    QString file;
    QDateTime modified;
    qint64 size = 0;
    QImage image;
};

std::mutex cacheMutex;
std::list<Cached> cache;  // most recent first
constexpr std::size_t kKept = 48;

QImage viaMagick(const QString& file)
{
    static std::once_flag init;
    std::call_once(init, [] { Magick::InitializeMagick(nullptr); });
    try {
        Magick::Image img;
        // Vector pictures (WMF) come out at a size fit for a page rather than at 72 dpi.
        img.density(Magick::Geometry(150, 150));
        img.read(file.toStdString());
        Magick::Blob blob;
        img.magick("PNG");
        img.write(&blob);
        QImage out;
        out.loadFromData(static_cast<const uchar*>(blob.data()), static_cast<int>(blob.length()), "PNG");
        return out;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

QImage readPicture(const QString& file)
{
    QFileInfo info(file);
    if (file.isEmpty() || !info.isFile()) return {};
    {
        std::lock_guard lock(cacheMutex);
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->file == file && it->modified == info.lastModified() && it->size == info.size()) {
                cache.splice(cache.begin(), cache, it);
                return it->image;
            }
        }
    }
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull()) img = viaMagick(file);
    if (img.isNull()) return {};
    std::lock_guard lock(cacheMutex);
    cache.push_front({file, info.lastModified(), info.size(), img});
    if (cache.size() > kKept) cache.pop_back();
    return img;
}

QImage placeholderPicture()
{
    static const QImage drawn = [] {
        QImage img = readPicture(QString::fromStdString(rpt::noPictureFile()));
        if (!img.isNull()) return img;
        // Even without resources/ there is something to show.
        img = QImage(240, 180, QImage::Format_RGB32);
        img.fill(QColor(0xf2, 0xf2, 0xf2));
        QPainter p(&img);
        p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 3));
        p.drawRect(4, 4, 231, 171);
        p.drawLine(4, 4, 235, 175);
        p.drawLine(235, 4, 4, 175);
        return img;
    }();
    return drawn;
}

QImage loadPicture(const QString& name)
{
    QString file = QString::fromStdString(rpt::findPicture(name.toStdString()));
    QImage img = readPicture(file);
    return img.isNull() ? placeholderPicture() : img;
}

}  // namespace desktop

// Demo files written by the host itself: texts, and pictures drawn with QImage, named by the
// demo FILEESK rows (ID_FLE, a dot, EXT). Row 104 stays without a file on purpose.
#include "host/DemoFiles.h"

#include "runtime/os/Files.h"
#include "shared/Globals.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace host {

namespace {

void writeText(const std::filesystem::path& p, const std::string& text)
{
    // A file already there is left alone, so a changed demo text survives the next start.
    if (std::filesystem::exists(p)) return;
    std::ofstream(p) << text << "\n";
}

void writePicture(const std::filesystem::path& p, const QString& caption, QColor colour)
{
    if (std::filesystem::exists(p)) return;
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter paint(&img);
    paint.setPen(QPen(colour, 4));
    paint.drawRect(10, 10, 300, 180);
    paint.drawLine(10, 190, 310, 10);
    paint.drawText(QRect(10, 10, 300, 180), Qt::AlignCenter, caption);
    // Painting has to end before the image is saved, while `img` is still the painter's device.
    paint.end();
    // No format is given, so Qt picks it from the file's suffix: 102.jpg becomes a JPEG, 103.png a
    // PNG.
    img.save(QString::fromStdString(p.string()));
}

}  // namespace

std::string prepareGraphicsFolder()
{
    // The closing slash matters, because PATH_GRAF is joined to file names directly, as in the
    // registry's proposed picture path.
    const std::string folder = rt::os::workingFolder() + "graf/";
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) return folder + ": " + ec.message();
    const std::filesystem::path dir(folder);
    for (int id : {101, 105, 111, 112, 121, 122})
        writeText(dir / (std::to_string(id) + ".txt"), "Демонстрационный файл " + std::to_string(id));
    writePicture(dir / "102.jpg", "102", QColor(0, 90, 160));
    writePicture(dir / "103.png", "Схема сборки", QColor(160, 60, 0));
    writePicture(dir / "131.jpg", "Панель крыла", QColor(0, 120, 60));
    writePicture(dir / "demo.jpg", "demo", QColor(90, 90, 90));
    // A folder configured earlier is kept; the demo files still go to graf/ under the working
    // folder.
    if (glo::PATH_GRAF.empty()) glo::PATH_GRAF.set(folder);
    return {};
}

}  // namespace host

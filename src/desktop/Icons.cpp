// Icons and pictures for the windows, from resources/.
#include "desktop/Icons.h"

#include "runtime/report/Resources.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStyle>

namespace desktop {

QString resourcesDir()
{
    QByteArray env = qgetenv("MIRTA_SOURCE_DIR");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env) + "/resources";
#ifdef MIRTA_SOURCE_DIR
    return QStringLiteral(MIRTA_SOURCE_DIR "/resources");
#else
    return QStringLiteral("resources");
#endif
}

namespace {

QIcon findIcon(const QString& name);

}  // namespace

QIcon icon(const QString& name)
{
    // Looked up once per name: rows ask for their icons each time they are filled.
    static QHash<QString, QIcon> cache;
    if (auto it = cache.constFind(name); it != cache.constEnd()) return it.value();
    QIcon ic = findIcon(name);
    cache.insert(name, ic);
    return ic;
}

namespace {

QIcon findIcon(const QString& name)
{
    if (name.isEmpty()) return {};
    // A file of that whole name first: "~RESURS.ico" in resources/, or a path of the user's.
    if (std::string file = rpt::findPicture(name.toStdString()); !file.empty()) {
        QIcon ic(QString::fromStdString(file));
        if (!ic.availableSizes().isEmpty() || !QPixmap(QString::fromStdString(file)).isNull()) return ic;
    }
    // "~NAME.ICO" names an icon linked into the program: ours are all in resources/icons.
    QString base = QFileInfo(name.startsWith('~') ? name.mid(1) : name).completeBaseName().toLower();
    if (base.isEmpty()) base = name.toLower();
    QString file = resourcesDir() + "/icons/" + base + ".png";
    if (QFileInfo::exists(file)) return QIcon(file);
    // Names without a drawn icon of ours: the style's own where one fits.
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {"ok", QStyle::SP_DialogOkButton},       {"cancel", QStyle::SP_DialogCancelButton},
        {"save", QStyle::SP_DialogSaveButton},   {"open", QStyle::SP_DialogOpenButton},
        {"print", QStyle::SP_FileIcon},          {"folder", QStyle::SP_DirIcon},
        {"close", QStyle::SP_DialogCloseButton}, {"refresh", QStyle::SP_BrowserReload},
    };
    if (auto it = standard.find(base); it != standard.end() && qApp)
        return QApplication::style()->standardIcon(it.value());
    return {};
}

}  // namespace

QPixmap picture(const QString& name)
{
    if (name.isEmpty()) return {};
    QString path = QDir::isAbsolutePath(name) ? name : resourcesDir() + "/" + QString(name).replace('\\', '/');
    QPixmap pm(path);
    return pm;
}

}  // namespace desktop

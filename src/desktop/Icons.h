// Icons and pictures for the windows, from resources/: a button's icon name ("INSERT.ICO",
// "insert") finds resources/icons/insert.png; a picture name is a path under resources/.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace desktop {

// The resources/ folder: $MIRTA_SOURCE_DIR/resources, else the one of the source tree.
QString resourcesDir();

// The icon for a name as procedures give it; a null icon when there is none.
QIcon icon(const QString& name);

// A picture by its file name (absolute, or relative to resources/); null when missing.
QPixmap picture(const QString& name);

}  // namespace desktop

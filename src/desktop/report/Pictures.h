// The one picture loader of the desktop: report images and image controls read their files
// here. Qt's readers take JPG, BMP, GIF, PNG, ICO and TIFF; PCX and WMF (and whatever else
// Qt cannot read) go through GraphicsMagick; a file that is missing or unreadable gives
// the placeholder picture. Safe from any thread; recent pictures are kept.
#pragma once

#include <QImage>
#include <QString>

namespace desktop {

// The picture of a file (an absolute or working-folder path, or a "~" resource name).
// Never null: the placeholder stands in for what cannot be shown.
QImage loadPicture(const QString& name);

// The same, null when the file cannot be read (for callers that must tell).
QImage readPicture(const QString& file);

// The placeholder ("~NOPICT.JPG").
QImage placeholderPicture();

}  // namespace desktop

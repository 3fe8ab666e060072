// The one renderer of report pages: draws a page of placed items into any QPainter, each
// line of text at the place the layout gave it, in the font file the layout measured it
// with. Screen images, PDF files and printers all come out of drawPage.
#pragma once

#include "runtime/report/Pages.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>

class QPrinter;

namespace desktop {

// Draws `page` with its top left corner at `origin` (device pixels), `dpiX`/`dpiY` device
// pixels to the inch. The painter's device must report the same dpi as its logical dpi
// (images made by pageImage, PDF writers and printers do) for fonts to come out at size.
void drawPage(QPainter& painter, const rpt::Page& page, double dpiX, double dpiY, QPointF origin = {});

// The page as an image `widthPx` pixels wide (the height follows), on white.
QImage pageImage(const rpt::Page& page, int widthPx);

// Writes the pages as a PDF file, each page at its own size. It is written beside the file
// and renamed over it once complete: a failure leaves no partial file and the old one in
// place, and `error` names the file.
bool savePdf(const rpt::PageList& pages, const std::string& path, std::string* error = nullptr);

// Prints pages `from`..`to` (1-based; 0, 0 all) on a printer the caller has set up, each
// page fitted to the paper.
bool printPages(QPrinter& printer, const rpt::PageList& pages, int from = 0, int to = 0);

}  // namespace desktop

// The image control: pictures through the one picture loader, pages through the renderer.
#include "desktop/ImageView.h"

#include "desktop/report/PageRenderer.h"
#include "desktop/report/Pictures.h"
#include "runtime/report/Resources.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>

namespace desktop {

// Shows one picture or one report page in a scroll area whose single label carries the drawn
// pixmap. show() compares the control's state with the copy kept here, reloads the source only
// when it differs, and leaves the drawing to relayout(). relayout() derives the drawn size from
// natural_, the fit and the zoom, and runs again on a resize. An empty natural_ means there is
// nothing to draw.
ImageView::ImageView(QWidget* parent) : QScrollArea(parent), label_(new QLabel)
{
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    label_->setAlignment(Qt::AlignCenter);
    setWidget(label_);
}

void ImageView::show(const rt::Control& c, const Dlu& dlu)
{
    // Pages win over a file, and the value wins over the icon name.
    const std::string file = c.pages ? std::string() : (c.value.empty() ? c.icon : c.value);
    const bool sourceChanged = c.pages != pages_ || c.page != page_ || file != file_;
    if (sourceChanged) {
        pages_ = c.pages;
        page_ = c.page;
        file_ = file;
        picture_ = QImage();
        natural_ = QSize();
        // A page number outside 1 to size() leaves natural_ empty; relayout() relies on that when
        // it indexes the pages without a check of its own.
        if (pages_ && page_ >= 1 && page_ <= static_cast<int>(pages_->size())) {
            const rpt::Page& p = pages_->pages[static_cast<std::size_t>(page_ - 1)];
            natural_ = QSize(dlu.x(p.naturalWidth()), dlu.y(p.naturalHeight()));
        } else if (!file_.empty()) {
            // A missing file shows nothing; a file that cannot be read, the placeholder.
            std::string found = rpt::findPicture(file_);
            if (!found.empty()) {
                picture_ = readPicture(QString::fromStdString(found));
                if (picture_.isNull()) picture_ = placeholderPicture();
                natural_ = picture_.size();
            }
        }
    }
    const bool drawChanged = c.fit != fit_ || c.zoom != zoom_;
    fit_ = c.fit;
    zoom_ = c.zoom;
    if (sourceChanged || drawChanged) {
        relayout();
        if (sourceChanged) {
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
        }
    }
}

void ImageView::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // At its real size the drawing does not depend on the control's size, so only the other fits
    // are drawn again.
    if (fit_ != rt::ImageFit::Real) relayout();
}

void ImageView::relayout()
{
    if (natural_.isEmpty()) {
        label_->clear();
        shown_ = QSize();
        setWidgetResizable(true);
        return;
    }
    QSize target;
    switch (fit_) {
    case rt::ImageFit::Stretch: target = size(); break;
    case rt::ImageFit::Fit: target = natural_.scaled(size(), Qt::KeepAspectRatio); break;
    case rt::ImageFit::Real:
        // Rounded to the nearest pixel: a width of 301 at zoom 0.5 gives 150.5 + 0.5 = 151. The
        // lower bound of 1 keeps a tiny zoom from giving an empty image.
        target = QSize(std::max(1, static_cast<int>(natural_.width() * zoom_ + 0.5)),
                       std::max(1, static_cast<int>(natural_.height() * zoom_ + 0.5)));
        break;
    }
    target = target.expandedTo(QSize(1, 1));
    const bool scrolls = fit_ == rt::ImageFit::Real;
    setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QImage img;
    if (pages_) {
        const rpt::Page& p = pages_->pages[static_cast<std::size_t>(page_ - 1)];
        img = pageImage(p, target.width());
        if (img.size() != target) img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        img = picture_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    label_->setPixmap(QPixmap::fromImage(img));
    shown_ = img.size();
    if (scrolls) {
        setWidgetResizable(false);
        label_->resize(img.size());
    } else {
        setWidgetResizable(true);
    }
}

}  // namespace desktop

// The image control on the Qt desktop: a picture file or a page of a report, stretched to
// the control, fitted into it, or at its natural size times the zoom with scroll bars.
#pragma once

#include "desktop/Dlu.h"
#include "runtime/ui/Control.h"

#include <QImage>
#include <QScrollArea>

class QLabel;

namespace desktop {

class ImageView : public QScrollArea {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    // Takes what the control shows; redraws only when that changed.
    void show(const rt::Control& c, const Dlu& dlu);
    QLabel* label() const { return label_; }
    // The size the picture or page is drawn at, in pixels (0, 0 for nothing).
    QSize shownSize() const { return shown_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void relayout();

    QLabel* label_;
    QImage picture_;          // a file's picture (null for a page or nothing)
    rpt::Pages pages_;
    int page_ = 0;
    QSize natural_;           // at zoom 1, in pixels
    rt::ImageFit fit_ = rt::ImageFit::Stretch;
    double zoom_ = 1;
    std::string file_;
    QSize shown_;
};

}  // namespace desktop

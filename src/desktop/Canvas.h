// The drawing layer of a window on the Qt desktop: a transparent widget over the window's
// whole area, under its controls, that paints the model's items (lines, boxes, dots,
// texts, images in dialog units). It is painted from the items on every expose, so a
// resize keeps the drawing; mouse input passes through it to the window.
#pragma once

#include "desktop/Dlu.h"
#include "runtime/ui/Drawing.h"

#include <QWidget>

#include <vector>

namespace desktop {

class Canvas : public QWidget {
    Q_OBJECT
public:
    Canvas(const Dlu& dlu, QWidget* parent);
    void setItems(std::vector<rt::DrawItem> items);
    const std::vector<rt::DrawItem>& items() const { return items_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const Dlu& dlu_;
    std::vector<rt::DrawItem> items_;
};

}  // namespace desktop

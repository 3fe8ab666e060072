// The drawing layer painted with QPainter.
#include "desktop/Canvas.h"

#include "runtime/report/Resources.h"

#include <QPainter>
#include <QPixmap>

namespace desktop {

namespace {

// Qt ignores the alpha bits here, so the colour is opaque. Callers test for a negative value
// first, as that means no colour; 0 is plain black.
QColor colourOf(std::int32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

}  // namespace

// Only a reference to `dlu` is kept, so it must outlive the canvas.
Canvas::Canvas(const Dlu& dlu, QWidget* parent) : QWidget(parent), dlu_(dlu)
{
    setObjectName("canvas");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setItems(std::vector<rt::DrawItem> items)
{
    // An equal list causes no repaint. update() merely schedules one, and paintEvent later reads
    // `items_`, so the new list is stored first.
    if (items == items_) return;
    items_ = std::move(items);
    update();
}

// Items are painted in list order, later ones over earlier ones.
void Canvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const rt::DrawItem& i : items_) {
        QRect r = dlu_.rect(i.at.x, i.at.y, i.at.w, i.at.h);
        QPen pen = i.pen >= 0 ? QPen(colourOf(i.pen), std::max(1, i.width)) : QPen(Qt::NoPen);
        QBrush brush = i.fill >= 0 ? QBrush(colourOf(i.fill)) : QBrush(Qt::NoBrush);
        switch (i.kind) {
        case rt::DrawItem::Line:
            p.setPen(pen);
            // For a line, w and h are the offset to its end, not a size: x 10 with w 20 ends at
            // 30. The end point is converted as one sum, so lines that share a point meet on the
            // same pixel.
            p.drawLine(QPoint(dlu_.x(i.at.x), dlu_.y(i.at.y)), QPoint(dlu_.x(i.at.x + i.at.w), dlu_.y(i.at.y + i.at.h)));
            break;
        case rt::DrawItem::Box:
            p.setPen(pen);
            p.setBrush(brush);
            // Qt's outline adds a pixel to the right and bottom. A 100 by 20 rectangle is drawn as
            // 99 by 19, so a one-pixel pen fills exactly 100 by 20.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case rt::DrawItem::Dot:
            p.setPen(pen);
            p.setBrush(brush);
            p.drawEllipse(r.adjusted(0, 0, -1, -1));
            break;
        case rt::DrawItem::Text: {
            // Starts from the widget's font; an empty face or a size of 0 keeps the widget's own.
            QFont f = font();
            if (!i.font.face.empty()) f.setFamily(QString::fromStdString(i.font.face));
            if (i.font.size > 0) f.setPointSize(i.font.size);
            f.setBold(i.font.bold);
            f.setItalic(i.font.italic);
            p.setFont(f);
            // Unlike the shapes, a text without a pen colour is still drawn, in the window's text
            // colour.
            p.setPen(i.pen >= 0 ? colourOf(i.pen) : palette().color(QPalette::WindowText));
            QString text = QString::fromStdString(i.text);
            if (i.at.w > 0 && i.at.h > 0) p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
            else p.drawText(QRect(r.topLeft(), QSize(10000, 10000)), Qt::AlignLeft | Qt::AlignTop, text);
            break;
        }
        case rt::DrawItem::Image: {
            // The picture is looked up and loaded on each paint and stretched to the item's
            // rectangle; one that is not found or cannot be read leaves the place empty.
            std::string file = rpt::findPicture(i.text);
            QPixmap pm;
            if (!file.empty()) pm.load(QString::fromStdString(file));
            if (!pm.isNull()) p.drawPixmap(r, pm);
            break;
        }
        }
        p.setBrush(Qt::NoBrush);
    }
}

}  // namespace desktop

// Dialog units to pixels from a font's metrics: x units are a quarter of the average
// character width, y units an eighth of the line height, as the windows were laid out.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace desktop {

class Dlu {
public:
    explicit Dlu(const QFont& font)
    {
        QFontMetrics fm(font);
        cx_ = fm.averageCharWidth();
        cy_ = fm.height();
    }
    int x(int units) const { return cx_ * units / 4; }
    int y(int units) const { return cy_ * units / 8; }
    QRect rect(int x0, int y0, int w, int h) const { return QRect(x(x0), y(y0), x(w), y(h)); }
    // Pixels back to units, rounded to the nearest.
    int unitsX(int px) const { return cx_ ? (px * 4 + cx_ / 2) / cx_ : 0; }
    int unitsY(int px) const { return cy_ ? (px * 8 + cy_ / 2) / cy_ : 0; }

private:
    int cx_ = 0;
    int cy_ = 0;
};

}  // namespace desktop

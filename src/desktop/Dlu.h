// Dialog units to pixels from a font's metrics: x units are a quarter of the average
// character width, y units an eighth of the line height, as the windows were laid out.
// The average is taken over the Latin letters, as the dialogs' own system measured it: a
// font's declared average is narrower and leaves captions clipped.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <algorithm>

namespace desktop {

class Dlu {
public:
    explicit Dlu(const QFont& font)
    {
        QFontMetrics fm(font);
        cx_ = averageWidth(fm);
        cy_ = fm.height();
    }
    int x(int units) const { return cx_ * units / 4; }
    int y(int units) const { return cy_ * units / 8; }
    QRect rect(int x0, int y0, int w, int h) const { return QRect(x(x0), y(y0), x(w), y(h)); }
    // Pixels back to units, rounded to the nearest.
    int unitsX(int px) const { return cx_ ? (px * 4 + cx_ / 2) / cx_ : 0; }
    int unitsY(int px) const { return cy_ ? (px * 8 + cy_ / 2) / cy_ : 0; }
    // Pixels back to the unit they lie in (a mouse place: a point inside a unit is in it).
    int unitX(int px) const { return cx_ ? floorDiv(px * 4, cx_) : 0; }
    int unitY(int px) const { return cy_ ? floorDiv(px * 8, cy_) : 0; }

    static int averageWidth(const QFontMetrics& fm)
    {
        int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        return std::max(1, (w / 26 + 1) / 2);
    }

private:
    static int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
    int cx_ = 0;
    int cy_ = 0;
};

}  // namespace desktop

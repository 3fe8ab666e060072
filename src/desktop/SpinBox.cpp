// A spin box whose value and steps belong to the window model.
#include "desktop/SpinBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <climits>
#include <cmath>

namespace desktop {

SpinBox::SpinBox(QWidget* parent) : QSpinBox(parent)
{
    // Qt's own range stays open: the model keeps the value within the control's range.
    setRange(INT_MIN, INT_MAX);
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void SpinBox::apply(const rt::Control& c)
{
    low_ = c.low;
    high_ = c.high;
    text_ = QString::fromStdString(c.value);
    setReadOnly(c.readOnly);
    if (lineEdit()->text() != text_) {
        QSignalBlocker b(this);
        QSignalBlocker b2(lineEdit());
        int cursor = lineEdit()->cursorPosition();
        lineEdit()->setText(text_);
        lineEdit()->setCursorPosition(std::min(cursor, static_cast<int>(text_.size())));
    }
}

void SpinBox::stepBy(int steps)
{
    if (!onStep) return;
    for (int i = 0; i < std::abs(steps); ++i) onStep(steps > 0 ? 1 : -1);
}

QAbstractSpinBox::StepEnabled SpinBox::stepEnabled() const
{
    if (isReadOnly()) return StepNone;
    bool ok = false;
    double v = text_.trimmed().toDouble(&ok);
    if (!ok) return StepUpEnabled | StepDownEnabled;  // the first step starts from the low end
    StepEnabled e = StepNone;
    if (v < high_) e |= StepUpEnabled;
    if (v > low_) e |= StepDownEnabled;
    return e;
}

// The model checks what is typed against the picture; Qt takes any text.
QValidator::State SpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

void SpinBox::fixup(QString&) const {}

}  // namespace desktop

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
    const StepEnabled before = stepEnabled();
    low_ = c.low;
    high_ = c.high;
    text_ = QString::fromStdString(c.value);
    valued_ = rt::spinValue(c, value_);
    setReadOnly(c.readOnly);
    // The arrows are drawn by the box, not its edit: greyed at an end only when repainted.
    if (stepEnabled() != before) update();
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
    if (!valued_) return StepUpEnabled | StepDownEnabled;  // a step starts from the low end
    StepEnabled e = StepNone;
    if (value_ < high_) e |= StepUpEnabled;
    if (value_ > low_) e |= StepDownEnabled;
    return e;
}

// The model checks what is typed against the picture; Qt takes any text.
QValidator::State SpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

void SpinBox::fixup(QString&) const {}

}  // namespace desktop

// A spin-box control drawn with QSpinBox. The text is the model's: typing goes to it as
// to an entry, and the arrows ask it for a step instead of stepping by themselves.
#pragma once

#include "runtime/ui/Control.h"

#include <QSpinBox>

#include <functional>

class QLineEdit;

namespace desktop {

class SpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinBox(QWidget* parent = nullptr);

    // Called with +1 / -1 for each arrow step (button, wheel, Up/Down, PgUp/PgDn).
    std::function<void(int)> onStep;
    void apply(const rt::Control& c);

    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;  // from the model's value and the range
    QLineEdit* edit() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    // Whatever Qt redraws the edit with (on showing, after a step) is the model's text.
    QString textFromValue(int) const override { return text_; }

private:
    double low_ = 0, high_ = 0;
    QString text_;  // the model's value
    bool valued_ = false;  // whether it reads as a number (minutes for "hh:mm")
    double value_ = 0;
};

}  // namespace desktop

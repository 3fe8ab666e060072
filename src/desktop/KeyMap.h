// Qt key presses as the window model's key strokes. Only the keys the model knows map;
// everything else answers an empty stroke and stays with the widget.
#pragma once

#include "runtime/ui/Keys.h"

#include <string>

class QKeyEvent;
class QString;

namespace desktop {

rt::KeyStroke keyStroke(const QKeyEvent& e);

// "ab" typed as UTF-8, for the model's userType().
std::string utf8(const QString& s);

}  // namespace desktop

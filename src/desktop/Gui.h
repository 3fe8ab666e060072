// The GUI thread: procedure threads reach it only through queued calls (QtFrontend), so
// the GUI never waits on a procedure thread; a question asked on the GUI thread itself is
// answered at once instead of blocking it.
#pragma once

#include <QCoreApplication>
#include <QThread>

namespace desktop {

inline bool onGuiThread()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace desktop

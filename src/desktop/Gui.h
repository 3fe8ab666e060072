// Reaching the GUI thread from procedure threads: queued calls only, so the GUI never
// waits on a procedure thread. A procedure thread that needs an answer (a message box, a
// popup choice) waits on a future that the GUI fulfils when the user has answered.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <future>
#include <type_traits>
#include <utility>

namespace desktop {

inline bool onGuiThread()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs `f` on the GUI thread later (at once when already there).
template <class F>
void postToGui(F&& f)
{
    if (onGuiThread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::QueuedConnection);
}

// Runs `f` on the GUI thread and waits for its result. Only for procedure threads; on the
// GUI thread it runs `f` at once. `f` must not wait for user input itself.
template <class F>
auto callOnGui(F&& f) -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    if (onGuiThread()) return f();
    std::promise<R> done;
    auto result = done.get_future();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&done, fn = std::forward<F>(f)]() mutable {
            if constexpr (std::is_void_v<R>) {
                fn();
                done.set_value();
            } else {
                done.set_value(fn());
            }
        },
        Qt::QueuedConnection);
    return result.get();
}

}  // namespace desktop

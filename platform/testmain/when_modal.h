#pragma once
// Acting on a modal window once it is up, for window tests whose code under
// test runs the window's own event loop.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace qv_test {

// The name the waiting timers carry; the shared test main deletes any still
// waiting when a test ends, so that no timer outlives the stack its action and
// `seen` point into.
inline constexpr const char* kWhenModalTimer = "qv_test_when_modal";

// Runs `act` on the first modal dialog of type T that comes up (checked every
// few ms, for at most 10 s); `seen` tells whether it came up. Deleting the
// returned timer gives up waiting.
template <class T> QPointer<QTimer> WhenModal(std::function<void(T*)> act, bool* seen = nullptr)
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QString::fromLatin1(kWhenModalTimer));
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act, seen] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && clock.elapsed() < 10000)
            return;
        if (seen)
            *seen = dialog != nullptr;
        timer->stop();
        // Taken out of the sweep at once: its action may still be running when the test ends.
        timer->setObjectName(QString());
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    timer->start(5);
    return timer;
}

// Deletes the timers of WhenModal that are still waiting.
inline void CancelPendingModals()
{
    const auto timers = qApp->findChildren<QTimer*>(QString::fromLatin1(kWhenModalTimer), Qt::FindDirectChildrenOnly);
    for (QTimer* timer : timers)
        delete timer;
}

} // namespace qv_test

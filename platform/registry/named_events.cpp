/*
 * Keeps one process-wide list of subscribers under a mutex. Subscribing appends an entry and
 * removes it again when its context is destroyed. Signalling copies the matching entries under the
 * lock, then queues each callback on its context's thread, where it checks under the lock that its
 * id is still listed before it runs.
 */
#include "named_events.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <mutex>
#include <vector>

namespace qv {
namespace {

struct Subscriber {
    int id;
    QString name;
    QPointer<QObject> context;
    NamedEventCallback callback;
};

struct Bus {
    std::mutex mutex;
    std::vector<Subscriber> subscribers;
    int nextId = 1;
};

Bus& bus()
{
    static Bus b;
    return b;
}

} // namespace

int subscribeNamedEvent(const QString& name, QObject* context, NamedEventCallback callback)
{
    if (!context || !callback)
        return 0;
    Bus& b = bus();
    int id = 0;
    {
        const std::lock_guard lock(b.mutex);
        id = b.nextId++;
        b.subscribers.push_back({id, name, context, std::move(callback)});
    }
    // The lambda captures only the id, so removal never touches the dead context; unsubscribing an
    // id already gone erases nothing.
    QObject::connect(context, &QObject::destroyed, [id] { unsubscribeNamedEvent(id); });
    return id;
}

void unsubscribeNamedEvent(int id)
{
    Bus& b = bus();
    const std::lock_guard lock(b.mutex);
    std::erase_if(b.subscribers, [id](const Subscriber& s) { return s.id == id; });
}

void signalNamedEvent(const QString& name)
{
    Bus& b = bus();
    std::vector<Subscriber> targets;
    {
        const std::lock_guard lock(b.mutex);
        for (const Subscriber& s : b.subscribers)
            if (s.name == name && s.context)
                targets.push_back(s);
    }
    for (const Subscriber& s : targets) {
        // Still subscribed when it runs: an unsubscribe in between drops it.
        QMetaObject::invokeMethod(
            s.context.data(),
            [id = s.id, callback = s.callback] {
                Bus& b = bus();
                {
                    const std::lock_guard lock(b.mutex);
                    if (std::none_of(b.subscribers.begin(), b.subscribers.end(),
                                     [id](const Subscriber& x) { return x.id == id; }))
                        return;
                }
                // Called after the lock is released, so a callback that subscribes, unsubscribes
                // or signals does not block on this mutex.
                callback();
            },
            Qt::QueuedConnection);
    }
}

} // namespace qv

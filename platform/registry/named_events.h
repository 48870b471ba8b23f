#pragma once
// Named events in place of the platform's: whoever waits on a name subscribes
// with a context object, whoever changes what the name stands for signals it.
// Each subscriber's callback is queued to its context's thread and runs there
// once per signal; a subscription ends with its context or unsubscribe. A
// signal nobody waits for is lost, as a signal of a fresh event that is closed
// at once. Names match exactly.
#include <QString>

#include <functional>

class QObject;

namespace qv {

using NamedEventCallback = std::function<void()>;

// An id for unsubscribe; 0 when context is null.
int subscribeNamedEvent(const QString& name, QObject* context, NamedEventCallback callback);
void unsubscribeNamedEvent(int id);
// Queues every subscriber of name; safe from any thread.
void signalNamedEvent(const QString& name);

} // namespace qv

#pragma once
// Our stand-in for window messages: a message id and two parameters, posted
// (queued on the receiver's thread) or sent (handled before the call returns),
// carried over Qt's event loop as a MessageEvent. Registered messages get ids
// from a shared table, so every part that registers a name gets the same id.
#include <QEvent>
#include <QString>

#include <functional>

class QObject;

namespace qv {

using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;

// First id free for a program's own messages.
constexpr unsigned WM_USER = 0x0400;

class MessageEvent final : public QEvent {
  public:
    MessageEvent(unsigned message, WPARAM wParam, LPARAM lParam);
    static QEvent::Type eventType();

    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    // What a sent message returns to its sender; a handler sets it.
    LRESULT result = 0;
};

// The message event inside e, or nullptr when e is another event.
MessageEvent* asMessage(QEvent* e);

// Id of the named message, in 0xC000..0xFFFF; the same for the same name
// (case-insensitive). 0 for an empty name or when the range is used up.
unsigned registerMessage(const QString& name);

// Queues the message for target; false when there is no target.
bool postMessage(QObject* target, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// Hands the message to target and returns the handler's result (0 unhandled or
// no target). From another thread it waits until target's thread has handled it.
LRESULT sendMessage(QObject* target, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

// A handler installed on an object without subclassing it. It lives as long as
// the object; returning the result marks the message handled.
using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
void onMessage(QObject* target, unsigned message, MessageHandler handler);

} // namespace qv

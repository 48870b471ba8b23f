/*
 * Carries window-style messages over Qt events: a MessageEvent of one process-wide registered
 * event type holds the id, both parameters and the result. postMessage queues a heap event that Qt
 * delivers later; sendMessage delivers a stack event, directly or through a blocking queued call
 * on the target's thread, and reads its result back. onMessage attaches one HandlerTable child per
 * target, whose event filter answers the ids it knows and lets the rest reach the target's own
 * event().
 */
#include "messages.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <mutex>

namespace qv {
namespace {

// 16384 ids: the first name registered gets 0xC000, the second 0xC001, and so on; the table never
// shrinks.
constexpr unsigned kFirstRegistered = 0xC000;
constexpr unsigned kLastRegistered = 0xFFFF;

// Dispatches the messages of one object to the handlers installed on it.
class HandlerTable final : public QObject {
  public:
    // As a child of target the table, and with it every handler, is destroyed together with the
    // target.
    explicit HandlerTable(QObject* target) : QObject(target) { target->installEventFilter(this); }

    QHash<unsigned, MessageHandler> handlers;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        MessageEvent* m = asMessage(e);
        if (!m || watched != parent())
            return false;
        // An id with no handler returns false, so the event goes on to the target's own event()
        // and result stays 0.
        const auto it = handlers.constFind(m->message);
        if (it == handlers.constEnd())
            return false;
        m->result = (*it)(m->wParam, m->lParam);
        return true;
    }
};

} // namespace

MessageEvent::MessageEvent(unsigned message, WPARAM wParam, LPARAM lParam)
    : QEvent(eventType()), message(message), wParam(wParam), lParam(lParam)
{
}

QEvent::Type MessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MessageEvent* asMessage(QEvent* e)
{
    return e && e->type() == MessageEvent::eventType() ? static_cast<MessageEvent*>(e) : nullptr;
}

unsigned registerMessage(const QString& name)
{
    static std::mutex mutex;
    static QHash<QString, unsigned> ids;
    if (name.isEmpty())
        return 0;
    const std::lock_guard lock(mutex);
    // Case folding makes "QVPOWEROFF" and "qvpoweroff" the same key.
    const QString key = name.toCaseFolded();
    if (const auto it = ids.constFind(key); it != ids.constEnd())
        return *it;
    const unsigned id = kFirstRegistered + static_cast<unsigned>(ids.size());
    if (id > kLastRegistered)
        return 0;
    ids.insert(key, id);
    return id;
}

bool postMessage(QObject* target, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return false;
    QCoreApplication::postEvent(target, new MessageEvent(message, wParam, lParam));
    return true;
}

LRESULT sendMessage(QObject* target, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return 0;
    MessageEvent e(message, wParam, lParam);
    if (target->thread() == QThread::currentThread()) {
        QCoreApplication::sendEvent(target, &e);
    } else {
        // The caller blocks until the target's thread has run the lambda, so e on this stack
        // outlives its use there.
        QMetaObject::invokeMethod(
            target, [target, &e] { QCoreApplication::sendEvent(target, &e); }, Qt::BlockingQueuedConnection);
    }
    return e.result;
}

void onMessage(QObject* target, unsigned message, MessageHandler handler)
{
    if (!target)
        return;
    HandlerTable* table = nullptr;
    // Reuses the table of an earlier call; a second handler for the same id replaces the first.
    for (QObject* child : target->children())
        if ((table = dynamic_cast<HandlerTable*>(child)))
            break;
    if (!table)
        table = new HandlerTable(target);
    table->handlers.insert(message, std::move(handler));
}

} // namespace qv

/*
 * Keeps id-keyed periodic timers measured on qv::clock() and drives all of them from one
 * single-shot QTimer. SetTimer and KillTimer edit the entry list and then reschedule, which arms
 * the poll timer for the nearest due time, capped at kPollMs. When it fires, fireDue calls back
 * every due id in due order, moves each one a period ahead and reschedules again.
 */
#include "dialog_timers.h"

#include "clock.h"

#include <algorithm>

DialogTimers::DialogTimers(QObject* parent, Callback onTimer) : QObject(parent), onTimer_(std::move(onTimer))
{
    poll_.setSingleShot(true);
    connect(&poll_, &QTimer::timeout, this, &DialogTimers::fireDue);
}

void DialogTimers::SetTimer(int id, qint64 ms)
{
    // Removing any old entry first keeps each id in the list at most once.
    KillTimer(id);
    ms = std::max<qint64>(ms, 0);
    entries_.push_back({id, ms, qv::clock().monotonicMs() + ms});
    reschedule();
}

void DialogTimers::KillTimer(int id)
{
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    reschedule();
}

bool DialogTimers::IsRunning(int id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void DialogTimers::fireDue()
{
    const qint64 now = qv::clock().monotonicMs();
    // Earliest first; a timer that fell behind fires once and starts a new period.
    std::vector<Entry> due;
    for (Entry& e : entries_)
        if (e.dueMs <= now) {
            // The copy is taken before dueMs moves on, so the sort below orders by the old due
            // times.
            due.push_back(e);
            // A zero period is stepped up to 1 ms, so such a timer is due again on a later poll
            // rather than being due in this same pass.
            e.dueMs = now + std::max<qint64>(e.periodMs, 1);
        }
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.dueMs < b.dueMs; });
    for (const Entry& e : due)
        if (IsRunning(e.id)) // an earlier callback may have stopped it
            onTimer_(e.id);
    reschedule();
}

void DialogTimers::reschedule()
{
    if (entries_.empty()) {
        poll_.stop();
        return;
    }
    qint64 next = entries_.front().dueMs;
    for (const Entry& e : entries_)
        next = std::min(next, e.dueMs);
    // A nearest due time 30 ms ahead waits 30 ms, one 200 ms ahead waits 50 ms, and an overdue one
    // waits 0.
    const qint64 wait = std::clamp<qint64>(next - qv::clock().monotonicMs(), 0, kPollMs);
    poll_.start(static_cast<int>(wait));
}

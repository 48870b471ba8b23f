#pragma once
// Timers of a dialog on the program's clock (qv::clock()), in place of the
// platform's window timers: each has an id and a period, and calls back with
// its id each time the period has passed. On a virtual clock they fire as the
// clock is advanced, so a countdown can be tested without waiting for it.
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class DialogTimers : public QObject {
  public:
    using Callback = std::function<void(int id)>;
    DialogTimers(QObject* parent, Callback onTimer);

    // Starts (or restarts) timer id with a period of ms milliseconds.
    void SetTimer(int id, qint64 ms);
    void KillTimer(int id);
    bool IsRunning(int id) const;

    // Longest real-time wait between looks at the clock, so that a virtual
    // clock moved ahead is noticed soon.
    static constexpr int kPollMs = 50;

  private:
    struct Entry {
        int id;
        qint64 periodMs;
        qint64 dueMs;
    };

    void fireDue();
    void reschedule();

    Callback onTimer_;
    std::vector<Entry> entries_;
    QTimer poll_;
};

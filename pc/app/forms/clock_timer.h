#pragma once
// A window timer that counts on the program's clock (qv::clock()), so that a
// test on the virtual clock sees its ticks as soon as it advances the time.
// It runs on the thread that owns it, like any window timer.
#include <QObject>
#include <QTimer>

class ClockTimer : public QObject {
    Q_OBJECT
  public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms) { interval_ = qMax(1, ms); }
    int interval() const { return interval_; }
    void start();
    void stop();
    bool isActive() const { return poll_.isActive(); }

    // Ticks at once every timer of this thread whose time has come. A timer
    // looks at the clock every 20 ms of real time; code that advances a
    // virtual clock in steps (fuzzing, long simulations) calls this instead
    // of waiting for that look.
    static void FireDue();

  signals:
    void timeout();

  private:
    void check();
    void schedule();

    QTimer poll_;
    int interval_ = 1000;
    qint64 due_ = 0;
};

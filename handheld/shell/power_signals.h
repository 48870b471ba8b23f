#pragma once
// The power key on Linux: SIGTERM, SIGINT and SIGHUP post the power-off
// message, so that ending the program from outside runs the power-off
// sequence (the running test kept, the database closed) like the power key.
#include <QObject>

class QSocketNotifier;

class PowerSignals final : public QObject {
  public:
    explicit PowerSignals(QObject* parent = nullptr);
    ~PowerSignals() override;

  private:
    void onSignal();

    QSocketNotifier* notifier_ = nullptr;
};

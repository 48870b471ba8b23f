#pragma once
// Shown while the instrument stores a configuration (about 35 s): fills its
// bar every 500 ms and closes itself when full. It frees itself on closing.
#include <QDialog>

class ClockTimer;
class QLabel;
class QProgressBar;

class TWaitingFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TWaitingFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar; // 0..70
    ClockTimer* Timer1;        // 500 ms

    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* event) override;
};

#pragma once
// The Ethernet ping detail window: the record's addresses and packet length,
// the packet counts and loss, and the delays as the loader formatted them.
#include <QDialog>

class QGroupBox;
class QLabel;
class QToolButton;

class TDetail_QV4760_PINGFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TDetail_QV4760_PINGFrm(QWidget* parent = nullptr);

    QToolButton* btnreport;
    QToolButton* btnExit;
    QToolButton* btnprint; // kept without an action
    QGroupBox* settingsGroup;
    QGroupBox* countGroup;
    QGroupBox* delayGroup;
    QLabel* lbl_send_count;
    QLabel* lbl_rec_count;
    QLabel* lbl_error_rate;
    QLabel* lbl_max_delay;
    QLabel* lbl_min_delay;
    QLabel* lbl_avg_delay;

    QLabel* settingLabel(const char* name) const;

    void FormShow();
    void FormKeyPress(int key);
    void ClearCounts();
    void ShowRecord();

  public slots:
    void btnreportClick();
    void btnExitClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool shown_ = false;
};

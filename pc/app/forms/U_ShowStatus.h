#pragma once
// The progress window shown while detail, report and telecontrol windows work:
// created once at start-up and kept for the whole run.
#include <QDialog>

class QLabel;
class QProgressBar;

class TShowStatusFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TShowStatusFrm(QWidget* parent = nullptr);
    ~TShowStatusFrm() override;

    QLabel* Label1;
    QProgressBar* ProgressBar; // 0..100

    // Sets the caption in the current UI language (again after a language change).
    void retranslateUi();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The window made at start-up (null before and after).
extern TShowStatusFrm* ShowStatusFrm;

// Advances the bar one step at a time up to `target` (never past 100),
// pausing 1 ms and letting pending events run after each step. A target not
// above the current position does nothing.
void StepProgress(int target);

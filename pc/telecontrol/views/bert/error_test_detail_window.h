#pragma once
// The frame the FSK and data-channel error-test detail windows share: the
// tool bar (report, back, print), the settings rows and the result groups,
// each row a caption and a value label named as the window's form names it.
// The asynchronous-frame rows show only for an asynchronous record; the
// settings rows after them then close up.
#include <QDialog>

#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QToolButton;

class TErrorTestDetailWindow : public QDialog {
    Q_OBJECT
  public:
    ~TErrorTestDetailWindow() override;

    QToolButton* reportButton;
    QToolButton* exitButton;
    QToolButton* printButton; // kept without an action
    QGroupBox* settingsGroup;
    QGroupBox* resultGroup;

    // The value or caption label of that name.
    QLabel* label(const char* name) const;

    void FormShow();
    void FormKeyPress(int key);
    // Empties the value labels but those the filling always sets.
    void ClearValues();
    // Sets every value label; the asynchronous rows only for "异步".
    void ShowRecord();

  public slots:
    void btnreportClick();
    void btnExitClick();

  protected:
    struct ButtonNames {
        const char* report;
        const char* exit;
        const char* print;
    };
    TErrorTestDetailWindow(bool fsk, const ButtonNames& buttons, QWidget* parent);
    void showEvent(QShowEvent* event) override;

  private:
    // Puts the shown settings rows, caption and value, side by side in order.
    void placeSettingsRows();

    bool fsk_;
    std::vector<std::pair<QLabel*, QLabel*>> settingsRows_;
    bool shown_ = false;
};

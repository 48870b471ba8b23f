#pragma once
// The search window of the record browser: a field, a condition, a value and
// the instruments to search; it leaves the statement for the browser to run.
#include "find_statement.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPublicFindFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TPublicFindFrm(QWidget* parent = nullptr);

    // Read by the browser after the window closed: the statement and its
    // parameters, or isClose() when the user left without searching.
    const TFindResult& Result() const { return result_; }

    void FormShow();
    void cmbFieldChange();
    void btnFindClick();
    void btnCancelClick();

    QComboBox* cmbField;
    QComboBox* cmbczh;
    QLineEdit* edtValue;
    QComboBox* cmbmachineName;
    QLabel* lblHint;
    QPushButton* btnFind;
    QPushButton* btnCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TFindResult result_;
};

#pragma once
// A one-line input dialog.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmInputBox : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmInputBox(QWidget* parent = nullptr);

    QLabel* txtLabel;
    QLineEdit* edtinputBox;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

// Shows the box modally with the caption, the label and `text`; on OK copies
// the typed text back into `text` and returns true, otherwise leaves `text`
// as it was and returns false.
bool ShowInputBox(const QString& caption, const QString& label, QString& text);

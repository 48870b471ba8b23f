#pragma once
// The About box: product title, version and the contact page of the
// configured OEM brand. It frees itself when closed.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

class Tfrm_about : public QDialog {
    Q_OBJECT
  public:
    // `fileVersion` is the program file's four-part version "a.b.c.d".
    explicit Tfrm_about(const QString& fileVersion, QWidget* parent = nullptr);

    // Creates the box, shows it modally; it frees itself.
    static void Execute(const QString& fileVersion, QWidget* parent = nullptr);
    // "V a.c (Build d)" of "a.b.c.d"; empty when the text is not such a version.
    static QString VersionText(const QString& fileVersion);

    QLabel* Image1;
    QLabel* lblTitle;
    QGroupBox* GroupBox1;
    QLabel* labver;
    QStackedWidget* Notebook1; // pages "qv", "mk", "RN", "wt"
    QPushButton* btnOK;

  private:
    QWidget* addPage(const char* name, const QString& company, const QString& web, const QString& mail);
    void FormCreate(const QString& fileVersion);
};

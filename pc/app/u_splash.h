#pragma once
// Splash window shown while start-up creates the long-lived windows. Its
// caption names the UI language ("CHINESE" built in; a translation gives its own).
#include "program_version.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class Tfrm_splash : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_splash(QWidget* parent = nullptr);
    void FormCreate();
    // Sizes Version by its text and puts Labver after it (done at the first paint).
    void PlaceTexts();

    // "V major.release (Build build)" of a four-part version a.b.c.d; empty
    // when the text is not such a version.
    static QString VersionLabel(const QString& fileVersion);

    QLabel* Image1;
    QLabel* lblwait;
    QLabel* Version;
    QLabel* Labver;
    QProgressBar* Progrs_sart;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool textsPlaced_ = false;
};

#pragma once
// TSelect_MS_TypeFrm: asks which channel of a two-channel E1 record the event
// timeline shows. The caller shows it modally and reads Confirmed and
// ChannelMode ("11" channel A, "10" channel B: the detail rows' Is_reslut_main).
#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TSelect_MS_TypeFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TSelect_MS_TypeFrm(QWidget* owner = nullptr);

    bool Confirmed = false;
    QString ChannelMode = QStringLiteral("11");

    void FormShow();

  public slots:
    void rbnMainClick();
    void rbnSlaveClick();
    void btnNextClick();
    void btnbackClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rbnMain = nullptr;
    QRadioButton* rbnSlave = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnback = nullptr;
    int machineType_ = 0;
};

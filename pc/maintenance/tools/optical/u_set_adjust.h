#pragma once
// "阈值设置和校准": writes the optical power meter's ten threshold sets,
// calibrates its three wavelengths and deletes the records it holds. Model
// 45 takes calibration only.
#include "u_optical_adjust.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDeviceDetect;
namespace qv {
class DeviceSource;
}

class Tfrm_set_adjust : public QDialog, public TOpticalHost {
    Q_OBJECT
  public:
    // devices: what DeviceDetect1 watches (tests pass a fake); the
    // system's devices by default.
    explicit Tfrm_set_adjust(QWidget* parent = nullptr, std::unique_ptr<qv::DeviceSource> devices = {});
    ~Tfrm_set_adjust() override;

    void btn_thresholdClick();
    void btn_1310Click();
    void btn_1490Click();
    void btn_1550Click();
    void btn_deleteClick();
    // A device went away; acts only when it was this window's port.
    void DeviceDetect1USBRemove();

    // TOpticalHost
    void ShowMessage(const QString& text) override;
    int ShowMessageBox(const QString& text, const QString& caption, unsigned flags) override;
    void SetCursor(Cursor cursor) override;

    QGroupBox* GroupBox1;
    QTableWidget* StringGrid_adjust;
    QPushButton* btn_threshold;
    QPushButton* btn_delete;
    QGroupBox* GroupBox2;
    QLineEdit* edt_1310;
    QLineEdit* edt_1490;
    QLineEdit* edt_1550;
    QPushButton* btn_1310;
    QPushButton* btn_1490;
    QPushButton* btn_1550;
    TOpticalAdjust Exchange;
    std::unique_ptr<TDeviceDetect> DeviceDetect1;

  protected:
    void done(int result) override;

  private:
    void Calibrate(QLineEdit* edit, int wavelength);
    bool OwnPortGone() const;
};

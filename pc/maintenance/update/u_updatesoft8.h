#pragma once
// Tfrm_updatesoft8: the update wizard for instruments with an 80C51-class
// controller, programmed through its ISP boot loader. The loader takes Intel
// HEX records as text without line ends, echoes them and answers "." when a
// record is done; how many bytes make one answer is the receive threshold
// set for each record.
//
//   LinkState 1: StartUpdate --16 (framed)--> 1 --reply 16, ProtocolReply--> 2
//                (16 unanswered: HandleFailure tries "U" at 19200 anyway)
//   LinkState 2: StartUpdate --"U"--> 2
//   2 --"U"--> 3 oscillator record --"."--> 4 erase record --echo--> 5 erase
//     --"."--> 6 SendNextHexLine per "." --last--> 7 StartVerify, ReadBack
//     --all equal--> 8 ":020000030400F7" --echo--> 9 --"."--> 10 .. 15 closing
//     records --echo--> Succeeded: the window closes.
//   "U" unanswered at 19200: HandleFailure reopens at 9600 and starts over.
//   A read-back that differs stops before any closing record; the window stays.
//
// Framed replies arrive through the wizard's handler while step 1 waits
// (MSCom_updatesoftComm32), ISP text from step 2 on (MSCom_updatesoftComm8):
// the handler is switched at run time.
#include "device_monitor.h"
#include "u_intel_hex.h"
#include "u_update_wizard.h"

#include <QByteArray>

#include <memory>
#include <optional>

class TDeviceDetect;

class Tfrm_updatesoft8 : public TUpdateWizard {
    Q_OBJECT
  public:
    // devices: where DeviceDetect1 looks for removed ports (the system's by default).
    explicit Tfrm_updatesoft8(QWidget* owner = nullptr, std::unique_ptr<qv::DeviceSource> devices = {});
    ~Tfrm_updatesoft8() override;

    static TUpdaterUnit& State();

    TDeviceDetect* DeviceDetect1 = nullptr;

    // The checked file of the last accepted choice.
    const std::optional<THexImage>& Image() const { return image_; }
    const QByteArray& ReadBackText() const { return readBack_; }
    bool IspReceiving() const { return isp_; }

    // The two receive handlers on the bytes waiting (tests and fuzzing call
    // them with bytes of their own).
    void MSCom_updatesoftComm32(const QByteArray& bytes);
    void MSCom_updatesoftComm8(const QByteArray& bytes);
    void timer_eraseTimer();
    // A serial-port device was removed; acts only when it was this window's port.
    void DeviceDetect1USBRemove();

    static constexpr int kSyncSends = 5;

  protected:
    bool LoadChosenFile(const QString& path) override;
    void OnComm(int event) override;
    void StartUpdate() override;
    void ProtocolReply() override;
    void ProtocolTimeout() override;
    void BadReply() override;

  private:
    void SendText(const QByteArray& text, int resendMs = 1000);
    void SendRecord(const QByteArray& text, int threshold);
    void SendNextHexLine();
    void StartVerify();
    void ReadBack(const QByteArray& bytes);
    void CloseRecords(const QByteArray& bytes);
    void HandleFailure();
    void Succeeded();
    void SetStep(int step);
    void SetIsp(bool isp);
    bool OwnPortGone() const;

    std::optional<THexImage> image_;
    QByteArray readBack_;
    int lineIndex_ = 0;
    qsizetype charsSent_ = 0;
    bool isp_ = false;
};

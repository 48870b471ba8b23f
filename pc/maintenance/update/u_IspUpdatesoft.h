#pragma once
// Tfrm_IspUpdatesoft: the update wizard for instruments built on an LPC2000
// controller (models 42 and 45), programmed through the controller's serial
// in-system-programming boot loader: text commands ended by CR LF, answered
// by their echo and a result code, and data lines in UU encoding with a
// decimal checksum line after every group.
//
//   LinkState 1: Start --framed 16--> step 1 --reply 16--> "?" (step 2)
//   LinkState 2: Start --"?" (step 2), or "Synchronized" (step 3) when the
//                connection probe already saw the boot loader
//   2 -> "Synchronized" 3 -> "11059.2" 4 -> "U 23130" 5 -> "P 0 16" 6 -> "E 0 16" 7
//   -> "W 1073742336 n" 8 -> data lines (9) and checksum lines (10), per block
//   -> "P s s" 11 -> "C addr 1073742336 4096" 12 -> next block ... -> "G 0 A" 13
//
// The image goes out in 4096-byte blocks through the controller's RAM, in
// the order 2, 3, ..., last, 0, 1: the first 8192 bytes (the vectors) are
// written last, so that an update cut short leaves no startable program.
// Each ISP reply is read 120 ms after its first byte arrived (a timer on the
// program clock); every request has its resend timer, and HandleFailure
// decides what a silence or a wrong reply leads to.
#include "u_USB.h"
#include "u_update_wizard.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

inline constexpr std::uint32_t kIspRamBuffer = 1073742336; // 0x40000200
inline constexpr int kIspBlockBytes = 4096;
inline constexpr int kIspLineBytes = 45;
inline constexpr int kIspLinesPerBlock = 92;
// The images the window takes: more than blocks 0 and 1, at most 62 blocks
// (the sectors end there).
inline constexpr int kIspMinImageBytes = 8193;
inline constexpr int kIspMaxImageBytes = 253952;

// The length character and the UU characters of one data line (1 to 45
// bytes), without the line end: 0x20 + count, then four characters per
// started group of three bytes, each 0x20 + a 6-bit value ("`" for 0).
QByteArray EncodeUuLine(const QByteArray& bytes);
// The flash sector that a 4096-byte block lies in (blocks 0 to 61); -1 beyond.
int SectorOfBlock(int block);

class Tfrm_IspUpdatesoft : public TUpdateWizard {
    Q_OBJECT
  public:
    // devices: where the removal check looks for the port (tests pass a
    // fake); the system's devices by default.
    explicit Tfrm_IspUpdatesoft(QWidget* owner = nullptr, std::unique_ptr<qv::DeviceSource> devices = {});

    // The unit state that lives from one opening to the next.
    static TUpdaterUnit& State();

    enum class Handler { Framed, Isp };
    // Which receive handler the serial control has now.
    Handler ReceiveHandler() const { return handler_; }

    // Told of removed serial ports; only the removal of the port in use counts.
    std::unique_ptr<TDeviceDetect> DeviceDetect1;

    // The receive handlers (events of the serial control).
    void MSCom_updatesoftComm32(int event);
    void MSCom_updatesoftComm8(int event);
    // One ISP read: every byte waiting, acted on by step.
    void IspReply(const QByteArray& bytes);
    void DeviceDetect1USBRemove();

    const QByteArray& Image() const { return image_; }
    int BlockIndex() const { return blockIndex_; }
    int LineIndex() const { return lineIndex_; }

  protected:
    bool LoadChosenFile(const QString& path) override;
    void StartUpdate() override;
    void ProtocolReply() override;
    void ProtocolTimeout() override;
    void BadReply() override;
    void OnComm(int event) override;

  private:
    void SendText(const QByteArray& text);
    void ArmResend(int ms);
    void SetStep(std::uint8_t step);
    // The current line's bytes, added to the group sum.
    QByteArray LineBytes();
    bool LineHoldsLastByte() const;
    bool BlockHoldsLastByte() const;
    void SendUuLine();
    void SendChecksumLine();
    void LineRules(bool checksumAccepted, bool resend);
    void BlockRules();
    void Succeeded();
    void HandleFailure();
    void GiveUp();
    void SystemBox(const QString& text, const QString& caption, unsigned flags);
    bool OwnPortGone() const;
    QByteArray WriteCommand() const;

    Handler handler_ = Handler::Framed;
    qv::DeviceSource* devices_ = nullptr; // the detector's, or ownDevices_
    std::unique_ptr<qv::DeviceSource> ownDevices_;
    QByteArray image_;
    std::uint32_t fileSize_ = 0;
    int blockIndex_ = 2;
    int lineIndex_ = 1;
    std::uint32_t groupSum_ = 0;
    bool lineHeldLastByte_ = false;
};

#pragma once
// Tfrm_updatesoft: the update wizard for instruments whose boot loader speaks
// the framed protocol. The image is sent unchanged in blocks of 1024 bytes.
//
//   LinkState 1: Start --16--> step 1 --reply 16, 1000 ms: 17--> step 2
//   LinkState 2: Start --17--------------------------------------> step 2
//   step 2 --reply 17, 500 ms--> step 3: block 0 --reply 18--> block 1 ... --reply 18 to the last-->
//   step 4: 19 --reply 19--> FinishUpdate: step 0, LinkState 0, the window closes
//
// Every request has its resend timer (StartUpdate, StartErase,
// StartProgramming, SendNextBlock); when the sends run out the update gives
// up where it stands (ProtocolTimeout, BadReply). Each block goes out 80 ms
// after it was built; the waits run on the program clock.
#include "u_update_wizard.h"

#include <QByteArray>

#include <cstdint>

// The logical request frames of the update (before the frame codec).
QByteArray EraseFrame(std::uint16_t firstSector, std::uint16_t lastSector);
QByteArray BlockFrame(std::uint32_t index, const QByteArray& data);
QByteArray ImageCompleteFrame(std::uint32_t fileSize, std::uint16_t wordSum);
// Adds the block's little-endian 16-bit words to the sum, wrapping; an odd last byte is left out.
std::uint16_t AddWordSum(std::uint16_t sum, const QByteArray& block);

inline constexpr int kBlockBytes = 1024;
inline constexpr std::uint16_t kFirstSector = 0;
inline constexpr std::uint16_t kLastSector = 511;

class Tfrm_updatesoft : public TUpdateWizard {
    Q_OBJECT
  public:
    explicit Tfrm_updatesoft(QWidget* owner = nullptr);

    // The unit state that lives from one opening to the next.
    static TUpdaterUnit& State();

    void timer_eraseTimer();

    std::uint32_t FileSize() const { return fileSize_; }
    std::uint32_t BlockCount() const { return blockCount_; }
    std::uint16_t WordSum() const { return wordSum_; }

  protected:
    void StartUpdate() override;
    void ProtocolReply() override;
    void ProtocolTimeout() override;
    void BadReply() override;

  private:
    bool ReadImage();
    bool SendFrame(const QByteArray& logical);
    void StartErase();
    void StartProgramming();
    void BuildBlockFrame();
    void SendBlock(int resendMs);
    void SendNextBlock();
    void FinishUpdate();
    void GiveUp(const QString& caption, const QString& text, bool closeWindow);
    void ArmResend(int ms);
    void SetStep(std::uint8_t step);

    QByteArray image_;
    std::uint32_t fileSize_ = 0;
    std::uint32_t blockCount_ = 0;
    std::uint32_t remainder_ = 0;
    std::uint32_t blockIndex_ = 0;
    std::uint16_t wordSum_ = 0;
};

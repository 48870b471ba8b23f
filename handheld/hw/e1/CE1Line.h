#pragma once
// One E1 line interface (line A or B, framer device 1 or 2 of the mailbox):
// termination, line code, framing, timeslot selection and transmit idle word,
// each kept as a copy and written to the framer by its setter, plus the
// per-second reading of the framer's alarm and error-counter registers.
//
// ReadStatus runs on the timer thread; the setters on the UI thread while the
// engine's status monitor is paused. Every field is an atomic so that the two
// threads never tear a value; the mailbox serialises the register traffic.
#include "CE1FrameWords.h"

#include <atomic>
#include <cstdint>

class CE1FramerRegs;

class CE1Line {
  public:
    static CE1Line& GetLineA();
    static CE1Line& GetLineB();
    virtual ~CE1Line() = default;
    CE1Line(const CE1Line&) = delete;
    CE1Line& operator=(const CE1Line&) = delete;

    // Framing codes.
    enum : std::uint8_t { kUnframed = 0, kPcm30 = 1, kPcm30Crc = 2, kPcm31Crc = 3, kPcm31 = 4 };
    // Termination codes and line uses of SetTermination.
    enum : std::uint8_t { kTerm75Ohm = 0, kTerm120Ohm = 1, kTermMonitor = 2 };
    enum : int { kUseTest = 0, kUseMonitor = 1, kUseThrough = 2 };

    // Reads the alarm and counter registers of the last second: 1 when every
    // read was answered, 0 when one was skipped or gave up (its readings stay 0).
    int ReadStatus();
    int IsSignalLoss() const;
    int IsAis() const;
    int IsFrameLoss() const;
    int IsCasMfLoss() const;
    int IsCrcMfLoss() const;
    int IsRemoteAlarm() const;
    int IsRemoteMfAlarm() const;
    int HasCounterErrors() const;
    int GetRxState() const;
    std::uint16_t GetCodeErrors() const { return codeErrors_; }
    std::uint16_t GetFasErrors() const { return fasErrors_; }
    std::uint16_t GetCrc4Errors() const { return crc4Errors_; }
    std::uint16_t GetEbitErrors() const { return ebitErrors_; }

    std::uint8_t GetTermination() const { return termination_; }
    std::uint8_t GetLineCode() const { return lineCode_; }
    std::uint8_t GetLineCodeByte() const { return lineCode_; }
    std::uint8_t GetFraming() const { return framing_; }
    std::uint8_t GetTxIdleWord() const { return idleWord_; }
    // Transmit low, transmit high, receive low, receive high.
    void GetTimeslotMasks(std::uint16_t masks[4]) const;
    CE1FrameWords& GetFrameWords() { return frameWords_; }
    CE1Ts16Settings& GetTs16Settings() { return ts16_; }
    int GetLineNumber() const { return line_; }

    // Store only (a stored result's settings shown).
    void SetTerminationValue(std::uint8_t code) { termination_ = code; }
    void SetLineCodeValue(std::uint8_t code) { lineCode_ = code; }
    void SetFramingValue(std::uint8_t code) { framing_ = code; }
    void SetTxIdleWordValue(std::uint8_t word) { idleWord_ = word; }
    void SetTimeslotMaskValues(std::uint16_t txLow, std::uint16_t txHigh, std::uint16_t rxLow,
                               std::uint16_t rxHigh);

    void SetTermination(std::uint8_t code, int lineUse);
    void SetTerminationBasic(std::uint8_t code);
    void SetLineCode(std::uint8_t code);
    void SetLineCodeByte(std::uint8_t code) { SetLineCode(code); }
    void SetFraming(std::uint8_t code);
    void SetTestTimeslots(std::uint16_t txLow, std::uint16_t txHigh, std::uint16_t rxLow,
                          std::uint16_t rxHigh);
    void SetPcmTimeslots(std::uint16_t txLow, std::uint16_t txHigh, std::uint16_t rxLow,
                         std::uint16_t rxHigh);
    // The masks held again, after a change of framing or idle word decided
    // which timeslots can carry them.
    void ReapplyTestTimeslots() { SetTestTimeslots(txLow_, txHigh_, rxLow_, rxHigh_); }
    void ReapplyPcmTimeslots() { SetPcmTimeslots(txLow_, txHigh_, rxLow_, rxHigh_); }
    void SetTxIdleWord(std::uint8_t word);
    void SetTxIdleWordPcm(std::uint8_t word);
    void SetReg2Bit7(int flag);
    void SetReg120Bit0(int flag);
    void ApplyDefaultFrameSettings();

    // Tries PCM30CRC, PCM31CRC, PCM30, PCM31 (2 s each) and keeps the first
    // that aligns, else unframed; returns 1.
    int AutoDetectFraming();
    // Selects the timeslots whose received byte changes; 1 when one was found.
    int DetectActiveTimeslots();
    // Selects timeslot 1 on a side with no timeslot; the counts of selected timeslots.
    void EnsureTimeslotSelected(std::uint8_t* txCount, std::uint8_t* rxCount);

  private:
    explicit CE1Line(int line);
    bool IsPcm30Framing() const { return framing_ == kPcm30 || framing_ == kPcm30Crc; }
    bool IsCrc4Framing() const { return framing_ == kPcm30Crc || framing_ == kPcm31Crc; }
    bool IsFramed() const { return framing_ != kUnframed; }
    void SetHighImpedance(bool on);
    void WriteTimeslots(bool complement, bool unframedApart);
    std::uint8_t ReadOne(std::uint8_t reg, bool* ok);
    std::uint8_t ClearAndRead(std::uint8_t reg, bool* ok);

    // Status images: 22, 24 (first reads), 22, 24 (second), 26, 120, 17, 48.
    enum Image { Img22, Img24, Img22b, Img24b, Img26, Img120, Img17, Img48, kImages };

    CE1FrameWords frameWords_;
    CE1Ts16Settings ts16_;
    std::atomic<std::uint8_t> termination_{0};
    std::atomic<std::uint8_t> lineCode_{0};
    std::atomic<std::uint8_t> framing_{0};
    std::atomic<std::uint16_t> txLow_{0}, txHigh_{0}, rxLow_{0}, rxHigh_{0};
    std::atomic<std::uint8_t> idleWord_{0};
    std::atomic<std::uint8_t> images_[kImages]{};
    std::atomic<std::uint16_t> fasErrors_{0}, codeErrors_{0}, crc4Errors_{0}, ebitErrors_{0};
    CE1FramerRegs* regs_;
    int line_;
};

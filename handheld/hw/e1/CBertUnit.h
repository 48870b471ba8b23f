#pragma once
// The bit-error test pattern hardware: the generator and analyser of the
// pattern bank (device 0 of the DSP mailbox). Selects the transmitted pattern
// (a pseudo-random sequence, a fixed word or a 32-bit user word) and its
// inversion, and once a second reads the analyser's status and its counts of
// received bits and bit errors.
//
// Refresh and the loss tests run on the timer thread, the setters and the
// searches on the UI thread (the engines pause their status monitor around a
// search). Every field is an atomic; the DSP-mode flag is tested and set in
// one step (ExchangeDspMode).
#include <atomic>
#include <cstdint>

class CPatternRegs;

class CBertUnit {
  public:
    static CBertUnit& GetInstance();
    virtual ~CBertUnit() = default;
    CBertUnit(const CBertUnit&) = delete;
    CBertUnit& operator=(const CBertUnit&) = delete;

    // E1 list: 0 2^23-1, 1 2^20-1, 2 2^15-1, 3 2^11-1, 4 2^9-1, 5 1111,
    // 6 0000, 7 1010, 8 user word. Datacom list: 0 2^20-1, 1 2^15-1,
    // 2 2^11-1, 3 2^9-1, 4 2^6-1, 5-8 as the E1 list. A code above 8 is
    // stored but programs nothing.
    void SetE1Pattern(std::uint8_t code, std::uint32_t userWord);
    void SetDatacomPattern(std::uint8_t code, std::uint32_t userWord);
    // Register 7 OR 0x30 (1) or AND 0xCF (0), at once.
    void SetInvert(std::uint8_t flag);
    // 2^15-1 inverted, user word 0xECF0ECF0.
    void SetDefaults();
    // Store only (a stored result's settings shown).
    void SetPatternValues(std::uint8_t code, std::uint32_t userWord);
    void SetInvertValue(std::uint8_t flag) { inversion_ = flag; }
    std::uint8_t GetPattern() const { return pattern_; }
    std::uint8_t GetInvert() const { return inversion_; }
    std::uint32_t GetUserWord() const { return userWord_; }

    // The status and counts of the last second: 1 when every read was
    // answered, 0 when one was not (its values stay 0).
    int Refresh();
    std::uint32_t GetBitErrors() const { return errors_; }
    std::uint32_t GetBitCount() const { return bits_; }
    // Errors / bits; 0 without bits.
    float GetErrorRatio() const;
    // The masked status bits (non-zero: set).
    int IsSyncLoss() const;
    int IsAllZerosLoss() const;
    int IsAllOnesLoss() const;
    int IsAisReceived() const;
    // Reads register 20 into the status; its bit 0.
    int ReadSync();

    // Tries the five pseudo-random patterns, each plain and inverted, 500 ms
    // each: 1 when one synchronises (it stays programmed); else 0 with the
    // previous code, inversion and user word programmed again.
    int AutoDetectE1Pattern();
    int AutoDetectDatacomPattern();
    // One trial: the pattern programmed with the given word.
    void TryE1Pattern(std::uint8_t code, std::uint32_t userWord);
    void TryDatacomPattern(std::uint8_t code, std::uint32_t userWord);

    // 1 while the DSP checks the pattern (CDspPatternCmd): the status then
    // comes from DSP word 0x3AF9.
    void SetDspMode(int flag) { dspMode_ = flag ? 1 : 0; }
    int IsDspMode() const { return dspMode_; }
    // Sets the flag and returns what it was, in one step.
    int ExchangeDspMode(int flag) { return dspMode_.exchange(flag ? 1 : 0); }

    enum List { kE1List, kDatacomList };

  private:
    CBertUnit();
    void Program(List list, std::uint8_t code, std::uint32_t userWord);
    int AutoDetect(List list);
    bool ReadCounters(std::uint32_t* bits, std::uint32_t* errors);

    CPatternRegs* regs_;
    std::atomic<std::uint8_t> status_{0};
    std::atomic<std::uint8_t> secondStatus_{0};
    std::atomic<std::uint32_t> bits_{0};
    std::atomic<std::uint32_t> errors_{0};
    std::atomic<int> allOnesKind_{0};
    std::atomic<int> allZerosKind_{0};
    std::atomic<std::uint8_t> pattern_{0};
    std::atomic<std::uint8_t> inversion_{0};
    std::atomic<std::uint32_t> userWord_{0};
    std::atomic<int> dspMode_{0};
};

// Pattern checking in the DSP: Start sends kind 5 unless it runs already,
// Stop kind 11 unless it does not run.
class CDspPatternCmd {
  public:
    static CDspPatternCmd& GetInstance();
    virtual ~CDspPatternCmd() = default;
    CDspPatternCmd(const CDspPatternCmd&) = delete;
    CDspPatternCmd& operator=(const CDspPatternCmd&) = delete;
    void Start();
    void Stop();

  private:
    CDspPatternCmd() = default;
};

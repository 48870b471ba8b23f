#pragma once
// Checks received datacom characters against a repeating fox-sentence row
// (ASCII or code page 037, short or long line). The FPGA's character FIFO is
// drained into a ring every 100 ms; once a second the check copies what
// arrived and counts characters, character errors and pattern loss.
//
// The drain tick (on the multimedia-timer thread), the check and the getters
// run on different threads: one mutex guards the rings, positions and results.
#include "CFifoDrain.h"

#include <array>
#include <cstdint>
#include <mutex>

class CBoardControl;

class CPatternChecker {
  public:
    static constexpr int kRowCount = 4;
    static constexpr int kRowSize = 62;
    static constexpr std::uint16_t kRingSize = 6120;
    static constexpr int kLossMismatches = 16;
    // The pattern rows; only the first PatternLength(kind) bytes are used.
    static const std::array<std::array<std::uint8_t, kRowSize>, kRowCount>& PatternRows();
    static int PatternLength(int kind);

    static CPatternChecker& GetInstance();
    virtual ~CPatternChecker() = default;
    CPatternChecker(const CPatternChecker&) = delete;
    CPatternChecker& operator=(const CPatternChecker&) = delete;

    // Codes 9-12 select kinds 0-3; any other code keeps the kind. Restarts
    // hunting with empty rings and starts the drain.
    void SetPattern(int code);
    // Receive enable and the 100 ms drain timer, once.
    void Start();
    void Stop();
    void OnSecond();

    std::uint32_t GetCharsThisSecond() const;
    std::uint32_t GetErrorsThisSecond() const;
    int IsPatternLost() const;
    bool IsRunning() const;
    int GetKind() const;

  private:
    CPatternChecker();
    // The 100 ms drain: the character FIFO into the receive ring.
    void DrainTick();

    mutable std::mutex mutex_;
    int patternLoss_ = 0;
    std::uint32_t charsThisSecond_ = 0;
    std::uint32_t errorsThisSecond_ = 0;
    std::uint8_t mismatches_ = 0;
    CBoardControl* board_;
    std::array<std::uint8_t, kRingSize> rxRing_{};
    std::array<std::uint8_t, kRingSize> checkRing_{};
    std::uint8_t kind_ = 0;
    std::uint8_t matchIndex_ = 0;
    std::uint8_t synced_ = 0;
    std::uint16_t checkPos_ = 0;
    std::uint16_t copyPos_ = 0;
    std::uint16_t rxWritePos_ = 0;
    // Last: its tick uses the members above.
    CFifoDrain drain_;
};

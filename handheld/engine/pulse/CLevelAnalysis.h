#pragma once
// The level test's per-second analysis: the peak voltages of the positive and
// negative marks on E1 line A (one pulse capture a second) and their levels
// in dB against the nominal mark, 2.37 V at 75 ohm or 3.00 V at 120 ohm.
#include "CAnalysis.h"

#include <cstdint>
#include <mutex>

struct LevelAnalysisResultRow;

class CLevelAnalysis : public CAnalysis {
  public:
    static CLevelAnalysis& GetInstance();
    CLevelAnalysis() { Reset(); }

    void OnSecond() override;
    void Reset() override;
    int Save(QString name) override;
    void Load(QString name) override;

    float GetPlusLeveldb() const;
    float GetNegaLeveldb() const;
    float GetLeveldb() const;
    float GetPlusLevelVolts() const;
    float GetNegaLevelVolts() const;
    std::uint16_t GetPlusLevel() const;
    std::uint16_t GetNegaLevel() const;
    std::uint16_t GetLevelStand() const;

  private:
    LevelAnalysisResultRow Row() const;

    // The screen reads on the UI thread while the second runs on the timer's.
    mutable std::mutex mutex_;
    float plusLeveldb_ = 0.001f;
    float negaLeveldb_ = 0.001f;
    float leveldb_ = 0.001f;
    std::uint16_t plusLevel_ = 0;
    std::uint16_t negaLevel_ = 0;
    std::uint16_t levelStand_ = 0;
};

#pragma once
// The VF channel (PCM) test's tone side: an 800-sample A-law table of the
// transmitted tone that the FPGA plays into the channel (loaded at 0x600), and
// the frequency and level of the tone received, from the A-law bytes of the
// capture FIFO (drained every 100 ms, measured once a second).
//
// The drain tick (multimedia-timer thread), the per-second step and the
// getters run on different threads: one mutex guards the buffer, its count
// and the results.
#include "CAnalysis.h"
#include "CFifoDrain.h"

#include <array>
#include <cstdint>
#include <mutex>

class CBoardControl;

class CVfChannelAnalysis : public CAnalysis {
  public:
    static constexpr int kTableSize = 800;
    static constexpr int kBufferSize = 4200;
    // A measurement needs 100 ms of samples.
    static constexpr int kMeasureBytes = 800;

    static CVfChannelAnalysis& GetInstance();
    ~CVfChannelAnalysis() override = default;
    CVfChannelAnalysis(const CVfChannelAnalysis&) = delete;
    CVfChannelAnalysis& operator=(const CVfChannelAnalysis&) = delete;

    // The table of a tone: 100 ms of samples at 8000 a second.
    static std::array<std::uint8_t, kTableSize> BuildToneTable(std::int32_t freqHz, float levelDbm);

    // Store the setting, rebuild the table and load it into the FPGA.
    void SetTxFreq(std::int32_t hz);
    void SetTxLevel(float dbm);
    std::int32_t GetTxFreq() const;
    float GetTxLevel() const;
    std::uint16_t GetRxFreq() const;
    float GetRxLevel() const;
    std::array<std::uint8_t, kTableSize> GetToneTable() const;

    void StartCapture();
    void StopCapture();
    bool IsCapturing() const { return drain_.IsRunning(); }

    // CAnalysis: the per-second measurement; Reset clears the results and
    // starts the capture. Nothing is stored with a result.
    void OnSecond() override;
    void Reset() override;
    int Save(QString) override { return 1; }
    void Load(QString) override {}

  private:
    CVfChannelAnalysis();
    void LoadToneTable();
    void DrainTick();

    mutable std::mutex mutex_;
    CBoardControl* board_;
    std::int32_t txFreq_ = 0;
    float txLevel_ = 0.0f;
    std::uint16_t rxFreq_ = 0;
    float rxLevel_ = 0.0f;
    std::array<std::uint8_t, kTableSize> toneTable_{};
    std::array<std::uint8_t, kBufferSize> rxBuffer_{};
    std::uint16_t rxCount_ = 0;
    // Last: its tick uses the members above.
    CFifoDrain drain_;
};

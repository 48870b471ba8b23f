#pragma once
// The engine of the pulse mask test (FunctionType 6): the marks received on E1
// line A judged against the 2048 kbit/s pulse template by the pulse shape
// analysis. It runs no test timer and registers no analysis: Start measures
// once, synchronously on the caller's thread, and Stop does nothing.
//
// Settings (PulseSetParam): line A's termination; in monitor mode the bridged
// line's impedance, kept as line A's line-code byte (0 75 ohm, 1 120 ohm), which
// is where the analysis reads its scale; the judged polarity, kept by the
// analysis.
#include "CTestFunction.h"

#include <cstdint>

class CE1Line;
class CPulseAnalysis;
struct PulseSetParamRow;

class CPulseFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 6;

    CPulseFunction();
    ~CPulseFunction() override = default;

    // FPGA image 0, DSP program 0, the board's routing for the pulse capture.
    void SetupHardware() override;
    // Speaker off, framer, pattern unit, transmit clock and error insertion
    // to their defaults, then the current preset.
    void LoadCurrentConfig() override;
    // Only signal loss of line A.
    void UpdateStatus() override;
    int ConfigExists(const QString& name) override;
    int SaveConfig(const QString& name, int isSet) override;
    void ApplyConfig(const QString& name) override;
    // The header, the settings and the pulse result, whole or not at all.
    int SaveResult(const QString& name) override;
    int SaveResultNow(const QString& name) override;
    // Settings and pulse result back for review; no register is written, the
    // elapsed seconds are not reloaded and OnStart is not called.
    void LoadResult(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    void LoadResultSettings(const QString& name) override;
    void Stop() override {}
    // One whole measurement (up to thirty captures); with signal loss on line
    // A the verdict is "no pulse" at once and nothing is captured.
    void Start() override;

    // --- Settings ---
    void SetLineInterface1(std::uint8_t code);
    // 0 unbalanced, 1 balanced: the bridged line in monitor mode.
    void SetLineInterface2(std::uint8_t code);
    // 1 positive, 0 negative.
    void SetPolarity(std::uint8_t p);
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetLineInterface2() const;
    std::uint8_t GetPolarity() const;
    void GetSettings(PulseSetParamRow& row) const;

    // --- Results, for the result screen ---
    float GetWidthRatio() const;
    float GetAmplitudeRatio() const;
    std::uint8_t GetMaskResult() const;
    // Volts.
    float GetPulseVp() const;
    float GetPulseDb() const;
    // Of the judged polarity, ns.
    std::uint16_t GetWidth() const;
    std::uint16_t GetRisingEdge() const;
    std::uint16_t GetFallingEdge() const;
    // Percent.
    float GetOverShoot() const;
    float GetUnderShoot() const;
    // 100 points.
    void GetWaveform(std::uint16_t* points) const;

    CPulseAnalysis* GetPulseAnalysis() const { return analysis_; }

    // Seconds from start to stop by their seconds fields alone, across one
    // minute boundary.
    static std::uint32_t ElapsedSeconds(const QDateTime& start, const QDateTime& stop);

  private:
    int SavePulseRecord(const QString& name, const QDateTime& stopDate);

    CE1Line* line_;
    CPulseAnalysis* analysis_;
};

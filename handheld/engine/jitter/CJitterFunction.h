#pragma once
// The engine of the jitter test (FunctionType 7): line A transmits a test
// pattern, optionally with sinusoidal jitter from the FPGA generator, while
// the DSP (program 3, FPGA image 2) measures the received jitter. Two
// analyses advance each second: line A's signal analysis, then the jitter
// analysis.
//
// The settings live in the objects they drive (line A, the pattern unit, the
// transmit clock, the jitter analysis and the generator); setters write
// through at once, getters read those copies.
#include "CTestFunction.h"

#include <atomic>
#include <cstdint>

class CBertUnit;
class CE1Line;
class CJitterAnalysis;
class CJitterGenerator;
class CSignalAnalysis;
class CTxClock;
struct JitterSetParamRow;

class CJitterFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 7;

    CJitterFunction();
    ~CJitterFunction() override = default;

    // FPGA image 2, DSP program 3, the board's routing, DSP function 5.
    void SetupHardware() override;
    // Speaker off, framer defaults, no clock offset or error insertion, the
    // current preset, then the generator's table.
    void LoadCurrentConfig() override;
    void UpdateStatus() override;
    int ConfigExists(const QString& name) override;
    int SaveConfig(const QString& name, int isSet) override;
    void ApplyConfig(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    // Stores the record's settings for display; writes no register and builds no table.
    void LoadResultSettings(const QString& name) override;
    // A 50 ms pulse on 0x906 bit 3, then DSP command 6; once per test.
    void Start() override;
    // DSP command 7, only while started.
    void Stop() override;

    // --- Settings (JitterSetParam) ---
    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    // Monitor paused; the timeslot masks follow the framing.
    void SetFrameType(std::uint8_t code);
    // Transmit 0-15, transmit 16-31, receive 0-15, receive 16-31; monitor paused.
    void SetTimeslots(const std::uint16_t masks[4]);
    void SetPattern(std::uint8_t index, std::uint32_t userWord);
    void SetPolarity(std::uint8_t flag);
    void SetTxClkType(std::uint8_t code);
    // Tenths of a UI.
    void SetHitThreshold(std::uint8_t value);

    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetTimeslots(std::uint16_t masks[4]) const;
    std::uint8_t GetPattern() const;
    std::uint32_t GetPattern16bit() const;
    std::uint8_t GetPolarity() const;
    std::uint8_t GetTxClkType() const;
    std::uint8_t GetHitThreshold() const;

    // The present settings into the row; TxIdleWord keeps what the row holds.
    void GetSettings(JitterSetParamRow& row) const;

    CJitterGenerator* GetGenerator() const { return generator_; }
    CJitterAnalysis* GetJitterAnalysis() const { return jitter_; }
    CSignalAnalysis* GetSignalAnalysis() const { return signal_; }
    bool IsStarted() const { return started_ != 0; }

  private:
    void ApplyRow(const JitterSetParamRow& row);
    // The preset (IsSet 1) or stored settings (IsSet 0) of the name: true when found.

    CBertUnit* bert_;
    CE1Line* line_;
    CTxClock* txClock_;
    CJitterAnalysis* jitter_;
    CJitterGenerator* generator_;
    CSignalAnalysis* signal_;
    std::atomic<std::uint8_t> started_{0};
};

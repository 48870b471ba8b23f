#pragma once
// The engine of the level test (FunctionType 8): once a counted second the
// level analysis takes one pulse capture of E1 line A and reads the peak
// voltages of the positive and negative marks. The base's test timer, Start
// and Stop drive it; its one analysis is the level analysis.
//
// Settings (LevelSetParam): line A's termination and, in monitor mode, the
// bridged line's impedance kept as line A's line-code byte (0 75 ohm,
// 1 120 ohm), from which the nominal mark is 2.37 V or 3.00 V.
#include "CTestFunction.h"

#include <cstdint>

class CE1Line;
class CLevelAnalysis;
struct LevelSetParamRow;

class CLevelFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 8;

    CLevelFunction();
    ~CLevelFunction() override = default;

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
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    // Stores the record's settings for display; writes no register.
    void LoadResultSettings(const QString& name) override;

    void SetLineInterface1(std::uint8_t code);
    // 0 unbalanced, 1 balanced: the bridged line in monitor mode.
    void SetLineInterface2(std::uint8_t code);
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetLineInterface2() const;
    void GetSettings(LevelSetParamRow& row) const;

    CLevelAnalysis* GetLevelAnalysis() const { return level_; }

  private:
    CE1Line* line_;
    CLevelAnalysis* level_;
};

#pragma once
// The datacom bit-error test (FunctionType 9, settings table DatacomSetParam):
// the instrument on its datacom port as DTE or DCE, synchronous or
// asynchronous, sending a bit pattern of the pattern unit's datacom list
// (codes 0-8) or a character pattern of the character checker (codes 9-12),
// with the results of the basic error analysis, G.821, alarm seconds, the
// received clock frequency and the event log of channel 1.
//
// The settings go straight through to the port, the control lines, the
// pattern unit and the error insertion, which keep them; the engine keeps
// only the pattern code, which decides between bit and character pattern.
// Setters and AutoConfigure run on the UI thread, UpdateStatus on the timer
// thread; every object it uses is a program-wide singleton it does not own.
#include "CTestFunction.h"

#include <atomic>
#include <cstdint>

class CAlarmStat;
class CBaseAnalysis;
class CBertUnit;
class CBoardControl;
class CDatacomLines;
class CDatacomPort;
class CErrorInsertion;
class CEventLogAnalysis;
class CG821Analysis;
class CPatternChecker;
class CSignalAnalysis;
struct DatacomSetParamRow;

class CDatacomFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 9;
    // Pattern codes 9-12 are the character patterns.
    static constexpr std::uint8_t kFirstCharacterPattern = 9;
    // Polarity read back while a character pattern is selected.
    static constexpr std::uint8_t kNoPolarity = 2;

    CDatacomFunction();

    void SetupHardware() override;
    void LoadCurrentConfig() override;
    void UpdateStatus() override;
    int ConfigExists(const QString& name) override;
    int SaveConfig(const QString& name, int isSet) override;
    void ApplyConfig(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    void LoadResultSettings(const QString& name) override;
    // The event kinds of this test: signal loss, pattern loss and bit errors;
    // clock loss and clock slips when synchronous.
    void OnStart() override;

    void SetLineInterface(std::uint8_t code);
    void SetDTEDCEMode(std::uint8_t side);
    void SetSyncAsyncMode(std::uint8_t mode);
    void SetDataLen(std::uint8_t code);
    void SetStopBit(std::uint8_t code);
    void SetParity(std::uint8_t code);
    void SetTxRate(std::uint8_t code);
    void SetTxClkMode(std::uint8_t mode);
    void SetTxClkEdge(std::uint8_t edge);
    void SetTxClkOutEdge(std::uint8_t edge);
    void SetRxClkMode(std::uint8_t mode);
    void SetRxClkEdge(std::uint8_t edge);
    void SetSyncTxRate(std::uint8_t code, std::uint8_t speedN);
    // 0-8 a bit pattern with its user word; 9 and above a character pattern
    // (8-bit characters).
    void SetPattern(std::uint8_t code, std::uint32_t userWord);
    // 0 normal, 1 inverted; other values do nothing.
    void SetPolarity(std::uint8_t value);
    void SetErrorMode(std::uint8_t mode);
    void SetErrorRatio(std::uint8_t index);

    std::uint8_t GetLineInterface() const;
    std::uint8_t GetDTEDCEMode() const;
    std::uint8_t GetSyncAsyncMode() const;
    std::uint8_t GetDataLen() const;
    std::uint8_t GetStopBit() const;
    std::uint8_t GetParity() const;
    std::uint8_t GetTxRate() const;
    std::uint8_t GetTxClkMode() const;
    std::uint8_t GetTxClkEdge() const;
    std::uint8_t GetTxClkOutEdge() const;
    std::uint8_t GetRxClkMode() const;
    std::uint8_t GetRxClkEdge() const;
    std::uint8_t GetSyncTxRate() const;
    std::uint8_t GetSpeedN() const;
    std::uint8_t GetPattern() const { return pattern_; }
    std::uint32_t GetPattern16bit() const;
    // The pattern unit's inversion, or 2 while a character pattern is selected.
    std::uint8_t GetPolarity() const;
    std::uint8_t GetErrorMode() const;
    std::uint8_t GetErrorRatio() const;

    // The received clock measured, its rate programmed and the pattern
    // searched: 1 found, 0 with a signal or clock loss, a clock out of range
    // or no pattern (a rate found stays programmed).
    int AutoConfigure();
    // The configuration pop-up's automatic set-up reaches AutoConfigure here.
    int AutoConfigure(AutoConfigKind kind) override;
    int CanAutoConfigure() const;
    // One error now, the way the port's mode and rate allow.
    void InsertSingleError();

    CBaseAnalysis& GetBaseAnalysis() const { return *base_; }
    CG821Analysis& GetG821Analysis() const { return *g821_; }
    CAlarmStat& GetAlarmStat() const { return *alarmStat_; }
    CSignalAnalysis& GetSignalAnalysis() const { return *signal_; }
    CEventLogAnalysis& GetEventLog() const { return *eventLog_; }
    CDatacomLines& GetControlLines() const { return *lines_; }
    void SetEventPeriod(std::uint8_t code);
    std::uint8_t GetEventPeriod() const;

    // The present settings as a DatacomSetParam row.
    DatacomSetParamRow MakeRow() const;

  private:
    bool IsCharacterPattern() const { return pattern_ >= kFirstCharacterPattern; }
    // The row's settings through the setters, in the row's order.
    void ApplyRow(const DatacomSetParamRow& row);
    // The received clock's nominal frequency: the port's configured rate.
    void UpdateNominalRate();

    std::atomic<std::uint8_t> pattern_{0};
    CDatacomLines* lines_;
    CBertUnit* bert_;
    CErrorInsertion* errors_;
    CPatternChecker* checker_;
    CDatacomPort* port_;
    CBaseAnalysis* base_;
    CG821Analysis* g821_;
    CAlarmStat* alarmStat_;
    CSignalAnalysis* signal_;
    CEventLogAnalysis* eventLog_;
    CBoardControl* board_;
};

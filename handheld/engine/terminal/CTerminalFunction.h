#pragma once
// The engine of the terminal test (FunctionType 0): the instrument terminates
// E1 line A, sends a test pattern in the selected timeslots (or over the whole
// unframed signal) with the chosen framing, line code and transmit clock,
// optionally inserts errors, and measures what it receives with eight
// analyses: basic errors, G.821, G.826, M.2100, alarm seconds, signal, the
// event log and the frame views, advanced in that order.
//
// Its settings live in the hardware objects they drive (line A, the pattern
// unit, the error insertion, the transmit clock); the setters write through at
// once and the getters read those copies, one to one with the columns of
// TerminalSetParam. Setters that rewrite several registers (framing, timeslot
// maps, presets, the automatic set-up) pause the status monitor around them.
#include "CTestFunction.h"

#include <cstdint>

class CAlarmStat;
class CBaseAnalysis;
class CBertUnit;
class CE1Line;
class CErrorInsertion;
class CEventLogAnalysis;
class CFrameAnalysis;
class CG821Analysis;
class CG826Analysis;
class CM2100Analysis;
class CSignalAnalysis;
class CTxClock;
struct TerminalSetParamRow;

class CTerminalFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 0;

    CTerminalFunction();
    ~CTerminalFunction() override = default;

    // FPGA image 0, DSP program 0, the board's routing, the nominal frequency.
    void SetupHardware() override;
    // Speaker off, frame words and framer defaults, DSP function 0, then the
    // current preset.
    void LoadCurrentConfig() override;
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
    // The event kinds the charts show, by framing.
    void OnStart() override;

    // --- Settings (TerminalSetParam) ---
    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    // Monitor paused; drops error insertion the framing cannot carry.
    void SetFrameType(std::uint8_t code);
    void SetPolarity(std::uint8_t flag);
    void SetPattern(std::uint8_t index, std::uint32_t userWord);
    // Transmit 0-15, transmit 16-31, receive 0-15, receive 16-31; monitor paused.
    void SetSlots(const std::uint16_t masks[4]);
    void SetTxIdleWord(std::uint8_t code);
    void SetTxClkType(std::uint8_t code);
    void SetTxClkDif(std::int16_t ppm);
    void SetTxExternClk(std::uint8_t code);
    void SetErrorType(std::uint8_t code);
    void SetErrorMode(std::uint8_t code);
    void SetErrorRatio(std::uint8_t index);
    void InsertSingleError();
    // 0 = 60 s, 1 = 900 s, 2 = 3600 s; shared by both event logs.
    void SetEventPeriod(std::uint8_t code);

    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    std::uint8_t GetPolarity() const;
    std::uint32_t GetPattern16bit() const;
    std::uint8_t GetPattern() const;
    void GetSlots(std::uint16_t masks[4]) const;
    std::uint8_t GetTxIdleWord() const;
    std::uint8_t GetTxClkType() const;
    std::int16_t GetTxClkDif() const;
    std::uint8_t GetTxExternClk() const;
    std::uint8_t GetErrorType() const;
    std::uint8_t GetErrorMode() const;
    std::uint8_t GetErrorRatio() const;
    std::uint8_t GetEventPeriod() const;

    // --- Analyses, for the result pages ---
    CBaseAnalysis* GetBaseAnalysis() const { return base_; }
    CG821Analysis* GetG821Analysis() const { return g821_; }
    CG826Analysis* GetG826Analysis() const { return g826_; }
    CM2100Analysis* GetM2100Analysis() const { return m2100_; }
    CAlarmStat* GetAlarmStat() const { return alarms_; }
    CSignalAnalysis* GetSignalAnalysis() const { return signal_; }
    CEventLogAnalysis* GetEventLog() const { return events_; }
    CFrameAnalysis* GetFrameAnalysis() const { return frames_; }

    // The selected transmit and receive timeslots; a side with none gets
    // timeslot 1 and the masks are applied again.
    void GetSlotCounts(std::uint8_t* txCount, std::uint8_t* rxCount);
    // Finds the received framing, the timeslots with changing content and
    // the pattern, and takes them over; blocks for several seconds with the
    // monitor paused. 1 when a pattern was found, else 0 (at once, and
    // nothing changed, while the signal is lost).
    int AutoConfigure();
    // The configuration-set dialog's request: the detection above for the
    // terminal's kind, nothing for another.
    int AutoConfigure(AutoConfigKind kind) override;

    // The present settings as one settings row.
    TerminalSetParamRow MakeRow() const;

  private:
    // The framing and what follows from it, inside the caller's monitor pause.
    void ApplyFrameType(std::uint8_t code);
    void ApplyRow(const TerminalSetParamRow& row);
    // The preset (IsSet 1) or stored settings (IsSet 0) of the name: true when found.

    CBertUnit* bert_;
    CE1Line* line_;
    CErrorInsertion* errors_;
    CTxClock* txClock_;
    CBaseAnalysis* base_;
    CG821Analysis* g821_;
    CG826Analysis* g826_;
    CM2100Analysis* m2100_;
    CAlarmStat* alarms_;
    CSignalAnalysis* signal_;
    CEventLogAnalysis* events_;
    CFrameAnalysis* frames_;
};

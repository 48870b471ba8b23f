#pragma once
// The engine of the VF channel (PCM) test (FunctionType 5): line A transmits a
// framed signal whose selected timeslots carry a test tone, with set frame
// words, timeslot-16 content, idle code, alarm and error insertion and
// transmit clock; the receive side gives the line status, the error counts,
// alarm seconds, line frequency, frame words and the received tone.
//
// Its settings live in the hardware objects they drive; the setters write
// through at once and the PCMSetParam row is assembled from their getters.
// Setters that rewrite several framer registers pause the status monitor.
#include "CTestFunction.h"

#include <cstdint>

class CAlarmInsertion;
class CAlarmStat;
class CBaseAnalysis;
class CE1FrameWords;
class CE1Line;
class CE1Ts16Settings;
class CErrorInsertion;
class CFrameAnalysis;
class CSignalAnalysis;
class CTxClock;
class CVfChannelAnalysis;
struct PCMSetParamRow;

class CPCMFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 5;

    CPCMFunction();
    ~CPCMFunction() override = default;

    // FPGA image 3, DSP program 0, the board's routing, DSP function 4.
    void SetupHardware() override;
    // The current preset, then speaker off and the VF register-2 setting.
    void LoadCurrentConfig() override;
    void UpdateStatus() override;
    int ConfigExists(const QString& name) override;
    int SaveConfig(const QString& name, int isSet) override;
    void ApplyConfig(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    // A loaded result shows the current settings: nothing to do.
    void LoadResultSettings(const QString&) override {}

    // --- Settings (PCMSetParam) ---
    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    // Monitor paused; drops CRC-4 and E-bit insertion outside the CRC-4 framings.
    void SetFrameType(std::uint8_t code);
    // Transmit 0-15, transmit 16-31, receive 0-15, receive 16-31; monitor paused.
    void SetSlots(const std::uint16_t masks[4]);
    void SetTxIdleWord(std::uint8_t code);
    void SetTxClkType(std::uint8_t code);
    void SetTxClkDif(std::int16_t ppm);
    void SetTxExternClk(std::uint8_t code);
    void SetErrorType(std::uint8_t code);
    void SetErrorMode(std::uint8_t code);
    void SetErrorRatio(std::uint8_t index);
    void SetTxSignalFreq(std::uint16_t hz);
    void SetTxSignalLevel(float dbm);
    void SetAlarmType(std::uint8_t code);
    void ApplyFrameWords(std::uint8_t mode);
    void ApplyTs16Settings(std::uint8_t mode);
    // The frame-word and TS16 pages edit these directly.
    CE1FrameWords& GetFrameWords() const;
    CE1Ts16Settings& GetTs16Settings() const;

    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetSlots(std::uint16_t masks[4]) const;
    std::uint8_t GetTxIdleWord() const;
    std::uint8_t GetTxClkType() const;
    std::int16_t GetTxClkDif() const;
    std::uint8_t GetTxExternClk() const;
    std::uint8_t GetErrorType() const;
    std::uint8_t GetErrorMode() const;
    std::uint8_t GetErrorRatio() const;
    std::uint16_t GetTxSignalFreq() const;
    float GetTxSignalLevel() const;
    std::uint8_t GetAlarmType() const;
    std::uint8_t GetFrameWordMode() const;
    std::uint8_t GetTs16Mode() const;

    void InsertSingleError();
    void EnsureTimeslotSelected(std::uint8_t* txCount, std::uint8_t* rxCount);

    // --- Analyses, for the result pages ---
    CBaseAnalysis* GetBaseAnalysis() const { return base_; }
    CAlarmStat* GetAlarmStat() const { return alarms_; }
    CSignalAnalysis* GetSignalAnalysis() const { return signal_; }
    CFrameAnalysis* GetFrameAnalysis() const { return frames_; }
    CVfChannelAnalysis* GetVfAnalysis() const { return vf_; }

    // The present settings as one settings row.
    void GetSettings(PCMSetParamRow& row) const;

  private:
    void ApplyRow(const PCMSetParamRow& row);

    CE1Line* line_;
    CErrorInsertion* errors_;
    CAlarmInsertion* alarmInsertion_;
    CTxClock* txClock_;
    CVfChannelAnalysis* vf_;
    CBaseAnalysis* base_;
    CAlarmStat* alarms_;
    CSignalAnalysis* signal_;
    CFrameAnalysis* frames_;
};

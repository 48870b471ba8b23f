#pragma once
// The drop and insert test (FunctionType 13, settings table
// DropInsertSetParam): the instrument converts between the E1 line and a
// 64 kbit/s or N x 64 kbit/s tributary, the G.703 co-directional port (code
// 9) or the datacom port (any other interface code). Insert puts the
// tributary's data into the selected transmit timeslots, Drop sends the
// selected received timeslots out of the tributary, Drop and Insert does both.
// The engine routes the signals for the mode, runs the tributary at N x 64
// kbit/s from the receive timeslot count and watches the input side of the
// mode. Results: the basic error analysis, the alarm seconds, the received
// clock and the frame views of channel 1.
//
// Setters run on the UI thread, UpdateStatus on the timer thread; every
// object it uses is a program-wide singleton.
#include "CTestFunction.h"

#include <atomic>
#include <cstdint>

class CAlarmStat;
class CAuxPortCtl;
class CBaseAnalysis;
class CBoardControl;
class CDatacomLines;
class CDatacomPort;
class CE1Line;
class CFrameAnalysis;
class CSignalAnalysis;
class CTxClock;
struct DropInsertSetParamRow;

class CDropInsertFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 13;
    enum : std::uint8_t { kInsert = 0, kDrop = 1, kDropAndInsert = 2 };
    // TxRxType of the G.703 co-directional tributary.
    static constexpr std::uint8_t kG703Tributary = 9;

    CDropInsertFunction();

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
    // Nothing: the result screens show the settings in force.
    void LoadResultSettings(const QString& name) override;

    void SetMode(std::uint8_t mode);
    void SetTxRxType(std::uint8_t code);
    // The G.703 tributary's octet timing.
    void SetOctet(std::uint8_t flag);
    // The datacom tributary's receive clock mode.
    void SetDataRxClkMode(std::uint8_t mode);
    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    void SetFrameType(std::uint8_t code);
    // Transmit low, transmit high, receive low, receive high; then the
    // tributary's rate.
    void SetSlots(const std::uint16_t masks[4]);
    void SetTxClkOutEdge(std::uint8_t edge);
    void SetRxClkEdge(std::uint8_t edge);
    // The E1 transmit clock type (0 internal, 1 from the receiver, 2 external).
    void SetE1TxClk(std::uint8_t type);

    std::uint8_t GetMode() const { return mode_; }
    std::uint8_t GetTxRxType() const { return txRxType_; }
    std::uint8_t GetOctet() const;
    std::uint8_t GetDataRxClkMode() const;
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetSlots(std::uint16_t masks[4]) const;
    std::uint8_t GetTxClkOutEdge() const;
    std::uint8_t GetRxClkEdge() const;
    std::uint8_t GetE1TxClk() const;

    // The selected timeslots of each side (timeslot 1 selected on an empty one).
    void EnsureTimeslotSelected(std::uint8_t* txCount, std::uint8_t* rxCount);
    // The routing of the mode and tributary: 0x900 bits 0-3, 0x903 bits 1, 3,
    // 4 and 5, the tributary's set-up and the nominal clock of the input.
    void ApplyRouting();

    CDatacomLines& GetControlLines() const { return *lines_; }
    CBaseAnalysis& GetBaseAnalysis() const { return *base_; }
    CAlarmStat& GetAlarmStat() const { return *alarmStat_; }
    CSignalAnalysis& GetSignalAnalysis() const { return *signal_; }
    CFrameAnalysis& GetFrameAnalysis() const { return *frames_; }

    // The present settings as a DropInsertSetParam row (Octet by tributary).
    DropInsertSetParamRow FillSettingsRecord() const;

  private:
    bool IsG703() const { return txRxType_ == kG703Tributary; }
    // N x 64 kbit/s from the receive timeslot count.
    void SetTributaryRate();
    // The tributary's loss conditions into the status reader.
    void ReadTributary(CLineStatus& status);
    void ApplyRow(const DropInsertSetParamRow& row);

    std::atomic<std::uint8_t> mode_{kInsert};
    std::atomic<std::uint8_t> txRxType_{0};
    CDatacomPort* port_;
    CBoardControl* board_;
    CE1Line* line_;
    CAuxPortCtl* aux_;
    CDatacomLines* lines_;
    CTxClock* txClock_;
    CBaseAnalysis* base_;
    CAlarmStat* alarmStat_;
    CSignalAnalysis* signal_;
    CFrameAnalysis* frames_;
};

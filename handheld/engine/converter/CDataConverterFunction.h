#pragma once
// The interface converter test (FunctionType 12, settings table
// DataConverterSetParam): a device that converts between the E1 line and a
// datacom or G.703 co-directional port is checked in one direction at a time.
// The instrument sends a datacom-list bit pattern on the transmit side
// (TxType) and analyses it on the receive side (RxType); one side is always
// E1. Side codes: 0-7 the datacom interfaces, 8 E1, 9 G.703.
//
//   direction  TxType  RxType  0x900 bits 0-3  receives on
//   0          8       0-7     4               datacom
//   1          0-7     (8)     5               E1
//   2          8       9       6               G.703
//   3          9       (8)     7               E1
//
// The direction follows the two codes only when one of them is set or a
// preset applied; a stored result's settings keep the direction in force.
// Setters run on the UI thread, UpdateStatus on the timer thread.
#include "CTestFunction.h"

#include <atomic>
#include <cstdint>

class CAlarmStat;
class CAuxPortCtl;
class CBaseAnalysis;
class CBertUnit;
class CBoardControl;
class CDatacomLines;
class CDatacomPort;
class CE1Line;
class CErrorInsertion;
class CEventLogAnalysis;
class CG821Analysis;
class CM2100Analysis;
class CSignalAnalysis;
struct DataConverterSetParamRow;

class CDataConverterFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 12;
    // Side codes.
    static constexpr std::uint8_t kE1Side = 8, kG703Side = 9;
    // Directions.
    enum : std::uint8_t { kE1ToData = 0, kDataToE1 = 1, kE1ToG703 = 2, kG703ToE1 = 3 };

    CDataConverterFunction();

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
    // The event kinds of the receiving side.
    void OnStart() override;

    void SetTxType(std::uint8_t code);
    void SetRxType(std::uint8_t code);
    void SetOctet(std::uint8_t flag);
    void SetLineInterface1(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    void SetFrameType(std::uint8_t code);
    // Transmit low, transmit high, receive low, receive high.
    void SetSlots(const std::uint16_t masks[4]);
    void SetPattern(std::uint8_t code, std::uint32_t userWord);
    void SetPolarity(std::uint8_t value);
    void SetErrorMode(std::uint8_t mode);
    void SetErrorRatio(std::uint8_t index);
    void SetDTEDCEMode(std::uint8_t side);
    void SetTxClkMode(std::uint8_t mode);
    void SetTxClkEdge(std::uint8_t edge);
    void SetRxClkMode(std::uint8_t mode);
    void SetRxClkEdge(std::uint8_t edge);
    // N of N x 64 kbit/s: kept, and programmed while the datacom port is a side.
    void SetSpeedN(std::uint8_t n);

    std::uint8_t GetTxType() const { return txType_; }
    std::uint8_t GetRxType() const { return rxType_; }
    std::uint8_t GetDirection() const { return direction_; }
    std::uint8_t GetLineInterface1() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetSlots(std::uint16_t masks[4]) const;
    // The selected timeslots of each side (timeslot 1 selected on an empty one).
    void GetSlotCounts(std::uint8_t* txCount, std::uint8_t* rxCount);
    std::uint8_t GetOctet() const;
    std::uint8_t GetPattern() const;
    std::uint8_t GetPolarity() const;
    std::uint32_t GetPattern16bit() const;
    std::uint8_t GetErrorMode() const;
    std::uint8_t GetErrorRatio() const;
    std::uint8_t GetDTEDCEMode() const;
    std::uint8_t GetTxClkMode() const;
    std::uint8_t GetTxClkEdge() const;
    std::uint8_t GetRxClkMode() const;
    std::uint8_t GetRxClkEdge() const;
    std::uint8_t GetSpeedN() const;

    void InsertSingleError();
    void SetEventPeriod(std::uint8_t code);
    std::uint8_t GetEventPeriod() const;

    CBaseAnalysis& GetBaseAnalysis() const { return *base_; }
    CG821Analysis& GetG821Analysis() const { return *g821_; }
    CAlarmStat& GetAlarmStat() const { return *alarmStat_; }
    CSignalAnalysis& GetSignalAnalysis() const { return *signal_; }
    CEventLogAnalysis& GetEventLog() const { return *eventLog_; }
    CM2100Analysis& GetM2100Analysis() const { return *m2100_; }
    CDatacomLines& GetControlLines() const { return *lines_; }

    // The present settings as a DataConverterSetParam row.
    DataConverterSetParamRow MakeRow() const;

  private:
    // The direction and the signal path from TxType and RxType.
    void SetPath();
    bool ReceivesOnE1() const { return direction_ == kDataToE1 || direction_ == kG703ToE1; }
    void ApplyRow(const DataConverterSetParamRow& row);

    std::atomic<std::uint8_t> direction_{kE1ToData};
    std::atomic<std::uint8_t> txType_{0};
    std::atomic<std::uint8_t> rxType_{0};
    std::atomic<std::uint8_t> speedN_{0};
    CDatacomPort* port_;
    CBoardControl* board_;
    CE1Line* line_;
    CAuxPortCtl* aux_;
    CDatacomLines* lines_;
    CErrorInsertion* errors_;
    CBertUnit* bert_;
    CBaseAnalysis* base_;
    CG821Analysis* g821_;
    CAlarmStat* alarmStat_;
    CSignalAnalysis* signal_;
    CEventLogAnalysis* eventLog_;
    CM2100Analysis* m2100_;
};

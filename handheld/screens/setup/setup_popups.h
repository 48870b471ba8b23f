#pragma once
// The pop-ups a set-up page opens, each preset with the page's value; the new
// value when the pop-up ends with OK, nullopt when it was cancelled. The pages'
// logic asks through this interface so that it runs without a window; the
// dialogs answer it on the instrument (DialogSetupPopups), a script in tests.
// Keypads go through RunKeypad (modal_runner.h), whose hook tests script.
#include "global_functions.h"
#include "modal_runner.h"

#include <QList>

#include <array>
#include <cstdint>
#include <optional>

class ActiveEngine;
class CE1FrameWords;
class CE1Ts16Settings;
class HhDialog;
class QWidget;

// The one-value pop-ups the set-up pages use.
enum class SetupChoice {
    Polarity,             // CSetPolarityDlg
    StatisticInternal,    // CSetStatisticInternalDlg
    Duration,             // CSetDurationDlg (start type)
    SlotMode,             // CSetSlotModeDlg
    ErrorInsert,          // CSetErrorInsertDlg (arg1 error type, arg2 restricted)
    ErrorTypeForTerminal, // CSetErrorTypeForTerminalDlg (arg1 line code, arg2 frame structure)
    Interface,            // CSetInterfaceDlg
    Code,                 // CSetCodeDlg
    FrameType,            // CSetFrameTypeDlg (arg1 list variant, 0 all five structures)
    PowerOffTime,         // CSetPowerOffTimeDlg (time-out row)
    BacklightOffTime,     // CSetBacklightOffTimeDlg (time-out row)
    Bee,                  // CSetBeeDlg
    EFS,                  // CSetEFSDlg
    SystemCommu,          // CSetSystemCommuDlg (link mode)
    InterfaceEx,          // CSetInterfaceExDlg
    VP,                   // CSetVPDlg
    CharacterLength,      // CSetCharacterLengthDlg
    StopBit,              // CSetStopBitDlg (arg1 character length code, its list variant)
    ParityCheckBit,       // CSetParityCheckBitDlg
    TxDataRate,           // CSetTxDataRateDlg (arg1 short list)
    OutEdge,              // CSetOutEdgeDlg (arg1 the receive title and rows)
    PingCount,            // CSetPingCountDlg (count index)
    TxClk,                // CSetTxClkDlg (0 internal, 1 from the receiver; arg1 the receive title)
    Line,                 // CSetLineDlg (datacom interface 0-7)
    TestMode,             // CSetTestModeDlg (DTE/DCE)
    SendMode,             // CSetSendModeDlg (synchronous/asynchronous)
    OnOff,                // CSetOnOffDlg
    ErrorType,            // CSetErrorTypeDlg (arg1 line code, arg2 frame structure, arg3 alarm type)
    IntertAlarn,          // CSetIntertAlarnDlg (arg1 frame structure)
    EightBit,             // CSet8bitDlg (octet timing)
    OverTime,             // CSetOverTimeDlg (time-out index)
    IOMode,               // CSetIOModeDlg (Insert, Drop, Drop+Insert)
    TckRes,               // CSetTckResDlg (arg1 G.703 row, arg2 E1 row), title "Интерфейс"
    TckEdge,              // CSetTckEdgeDlg (arg1 the alternative title)
    Protocol,             // CSetProtocolDlg
    PacketRate,           // CSetPacketRateDlg
    FrameType31,          // CSetFrameType31Dlg (PCM31CRC, PCM31)
    MuxDemux,             // CSetMuxDemuxDlg (Mux, Demux)
    TckResTitled,         // CSetTckResDlg (arg1 G.703 row, arg2 E1 row), title string arg3
};

// The timeslot pickers: any set, at most two, exactly one.
enum class SlotPicker { Slots, SlotsTwo, ASlot };

struct ChoiceAsk {
    SetupChoice popup;
    int preset = 0;
    int arg1 = 0;
    int arg2 = 0;
    int arg3 = 0;
};

struct E1PatternValue {
    std::uint8_t code = 0;
    std::uint32_t userWord = 0;
    friend bool operator==(const E1PatternValue&, const E1PatternValue&) = default;
};

struct TestLengthValue {
    std::uint32_t days = 0, hours = 0, minutes = 0, seconds = 0;
    friend bool operator==(const TestLengthValue&, const TestLengthValue&) = default;
};

struct TxClockValue {
    std::uint8_t source = 0;
    std::int16_t offset = 0;
    std::uint8_t externalInput = 0;
    friend bool operator==(const TxClockValue&, const TxClockValue&) = default;
};

// A clock source (0 internal, 1 from the receiver) and its edge (0 rising,
// 1 falling).
struct ClockValue {
    std::uint8_t source = 0;
    std::uint8_t edge = 0;
    friend bool operator==(const ClockValue&, const ClockValue&) = default;
};

// CSetClockDlg as a page opens it: its title, the clock, and the choices it
// leaves (flags as the dialog's setters take them).
struct ClockAsk {
    QString title;
    ClockValue clock;
    std::int32_t receiveOnly = 0;
    std::int32_t internalOnly = 0;
    std::int32_t edgeFollowsSource = 0;
};

// A synchronous rate: code 0-6 a fixed rate, 7 N x 64 kbit/s with N as typed.
struct SyncRateValue {
    std::int32_t code = 0;
    QString nText;
    friend bool operator==(const SyncRateValue&, const SyncRateValue&) = default;
};

// Index = timeslot; 1 selected, 0 not.
using SlotFlags = std::array<std::uint8_t, 32>;

// The VF-channel test's timeslots and whether TS16 carries CCS.
struct PcmSlotsValue {
    SlotFlags timeslots{};
    std::uint8_t ccs = 0;
    friend bool operator==(const PcmSlotsValue&, const PcmSlotsValue&) = default;
};

class SetupPopups {
  public:
    virtual ~SetupPopups() = default;
    virtual std::optional<int> Choose(const ChoiceAsk& ask) = 0;
    virtual std::optional<E1PatternValue> E1Pattern(const E1PatternValue& preset) = 0;
    virtual std::optional<TestLengthValue> TestLength(const TestLengthValue& preset) = 0;
    virtual std::optional<TimeRecord> StartTime(const TimeRecord& preset) = 0;
    virtual std::optional<TxClockValue> SendClock(const TxClockValue& preset) = 0;
    virtual std::optional<SlotFlags> Slots(std::uint8_t frameStructure, const SlotFlags& preset) = 0;
    virtual std::optional<SlotFlags> PickSlots(SlotPicker kind, std::uint8_t frameStructure,
                                               const SlotFlags& preset) = 0;
    virtual std::optional<QString> Keypad(const KeypadRequest& request) { return RunKeypad(request); }
    // CSetPatternDlg; characterPatterns zero leaves QBF1-QBF4 disabled.
    virtual std::optional<E1PatternValue> DataPattern(const E1PatternValue& preset,
                                                      int characterPatterns) = 0;
    virtual std::optional<ClockValue> Clock(const ClockAsk& ask) = 0;
    // CSetTxRateDlg for the datacom interface code (N up to 2 on V.24, else 32).
    virtual std::optional<SyncRateValue> SyncRate(std::uint8_t interfaceCode,
                                                  const SyncRateValue& preset) = 0;
    // The configuration sets of the engine (CSetConfigItemDlg, kind as the
    // dialog takes it; kPlainConfigSets: CSetItemDlg, without automatic
    // configuration); the name of the set made current on OK.
    static constexpr int kPlainConfigSets = -1;
    virtual std::optional<QString> ConfigSet(ActiveEngine& engine, int kind) = 0;
    // The settings wizard with the title and the pages in display order; the
    // pages stay the caller's. The wizard's result.
    virtual int RunWizard(const QString& title, const QList<HhDialog*>& pages) = 0;
    // The VF-channel test's editors (frameStructure 1 PCM30, 2 PCM30CRC,
    // 3 PCM31CRC, 4 PCM31). PcmSlots: CSetSlotsForPCMDlg. FrameWords:
    // CSetFASDlg under PCM30 and PCM31, CSetFasCrc4Dlg under the CRC-4
    // framings. Ts16: CSetTsDlg. The last two work in place on the line's
    // objects and apply what is confirmed themselves.
    virtual std::optional<PcmSlotsValue> PcmSlots(std::uint8_t frameStructure,
                                                  const PcmSlotsValue& preset) = 0;
    virtual void FrameWords(CE1FrameWords& words, std::uint8_t frameStructure) = 0;
    virtual void Ts16(CE1Ts16Settings& settings, std::uint8_t frameStructure) = 0;
    // CSetASlotDlg: exactly one timeslot chosen.
    virtual std::optional<SlotFlags> OneSlot(std::uint8_t frameStructure, const SlotFlags& preset) = 0;
};

// The pop-up dialogs themselves, run modally over parent.
class DialogSetupPopups final : public SetupPopups {
  public:
    explicit DialogSetupPopups(QWidget* parent) : parent_(parent) {}
    std::optional<int> Choose(const ChoiceAsk& ask) override;
    std::optional<E1PatternValue> E1Pattern(const E1PatternValue& preset) override;
    std::optional<TestLengthValue> TestLength(const TestLengthValue& preset) override;
    std::optional<TimeRecord> StartTime(const TimeRecord& preset) override;
    std::optional<TxClockValue> SendClock(const TxClockValue& preset) override;
    std::optional<SlotFlags> Slots(std::uint8_t frameStructure, const SlotFlags& preset) override;
    std::optional<SlotFlags> PickSlots(SlotPicker kind, std::uint8_t frameStructure,
                                       const SlotFlags& preset) override;
    std::optional<QString> Keypad(const KeypadRequest& request) override
    {
        return RunKeypad(request, parent_);
    }
    std::optional<E1PatternValue> DataPattern(const E1PatternValue& preset, int characterPatterns) override;
    std::optional<ClockValue> Clock(const ClockAsk& ask) override;
    std::optional<SyncRateValue> SyncRate(std::uint8_t interfaceCode, const SyncRateValue& preset) override;
    std::optional<QString> ConfigSet(ActiveEngine& engine, int kind) override;
    int RunWizard(const QString& title, const QList<HhDialog*>& pages) override;
    std::optional<PcmSlotsValue> PcmSlots(std::uint8_t frameStructure, const PcmSlotsValue& preset) override;
    void FrameWords(CE1FrameWords& words, std::uint8_t frameStructure) override;
    void Ts16(CE1Ts16Settings& settings, std::uint8_t frameStructure) override;
    std::optional<SlotFlags> OneSlot(std::uint8_t frameStructure, const SlotFlags& preset) override;

  private:
    QWidget* parent_;
};

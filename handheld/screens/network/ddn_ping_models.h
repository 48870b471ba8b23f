#pragma once
// What the DDN ping pages hold and show, without a window: the set-up page,
// the three line option pages and the result list. Each model keeps copies
// of the engine's values and the state of its controls by id; every value
// confirmed in a pop-up goes straight to the engine.
#include "ddn_ping_port.h"
#include "editor_models.h"
#include "setup_popups.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class ActiveEngine;

// The packet rate and length every option page sets. e1 selects the E1
// page's texts (the bare number).
class DDNPingPacketRows {
  public:
    static constexpr int kRate = 1432;
    static constexpr int kLengthLabel = 1433;
    static constexpr int kLength = 1235;

    DDNPingPacketRows(DDNPingSettingsPort& engine, bool e1);
    void Show(EditorControls& controls) const;
    void OnRate(EditorControls& controls, SetupPopups& popups);
    void OnLength(EditorControls& controls, SetupPopups& popups);
    std::uint32_t Fast() const { return fast_; }

  private:
    DDNPingSettingsPort& engine_;
    bool e1_;
    std::uint32_t fast_;
    std::int32_t length_;
    QString lengthText_;
    QString shownLength_;
};

class DDNPingSetBaseModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kInterface = 1143;
    static constexpr int kProtocol = 1430;
    static constexpr int kLocalIp = 1431;
    static constexpr int kTargetIp = 1222;
    static constexpr int kLeads = 1452;
    static constexpr int kSettings = 1021;
    static constexpr int kStart = 1017;
    static constexpr std::uint8_t kE1 = 8;
    static constexpr std::uint8_t kG703 = 9;

    // What Start opens: the engine and the packet-rate flag.
    using ResultOpener = std::function<void(ActiveEngine*, int fast)>;

    DDNPingSetBaseModel(DDNPingSettingsPort& engine, ActiveEngine& test);

    void ShowSettings();
    void ShowInterfaceType();
    void ShowProtocolType();
    bool OnBtnConfig(SetupPopups& popups);
    bool OnBtnInterface(SetupPopups& popups);
    bool OnBtnProtocol(SetupPopups& popups);
    bool OnBtnLocalIp(SetupPopups& popups);
    bool OnBtnTargetIp(SetupPopups& popups);
    void OnBtnStart(const ResultOpener& open);

    const EditorControls& Controls() const { return controls_; }
    DDNPingSettingsPort& Engine() const { return engine_; }
    std::uint8_t InterfaceType() const { return interface_; }
    std::uint8_t ProtocolType() const { return protocol_; }

  private:
    DDNPingSettingsPort& engine_;
    ActiveEngine& test_;
    EditorControls controls_;
    QString configName_;
    std::uint8_t interface_ = 0;
    std::uint8_t protocol_ = 0;
    std::uint32_t localIp_ = 0;
    std::uint32_t targetIp_ = 0;
    QString localText_;
    QString targetText_;
};

// Datacom line page (template 295).
class DDNPingSetEx1Model {
  public:
    static constexpr int kSide = 1145;
    static constexpr int kTransmission = 1146;
    static constexpr int kRateLabel = 1403;
    static constexpr int kRate = 1041;
    static constexpr int kTxClock = 1183;
    static constexpr int kRxClock = 1337;
    static constexpr int kOutEdge = 1185;
    static constexpr int kTxClockLabel = 1436;
    static constexpr int kRxClockLabel = 1437;
    static constexpr int kOutEdgeLabel = 1438;

    DDNPingSetEx1Model(DDNPingSettingsPort& engine, std::uint8_t interfaceCode, std::uint8_t protocol);

    void ShowSettings();
    void OnCommand(int id, SetupPopups& popups);
    const EditorControls& Controls() const { return controls_; }

  private:
    void ForceSyncMode();
    void ShowTransmissionRows();
    void ApplyClockRules();
    bool RuleT1();
    bool RuleT2();
    bool RuleR1();
    bool RuleR2();
    void ApplyReceiveRules();
    void ShowTxClock();
    void ShowRxClock();
    void ShowRateRow();
    void OnRate(SetupPopups& popups);
    void OnTxClock(SetupPopups& popups);
    void OnRxClock(SetupPopups& popups);

    DDNPingSettingsPort& engine_;
    std::uint8_t interface_;
    std::uint8_t protocol_;
    EditorControls controls_;
    DDNPingPacketRows packet_;
    std::uint8_t side_, sync_, syncRate_, speedN_, txRate_;
    QString nText_;
    std::uint8_t txClk_, txEdge_, rxClk_, rxEdge_, outEdge_;
};

// E1 line page (template 296).
class DDNPingSetEx2Model {
  public:
    static constexpr int kMode = 1490;
    static constexpr int kFrame = 1220;
    static constexpr int kTxSlots = 1047;
    static constexpr int kRxSlots = 1044;
    static constexpr int kTxClock = 1216;

    explicit DDNPingSetEx2Model(DDNPingSettingsPort& engine);
    void ShowSettings();
    void OnCommand(int id, SetupPopups& popups);
    const EditorControls& Controls() const { return controls_; }
    const SlotWords& Slots() const { return slots_; }

  private:
    void UnpackSlots();
    void ShowSlotButtons();
    void ShowTxClock();

    DDNPingSettingsPort& engine_;
    EditorControls controls_;
    DDNPingPacketRows packet_;
    std::uint8_t frame_;
    SlotWords slots_{};
    SlotFlags tx_{};
    SlotFlags rx_{};
    std::uint8_t clkType_;
    std::int16_t clkDif_;
    std::uint8_t extern_;
};

// G.703 co-directional line page (template 329).
class DDNPingSetEx3Model {
  public:
    static constexpr int kTxClock = 1324;
    static constexpr int kOctet = 1325;

    explicit DDNPingSetEx3Model(DDNPingSettingsPort& engine);
    void ShowSettings();
    void OnCommand(int id, SetupPopups& popups);
    const EditorControls& Controls() const { return controls_; }

  private:
    DDNPingSettingsPort& engine_;
    EditorControls controls_;
    DDNPingPacketRows packet_;
    std::uint8_t octet_;
    std::uint8_t txClock_;
};

// The eleven rows of the result list (template 297) and the run state the
// button follows. running is the shared test-running flag.
class DDNPingResultModel {
  public:
    static constexpr int kRows = 11;
    static constexpr int kStatusRow = 10;

    DDNPingResultModel(DDNPingSettingsPort& engine, int fast);

    void FillList();
    // One timer tick; true while the timer is to keep running.
    bool RefreshResults();
    // The button; true when the run is on afterwards.
    bool OnBtnStartStop();

    const std::array<std::array<QString, 2>, kRows>& Rows() const { return rows_; }
    const QString& ButtonText() const { return button_; }
    bool TimerOn() const { return timer_; }

  private:
    void ResetCounters();

    DDNPingSettingsPort& engine_;
    int fast_;
    std::array<std::array<QString, 2>, kRows> rows_;
    QString button_;
    bool timer_ = true;
};

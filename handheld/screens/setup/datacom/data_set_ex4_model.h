#pragma once
// What the datacom test's synchronous page (template 195) holds and shows,
// without a window: transmit and receive clock, the clock output edge, the
// synchronous rate and the datacom start settings. Which clock sources may
// be chosen follows the interface and the side, fixed on the set-up page:
// the sources they force are written to the engine as the page opens.
#include "datacom_settings_port.h"
#include "editor_models.h"
#include "setup_popups.h"
#include "start_settings_editor.h"

#include <QString>

#include <cstdint>

class DataSetEx4Model {
  public:
    static constexpr int kTxClock = 1183;
    static constexpr int kRxClock = 1337;
    static constexpr int kOutEdge = 1185;
    static constexpr int kRate = 1041;
    static constexpr int kRateLabel = 1403;

    static constexpr std::uint8_t kX21 = 3;
    static constexpr std::uint8_t kDte = 0;
    static constexpr std::uint8_t kDce = 1;

    // interfaceCode, side and mode as the set-up page has them (the mode is
    // synchronous whenever this page exists).
    DataSetEx4Model(DatacomSettingsPort& engine, std::uint8_t interfaceCode, std::uint8_t side,
                    std::uint8_t mode, StartSettings start = DatacomStartSettings());

    // The clock sources forced, then every caption; the start type and its
    // enabling last.
    void Init();
    void OnCommand(int id, SetupPopups& popups);

    const EditorControls& Controls() const { return controls_; }
    const StartSettingsEditor& Start() const { return start_; }
    ClockValue TxClock() const { return {txSource_, txEdge_}; }
    ClockValue RxClock() const { return {rxSource_, rxEdge_}; }
    std::uint8_t OutEdge() const { return outEdge_; }
    std::uint8_t Rate() const { return rate_; }
    std::uint8_t SpeedN() const { return speedN_; }
    std::uint8_t Mode() const { return mode_; }

  private:
    bool IsX21Dte() const { return interface_ == kX21 && side_ == kDte; }
    bool IsX21Dce() const { return interface_ == kX21 && side_ == kDce; }
    // The sources the interface and side leave no choice in, written when
    // they differ.
    void ForceTxSource();
    void ForceRxSource();
    void ShowTxClock();
    void ShowRxClock();
    // An X.21 DTE on the received clock takes its rate from the line.
    void EnableRate();
    void ShowRate();
    void OnTxClock(SetupPopups& popups);
    void OnRxClock(SetupPopups& popups);
    void OnOutEdge(SetupPopups& popups);
    void OnRate(SetupPopups& popups);

    DatacomSettingsPort& engine_;
    EditorControls controls_;
    std::uint8_t interface_;
    std::uint8_t side_;
    std::uint8_t mode_;
    std::uint8_t txSource_;
    std::uint8_t txEdge_;
    std::uint8_t rxSource_;
    std::uint8_t rxEdge_;
    std::uint8_t outEdge_;
    std::uint8_t rate_;
    std::uint8_t speedN_;
    QString nText_;
    StartSettingsEditor start_;
};

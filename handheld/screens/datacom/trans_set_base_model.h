#pragma once
// What the converter test's first page holds and shows, without a window: the
// configuration in use, the test type (Mux while the instrument receives on
// E1, else Demux), the interface of the side that is not E1 with its
// timeslot and framing rules, DTE or DCE, which lead set the lead page edits,
// which settings wizard Settings opens, and Start, which opens the result
// window of the receiving side. Every value confirmed in a pop-up goes to the
// engine at once.
#include "converter_settings_port.h"
#include "editor_models.h"
#include "setup_popups.h"
#include "trans_result_model.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class ActiveEngine;
class CDataConverterFunction;

// The three settings only this page sets in the converter engine, under the
// engine's names; the rest it reads and sets through the setting pages' port.
// Side codes: 0-7 the datacom interfaces, 8 E1, 9 G.703.
class TransSidesPort {
  public:
    virtual ~TransSidesPort() = default;
    virtual void SetTxType(std::uint8_t code) = 0;
    virtual void SetRxType(std::uint8_t code) = 0;
    // 0 DTE, 1 DCE.
    virtual void SetDTEDCEMode(std::uint8_t mode) = 0;
};

// The port over the engine itself.
class TransSidesEnginePort final : public TransSidesPort {
  public:
    explicit TransSidesEnginePort(CDataConverterFunction& engine) : e_(engine) {}
    void SetTxType(std::uint8_t code) override;
    void SetRxType(std::uint8_t code) override;
    void SetDTEDCEMode(std::uint8_t mode) override;

  private:
    CDataConverterFunction& e_;
};

class TransSetBaseModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kTestType = 1145;
    static constexpr int kInterfaceLabel = 1424;
    static constexpr int kInterface = 1453;
    static constexpr int kModeLabel = 1368;
    static constexpr int kMode = 1377;
    static constexpr int kLeads = 1452;
    static constexpr int kSettings = 1021;
    static constexpr int kStart = 1017;

    static constexpr std::uint8_t kMux = 0, kDemux = 1;
    static constexpr std::uint8_t kV24 = 0, kE1 = 8, kG703 = 9;

    // engine and sides are the converter engine, test its configuration sets.
    TransSetBaseModel(ConverterSettingsPort& engine, TransSidesPort& sides, ActiveEngine& test);

    // Sides, test type, interface (with its rules), name and mode from the
    // engine.
    void RefreshDisplay();
    // "Mux" or "Demux" and the interface label's "Интерфейс передачи" or
    // "Интерфейс приема".
    void ShowTestType();
    // The name, and the rules of V.24 (at most two timeslots a map) and
    // G.703 (one, no DTE/DCE, no leads); both frame an unframed E1 as PCM30.
    void ShowInterface(std::uint8_t code);
    // "DTE" or "DCE"; another value keeps the caption.
    void ShowInterfaceMode();

    // The value buttons; each returns whether its pop-up ended with OK.
    bool OnConfigName(SetupPopups& popups);
    bool OnTestType(SetupPopups& popups);
    bool OnInterface(SetupPopups& popups);
    bool OnInterfaceMode(SetupPopups& popups);

    // The lead set the lead page edits: 1 the transmit side's (Mux), 0 the
    // receive side's.
    int LeadsSide() const { return testType_ == kMux ? 1 : 0; }
    // The direction whose wizard Settings opens (0 E1 to data, 1 data to E1,
    // 2 E1 to G.703, 3 G.703 to E1); none for a pair without one E1 side.
    std::optional<int> WizardDirection() const;
    // The wizard's title: "Mux && Demux" on device variants 0 and 2, string
    // 286 on 1, none otherwise.
    QString WizardTitle() const;

    // Opens the live result window of the receiving side with the E1 frame
    // structure.
    using ResultOpener = std::function<void(TransReceiver receiver, int frameType)>;
    // Offers to keep changed settings, re-reads the name, opens the result
    // window, which starts the test.
    void OnStart(const ResultOpener& openResult);

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    std::uint8_t TestType() const { return testType_; }
    std::uint8_t TxType() const { return txType_; }
    std::uint8_t RxType() const { return rxType_; }
    ConverterSettingsPort& Engine() const { return engine_; }
    ActiveEngine& Test() const { return test_; }

  private:
    void ShowDatacomRows(bool datacom);
    std::uint8_t shownInterface() const { return testType_ == kMux ? txType_ : rxType_; }

    ConverterSettingsPort& engine_;
    TransSidesPort& sides_;
    ActiveEngine& test_;
    EditorControls controls_;
    QString configName_;
    std::uint8_t txType_ = 0;
    std::uint8_t rxType_ = 0;
    std::uint8_t testType_ = kDemux;
    std::uint8_t dteDce_ = 0;
};

// The interface's name: "V.24" to "EIA-530A", "E1", "G.703 CO."; empty for
// another code.
QString TransInterfaceText(std::uint8_t code);

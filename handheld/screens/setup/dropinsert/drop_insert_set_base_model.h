#pragma once
// What the drop and insert test's first page holds and shows, without a
// window: the configuration in use, the test type and the tributary, each
// written to the engine the moment its pop-up ends with OK; the insert
// timeslot limit of the narrow tributaries; which setting pages Settings
// opens; and Start.
#include "drop_insert_settings_port.h"
#include "editor_models.h"
#include "setup_popups.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class ActiveEngine;

class DropInsertSetBaseModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kTestType = 1145;
    static constexpr int kInterface = 1453;
    static constexpr int kStart = 1017;
    static constexpr int kSettings = 1021;
    static constexpr int kLeads = 1452;
    static constexpr int kModeLabel = 1368;
    static constexpr int kDce = 1365;

    static constexpr std::uint8_t kV24 = 0;
    static constexpr std::uint8_t kV35 = 1;
    static constexpr std::uint8_t kG703 = 9;

    DropInsertSetBaseModel(DropInsertSettingsPort& engine, ActiveEngine& test);

    // Name, test type and tributary from the engine, with the limit.
    void RefreshDisplay();
    // A code outside 0-2 keeps the caption.
    void ShowTestType(std::uint8_t code);
    // The caption (none for an unknown code) and the insert timeslot limit:
    // too many insert timeslots for the tributary leave timeslot 1 alone on
    // both sides.
    void ShowInterface(std::uint8_t code);

    // The value buttons; each returns whether its pop-up ended with OK.
    bool OnTestType(SetupPopups& popups);
    bool OnInterface(SetupPopups& popups);
    bool OnConfigName(SetupPopups& popups);

    // The templates of the setting pages for the test type and tributary,
    // in order, and the wizard's title string.
    std::vector<int> SettingPages() const;
    int SettingsTitleId() const;

    // Opens the result window: engine, test type, live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int, int)>;
    // Offers to keep changed settings, re-reads the name, starts the test.
    void OnStart(const ResultOpener& openResult);

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    std::uint8_t TestType() const { return testType_; }
    std::uint8_t Interface() const { return interface_; }
    DropInsertSettingsPort& Engine() const { return engine_; }
    ActiveEngine& Test() const { return test_; }

  private:
    void ShowTributaryRows();

    DropInsertSettingsPort& engine_;
    ActiveEngine& test_;
    EditorControls controls_;
    QString configName_;
    std::uint8_t testType_ = 0;
    std::uint8_t interface_ = 0;
};

// The tributary's name: "V.24" to "EIA-530A" for 0-7, "G.703 CO." for 9,
// empty otherwise.
QString DropInsertInterfaceText(std::uint8_t code);

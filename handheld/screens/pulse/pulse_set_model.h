#pragma once
// What the pulse mask test's set-up page holds and shows, without a window:
// the configuration in use, the line interface (one choice of four over the
// engine's two interface settings) and the judged polarity. Every value goes
// into the engine the moment its pop-up ends with OK; Start does not apply
// them again.
#include "editor_models.h"
#include "setup_popups.h"
#include "view_set_engines.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class ActiveEngine;

// The pulse engine's settings as the page reads and writes them.
class PulseSetPort : public PulseSettings {
  public:
    virtual void ApplyConfig(const QString& name) = 0;
    virtual void SetLineInterface1(std::uint8_t code) = 0;
    virtual void SetLineInterface2(std::uint8_t code) = 0;
    virtual void SetPolarity(std::uint8_t polarity) = 0;
};

// The interface pop-up over the display index (0 to 3) and the kept
// LineInterface2: on OK with a row, the caption of captionId shows the row and
// index and interface2 hold the two settings to write (a monitoring row is
// LineInterface1 = 2 with the bridged line's impedance; rows 0 and 1 keep
// interface2). Cancelled: nullopt; a value outside the rows: false, nothing
// changed.
std::optional<bool> ChooseLineInterface(SetupPopups& popups, EditorControls& controls, int captionId,
                                        std::int32_t& index, std::int32_t& interface2);

class PulseSetModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kInterface = 1143;
    static constexpr int kPolarity = 1148;
    static constexpr int kStart = 1017;

    // settings and test are the one engine; the name of its current
    // configuration is read here.
    PulseSetModel(PulseSetPort& settings, ActiveEngine& test);

    // Captions from the kept name and the engine's settings.
    void UpdateControls();

    // The value buttons; each returns whether its pop-up ended with OK. A
    // value outside the pop-up's rows changes nothing.
    bool OnConfig(SetupPopups& popups);
    bool OnInterface(SetupPopups& popups);
    bool OnPolarity(SetupPopups& popups);

    // Opens the result window: engine, live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int)>;
    // Offers to keep changed settings, reads the configuration name again,
    // then opens the result window whatever was answered.
    void OnStart(const ResultOpener& openResult);

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    // 0 to 3; 2 also after the balanced monitoring row was chosen.
    std::int32_t InterfaceIndex() const { return interface_; }
    std::int32_t Interface2() const { return interface2_; }
    std::int32_t Polarity() const { return polarity_; }

  private:
    PulseSetPort& settings_;
    ActiveEngine& test_;
    EditorControls controls_;
    QString configName_;
    std::int32_t interface_ = 0;
    std::int32_t interface2_ = 0;
    std::int32_t polarity_ = 0;
};

#pragma once
// What the set-up pages of the pulse mask and level tests hold and show,
// without a window: the configuration in use and the line interface (one
// choice of four over the engine's two interface settings), and for the
// pulse mask test the judged polarity. Every value goes into the engine the
// moment its pop-up ends with OK; Start does not apply them again.
#include "editor_models.h"
#include "setup_popups.h"
#include "view_set_engines.h"

#include <QString>

#include <cstdint>
#include <functional>

class ActiveEngine;

// What both pages write into their engine.
class LineInterfacePort {
  public:
    virtual void ApplyConfig(const QString& name) = 0;
    virtual void SetLineInterface1(std::uint8_t code) = 0;
    virtual void SetLineInterface2(std::uint8_t code) = 0;

  protected:
    ~LineInterfacePort() = default;
};

// The pulse engine's settings as the page reads and writes them.
class PulseSetPort : public PulseSettings, public LineInterfacePort {
  public:
    virtual void SetPolarity(std::uint8_t polarity) = 0;
};

// The configuration and the line interface of either page.
class InterfaceSetModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kInterface = 1143;
    static constexpr int kStart = 1017;

    // Opens the result window: engine, live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int)>;

    // settings, writes and test are the one engine; the name of its current
    // configuration is read here.
    InterfaceSetModel(const LevelSettings& settings, LineInterfacePort& writes, ActiveEngine& test);
    virtual ~InterfaceSetModel() = default;

    // Captions from the kept name and the engine's settings.
    virtual void UpdateControls();
    // Each returns whether its pop-up ended with OK. A value outside the
    // pop-up's rows changes nothing.
    bool OnConfig(SetupPopups& popups);
    bool OnInterface(SetupPopups& popups);
    // Start, and then the result window (live).
    virtual void OnStart(const ResultOpener& openResult) = 0;

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    // 0 to 3; 2 also after the balanced monitoring row was chosen.
    std::int32_t InterfaceIndex() const { return interface_; }
    std::int32_t Interface2() const { return interface2_; }

  protected:
    // Offers to keep changed settings and reads the configuration name again.
    void OfferToKeepSettings();

    ActiveEngine& test_;
    EditorControls controls_;

  private:
    const LevelSettings& settings_;
    LineInterfacePort& writes_;
    QString configName_;
    std::int32_t interface_ = 0;
    std::int32_t interface2_ = 0;
};

class PulseSetModel final : public InterfaceSetModel {
  public:
    static constexpr int kPolarity = 1148;

    PulseSetModel(PulseSetPort& settings, ActiveEngine& test);

    void UpdateControls() override;
    bool OnPolarity(SetupPopups& popups);
    // Offers to keep changed settings, reads the configuration name again,
    // then opens the result window whatever was answered.
    void OnStart(const ResultOpener& openResult) override;

    std::int32_t Polarity() const { return polarity_; }

  private:
    PulseSetPort& settings_;
    std::int32_t polarity_ = 0;
};

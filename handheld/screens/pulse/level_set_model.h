#pragma once
// What the level test's set-up page holds and shows, without a window: the
// configuration in use and the line interface (one choice of four over the
// engine's two interface settings, as on the pulse mask page). Each value goes
// into the engine the moment its pop-up ends with OK. Start starts the engine
// itself before it opens the result window.
#include "editor_models.h"
#include "pulse_set_model.h"
#include "setup_popups.h"
#include "view_set_engines.h"

#include <QString>

#include <cstdint>

class ActiveEngine;
class CLevelFunction;

// The level engine's settings as the page reads and writes them.
class LevelSetPort : public LevelSettings {
  public:
    virtual void ApplyConfig(const QString& name) = 0;
    virtual void SetLineInterface1(std::uint8_t code) = 0;
    virtual void SetLineInterface2(std::uint8_t code) = 0;
    // The test's once-a-second measurement from now on.
    virtual void Start() = 0;
};

// The program's level engine behind the page and the settings list.
class LevelEnginePort final : public LevelSetPort {
  public:
    explicit LevelEnginePort(CLevelFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface1() const override;
    std::uint8_t GetLineInterface2() const override;
    void ApplyConfig(const QString& name) override;
    void SetLineInterface1(std::uint8_t code) override;
    void SetLineInterface2(std::uint8_t code) override;
    void Start() override;

  private:
    CLevelFunction& engine_;
};

class LevelSetModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kInterface = 1143;
    static constexpr int kStart = 1017;

    // settings and test are the one engine; the name of its current
    // configuration is read here.
    LevelSetModel(LevelSetPort& settings, ActiveEngine& test);

    // Captions from the kept name and the engine's settings.
    void UpdateControls();
    // Each returns whether its pop-up ended with OK.
    bool OnConfig(SetupPopups& popups);
    bool OnInterface(SetupPopups& popups);
    // Offers to keep changed settings, reads the configuration name again,
    // starts the engine, sets g_testRunning and opens the result window (live).
    void OnStart(const PulseSetModel::ResultOpener& openResult);

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    // 0 to 3; 2 also after the balanced monitoring row was chosen.
    std::int32_t InterfaceIndex() const { return interface_; }
    std::int32_t Interface2() const { return interface2_; }

  private:
    LevelSetPort& settings_;
    ActiveEngine& test_;
    EditorControls controls_;
    QString configName_;
    std::int32_t interface_ = 0;
    std::int32_t interface2_ = 0;
};

#pragma once
// What the level test's set-up page holds and shows, without a window: the
// configuration in use and the line interface, as on the pulse mask page.
// Start starts the engine itself before it opens the result window.
#include "pulse_set_model.h"
#include "view_set_engines.h"

#include <QString>

#include <cstdint>

class ActiveEngine;
class CLevelFunction;

// The level engine's settings as the page reads and writes them.
class LevelSetPort : public LevelSettings, public LineInterfacePort {
  public:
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

class LevelSetModel final : public InterfaceSetModel {
  public:
    // settings and test are the one engine.
    LevelSetModel(LevelSetPort& settings, ActiveEngine& test);

    // Offers to keep changed settings, reads the configuration name again,
    // starts the engine, sets g_testRunning and opens the result window.
    void OnStart(const ResultOpener& openResult) override;

  private:
    LevelSetPort& settings_;
};

/*
 * LevelEnginePort passes each settings read, write and Start straight to the level engine.
 * LevelSetModel builds on the interface set-up model. Its Start runs the save offer, starts the
 * engine through the settings port, marks the test running and then asks for the result window.
 */
#include "level_set_model.h"

#include "CLevelFunction.h"
#include "active_engine.h"
#include "globals.h"

// --- LevelEnginePort ---

std::uint8_t LevelEnginePort::GetLineInterface1() const
{
    return engine_.GetLineInterface1();
}

std::uint8_t LevelEnginePort::GetLineInterface2() const
{
    return engine_.GetLineInterface2();
}

void LevelEnginePort::ApplyConfig(const QString& name)
{
    engine_.ApplyConfig(name);
}

void LevelEnginePort::SetLineInterface1(std::uint8_t code)
{
    engine_.SetLineInterface1(code);
}

void LevelEnginePort::SetLineInterface2(std::uint8_t code)
{
    engine_.SetLineInterface2(code);
}

void LevelEnginePort::Start()
{
    engine_.Start();
}

// --- LevelSetModel ---

LevelSetModel::LevelSetModel(LevelSetPort& settings, ActiveEngine& test)
    : InterfaceSetModel(settings, settings, test), settings_(settings)
{
}

void LevelSetModel::OnStart(const ResultOpener& openResult)
{
    // Order matters: the save offer, then the engine start, then the flag, then the window. An
    // empty ResultOpener starts the test without opening any window.
    OfferToKeepSettings();
    settings_.Start();
    g_testRunning = 1;
    if (openResult)
        openResult(&test_, 1);
}

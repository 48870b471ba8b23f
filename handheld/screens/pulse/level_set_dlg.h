#pragma once
// The level test's set-up page (template 252): the configuration set, the
// line interface and Start, which starts the engine and opens the result
// window.
#include "level_set_model.h"
#include "pulse_set_dlg.h"

#include <memory>

class CLevelSetDlg final : public InterfaceSetDlg {
  public:
    static constexpr int kTemplate = 252;

    // test and settings are the one engine. With the settings owned the page
    // keeps them for its life.
    CLevelSetDlg(ActiveEngine* test, std::unique_ptr<LevelSetPort> settings, QWidget* parent = nullptr);
    CLevelSetDlg(ActiveEngine* test, LevelSetPort* settings, QWidget* parent = nullptr);

    LevelSetModel& Model() const { return static_cast<LevelSetModel&>(BaseModel()); }

  private:
    // The settings: owned when given, else borrowed.
    CLevelSetDlg(ActiveEngine* test, const std::shared_ptr<LevelSetPort>& owned, LevelSetPort* borrowed,
                 QWidget* parent);
};

// The page over the level engine (or over a stand-in engine that offers the
// settings itself); nullptr for any other engine.
HhDialog* MakeLevelSetPage(ActiveEngine* engine);

#pragma once
// CTerminalSetBaseDlg (template 217): the termination test's first setting
// page, the E1 line page over the termination engine. Its Settings button
// opens the two further termination pages in the settings wizard.
#include "line_set_base_dlg.h"
#include "terminal_set_base_model.h"

#include <memory>

class ActiveEngine;

class CTerminalSetBaseDlg final : public CLineSetBaseDlg {
  public:
    static constexpr int kTemplate = 217;
    // test and settings are the one termination engine (not owned; it
    // outlives the page).
    CTerminalSetBaseDlg(ActiveEngine* test, TerminalSettingsPort* settings, QWidget* parent = nullptr);
    // The same over settings the page keeps for its life (an adapter of the engine).
    CTerminalSetBaseDlg(ActiveEngine* test, std::unique_ptr<TerminalSettingsPort> settings,
                        QWidget* parent = nullptr);
    ~CTerminalSetBaseDlg() override;

    const TerminalSetBaseModel& Model() const
    {
        return static_cast<const TerminalSetBaseModel&>(BaseModel());
    }
    // What Start opens; the main dialog's termination result unless set.
    void SetResultOpener(TerminalSetBaseModel::ResultOpener open) { SetBaseResultOpener(std::move(open)); }

    void OnMoreSettings() override;
};

// Makes the termination setting page for the engine the launcher activated;
// nullptr when that engine is not the termination engine.
HhDialog* MakeTerminalSetBasePage(ActiveEngine* engine);

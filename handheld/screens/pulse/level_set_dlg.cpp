/*
 * The level test's set-up page. Three constructors fold into one that either takes ownership of a
 * settings port or borrows one, builds a LevelSetModel over whichever is present, and passes
 * openLevelResult as the page's result launcher before adding the Start button. MakeLevelSetPage
 * picks the port from the engine's dynamic type.
 */
#include "level_set_dlg.h"

#include "CLevelFunction.h"
#include "CMainDlg.h"
#include "active_engine.h"
#include "globals.h"

namespace {

void openLevelResult(ActiveEngine* engine, int live)
{
    // Does nothing when the main window is not a CMainDlg.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowLevelResult(engine, live);
}

} // namespace

CLevelSetDlg::CLevelSetDlg(ActiveEngine* test, std::unique_ptr<LevelSetPort> settings, QWidget* parent)
    : CLevelSetDlg(test, std::shared_ptr<LevelSetPort>(std::move(settings)), nullptr, parent)
{
}

CLevelSetDlg::CLevelSetDlg(ActiveEngine* test, LevelSetPort* settings, QWidget* parent)
    : CLevelSetDlg(test, nullptr, settings, parent)
{
}

// Owned takes precedence; borrowed must be non-null when owned is null. test is dereferenced, so
// it must be non-null.
CLevelSetDlg::CLevelSetDlg(ActiveEngine* test, const std::shared_ptr<LevelSetPort>& owned,
                           LevelSetPort* borrowed, QWidget* parent)
    : InterfaceSetDlg(kTemplate, owned, std::make_unique<LevelSetModel>(owned ? *owned : *borrowed, *test),
                      openLevelResult, parent)
{
    AddStartButton();
}

HhDialog* MakeLevelSetPage(ActiveEngine* engine)
{
    // Tried first, so an engine that is both types gets its own LevelEnginePort.
    if (auto* level = dynamic_cast<CLevelFunction*>(engine))
        return new CLevelSetDlg(engine, std::make_unique<LevelEnginePort>(*level));
    if (auto* settings = dynamic_cast<LevelSetPort*>(engine))
        return new CLevelSetDlg(engine, settings);
    return nullptr;
}

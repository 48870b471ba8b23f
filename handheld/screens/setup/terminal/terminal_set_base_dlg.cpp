/*
 * Builds the termination test's first setting page over a TerminalSettingsPort, either borrowed or
 * owned, and opens the two further pages in the settings wizard. The factory picks the form. A
 * CTerminalFunction gets an owned adapter, while an engine that implements the port itself is used
 * directly.
 */
#include "terminal_set_base_dlg.h"

#include "CMainDlg.h"
#include "CTerminalFunction.h"
#include "active_engine.h"
#include "globals.h"
#include "string_table.h"
#include "terminal_engine_port.h"
#include "terminal_set_pages.h"

namespace {

constexpr int kStrTitle = 274; // "Терминация"

// Default result opener; it opens nothing when the main window is not a CMainDlg.
void openTerminalResult(ActiveEngine* engine, int frameStructure, int live)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowTerminalResult(engine, frameStructure, live);
}

} // namespace

CTerminalSetBaseDlg::CTerminalSetBaseDlg(ActiveEngine* test, std::unique_ptr<TerminalSettingsPort> settings,
                                         QWidget* parent)
    : CTerminalSetBaseDlg(test, settings.get(), parent)
{
    // settings.get() was taken before the move, so the model already refers to the object now
    // handed to KeepSettings.
    KeepSettings(std::move(settings));
}

CTerminalSetBaseDlg::CTerminalSetBaseDlg(ActiveEngine* test, TerminalSettingsPort* settings, QWidget* parent)
    : CLineSetBaseDlg(kTemplate, std::make_unique<TerminalSetBaseModel>(*settings, *test), openTerminalResult,
                      parent)
{
}

CTerminalSetBaseDlg::~CTerminalSetBaseDlg() = default;

void CTerminalSetBaseDlg::OnMoreSettings()
{
    TerminalSettingsPort* engine = &Model().Settings();
    // Made without a parent: the wizard borrows them and hands them back.
    auto one = std::make_unique<CTerminalSetEx1Dlg>(engine);
    // Idle code shown (1) and the page's current frame structure.
    auto two = std::make_unique<CTerminalSetEx2Dlg>(engine, 1, Model().FrameStructure());
    if (SetupPopups* popups = SetPopupsOrNull()) {
        one->SetPopups(popups);
        two->SetPopups(popups);
    }
    // Both pages are created before the wizard runs, and the unique_ptrs delete them when this
    // method returns.
    one->Create();
    two->Create();
    // Every choice on those pages already went to the engine.
    Popups().RunWizard(LoadStringById(kStrTitle), {one.get(), two.get()});
}

HhDialog* MakeTerminalSetBasePage(ActiveEngine* engine)
{
    if (auto* terminal = dynamic_cast<CTerminalFunction*>(engine))
        return new CTerminalSetBaseDlg(engine, std::make_unique<TerminalEnginePort>(*terminal));
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<TerminalSettingsPort*>(engine))
        return new CTerminalSetBaseDlg(engine, settings);
    return nullptr;
}

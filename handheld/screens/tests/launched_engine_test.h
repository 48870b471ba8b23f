#pragma once
// A result screen's whole-run test: the program's module list and main dialog
// on a fresh simulated board and virtual clock, with the engine made active
// by the main dialog's launcher of its set-up page, as in the program. Until
// the set-up page is built, a stand-in takes its place on the page stack.
#include "CMainDlg.h"
#include "CTesterApp.h"
#include "globals.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "start_settings.h"

#include <memory>

template <class Engine> class LaunchedEngineTest : public StoredEngineTest {
  protected:
    // setupPage and showSetup: the set-up page's kind and its launcher.
    void launch(PageKind setupPage, bool (CMainDlg::*showSetup)())
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        StartTestSystem(modules_);
        modules_.RegisterPage(setupPage, [this](const PageArgs& args) -> HhDialog* {
            engine_ = dynamic_cast<Engine*>(args.engine);
            return new HhDialog(0);
        });
        main_ = OpenMainDialog(modules_);
        ASSERT_TRUE(((*main_).*showSetup)());
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        if (engine_ && g_testRunning)
            engine_->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    Engine* engine_ = nullptr;
};

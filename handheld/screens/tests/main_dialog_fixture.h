#pragma once
// The program's main dialog for the screens' whole-run tests.
#include "CMainDlg.h"
#include "globals.h"
#include "module_registry.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

// Shown over `modules` as the program shows it, with its own timers stopped
// so that the test drives every tick.
inline std::unique_ptr<CMainDlg> OpenMainDialog(ModuleRegistry& modules)
{
    auto main = std::make_unique<CMainDlg>();
    main->SetModuleRegistry(&modules);
    SetMainWnd(main.get());
    main->show();
    main->StopTimers();
    return main;
}

// Closed, with the pages it let go deleted before the next test.
inline void CloseMainDialog(std::unique_ptr<CMainDlg>& main)
{
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMainWnd(nullptr);
}

#pragma once
// What the windows of the other desktop libraries do to the main window's
// controls. The main window fills these in when it is built; an unset one
// does nothing (tests, tools without a main window).
#include <QString>

#include <functional>

struct TMainWindowCommands {
    std::function<void()> ReleaseComPort;              // its serial control closed, its connect timer stopped
    std::function<void(bool)> SetUpdateCommandEnabled; // Menu_updatesoft
    std::function<void(bool)> SetUploadEnabled;        // tlb_upload and Menu_upload
    std::function<void(int, const QString&)> SetStatusText; // a panel of StatusBar1
    std::function<void(bool)> SetConnectEnabled;            // tlb_connect and menu_connect
    std::function<void()> Connect;                          // ac_connect
    std::function<void(bool)> SetAdjustMenuVisible;         // min_set
};

TMainWindowCommands& MainWindowCommands();

// Shorthands that do nothing when the main window set nothing.
void ReleaseMainComPort();
void SetUpdateCommandEnabled(bool enabled);
void SetUploadEnabled(bool enabled);
void SetMainStatusText(int panel, const QString& text);
void SetMainConnectEnabled(bool enabled);
void RunMainConnect();
void SetAdjustMenuVisible(bool visible);

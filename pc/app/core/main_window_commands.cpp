/*
 * Holds the main window's control callbacks in one function-local static, built on first use, and
 * wraps each callback in a shorthand that calls it only when it has been set.
 */
#include "main_window_commands.h"

TMainWindowCommands& MainWindowCommands()
{
    // Every caller, including the main window when it fills in the callbacks, reaches this single
    // instance through MainWindowCommands().
    static TMainWindowCommands commands;
    return commands;
}

void ReleaseMainComPort()
{
    // The test and the call both go through MainWindowCommands(), so they always see the same
    // stored callback.
    if (MainWindowCommands().ReleaseComPort)
        MainWindowCommands().ReleaseComPort();
}

void SetUpdateCommandEnabled(bool enabled)
{
    if (MainWindowCommands().SetUpdateCommandEnabled)
        MainWindowCommands().SetUpdateCommandEnabled(enabled);
}

void SetUploadEnabled(bool enabled)
{
    if (MainWindowCommands().SetUploadEnabled)
        MainWindowCommands().SetUploadEnabled(enabled);
}

void SetMainStatusText(int panel, const QString& text)
{
    if (MainWindowCommands().SetStatusText)
        MainWindowCommands().SetStatusText(panel, text);
}

void SetMainConnectEnabled(bool enabled)
{
    if (MainWindowCommands().SetConnectEnabled)
        MainWindowCommands().SetConnectEnabled(enabled);
}

void RunMainConnect()
{
    if (MainWindowCommands().Connect)
        MainWindowCommands().Connect();
}

void SetAdjustMenuVisible(bool visible)
{
    if (MainWindowCommands().SetAdjustMenuVisible)
        MainWindowCommands().SetAdjustMenuVisible(visible);
}

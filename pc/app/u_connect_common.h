#pragma once
// What the serial and the network connection share: the window they report
// to, the model and brand names from Code_Def, and the identification step.
#include "machine_type_info.h"

#include <QString>

#include <optional>

// The main window as the connection logic sees it.
class TConnectHost {
  public:
    virtual ~TConnectHost() = default;
    // Status bar panels: 0 instrument model, 1 connection progress and errors.
    virtual void SetStatusText(int panel, const QString& text) = 0;
    // tlb_connect and menu_connect, which a connect attempt disables.
    virtual void EnableConnectEntries() = 0;
    // The link state the menus were last brought up to date for; -1 (or 5
    // after a port error) makes the next idle moment refresh them, which also
    // enables the connect entries again.
    virtual void SetShownLinkState(int value) = 0;
};

inline constexpr int kModelPanel = 0;
inline constexpr int kProgressPanel = 1;
inline constexpr int kBrandPanel = 2;

// Texts shared by the connection and the main window.
QString ConnectFailedText();     // "Не удалось подключиться к прибору!"
QString ConnectFailureMessage(); // the long "check the cable" message
QString UpdateModeText();        // the instrument is in update mode

// Message boxes shared by the connection and the main window.
void ShowConfigurationError(); // protocol width neither 32 nor 8
void ShowProtocol8Message();   // protocol width 8
void ShowConnectFailure();     // ConnectFailureMessage()

// The brand name of the configured OEM number; none unless exactly one row matches.
std::optional<QString> OemBrandName();

// The identification of a model the instrument reported: when Code_Def knows
// it, shows it in the status bar, remembers a changed model in MachineType and
// config.ini, tells the user, and sets LinkState 1. False (nothing changed)
// when the model is unknown. Throws qv::DbError when the database fails.
bool IdentifyModel(int model, TConnectHost& host);

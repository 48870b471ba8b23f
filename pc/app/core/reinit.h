#pragma once
// UI language switch: a translation file beside the program, named like the
// program with the language's three-letter abbreviation as extension
// (quorvanepro.ENU), replaces the built-in texts.
#include <QString>

// The file that was loaded for the locale, or empty when none was.
QString LoadLocaleResourceModule(int lcid);
// Asks every existing window to take its texts anew.
void ReloadFormLayouts();
void SwitchUiLocale(int lcid);

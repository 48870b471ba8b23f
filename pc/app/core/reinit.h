#pragma once
// UI language switch: a Qt translation beside the program, named like the
// program with the language's abbreviation as extension (quorvanepro.ENU.qm,
// or quorvanepro.ENU itself when that is one), replaces the built-in texts.
#include <QString>

// The file that was loaded for the locale, or empty when none was.
QString LoadLocaleResourceModule(int lcid);
// Asks every existing window to take its texts anew.
void ReloadFormLayouts();
void SwitchUiLocale(int lcid);
// The language of Qt's own texts in force ("ru", "en"), empty when Qt's
// translations are not installed.
QString QtTranslationLanguage();
// Back to the built-in texts (tests switch languages back and forth).
void UnloadLocaleResourceModule();

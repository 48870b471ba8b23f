#pragma once
// The questions asked before settings or results would be lost: keeping
// changed settings as a named configuration set, and saving the result of a
// test under a record name typed on the name keyboard. GoBack leaves the
// current page as the Back button does. Every question is a message box;
// every failure to store is said, never swallowed.
#include "modal_runner.h"

#include <QString>

#include <optional>

class ActiveEngine;

// A Yes/No question with the warning icon under the caption "Предупреждение!"
// (string 270); true for Yes.
bool AskWarningQuestion(int textId);

// --- The name keyboard ---

// Input kind of a record or configuration name on the name keyboard.
inline constexpr int kNameInputKind = 19;

// Runs the name keyboard (through the keypad runner, modal_runner.h) with the
// prompt, input kind and initial text; the entered text, or nullopt when it
// was cancelled.
std::optional<QString> AskName(const KeypadRequest& request);

// --- Configuration sets ---

// When the engine's present settings differ from its current configuration
// set, offers to keep them: a changed "Default" under a new name (asked on
// the keyboard; an existing name is replaced only when confirmed), a changed
// named set by replacing it. makeCurrent: the set kept becomes the module's
// current one.
void OfferToKeepConfiguration(ActiveEngine& engine, bool makeCurrent);

// Asked when Start is pressed on a set-up page, before the test starts; the
// caller starts the test whatever happened here.
void PromptSaveConfiguration(ActiveEngine& engine);

// --- Results ---

enum class ResultSave {
    Saved,
    Cancelled, // the keyboard was cancelled: nothing stored
    Full,      // 100 records stored: refused, the result stays unsaved
    Failed,    // the database refused: the result stays unsaved
};

// Asks a record name until one is free (or the keyboard is cancelled) and
// stores the engine's result under it. A stored result clears
// g_resultUnsaved; a refused or failed one sets it and says why.
ResultSave AskAndSaveResult(ActiveEngine& engine);

// --- Navigation ---

// The main dialog goes back one page, as its Back button does. Safe to call
// from a handler of the page that goes away.
void GoBack();

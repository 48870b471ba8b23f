/*
 * Asks, through message boxes and the name keyboard, whether to keep changed settings or a test's
 * result, then stores them in the database. Storing a configuration and storing a result each run
 * inside a CDbTransaction that is committed only when every step succeeded. Message boxes come
 * after the transaction's scope has ended. Name questions loop until a usable name is given or the
 * keyboard is cancelled.
 */
#include "save_prompts.h"

#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "DbAccess.h"
#include "active_engine.h"
#include "global_functions.h"
#include "globals.h"
#include "low_battery.h"

namespace {

constexpr int kStrAttention = 252;
constexpr int kStrRecordNamePrompt = 255;
constexpr int kStrNameTaken = 257;
constexpr int kStrWarning = 270;
constexpr int kStrReplaceSet = 271;
constexpr int kStrKeepDefaultChanges = 272;
constexpr int kStrConfigNamePrompt = 294;
constexpr int kStrKeepNamedChanges = 318;
constexpr int kStrMemoryFull = 543;
constexpr int kStrResultSaveFailed = 1601;
constexpr int kStrConfigSaveFailed = 1620;

// Type and button arguments for DoMessageBox; kNamedSet is the set kind handed to SaveConfig and
// OverwriteConfig.
constexpr int kIconInformation = 0;
constexpr int kIconWarning = 2;
constexpr int kTwoButtons = 0;
constexpr int kOneButton = 1;
constexpr int kNamedSet = 1;

void Tell(int textId)
{
    DoMessageBox(LoadStringById(kStrAttention), LoadStringById(textId), kOneButton, kIconInformation);
}

// Stores the present settings as the named set, whole or not at all; the
// failure is said.
bool StoreConfiguration(ActiveEngine& engine, const QString& name, bool replace, bool makeCurrent)
{
    bool stored = false;
    {
        CDbTransaction transaction;
        // Each step runs only if the one before succeeded, and Commit is reached only when all of
        // them did.
        stored = replace ? engine.OverwriteConfig(name, kNamedSet) : engine.SaveConfig(name, kNamedSet);
        if (stored && makeCurrent)
            stored = engine.SetCurrentConfigName(name);
        stored = stored && transaction.Commit();
    }
    // The database is left before the box, so that the PC link never waits on it.
    if (!stored)
        Tell(kStrConfigSaveFailed);
    return stored;
}

// A changed "Default" is kept only under another name.
void KeepDefaultUnderNewName(ActiveEngine& engine, bool makeCurrent)
{
    if (!AskWarningQuestion(kStrKeepDefaultChanges))
        return;
    // Cancel ends the loop with nothing stored, and a free name is stored at once. A taken name is
    // replaced only on Yes; otherwise the name is asked again. The outcome is not checked here,
    // because StoreConfiguration has already reported any failure.
    for (;;) {
        const std::optional<QString> name =
            AskName({LoadStringById(kStrConfigNamePrompt), kNameInputKind, MakeDefaultRecordName()});
        if (!name)
            return;
        if (!engine.ConfigExists(*name)) {
            StoreConfiguration(engine, *name, false, makeCurrent);
            return;
        }
        if (AskWarningQuestion(kStrReplaceSet)) {
            StoreConfiguration(engine, *name, true, makeCurrent);
            return;
        }
    }
}

// Stores the result under the name unless 100 records are stored, in one
// transaction with the count.
ResultSave StoreResult(ActiveEngine& engine, const QString& name)
{
    CDbTransaction transaction;
    // The count is read inside the same transaction as the save, and Full returns without
    // committing.
    if (CDbAccess::GetInstance().GetRecordCount() >= kMaxStoredRecords)
        return ResultSave::Full;
    if (!engine.SaveResult(name))
        return ResultSave::Failed;
    return transaction.Commit() ? ResultSave::Saved : ResultSave::Failed;
}

bool ResultNameExists(const QString& name)
{
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    const int exists = db.ExistsStorgeResult(name);
    db.Close();
    return exists != 0;
}

} // namespace

bool AskWarningQuestion(int textId)
{
    // True only when the box returns IDOK; any other answer counts as No.
    return DoMessageBox(LoadStringById(kStrWarning), LoadStringById(textId), kTwoButtons, kIconWarning) ==
           IDOK;
}

// --- The name keyboard ---

std::optional<QString> AskName(const KeypadRequest& request)
{
    KeypadRequest names = request;
    // The keypad is always the name keyboard, whatever keypad the request named.
    names.keypad = Keypad::Names;
    return RunKeypad(names, qobject_cast<QWidget*>(GetMainWnd()));
}

// --- Configuration sets ---

void OfferToKeepConfiguration(ActiveEngine& engine, bool makeCurrent)
{
    const QString name = engine.GetCurrentConfigName();
    // Unchanged settings end here without a question.
    if (!engine.IsConfigChanged(name))
        return;
    if (name == QLatin1String(kDefaultConfigName)) {
        KeepDefaultUnderNewName(engine, makeCurrent);
        return;
    }
    if (AskWarningQuestion(kStrKeepNamedChanges))
        StoreConfiguration(engine, name, true, makeCurrent);
}

void PromptSaveConfiguration(ActiveEngine& engine)
{
    OfferToKeepConfiguration(engine, true);
}

// --- Results ---

ResultSave AskAndSaveResult(ActiveEngine& engine)
{
    for (;;) {
        const std::optional<QString> name =
            AskName({LoadStringById(kStrRecordNamePrompt), kNameInputKind, MakeDefaultRecordName()});
        if (!name)
            return ResultSave::Cancelled;
        // A taken name is reported and the keyboard is shown again; an existing result is never
        // overwritten.
        if (ResultNameExists(*name)) {
            Tell(kStrNameTaken);
            continue;
        }
        const ResultSave saved = StoreResult(engine, *name);
        switch (saved) {
        case ResultSave::Saved:
            g_resultUnsaved = 0;
            break;
        case ResultSave::Full:
            g_resultUnsaved = 1;
            Tell(kStrMemoryFull);
            break;
        case ResultSave::Failed:
            g_resultUnsaved = 1;
            Tell(kStrResultSaveFailed);
            break;
        case ResultSave::Cancelled:
            break;
        }
        return saved;
    }
}

// --- Navigation ---

void GoBack()
{
    // Does nothing when the main window is not a CMainDlg.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->OnBack();
}

/*
 * Carries out the configuration-set dialog's logic without a window. The constructor reads the
 * test's stored names and current name, Init focuses that name's row, and taps switch among
 * create, load and automatic modes or run the name keypad and Erase. Ok dispatches by mode, and
 * each OK path that makes a set current goes through Store: it runs that mode's writes and the
 * current-name update inside one write group, by default a database transaction, and only then
 * records the new chosen name. Erase writes to the database at once; erasing the set that was
 * current disables Cancel and lets OK fall back to the default set when no row is focused.
 */
#include "config_set_model.h"

#include "CQVMessageBox.h"
#include "DbAccess.h"
#include "global_functions.h"
#include "modal_runner.h"
#include "string_table.h"

namespace {

constexpr int kStrAttention = 252;
constexpr int kStrWarning = 270;
constexpr int kStrReplaceSet = 271;
constexpr int kStrNamePrompt = 294;
constexpr int kStrEraseQuestion = 295;
constexpr int kStrDefaultNotErased = 296;
constexpr int kStrAutoDone = 454;
constexpr int kStrAutoFailed = 455;
constexpr int kStrEnterNewName = 467;
constexpr int kStrBadName = 540;
constexpr int kStrDefaultUnchanged = 558;
constexpr int kStrSaveFailed = 1620;
constexpr int kStrEraseFailed = 1660;

constexpr int kIconNotice = 0;
constexpr int kIconQuestion = 1;
constexpr int kIconWarning = 2;
constexpr int kOneButton = 1;
constexpr int kYesNo = 0;
constexpr int kAnswerYes = 1;

constexpr int kNameInputKind = 19;
constexpr int kNamedSet = 1; // IsSet of a configuration set

int Ask(int captionId, int textId, int oneButton, int icon)
{
    return DoMessageBox(LoadStringById(captionId), LoadStringById(textId), oneButton, icon);
}

void Tell(int textId)
{
    Ask(kStrAttention, textId, kOneButton, kIconNotice);
}

bool IsDefault(const QString& name)
{
    return name == QLatin1String(kDefaultConfigName);
}

// The default write group commits only when every write returned true: a false write
// short-circuits the && so Commit is never called for it.
bool InOneTransaction(const std::function<bool()>& writes)
{
    CDbTransaction transaction;
    return writes() && transaction.Commit();
}

} // namespace

// The Automatic radio joins the Create/Load group only when a kind was given, so tapping it clears
// the other two the same way tapping them does.
ConfigSetModel::ConfigSetModel(ActiveEngine& engine, std::optional<int> autoKind)
    : engine_(engine), autoKind_(autoKind), writeGroup_(InOneTransaction)
{
    engine_.ListConfigNames(names_);
    chosen_ = engine_.GetCurrentConfigName();
    std::vector<int> group{kCreate, kLoad};
    if (autoKind_)
        group.push_back(kAutomatic);
    controls_.AddGroup(std::move(group));
}

void ConfigSetModel::Init()
{
    SetMode(kModeLoad);
    curSel_ = -1;
    // Names match case-insensitively; when the current name has no row, curSel_ stays -1.
    for (int row = 0; row < names_.size(); ++row) {
        if (names_[row].compare(chosen_, Qt::CaseInsensitive) == 0) {
            curSel_ = row;
            break;
        }
    }
    // Row 0 can never be erased; with no row focused (-1) the button stays enabled, but Erase()
    // then returns without asking.
    controls_.Enable(kErase, curSel_ != 0);
    controls_.Enable(kCancel, true);
}

void ConfigSetModel::SetMode(Mode mode)
{
    mode_ = mode;
    controls_.SetCheck(kCreate, mode == kModeCreate);
    controls_.SetCheck(kLoad, mode == kModeLoad);
    if (autoKind_)
        controls_.SetCheck(kAutomatic, mode == kModeAutomatic);
}

void ConfigSetModel::OnTap(int id)
{
    // Base Tap has already checked the tapped radio in its group; here only the mode is recorded.
    switch (id) {
    case kCreate:
        SetMode(kModeCreate);
        break;
    case kLoad:
        SetMode(kModeLoad);
        break;
    case kAutomatic:
        if (autoKind_)
            SetMode(kModeAutomatic);
        break;
    case kNameButton:
        EnterName();
        break;
    case kErase:
        Erase();
        break;
    default:
        break;
    }
}

void ConfigSetModel::TapRow(int row)
{
    // Out-of-range rows are ignored, leaving focus and mode as they were.
    if (row < 0 || row >= names_.size())
        return;
    curSel_ = row;
    controls_.Enable(kErase, row != 0);
    SetMode(kModeLoad);
}

void ConfigSetModel::EnterName()
{
    const std::optional<QString> entered =
        RunKeypad({LoadStringById(kStrNamePrompt), kNameInputKind, MakeDefaultRecordName(), Keypad::Names});
    // A cancelled keypad keeps the earlier name, flag and mode.
    if (!entered)
        return;
    // The keyboard gives the name trimmed; "Default" is matched exactly on that.
    const QString name = entered->trimmed();
    if (IsDefault(name)) {
        Tell(kStrDefaultUnchanged);
    } else if (engine_.ConfigExists(name)) {
        // Answering No keeps the previous newName_ and replace_, but the mode still becomes create
        // below.
        if (Ask(kStrWarning, kStrReplaceSet, kYesNo, kIconWarning) == kAnswerYes) {
            replace_ = 1;
            newName_ = name;
            controls_.SetText(kNameButton, name);
        }
    } else {
        replace_ = 0;
        newName_ = name;
        controls_.SetText(kNameButton, name);
    }
    SetMode(kModeCreate);
}

void ConfigSetModel::Erase()
{
    // No row focused (the first row was erased, or the current set has no
    // row): there is nothing to erase.
    const int row = curSel_;
    if (row < 0 || row >= names_.size())
        return;
    if (Ask(kStrAttention, kStrEraseQuestion, kYesNo, kIconQuestion) != kAnswerYes)
        return;
    // The name is copied before removeAt so the comparisons below still see it.
    const QString name = names_[row];
    if (IsDefault(name)) {
        Tell(kStrDefaultNotErased);
        return;
    }
    if (!engine_.DeleteConfig(name)) {
        Tell(kStrEraseFailed);
        return;
    }
    // names_ drops the row so the dialog's list, which mirrors it, stays in step.
    names_.removeAt(row);
    if (name.compare(chosen_, Qt::CaseInsensitive) == 0) {
        chosenErased_ = true;
        controls_.Enable(kCancel, false);
    }
    // Focus moves one row up, e.g. erasing row 3 focuses row 2; erasing row 0 leaves -1.
    curSel_ = row - 1;
}

bool ConfigSetModel::Ok()
{
    switch (mode_) {
    case kModeCreate:
        return OkCreate();
    case kModeLoad:
        return OkLoad();
    case kModeAutomatic:
        return OkAutomatic();
    }
    // Reached only for a mode_ value outside the three enumerators.
    return false;
}

bool ConfigSetModel::Store(const QString& name, const std::function<bool()>& writes)
{
    // The current-name update runs only after the writes succeed, and both land in the same group.
    const bool stored = writeGroup_([&] { return writes() && engine_.SetCurrentConfigName(name) != 0; });
    if (!stored) {
        Tell(kStrSaveFailed);
        return false;
    }
    // chosen_ changes only on success, so after a refusal GetConfigName still gives the previous
    // set.
    chosen_ = name;
    chosenErased_ = false;
    return true;
}

bool ConfigSetModel::OkCreate()
{
    const QString name = newName_;
    // replace_ is 1 only after the user confirmed overwriting an existing name.
    if (replace_) {
        if (IsDefault(name)) {
            Tell(kStrDefaultUnchanged);
            return false;
        }
        return Store(name, [&] { return engine_.OverwriteConfig(name, kNamedSet) != 0; });
    }
    // An empty newName_ means no usable name was entered; the message depends on whether automatic
    // configuration is offered.
    if (name.isEmpty()) {
        Tell(autoKind_ ? kStrEnterNewName : kStrBadName);
        return false;
    }
    return Store(name, [&] { return engine_.SaveConfig(name, kNamedSet) != 0; });
}

bool ConfigSetModel::OkLoad()
{
    // Order: the focused row; else the default set when the current one was erased; else the
    // current name, which is stored as current again.
    QString name = chosen_;
    if (curSel_ >= 0 && curSel_ < names_.size())
        name = names_[curSel_];
    else if (chosenErased_)
        name = QLatin1String(kDefaultConfigName);
    return Store(name, [] { return true; });
}

bool ConfigSetModel::OkAutomatic()
{
    int found = 0;
    {
        if (busy_)
            busy_(true);
        struct Idle {
            const std::function<void(bool)>& busy;
            ~Idle()
            {
                if (busy)
                    busy(false);
            }
        } idle{busy_};
        // The Idle guard reports busy false when this scope ends, also when AutoConfigure exits by
        // an exception.
        found = engine_.AutoConfigure(Kind());
    }
    if (found) {
        Tell(kStrAutoDone);
        const QString name = QLatin1String(kAutoConfigName);
        // "Auto" is overwritten when it already exists and saved fresh otherwise.
        return Store(name, [&] {
            return (engine_.ConfigExists(name) ? engine_.OverwriteConfig(name, kNamedSet)
                                               : engine_.SaveConfig(name, kNamedSet)) != 0;
        });
    }
    Tell(kStrAutoFailed);
    // The caller applies the set that was current; when that was erased, the
    // set the module falls back to.
    if (chosenErased_)
        return Store(QLatin1String(kDefaultConfigName), [] { return true; });
    // A failed automatic run still ends with IDOK, with chosen_ left as the set that was current.
    return true;
}

AutoConfigKind ConfigSetModel::Kind() const
{
    // Kinds 0 to 3 map one to one; any other value, e.g. 7, gives G703.
    switch (autoKind_.value_or(0)) {
    case 0:
        return AutoConfigKind::Terminal;
    case 1:
        return AutoConfigKind::HizThrough;
    case 2:
        return AutoConfigKind::Through;
    case 3:
        return AutoConfigKind::Datacom;
    default:
        return AutoConfigKind::G703;
    }
}

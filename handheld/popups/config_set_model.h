#pragma once
// The named configuration sets of the active test, without a window: the
// names read once at opening, the chosen (current) name, the mode (create,
// load the focused row, automatic configuration) and what OK, Erase and the
// name button do through the test object. The dialogs over it
// (config_set_dlg.h) mirror its names and focused row in their list.
//
//   mode 1 (load) --"Создать"/name keyboard OK--> mode 0 (create)
//   mode 0/2 --"Загрузить выбранные"/row tap--> mode 1
//   any --"Автоматическая конфигурация"--> mode 2 (only with automatic
//   configuration)
//
// The database changes while the dialog is open only by Erase; OK writes the
// rest. A set is never written half: the writes of one OK are grouped, and a
// refused one is said and leaves the dialog open with nothing made current.
#include "active_engine.h"
#include "editor_models.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ConfigSetModel : public EditorModel {
  public:
    static constexpr int kTitle = 1035;
    static constexpr int kList = 1034;
    static constexpr int kNameButton = 1425;
    static constexpr int kCreate = 1426;
    static constexpr int kAutomatic = 1501;
    static constexpr int kLoad = 1427;
    static constexpr int kErase = 1349;
    static constexpr int kCancel = 2;

    enum Mode : int { kModeCreate = 0, kModeLoad = 1, kModeAutomatic = 2 };

    // Runs the writes of one OK as a whole: true when every write succeeded
    // and all were kept, false when none was.
    using WriteGroup = std::function<bool(const std::function<bool()>& writes)>;

    // Reads the stored names and the current name now. autoKind: the
    // automatic configuration the dialog offers (the set-up page's kind, 0 to
    // 3, any other the G.703 test), nullopt for none. The engine must outlive
    // the model.
    ConfigSetModel(ActiveEngine& engine, std::optional<int> autoKind);

    // Radio "Загрузить выбранные" on, mode 1, the chosen name's row focused.
    void Init() override;
    // A tap on a list row (the list's click message).
    void TapRow(int row);
    // OK by mode; true when the dialog ends with IDOK.
    bool Ok();

    Mode CurrentMode() const { return mode_; }
    const QStringList& Names() const { return names_; }
    // The focused row, -1 for none.
    int CurSel() const { return curSel_; }
    // The name for the caller (after OK the set made current).
    const QString& GetConfigName() const { return chosen_; }
    const QString& NewName() const { return newName_; }
    int ReplaceFlag() const { return replace_; }
    bool HasAutomatic() const { return autoKind_.has_value(); }
    // Cancel is refused once the set that was current has been erased.
    bool CancelAllowed() const { return Controls().At(kCancel).enabled; }

    // Default: one database transaction around the writes.
    void SetWriteGroup(WriteGroup group) { writeGroup_ = std::move(group); }
    // Called with true before the automatic configuration and with false
    // after it (the wait cursor).
    void SetBusyHook(std::function<void(bool)> busy) { busy_ = std::move(busy); }

  protected:
    void OnTap(int id) override;

  private:
    void SetMode(Mode mode);
    void EnterName();
    void Erase();
    bool OkCreate();
    bool OkLoad();
    bool OkAutomatic();
    // Runs writes as a group and then makes name the chosen one; a refusal is
    // said and changes nothing.
    bool Store(const QString& name, const std::function<bool()>& writes);
    AutoConfigKind Kind() const;

    ActiveEngine& engine_;
    std::optional<int> autoKind_;
    QStringList names_;
    QString chosen_;
    QString newName_;
    int replace_ = 0;
    Mode mode_ = kModeLoad;
    int curSel_ = -1;
    // The set current at opening was erased: a name kept "unchanged" at OK
    // would name a set that is gone.
    bool chosenErased_ = false;
    WriteGroup writeGroup_;
    std::function<void(bool)> busy_;
};

#pragma once
// The dialogs of the named configuration sets on the editor frame: the names
// of the test's stored sets in a choice list, "Создать" with the name button,
// "Загрузить выбранные", Erase, and in CSetConfigItemDlg automatic
// configuration. The caller runs DoModal and, after IDOK, loads the set
// GetConfigName names into the test. The rules are the model's
// (config_set_model.h); the dialog mirrors its names and focused row.
#include "config_set_model.h"
#include "setting_editors.h"

class ActiveEngine;
class CChoiceList;

class CConfigSetDlg : public CSettingEditorDlg {
  public:
    // The chosen name; after IDOK the set now current.
    QString GetConfigName() const { return model_.GetConfigName(); }
    CChoiceList* List() const { return list_; }
    const ConfigSetModel& SetModel() const { return model_; }

  protected:
    // Template positions (dialog units) of the controls that differ between
    // the two templates.
    struct Rect {
        int x, y, w, h;
    };
    struct Layout {
        Rect create, nameButton, automatic, load, erase, list;
    };

    // test: the active test's engine, kept by reference; autoKind: nullopt
    // without automatic configuration.
    CConfigSetDlg(int templateId, ActiveEngine* test, std::optional<int> autoKind, const Layout& layout,
                  QWidget* parent);

    EditorModel& Model() override { return model_; }
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnWindowMessage(qv::MessageEvent& m) override;
    void OnOK() override;
    void OnCancel() override;

  private:
    // Brings the list's rows and focus in step with the model.
    void ShowList();
    void Show();

    ConfigSetModel model_;
    CChoiceList* list_ = nullptr;
};

// Create, choose or erase a set, or configure the test from the received
// signal and keep the result as "Auto".
class CSetConfigItemDlg final : public CConfigSetDlg {
  public:
    static constexpr int kTemplate = 301;

    // kind: 0 termination, 1 monitoring, 2 through, 3 datacom, any other G.703.
    CSetConfigItemDlg(ActiveEngine* test, int kind, QWidget* parent = nullptr);
};

// Create, choose or erase a set.
class CSetItemDlg final : public CConfigSetDlg {
  public:
    static constexpr int kTemplate = 289;

    explicit CSetItemDlg(ActiveEngine* test, QWidget* parent = nullptr);
};

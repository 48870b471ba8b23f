#pragma once
// The G.703 co-directional test's set-up page CG703SetBaseDlg (template 255)
// and its settings page CG703SetEx1Dlg (template 256), which the Settings
// button shows in the settings wizard. The logic is the models'; the pages
// copy their captions onto the buttons.
#include "editor_model_page.h"
#include "g703_set_models.h"
#include "hh_dialog.h"
#include "setup_popups.h"

#include <memory>

class ActiveEngine;
class ModuleRegistry;

class CG703SetEx1Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 256;
    explicit CG703SetEx1Dlg(G703SettingsPort* engine, QWidget* parent = nullptr);
    ~CG703SetEx1Dlg() override;

    const G703SetEx1Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.RefreshAll(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    G703SetEx1Model model_;
};

class CG703SetBaseDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 255;
    // The screen's title, also the wizard's.
    static constexpr int kTitleString = 284;

    // test and settings are the one engine (not owned; it outlives the page);
    // with the settings owned the page keeps them for its life.
    CG703SetBaseDlg(ActiveEngine* test, std::unique_ptr<G703SettingsPort> settings,
                    QWidget* parent = nullptr);
    CG703SetBaseDlg(ActiveEngine* test, G703SettingsPort* settings, QWidget* parent = nullptr);
    ~CG703SetBaseDlg() override;

    // The pop-ups and the wizard the buttons open; the dialogs unless set
    // (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // How Start opens the result window; the main dialog's unless set.
    void SetResultOpener(G703SetBaseModel::ResultOpener open) { openResult_ = std::move(open); }

    const G703SetBaseModel& Model() const { return *model_; }

    void RefreshAll();
    // Runs the settings wizard with the settings page.
    void OnMoreSettings();
    void OnStart();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();

    // Declared before the model, which refers to them.
    std::unique_ptr<G703SettingsPort> ownedSettings_;
    G703SettingsPort* settings_;
    std::unique_ptr<G703SetBaseModel> model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    G703SetBaseModel::ResultOpener openResult_;
};

// The page over the G.703 engine (or over a stand-in engine that offers the
// settings itself); nullptr for any other engine.
HhDialog* MakeG703SetBasePage(ActiveEngine* engine);

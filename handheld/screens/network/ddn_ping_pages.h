/*
 * Declares the page classes for DDN ping: the set-up dialog with its model and popup set, three
 * wizard pages that plug their models into the EditorModelPage hooks, and the result dialog with
 * its list and refresh timer. The set-up and result pages can own the settings port they were
 * built on through KeepPort.
 */
#pragma once
// The DDN ping pages: the set-up page (template 294), the line option pages
// the settings wizard shows (295 datacom, 296 E1, 329 G.703) and the result
// page (297). The logic is in ddn_ping_models.h; the pages copy their
// models' captions, enabling and visibility onto the widgets.
#include "ddn_ping_models.h"
#include "editor_model_page.h"
#include "hh_dialog.h"
#include "setup_popups.h"

#include <memory>

class ActiveEngine;
class CListCtrlEx;
class DialogTimers;
class ModuleRegistry;

class CDDNPingSetBaseDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 294;

    // test and engine are the one DDN ping engine (not owned).
    CDDNPingSetBaseDlg(ActiveEngine* test, DDNPingSettingsPort* engine, QWidget* parent = nullptr);
    ~CDDNPingSetBaseDlg() override;

    // The pointer is not owned and must stay valid while the page uses it.
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    // What Start opens; the main dialog's DDN ping result unless set.
    void SetResultOpener(DDNPingSetBaseModel::ResultOpener open) { openResult_ = std::move(open); }
    // Takes the port the factory had to create; an empty pointer is allowed when the engine was
    // its own port.
    void KeepPort(std::unique_ptr<DDNPingSettingsPort> engine) { ownedEngine_ = std::move(engine); }

    const DDNPingSetBaseModel& Model() const { return model_; }

    void OnBtnLeads();
    void OnBtnSettings();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCaptions();
    // nullptr while popups_ still points at the page's own set, so child dialogs receive popups
    // only when an outside set was given.
    SetupPopups* PopupsOrNull() const { return popups_ == dialogs_.get() ? nullptr : popups_; }

    // Declared before model_, so it is destroyed after the model that holds a reference to it.
    std::unique_ptr<DDNPingSettingsPort> ownedEngine_;
    DDNPingSetBaseModel model_;
    // Created in the constructor with this page as parent; popups_ starts out pointing at it.
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    DDNPingSetBaseModel::ResultOpener openResult_;
};

class CDDNPingSetEx1Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 295;
    CDDNPingSetEx1Dlg(DDNPingSettingsPort* engine, std::uint8_t interfaceCode, std::uint8_t protocol,
                      QWidget* parent = nullptr);
    const DDNPingSetEx1Model& Model() const { return model_; }

  protected:
    // The three hooks tie EditorModelPage to the model: the fill at start-up, commands by id, and
    // the controls to copy onto widgets.
    void InitModel() override { model_.ShowSettings(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    DDNPingSetEx1Model model_;
};

class CDDNPingSetEx2Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 296;
    explicit CDDNPingSetEx2Dlg(DDNPingSettingsPort* engine, QWidget* parent = nullptr);
    const DDNPingSetEx2Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.ShowSettings(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    DDNPingSetEx2Model model_;
};

class CDDNPingSetEx3Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 329;
    explicit CDDNPingSetEx3Dlg(DDNPingSettingsPort* engine, QWidget* parent = nullptr);
    const DDNPingSetEx3Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.ShowSettings(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    DDNPingSetEx3Model model_;
};

class CDDNPingResultDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 297;
    static constexpr int kList = 1206;
    static constexpr int kButton = 1017;
    // Timer id 1 ticks every 1000 ms while a run is on.
    static constexpr int kRefreshTimer = 1;
    static constexpr int kRefreshMs = 1000;
    static constexpr int kRowHeight = 22;

    // fast: the packet-rate flag as the run started.
    CDDNPingResultDlg(DDNPingSettingsPort* engine, int fast, QWidget* parent = nullptr);
    ~CDDNPingResultDlg() override;
    void KeepPort(std::unique_ptr<DDNPingSettingsPort> engine) { ownedEngine_ = std::move(engine); }

    const DDNPingResultModel& Model() const { return model_; }
    bool TimerRunning() const;
    void OnBtnStartStop();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void OnTimer(int id);
    void ShowRows();

    // As on the set-up page, declared before model_ so the port outlives the model's reference to
    // it.
    std::unique_ptr<DDNPingSettingsPort> ownedEngine_;
    DDNPingResultModel model_;
    CListCtrlEx* list_ = nullptr;
    // Stays nullptr until OnInitDialog creates the timers; TimerRunning checks for that.
    DialogTimers* timers_ = nullptr;
};

// The pages for the engine the launcher activated; nullptr for another engine.
HhDialog* MakeDDNPingSetupPage(ActiveEngine* engine);
HhDialog* MakeDDNPingResultPage(ActiveEngine* engine, int fast);
void RegisterDDNPingPages(ModuleRegistry& modules);

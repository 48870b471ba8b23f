#pragma once
// The setting pages of the monitoring test (mode 1, both lines at high
// impedance) and the through test (mode 0): CHizThroughSetBaseDlg (template
// 223), the E1 line page over the engine of the mode, and
// CHizThroughSetEx1Dlg (template 224), which its Settings button shows alone
// in the settings wizard. Start opens the mode's result window.
#include "editor_model_page.h"
#include "hizthrough_set_ex1_model.h"
#include "line_set_base_dlg.h"

#include <functional>
#include <memory>

class ActiveEngine;

inline constexpr int kHizThroughMonitoring = 1;
inline constexpr int kHizThroughThrough = 0;

class CHizThroughSetBaseDlg final : public CLineSetBaseDlg {
  public:
    static constexpr int kTemplate = 223;
    // test and settings are the one engine of the mode (not owned; it
    // outlives the page).
    CHizThroughSetBaseDlg(ActiveEngine* test, LineSettingsPort* settings, int mode,
                          QWidget* parent = nullptr);
    // The same over settings the page keeps for its life (an adapter of the engine).
    CHizThroughSetBaseDlg(ActiveEngine* test, std::unique_ptr<LineSettingsPort> settings, int mode,
                          QWidget* parent = nullptr);
    ~CHizThroughSetBaseDlg() override;

    const LineSetBaseModel& Model() const { return BaseModel(); }
    int Mode() const { return mode_; }
    // Test type of the configuration sets: 1 monitoring, 2 through.
    static int ConfigKind(int mode);

    // Opens the result window: engine, mode, frame structure, live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int, int, int)>;
    // What Start opens; the main dialog's monitoring or through result unless set.
    void SetResultOpener(ResultOpener open);

    // The further page in the wizard, titled by the mode; the choices made
    // there are not shown on this page.
    void OnMoreSettings() override;

  private:
    int mode_;
};

class CHizThroughSetEx1Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 224;
    // engine: the engine of the mode (not owned).
    CHizThroughSetEx1Dlg(LineSettingsPort* engine, int mode, QWidget* parent = nullptr);
    ~CHizThroughSetEx1Dlg() override;

    const HizThroughSetEx1Model& Model() const { return model_; }
    int Mode() const { return mode_; }

  protected:
    void InitModel() override { model_.ShowAll(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    HizThroughSetEx1Model model_;
    int mode_;
};

// Makes the setting page of the mode for the engine the launcher activated;
// nullptr when that engine is not the mode's (monitoring for 1, through for 0).
HhDialog* MakeHizThroughSetBasePage(ActiveEngine* engine, int mode);

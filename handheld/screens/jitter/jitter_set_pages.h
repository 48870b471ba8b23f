#pragma once
// The jitter test's set-up pages: CJitterSetBaseDlg (template 217), the E1
// line page over the jitter engine, whose Start starts the test and opens the
// result frame live, and CJitterSetEx1Dlg (template 250), which its Settings
// button shows alone in the settings wizard. A new line code re-checks the
// generated amplitude (JitterSettingsPort::SetHDB3AIM).
#include "editor_model_page.h"
#include "jitter_set_ex1_model.h"
#include "line_set_base_dlg.h"

#include <functional>
#include <memory>

class ActiveEngine;

class CJitterSetBaseDlg final : public CLineSetBaseDlg {
  public:
    static constexpr int kTemplate = 217;
    // test and settings are the one jitter engine (not owned; it outlives the page).
    CJitterSetBaseDlg(ActiveEngine* test, JitterSettingsPort* settings, QWidget* parent = nullptr);
    // The same over settings the page keeps for its life (an adapter of the engine).
    CJitterSetBaseDlg(ActiveEngine* test, std::unique_ptr<JitterSettingsPort> settings,
                      QWidget* parent = nullptr);
    ~CJitterSetBaseDlg() override;

    const LineSetBaseModel& Model() const { return BaseModel(); }

    // Opens the result frame: engine, live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int)>;
    // What Start opens once the test runs; the main dialog's jitter result unless set.
    void SetResultOpener(ResultOpener open) { openResult_ = std::move(open); }

    // The settings page in the wizard; the page is built from the engine each time.
    void OnMoreSettings() override;

  private:
    // Start, after the configuration offer: the engine starts, the test counts
    // as running, the result frame opens live.
    void startAndOpen(ActiveEngine* engine, int live);

    JitterSettingsPort* jitter_;
    ResultOpener openResult_;
};

class CJitterSetEx1Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 250;
    // engine: the jitter engine (not owned); frameType as the base page has it.
    CJitterSetEx1Dlg(JitterSettingsPort* engine, std::uint8_t frameType, QWidget* parent = nullptr);
    ~CJitterSetEx1Dlg() override;

    const JitterSetEx1Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.UpdateControls(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    JitterSetEx1Model model_;
};

// The set-up page over the jitter engine the launcher activated (or over a
// stand-in engine that offers the settings itself); nullptr for any other.
HhDialog* MakeJitterSetPage(ActiveEngine* engine);

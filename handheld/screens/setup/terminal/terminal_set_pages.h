#pragma once
// The termination test's two further setting pages, shown by the settings
// wizard. Made without a parent by the termination setting page, which adds
// them to the wizard, runs it and deletes them afterwards. They carry no OK
// logic: every choice reaches the engine as its pop-up ends with OK. The
// pages only copy their models' control states onto the widgets.
#include "editor_model_page.h"
#include "terminal_set_ex1_model.h"
#include "terminal_set_ex2_model.h"

class CTerminalSetEx1Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 218;
    explicit CTerminalSetEx1Dlg(TerminalSettingsPort* engine, QWidget* parent = nullptr);
    ~CTerminalSetEx1Dlg() override;

    const TerminalSetEx1Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.UpdateControls(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    TerminalSetEx1Model model_;
};

class CTerminalSetEx2Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 220;
    // idleCodeShown 0 hides the idle code; frameStructure 0 hides the timeslots.
    CTerminalSetEx2Dlg(TerminalSettingsPort* engine, std::int32_t idleCodeShown, std::int32_t frameStructure,
                       QWidget* parent = nullptr);
    ~CTerminalSetEx2Dlg() override;

    const TerminalSetEx2Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    TerminalSetEx2Model model_;
};

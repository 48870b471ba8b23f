#pragma once
// The termination test's two further setting pages, shown by the settings
// wizard. Made without a parent by the termination setting page, which adds
// them to the wizard, runs it and deletes them afterwards. They carry no OK
// logic: every choice reaches the engine as its pop-up ends with OK. The
// pages only copy their models' control states onto the widgets.
#include "hh_dialog.h"
#include "setup_popups.h"
#include "terminal_set_ex1_model.h"
#include "terminal_set_ex2_model.h"

#include <memory>

class CTerminalSetEx1Dlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 218;
    explicit CTerminalSetEx1Dlg(TerminalSettingsPort* engine, QWidget* parent = nullptr);
    ~CTerminalSetEx1Dlg() override;

    const TerminalSetEx1Model& Model() const { return model_; }
    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    TerminalSetEx1Model model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
};

class CTerminalSetEx2Dlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 220;
    // idleCodeShown 0 hides the idle code; frameStructure 0 hides the timeslots.
    CTerminalSetEx2Dlg(TerminalSettingsPort* engine, std::int32_t idleCodeShown, std::int32_t frameStructure,
                       QWidget* parent = nullptr);
    ~CTerminalSetEx2Dlg() override;

    const TerminalSetEx2Model& Model() const { return model_; }
    void SetPopups(SetupPopups* popups) { popups_ = popups; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    TerminalSetEx2Model model_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
};

#pragma once
// The VF-channel test's two setting pages, shown by the settings wizard. Made
// without a parent by the set-up page, which adds them to the wizard, runs it
// and deletes them afterwards. Every choice reaches the engine or the start
// settings as its pop-up ends with OK; the pages only copy their models'
// control states onto the widgets.
#include "editor_model_page.h"
#include "pcm_set_ex1_model.h"
#include "pcm_set_ex2_model.h"

class CPCMSetEx1Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 221;
    // lineCode, alarmType, frameType: the set-up page's copies.
    CPCMSetEx1Dlg(VfSettingsPort* engine, std::uint8_t lineCode, std::uint8_t alarmType, std::uint8_t frameType,
                  QWidget* parent = nullptr);
    ~CPCMSetEx1Dlg() override;

    const PcmSetEx1Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.UpdateControls(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    PcmSetEx1Model model_;
};

class CPCMSetEx2Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 236;
    explicit CPCMSetEx2Dlg(VfSettingsPort* engine, QWidget* parent = nullptr);
    ~CPCMSetEx2Dlg() override;

    const PcmSetEx2Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.UpdateControls(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    PcmSetEx2Model model_;
};

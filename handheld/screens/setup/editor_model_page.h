#pragma once
// A further setting page of the settings wizard: value buttons over an editor
// model. Each button opens its pop-up through the model, and the page then
// copies the model's control states onto its widgets; the page itself carries
// no logic.
#include "editor_models.h"
#include "hh_dialog.h"
#include "setup_popups.h"

#include <initializer_list>
#include <memory>
#include <vector>

class EditorModelPage : public HhDialog {
  public:
    ~EditorModelPage() override;

    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }

  protected:
    // buttons: the value buttons, each handed to the model.
    EditorModelPage(int templateId, std::initializer_list<int> buttons, QWidget* parent);

    bool OnInitDialog() override;
    void OnCommand(int id) override;

    // The pop-ups the buttons open, for the further controls of a page.
    SetupPopups& Popups() const { return *popups_; }
    // The model's state when the page is shown.
    virtual void InitModel() = 0;
    virtual void ModelCommand(int id, SetupPopups& popups) = 0;
    virtual const EditorControls& ModelControls() const = 0;

  private:
    std::vector<int> buttons_;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
};

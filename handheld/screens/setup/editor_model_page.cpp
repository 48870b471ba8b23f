/*
 * Runs the shared flow of editor-model pages. On init it styles the listed value buttons and lets
 * the subclass fill its model. A click on a listed button goes to the model with the current
 * pop-ups, and the model's control states are then copied onto the widgets.
 */
#include "editor_model_page.h"

#include "page_controls.h"

#include <algorithm>

// popups_ first points at the owned dialog pop-ups; SetPopups can redirect it without taking
// ownership.
EditorModelPage::EditorModelPage(int templateId, std::initializer_list<int> buttons, QWidget* parent)
    : HhDialog(templateId, parent), buttons_(buttons), dialogs_(std::make_unique<DialogSetupPopups>(this)),
      popups_(dialogs_.get())
{
}

EditorModelPage::~EditorModelPage() = default;

bool EditorModelPage::OnInitDialog()
{
    HhDialog::OnInitDialog();
    StyleValueButtons(*this, buttons_);
    InitModel();
    ShowEditorControls(*this, ModelControls());
    return true;
}

void EditorModelPage::OnCommand(int id)
{
    // Ids not in the list fall through to the base dialog's handling.
    if (std::find(buttons_.begin(), buttons_.end(), id) == buttons_.end()) {
        HhDialog::OnCommand(id);
        return;
    }
    ModelCommand(id, *popups_);
    ShowEditorControls(*this, ModelControls());
}

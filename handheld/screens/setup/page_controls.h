#pragma once
// What the further setting pages copy from their models onto their widgets.
#include "editor_models.h"
#include "hh_dialog.h"

#include <vector>

// A label of the template (id 0 for one the page never changes).
void AddPlainLabel(HhDialog& d, int id, const QString& text, int x, int y, int w, int h);
// The value buttons' captions, the edit boxes' texts, the radio buttons'
// checks and every control's enabling and visibility, as the model has them.
void ShowEditorControls(HhDialog& d, const EditorControls& controls);
// A radio button whose tap comes to OnCommand(id); its check is the page's to
// set, as the model has it.
void AddRadioButton(HhDialog& d, int id, const QString& text, int x, int y, int w, int h);
// The standard value-button look on each listed button.
void StyleValueButtons(HhDialog& d, const std::vector<int>& ids);

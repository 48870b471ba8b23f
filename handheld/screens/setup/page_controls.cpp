#include "page_controls.h"

#include "CFrameEdit.h"
#include "CSkinButton.h"

#include <QLabel>

void AddPlainLabel(HhDialog& d, int id, const QString& text, int x, int y, int w, int h)
{
    auto* label = d.AddControl(id, new QLabel(text), x, y, w, h);
    label->setTextFormat(Qt::PlainText);
}

void ShowEditorControls(HhDialog& d, const EditorControls& controls)
{
    for (const auto& [id, state] : controls.All()) {
        QWidget* w = d.GetDlgItem(id);
        if (!w)
            continue;
        w->setEnabled(state.enabled);
        w->setHidden(!state.visible);
        if (auto* button = dynamic_cast<CSkinButton*>(w))
            button->setText(state.text);
        else if (auto* edit = dynamic_cast<CFrameEdit*>(w))
            edit->setText(state.text);
    }
}

void StyleValueButtons(HhDialog& d, const std::vector<int>& ids)
{
    for (int id : ids)
        StyleDialogButton(*d.Item<CSkinButton>(id));
}

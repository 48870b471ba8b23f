/*
 * Places labels and radio buttons on an HhDialog under control ids, and copies an EditorControls
 * model onto the widgets found by those ids. A radio button's tap comes back to the dialog as a
 * WM_COMMAND whose parameter is its id; the check the page decides is then put back by
 * ShowEditorControls.
 */
#include "page_controls.h"

#include "CColorLabel.h"
#include "CFitRadioButton.h"
#include "CFrameEdit.h"
#include "CSkinButton.h"

#include <QLabel>
#include <QRadioButton>

void AddPlainLabel(HhDialog& d, int id, const QString& text, int x, int y, int w, int h)
{
    auto* label = d.AddControl(id, new CStaticText(text), x, y, w, h);
    // The caption is shown as plain text, so none of its characters are read as markup.
    label->setTextFormat(Qt::PlainText);
}

void AddRadioButton(HhDialog& d, int id, const QString& text, int x, int y, int w, int h)
{
    auto* radio = d.AddControl(id, new CFitRadioButton(text), x, y, w, h);
    // Qt unchecks no sibling when this button is tapped.
    radio->setAutoExclusive(false);
    // With &d as the context object, the connection ends when the dialog is destroyed.
    QObject::connect(radio, &QRadioButton::clicked, &d,
                     [&d, id] { qv::sendMessage(&d, WM_COMMAND, static_cast<quintptr>(id), 0); });
}

void ShowEditorControls(HhDialog& d, const EditorControls& controls)
{
    for (const auto& [id, state] : controls.All()) {
        QWidget* w = d.GetDlgItem(id);
        if (!w)
            continue;
        w->setEnabled(state.enabled);
        w->setHidden(!state.visible);
        // A control the model never gave a text keeps its template caption.
        if (auto* button = dynamic_cast<CSkinButton*>(w); button && state.textSet)
            button->setText(state.text);
        else if (auto* edit = dynamic_cast<CFrameEdit*>(w); edit && state.textSet)
            edit->setText(state.text);
        else if (auto* radio = dynamic_cast<QRadioButton*>(w))
            radio->setChecked(state.checked);
    }
}

void StyleValueButtons(HhDialog& d, const std::vector<int>& ids)
{
    for (int id : ids)
        StyleDialogButton(*d.Item<CSkinButton>(id));
}

/*
 * Builds and fills the template-299 text dialog. The constructor places a centred title, a
 * read-only text box and a close button. InitLook styles them and moves the dialog to the screen's
 * top left, and SetBoxText shows the text.
 */
#include "text_box_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"

#include <QPlainTextEdit>

TextBoxDlg::TextBoxDlg(QWidget* parent) : HhDialog(kTemplate, parent)
{
    SetTemplateSize(136, 213);
    auto* title = AddControl(kTitleId, new CColorLabel, 0, 0, 136, 15);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    AddButton(IDOK, QStringLiteral("Закрыть"), 3, 182, 131, 29)->PreSubclassWindow(1);
    auto* box = AddControl(kTextId, new QPlainTextEdit, 3, 18, 130, 161);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TextBoxDlg::InitLook(const QString& title, bool withScrollBar)
{
    auto* label = Item<CColorLabel>(kTitleId);
    StyleTitleLabel(*label);
    label->setText(title);
    // The constructor leaves the scroll bar as needed; this only turns it off.
    if (!withScrollBar)
        Item<QPlainTextEdit>(kTextId)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* close = Item<CSkinButton>(IDOK);
    close->SetFlat(false);
    close->SetDrawBorder(true);
    MoveToScreen(0, 0);
}

void TextBoxDlg::SetBoxText(const QString& text)
{
    // Each "\r\n" becomes "\n"; a lone "\r" is left as it is.
    Item<QPlainTextEdit>(kTextId)->setPlainText(
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

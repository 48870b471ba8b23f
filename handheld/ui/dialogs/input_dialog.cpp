/*
 * Builds the parts the input dialogs share and routes their key presses. A subclass constructor
 * calls AddPromptAndField, AddEditingKeys, AddKey and AddOkCancel. AddKey records id to code in
 * keyCodes_, and OnCommand passes a recorded code to PressKey, which sends it to the field and
 * applies maxLength_. OnInitDialog copies prompt_ and text_ into the controls, so the setters must
 * be called before DoModal. OnOK rereads the field and asks the subclass's CheckInput.
 */
#include "input_dialog.h"

#include "CColorLabel.h"
#include "CEditEx.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "string_table.h"

#include <QLabel>

#include <tuple>

namespace {

constexpr int kErrorCaption = 417;
constexpr int kErrorIconKind = 3;

} // namespace

CInputDlgBase::CInputDlgBase(int templateId, int maxLength, QWidget* parent)
    : CShadowDlg(templateId, parent), maxLength_(maxLength)
{
    SetTemplateSize(136, 198);
}

void CInputDlgBase::AddPromptAndField(int promptX, int promptY, int promptW, int promptH, int fieldX,
                                      int fieldY, int fieldW, int fieldH)
{
    promptLabel_ = AddControl(kPromptId, new CStaticText(QStringLiteral("Название файла")), promptX, promptY,
                              promptW, promptH);
    promptLabel_->setWordWrap(true);
    promptLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    promptLabel_->setTextFormat(Qt::PlainText);
    field_ = AddControl(kFieldId, new CEditEx, fieldX, fieldY, fieldW, fieldH);
}

void CInputDlgBase::AddEditingKeys(int y, int x0, int x1, int x2, int x3, int w, int h)
{
    // The caret and backspace keys have no caption; OnInitDialog gives them icons.
    AddKey(kCaretLeftId, QString(), CEditEx::kCaretLeft, x0, y, w, h);
    AddKey(kCaretRightId, QString(), CEditEx::kCaretRight, x1, y, w, h);
    AddKey(kClearId, QStringLiteral("C"), CEditEx::kClear, x2, y, w, h);
    AddKey(kBackspaceId, QString(), CEditEx::kBackspace, x3, y, w, h);
}

CSkinButton* CInputDlgBase::AddKey(int id, const QString& caption, int code, int x, int y, int w, int h)
{
    // A second key with the same id replaces the earlier code.
    keyCodes_.insert(id, code);
    return AddButton(id, caption, x, y, w, h);
}

void CInputDlgBase::AddOkCancel(int y, int okX, int cancelX, int w, int h)
{
    AddButton(IDOK, QStringLiteral("OK"), okX, y, w, h);
    AddButton(IDCANCEL, QStringLiteral("Отменить"), cancelX, y, w, h);
}

bool CInputDlgBase::OnInitDialog()
{
    // This needs AddPromptAndField to have run in the constructor; before that both pointers are
    // null.
    promptLabel_->setText(prompt_);
    field_->setText(text_);
    HideMouseCursor(this);
    for (const auto& [id, iconId, size] :
         {std::tuple{kCaretLeftId, 186, 17}, std::tuple{kCaretRightId, 187, 17},
          std::tuple{kBackspaceId, 528, 16}}) {
        auto* b = Item<CSkinButton>(id);
        b->SetIconIds(iconId, size, size, iconId, size, size, iconId, size, size);
        b->SetAlign(1, true);
    }
    // This covers every skin button, including OK, Cancel and Shift.
    for (CSkinButton* b : findChildren<CSkinButton*>()) {
        b->SetFlat(false, true);
        b->SetDrawBorder(true, true);
    }
    MoveToScreen(kPopupX, kPopupY);
    // The field is the first control that takes the focus; its text starts selected.
    field_->setFocus();
    field_->selectAll();
    return true;
}

void CInputDlgBase::PressKey(int code)
{
    field_->setFocus();
    field_->SendChar(code);
    text_ = field_->text();
    // The character is sent first and then taken back with a backspace. With maxLength 29 and 29
    // characters in the field, a 30th key press leaves 29 characters in the field.
    if (text_.size() > maxLength_)
        field_->SendChar(CEditEx::kBackspace);
}

void CInputDlgBase::OnCommand(int id)
{
    // Ids without a recorded code, such as OK, Cancel and Shift, go on to CShadowDlg.
    if (const auto it = keyCodes_.constFind(id); it != keyCodes_.constEnd())
        PressKey(*it);
    else
        CShadowDlg::OnCommand(id);
}

void CInputDlgBase::OnOK()
{
    text_ = field_->text();
    // Only Accept closes the dialog. Refuse shows the verdict's message and leaves the field for
    // editing. NoCheck does nothing at all.
    const InputVerdict verdict = CheckInput(text_);
    switch (verdict.outcome) {
    case InputVerdict::Accept:
        text_ = field_->text();
        EndDialog(IDOK);
        break;
    case InputVerdict::Refuse:
        DoMessageBox(LoadStringById(kErrorCaption), verdict.message, 1, kErrorIconKind);
        break;
    case InputVerdict::NoCheck:
        break;
    }
}

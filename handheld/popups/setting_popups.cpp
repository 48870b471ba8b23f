/*
 * Runs the one-value pop-ups. Each member turns its stored arguments into a PopupChoices
 * description in MakeChoices, which OnInitDialog calls once when the pop-up opens to fill the
 * title and the list and to pick the opening row for the current value. OK asks the choices for
 * the value of the selected row and closes only when one comes back. Key-driver keys arrive as
 * window messages, and the choices turn them into a row focus or an OK. Some constructors mark the
 * value as a byte before any caller setter runs.
 */
#include "setting_popups.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "choice_list.h"
#include "key_driver.h"

#include <QApplication>
#include <QLabel>

namespace {

// The window the key driver sends the keys to.
QWidget* frontWindow()
{
    // While a modal pop-up runs it is the active modal widget, so it counts as the front window
    // even if another window is active.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

CSettingPopupDlg::CSettingPopupDlg(QWidget* parent) : CShadowDlg(kSettingPopupTemplate, parent)
{
    // Dialog units: the title takes the top 15, the list rows 16 to 165, and OK and Cancel the
    // bottom 26.
    SetTemplateSize(136, 198);
    auto* title = AddControl(kTitleId, new CStaticText(QStringLiteral("--")), 5, 3, 119, 12);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setTextFormat(Qt::PlainText);
    list_ = AddControl(kListId, new CChoiceList, 3, 16, 127, 150);
    // OK spans 3 to 67 and Cancel 67 to 131, so the two buttons touch.
    AddButton(IDOK, QStringLiteral("OK"), 3, 167, 64, 26);
    AddButton(IDCANCEL, QStringLiteral("Отменить"), 67, 167, 64, 26);
}

bool CSettingPopupDlg::OnInitDialog()
{
    // Made here rather than in the constructor, so every setter called before DoModal is
    // reflected.
    choices_ = MakeChoices();
    SetDlgItemText(kTitleId, choices_.title);
    for (int id : {IDOK, IDCANCEL}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false, true);
        b->SetDrawBorder(true, true);
    }
    // Rows are appended in description order, so list row r is choices_.rows[r]; OpeningRow and
    // ValueAtOk depend on that mapping.
    for (const ChoiceRow& row : choices_.rows) {
        const int r = list_->InsertItem(list_->GetItemCount(), row.text);
        list_->topLevelItem(r)->setSizeHint(0, QSize(0, kRowHeight));
    }
    // Fits the column to the wider of its header and its contents.
    list_->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    // Focused, not scrolled to: a row below the first page stays out of view.
    list_->SetCurSel(choices_.OpeningRow(value_));
    HideMouseCursor(this);
    MoveToScreen(kPopupX, kPopupY);
    return true;
}

void CSettingPopupDlg::OnOK()
{
    const std::optional<int> value = choices_.ValueAtOk(list_->GetCurSel(), value_);
    // With no value the dialog stays open and value_ is unchanged.
    if (!value)
        return;
    value_ = *value;
    CShadowDlg::OnOK();
}

bool CSettingPopupDlg::OnWindowMessage(qv::MessageEvent& m)
{
    // Returning false leaves every other message, and every key for a pop-up that takes no keys,
    // to default handling.
    if (!choices_.keys || m.message != qv::keyMessage())
        return false;
    // A key meant for the window in front must not work a pop-up behind it.
    if (frontWindow() != this)
        return true;
    // wParam carries the key code; the step is computed from the current selection.
    const PopupKeyStep step = choices_.OnKey(static_cast<int>(m.wParam), list_->GetCurSel());
    if (step.kind == PopupKeyStep::kOk) {
        OnOK();
    } else if (step.kind == PopupKeyStep::kFocus) {
        list_->SetCurSel(step.row);
        // Unlike the opening selection, a row focused by a key is scrolled into view.
        list_->EnsureVisible(step.row);
    }
    return true;
}

CSetErrorInsertDlg::CSetErrorInsertDlg(std::uint8_t errorType, int restricted, QWidget* parent)
    : CSettingPopupDlg(parent), errorType_(errorType), restricted_(restricted)
{
}

PopupChoices CSetErrorInsertDlg::MakeChoices() const
{
    return popups::SetErrorInsert(errorType_, restricted_);
}

CSetErrorTypeDlg::CSetErrorTypeDlg(const std::uint8_t* lineCode, const std::uint8_t* frame,
                                   const std::uint8_t* alarm, QWidget* parent)
    : CSettingPopupDlg(parent), lineCode_(*lineCode), frame_(*frame), alarm_(*alarm)
{
}

PopupChoices CSetErrorTypeDlg::MakeChoices() const
{
    // The bytes read in the constructor are narrowed back from int for the call.
    return popups::SetErrorType(static_cast<std::uint8_t>(lineCode_), static_cast<std::uint8_t>(frame_),
                                static_cast<std::uint8_t>(alarm_));
}

CSetErrorTypeForTerminalDlg::CSetErrorTypeForTerminalDlg(std::uint8_t lineCode, std::uint8_t frame,
                                                         QWidget* parent)
    : CSettingPopupDlg(parent), lineCode_(lineCode), frame_(frame)
{
    // Set in the constructor so later SetValue calls narrow: for example, SetValue(300) stores 44.
    SetByteValue();
}

PopupChoices CSetErrorTypeForTerminalDlg::MakeChoices() const
{
    return popups::SetErrorTypeForTerminal(lineCode_, frame_);
}

CSetFrameTypeDlg::CSetFrameTypeDlg(int framedOnly, QWidget* parent)
    : CSettingPopupDlg(parent), framedOnly_(framedOnly)
{
}

PopupChoices CSetFrameTypeDlg::MakeChoices() const
{
    return popups::SetFrameType(framedOnly_);
}

CSetIntertAlarnDlg::CSetIntertAlarnDlg(std::uint8_t frame, QWidget* parent)
    : CSettingPopupDlg(parent), frame_(frame)
{
    SetByteValue();
}

PopupChoices CSetIntertAlarnDlg::MakeChoices() const
{
    return popups::SetIntertAlarn(frame_);
}

CSetLineDlg::CSetLineDlg(const std::uint8_t* line, QWidget* parent) : CSettingPopupDlg(parent)
{
    // The value is taken from *line here, once, without byte narrowing.
    SetValue(*line);
}

PopupChoices CSetLineDlg::MakeChoices() const
{
    return popups::SetLine();
}

PopupChoices CSetOutEdgeDlg::MakeChoices() const
{
    return popups::SetOutEdge(altTitle_);
}

CSetStopBitDlg::CSetStopBitDlg(std::uint8_t twoStopBits, QWidget* parent)
    : CSettingPopupDlg(parent), twoStopBits_(twoStopBits)
{
}

PopupChoices CSetStopBitDlg::MakeChoices() const
{
    return popups::SetStopBit(twoStopBits_);
}

PopupChoices CSetTckEdgeDlg::MakeChoices() const
{
    return popups::SetTckEdge(altTitle_);
}

CSetTckResDlg::CSetTckResDlg(int g703, int e1, QWidget* parent)
    : CSettingPopupDlg(parent), g703_(g703), e1_(e1)
{
}

PopupChoices CSetTckResDlg::MakeChoices() const
{
    return popups::SetTckRes(g703_, e1_, title_);
}

PopupChoices CSetTxClkDlg::MakeChoices() const
{
    return popups::SetTxClk(receiveTitle_);
}

CSetTxDataRateDlg::CSetTxDataRateDlg(int shortList, QWidget* parent)
    : CSettingPopupDlg(parent), shortList_(shortList)
{
}

PopupChoices CSetTxDataRateDlg::MakeChoices() const
{
    return popups::SetTxDataRate(shortList_);
}

/*
 * Builds the settings-list window in template coordinates: a title label, a two-column list and a
 * close button. OnInitDialog then styles the title and the button and fills the list once, from
 * SettingsListRows, using the engine and the function type kept by the constructor.
 */
#include "view_set_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "list_ctrl.h"
#include "view_set_rows.h"

#include <QPalette>

CViewSetDlg::CViewSetDlg(SettingsEngine* engine, int functionType, QWidget* parent)
    : HhDialog(kTemplate, parent), functionType_(functionType & 0xFF), engine_(engine)
{
    SetTemplateFont(10);
    SetTemplateSize(155, 239);
    title_ = AddControl(kTitleId, new CColorLabel, 0, 0, 155, 15);
    title_->setText(QStringLiteral("Список настроек"));
    title_->setAlignment(Qt::AlignCenter);
    list_ = AddControl(kListId, new HhListCtrl, 3, 19, 149, 186);
    close_ = AddButton(IDOK, QStringLiteral("Закрыть"), 3, 207, 149, 29);

    list_->SetDisplayOnly();
}

bool CViewSetDlg::OnInitDialog()
{
    StyleTitleLabel(*title_);
    close_->SetFlat(false, true);
    close_->SetDrawBorder(true, true);
    FillList();
    HideMouseCursor(this);
    MoveToScreen(0, 0);
    return true;
}

void CViewSetDlg::SetRowHeight(int row)
{
    list_->topLevelItem(row)->setSizeHint(0, QSize(0, kRowHeight));
}

void CViewSetDlg::FillList()
{
    list_->InsertColumn(0, QStringLiteral("1"), LVCFMT_LEFT, kNameColumnWidth);
    list_->InsertColumn(1, QStringLiteral("1"), LVCFMT_LEFT, kValueColumnWidth);
    list_->SetColumnHeaderVisible(false);
    for (const SettingLine& line : SettingsListRows(engine_, functionType_)) {
        // Each row is appended at the current count, so the list keeps the order SettingsListRows
        // returns. The name goes in column 0 and the value in column 1.
        const int row = list_->InsertItem(list_->GetItemCount(), line.name);
        SetRowHeight(row);
        list_->SetItemText(row, 1, line.value);
    }
}

/*
 * Builds the modal lead-state table over DataSetEx3Model and keeps it current. The constructor
 * lays out the title, the list and five hidden row buttons. OnInitDialog fills in names and
 * circuits, and places buttons only on the rows the side drives. It then reads every state once
 * and starts a timer whose ticks re-read and redraw the far-end rows. Row-button ids go to the
 * model, which runs the on/off pop-up through popups_ and writes the lead; any other id goes to
 * HhDialog.
 */
#include "data_set_ex3_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "dialog_timers.h"
#include "list_ctrl_ex.h"

#include <QPushButton>

// popups_ starts as the owned default pop-ups held in dialogs_; SetPopups can point it elsewhere
// before a click, while dialogs_ keeps the default alive.
CDataSetEx3Dlg::CDataSetEx3Dlg(DatacomLinesPort* lines, int selector, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*lines, selector),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get())
{
    SetTemplateSize(136, 213);
    title_ = AddControl(kTitle, new CColorLabel, 0, 0, 136, 15);
    title_->setText(QStringLiteral("Сигнал установления соединения"));
    title_->setAlignment(Qt::AlignCenter);
    list_ = AddControl(kList, new CListCtrlEx, 3, 19, 130, 161);
    // Plain buttons, hidden until placed on their rows.
    for (int id : DataSetEx3Model::kRowButtons) {
        auto* b = AddControl(id, new QPushButton(QStringLiteral("...")), 0, 0, 14, 10);
        b->hide();
    }
    close_ = AddButton(IDOK, QStringLiteral("Закрыть"), 3, 182, 130, 29);
    // Only the row buttons react; the rows are never selected.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
}

CDataSetEx3Dlg::~CDataSetEx3Dlg() = default;

bool CDataSetEx3Dlg::OnInitDialog()
{
    StyleTitleLabel(*title_);
    list_->InsertColumn(0, QStringLiteral("Inte"), LVCFMT_CENTER, 80);
    list_->InsertColumn(1, QStringLiteral("ID"), LVCFMT_CENTER, 80);
    list_->InsertColumn(2, QStringLiteral("Статус"), LVCFMT_CENTER, 135);
    list_->SetRowHeight(kRowHeight);
    for (int row = 0; row < model_.RowCount(); ++row) {
        list_->InsertItem(row, model_.LeadName(row));
        list_->SetItemText(row, 1, DataSetEx3Model::Circuit(row));
    }
    for (int row : model_.DrivenRows())
        list_->PlaceRowControl(GetDlgItem(DataSetEx3Model::ButtonId(row)), row);
    // States are read only after the rows exist, so each ShowState has a row to write into.
    model_.ReadAll();
    for (int row = 0; row < model_.RowCount(); ++row)
        ShowState(row);
    list_->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    close_->SetFlat(false, true);
    close_->SetDrawBorder(true, true);
    HideMouseCursor(this);
    MoveToScreen(0, 0);
    timers_ = new DialogTimers(this, [this](int id) { OnTimer(id); });
    timers_->SetTimer(kRefreshTimer, kRefreshMs);
    return true;
}

void CDataSetEx3Dlg::ShowState(int row)
{
    // Guards rows the table lacks: an X.21 table ends at row 6, and a code above 7 gives no rows
    // at all while RefreshRows still lists rows 0 to 4.
    if (row < model_.RowCount())
        list_->SetItemText(row, 2, model_.StateText(row));
}

void CDataSetEx3Dlg::OnTimer(int id)
{
    if (id != kRefreshTimer)
        return;
    model_.Refresh();
    for (int row : model_.RefreshRows())
        ShowState(row);
}

void CDataSetEx3Dlg::OnCommand(int id)
{
    const int row = DataSetEx3Model::RowOfButton(id);
    if (row < 0) {
        HhDialog::OnCommand(id);
        return;
    }
    if (model_.OnRowButton(row, *popups_)) {
        ShowState(row);
        repaint();
    }
}

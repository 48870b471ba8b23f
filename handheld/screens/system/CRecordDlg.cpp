/*
 * The record list page. The base dialog builds a multi-select list and two buttons, and sends
 * their taps to the subclass's FillList, EraseSelected and ViewRecord. It also consumes the page
 * key and, from OnInitDialog on, moves focus back to the list on a repeating timer. The browser
 * subclass fills the list from the stored records. It erases the selected rows from the database
 * after one confirmation, and opens a record's result page through the main window. OnInitDialog
 * fills the list and starts the timer, so it runs before any command reaches the page.
 */
#include "CRecordDlg.h"

#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "DbAccess.h"
#include "dialog_timers.h"
#include "globals.h"
#include "list_ctrl.h"
#include "record_browser_model.h"
#include "shell_messages.h"
#include "string_table.h"

namespace {

constexpr int kStrAttention = 252;
constexpr int kStrNameColumn = 217;
constexpr int kStrFunctionColumn = 474;
constexpr int kStrConfirmErase = 518;
constexpr int kStrConfirmEraseSeveral = 1676;
constexpr int kStrErrorCaption = 417;

} // namespace

CRecordDlg::CRecordDlg(QWidget* parent)
    : HhDialog(kTemplate, parent), timers_(new DialogTimers(this, [this](int id) {
          // Only the focus timer acts; list_ is set in the constructor body, but the timer starts
          // in OnInitDialog, so the callback never sees it unset.
          if (id == kFocusTimer)
              list_->setFocus();
      }))
{
    SetTemplateSize(136, 156);
    list_ = AddControl(kListId, new HhListCtrl, 3, 3, 130, 128);
    AddButton(kViewId, QStringLiteral("Просмотр"), 3, 135, 62, 18);
    AddButton(kEraseId, QStringLiteral("Стереть"), 71, 135, 62, 18);
}

bool CRecordDlg::OnInitDialog()
{
    for (int id : {kViewId, kEraseId}) {
        Item<CSkinButton>(id)->SetFlat(false);
        Item<CSkinButton>(id)->SetDrawBorder(true);
    }
    list_->SetRowHeight(kRowHeight);
    // Erase acts on every selected row; View uses only the first one.
    list_->SetMultipleSelection(true);
    FillList();
    list_->setFocus();
    // The timer fires every 800 ms, and each time the callback above puts the focus back on the
    // list.
    timers_->SetTimer(kFocusTimer, kFocusPeriodMs);
    return true;
}

void CRecordDlg::OnCommand(int id)
{
    switch (id) {
    case kViewId:
        onView();
        return;
    case kEraseId:
        onErase();
        return;
    default:
        HhDialog::OnCommand(id);
    }
}

bool CRecordDlg::OnWindowMessage(qv::MessageEvent& m)
{
    if (m.message == WM_PAGE_KEY) {
        // Returning true marks the page key as handled, so HhDialog never receives it here.
        m.result = -1;
        return true;
    }
    return HhDialog::OnWindowMessage(m);
}

void CRecordDlg::onView()
{
    list_->setFocus();
    // Returns -1 when nothing is selected; with several rows chosen, only the first is viewed.
    const int row = list_->GetFirstSelectedItem();
    if (row < 0)
        return;
    const QString name = list_->GetItemText(row, 0);
    // The item data holds the function type that FillList stored for the row.
    const int functionType = static_cast<int>(list_->GetItemData(row));
    g_viewedRecordName = name;
    ViewRecord(name, functionType);
}

void CRecordDlg::onErase()
{
    list_->setFocus();
    if (list_->GetFirstSelectedItem() < 0)
        return;
    EraseSelected();
}

// --- CRecordBrowserDlg ---

void CRecordBrowserDlg::FillList()
{
    HhListCtrl& list = *List();
    const std::vector<StoredRecordRow> records = LoadStoredRecords();
    // Columns are inserted only on the first fill. The function column's width comes from that
    // fill's record count: 5 records give 135, 20 give 117.
    if (list.GetColumnCount() == 0) {
        list.InsertColumn(0, LoadStringById(kStrNameColumn), LVCFMT_LEFT, kNameColumnWidth);
        list.InsertColumn(1, LoadStringById(kStrFunctionColumn), LVCFMT_LEFT,
                          FunctionColumnWidth(static_cast<int>(records.size())));
    }
    const int variant = g_deviceVariant;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Rows are inserted at index i, so the list keeps the database's order.
        const int row = list.InsertItem(static_cast<int>(i), records[i].name);
        list.SetItemText(row, 1, FunctionTypeName(records[i].functionType, variant));
        // The function type is kept as item data, so View and Erase read it back without parsing
        // the column text.
        list.SetItemData(row, records[i].functionType);
    }
    if (list.GetItemCount() > 0) {
        list.EnsureVisible(0);
        // Selecting and focusing row 0 lets View work at once without a tap on the list.
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CRecordBrowserDlg::EraseSelected()
{
    HhListCtrl& list = *List();
    list.setFocus();
    // The question says what goes: this record, or how many were chosen.
    const int count = list.GetSelectedCount();
    const QString question =
        count > 1 ? LoadStringById(kStrConfirmEraseSeveral) + QLatin1Char(' ') + QString::number(count)
                  : LoadStringById(kStrConfirmErase);
    // Only the answer 1 goes on to erase.
    if (DoMessageBox(LoadStringById(kStrAttention), question, 0, 1) != 1)
        return;
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    QString failure;
    // The first selected row is re-read on each pass. An erased row leaves the list, and a kept
    // row is deselected below, so the selection shrinks until -1 ends the loop. For example, with
    // rows 2 and 5 selected and both erased, row 2 goes, and former row 5 is then found as row 4.
    for (int row = list.GetFirstSelectedItem(); row >= 0; row = list.GetFirstSelectedItem()) {
        const QString name = list.GetItemText(row, 0);
        const int functionType = static_cast<int>(list.GetItemData(row));
        // A row with no name has nothing to erase; a record the database kept
        // stays listed. Either is passed over.
        if (!name.isEmpty() && db.DeleteRecord(name, functionType) == 1) {
            list.DeleteItem(row);
            continue;
        }
        if (!name.isEmpty())
            failure = CDbAccess::LastError();
        list.SetItemState(row, 0, LVIS_SELECTED);
    }
    db.Close();
    // At most one error box appears, after the database is closed.
    if (!failure.isEmpty())
        DoMessageBox(LoadStringById(kStrErrorCaption), failure, 1, 3);
}

void CRecordBrowserDlg::ViewRecord(const QString& name, int functionType)
{
    // If the main window is not a CMainDlg, the cast gives null and nothing is opened.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        ViewStoredRecord(*main, name, functionType);
}

/*
 * A dialog for picking a named configuration set, creating one, loading the chosen one, erasing
 * it, or, when an automatic kind is given, choosing automatic configuration. The constructor
 * places controls from a Layout of rectangles, and ConfigSetModel holds the names and the current
 * selection. Every command, row tap and OK calls into the model and then redraws from it, with
 * ShowList bringing the list rows back in line with the model's names.
 */
#include "config_set_dlg.h"

#include "CSkinButton.h"
#include "choice_list.h"

#include <QApplication>

namespace {

// Height in pixels of each list row, set through the row size hint when the list is filled.
constexpr int kRowHeight = 32;

const QString& HintText()
{
    static const QString hint = QStringLiteral("Выберите название нужной \nконфигурации, либо выберите \n"
                                               "\"Создать\", чтобы сохранить \n"
                                               "текущую конфигурацию под новым названием");
    return hint;
}

// Installed as the model's busy hook; Qt stacks override cursors, so each true call needs a
// matching false to restore the old cursor.
void ShowBusy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

CConfigSetDlg::CConfigSetDlg(int templateId, ActiveEngine* test, std::optional<int> autoKind,
                             const Layout& layout, QWidget* parent)
    : CSettingEditorDlg(templateId, ConfigSetModel::kTitle, QStringLiteral("Настройки"), 194, 18, 68, parent),
      model_(*test, autoKind)
{
    using M = ConfigSetModel;
    PlaceOkCancel(1, 68, 194, 67, 18);
    AddStatic(0, HintText(), 3, 16, 128, 41);
    // Each layout entry unpacks as x, y, width, height.
    const auto& [cx, cy, cw, ch] = layout.create;
    AddRadio(M::kCreate, QStringLiteral("Создать"), cx, cy, cw, ch);
    const auto& [nx, ny, nw, nh] = layout.nameButton;
    AddValueButton(M::kNameButton, QStringLiteral("Изменить имя"), nx, ny, nw, nh);
    // The automatic radio exists only when autoKind has a value, so layout.automatic is otherwise
    // unused and may be empty.
    if (autoKind) {
        const auto& [ax, ay, aw, ah] = layout.automatic;
        AddRadio(M::kAutomatic, QStringLiteral("Автоматическая конфигурация"), ax, ay, aw, ah);
    }
    const auto& [lx, ly, lw, lh] = layout.load;
    AddRadio(M::kLoad, QStringLiteral("Загрузить выбранные"), lx, ly, lw, lh);
    const auto& [ex, ey, ew, eh] = layout.erase;
    AddButton(M::kErase, QStringLiteral("Стереть"), ex, ey, ew, eh);
    const auto& [sx, sy, sw, sh] = layout.list;
    list_ = AddControl(M::kList, new CChoiceList, sx, sy, sw, sh);
    model_.SetBusyHook(ShowBusy);
}

bool CConfigSetDlg::OnInitDialog()
{
    auto* erase = Item<CSkinButton>(ConfigSetModel::kErase);
    erase->SetFlat(false, true);
    erase->SetDrawBorder(true, true);
    CSettingEditorDlg::OnInitDialog();
    // The list is filled here once, because ShowList only deletes rows and never adds them.
    for (const QString& name : model_.Names()) {
        const int r = list_->InsertItem(list_->GetItemCount(), name);
        list_->topLevelItem(r)->setSizeHint(0, QSize(0, kRowHeight));
    }
    list_->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    ShowList();
    return true;
}

void CConfigSetDlg::Show()
{
    ShowModel();
    ShowList();
}

void CConfigSetDlg::ShowList()
{
    const QStringList& names = model_.Names();
    // Erase takes one row at a time; the rows below keep their place.
    while (list_->GetItemCount() > names.size()) {
        int gone = 0;
        while (gone < names.size() && list_->GetItemText(gone, 0) == names[gone])
            ++gone;
        list_->DeleteItem(gone);
    }
    // The model's selection wins; with none, the focus mark is cleared from the list's current
    // row.
    const int row = model_.CurSel();
    if (row >= 0)
        list_->SetCurSel(row);
    else if (const int focused = list_->GetCurSel(); focused >= 0)
        list_->SetItemState(focused, 0, LVIS_FOCUSED);
}

void CConfigSetDlg::OnCommand(int id)
{
    CSettingEditorDlg::OnCommand(id);
    // Other commands may change the names or the selection, so the list is brought back in line.
    if (id != IDOK && id != IDCANCEL)
        ShowList();
}

bool CConfigSetDlg::OnWindowMessage(qv::MessageEvent& m)
{
    if (m.message != kChoiceClickedMessage)
        return CSettingEditorDlg::OnWindowMessage(m);
    // lParam carries the tapped row index.
    model_.TapRow(static_cast<int>(m.lParam));
    Show();
    return true;
}

void CConfigSetDlg::OnOK()
{
    // The dialog is redrawn even when Ok refuses, and it closes only when Ok returns true.
    const bool done = model_.Ok();
    Show();
    if (done)
        CSettingEditorDlg::OnOK();
}

void CConfigSetDlg::OnCancel()
{
    // Once the set that was current is erased the dialog is left with OK,
    // which names a set that still exists.
    if (model_.CancelAllowed())
        CSettingEditorDlg::OnCancel();
}

// --- The two templates ---

CSetConfigItemDlg::CSetConfigItemDlg(ActiveEngine* test, int kind, QWidget* parent)
    : CConfigSetDlg(kTemplate, test, kind,
                    {{4, 65, 50, 10},
                     {57, 63, 71, 16},
                     {4, 79, 125, 10},
                     {4, 93, 86, 10},
                     {94, 97, 39, 15},
                     {2, 113, 132, 79}},
                    parent)
{
}

// "Загрузить выбранные" reaches to Erase, as in template 301: its 60 units
// hold the words only in a font too small to read.
CSetItemDlg::CSetItemDlg(ActiveEngine* test, QWidget* parent)
    : CConfigSetDlg(
          kTemplate, test, std::nullopt,
          {{5, 62, 50, 10}, {59, 60, 72, 16}, {}, {5, 81, 80, 10}, {86, 89, 45, 15}, {2, 106, 132, 86}},
          parent)
{
}

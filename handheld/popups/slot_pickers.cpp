/*
 * Lays out the E1 timeslot picker dialogs and hands their logic to a SlotPickerModel. Each
 * subclass supplies its model through Slots(). The constructor places 32 buttons in four rows of
 * eight, with an optional note above them. SetSlots and GetSlots copy the array into and out of
 * the model. On initialisation the buttons become check boxes with the selected colour, then the
 * base frame runs. After initialisation and after every command, ShowSelection copies the model's
 * selection onto the buttons. OK closes the dialog only when the model's Ok accepts.
 */
#include "slot_pickers.h"

#include "CSkinButton.h"

#include <algorithm>

namespace {

// Slot buttons: 14 x 19 units, columns 15 and rows 22 units apart.
constexpr int kSlotW = 14;
constexpr int kSlotH = 19;
constexpr int kColumnStep = 15;
constexpr int kRowStep = 22;
constexpr int kPerRow = 8;

} // namespace

// --- CSlotPickerDlg ---

CSlotPickerDlg::CSlotPickerDlg(int templateId, int rowX, int rowY, QWidget* parent, const QString& note)
    : CSettingEditorDlg(templateId, SlotPickerModel::kTitle, QStringLiteral("Тайм слоты"), 182, 30, 68,
                        parent)
{
    if (!note.isEmpty())
        AddStatic(0, note, 4, 17, 128, 22);
    for (int slot = 0; slot < SlotPickerModel::kSlotCount; ++slot) {
        // For example, slot 19 is at column 3, row 2. With rowX 8 and rowY 50 that gives x = 53
        // and y = 94.
        const int x = rowX + kColumnStep * (slot % kPerRow);
        const int y = rowY + kRowStep * (slot / kPerRow);
        AddButton(SlotPickerModel::kSlotIds[slot], QString(), x, y, kSlotW, kSlotH);
    }
}

void CSlotPickerDlg::SetSlots(std::span<const std::uint8_t, 32> array)
{
    // The copy goes straight into the model. The buttons follow only when ShowSelection next runs.
    std::copy(array.begin(), array.end(), Slots().timeslots.begin());
}

void CSlotPickerDlg::GetSlots(std::span<std::uint8_t, 32> array) const
{
    // The model writes its array only on an accepted Ok, so before that this returns what SetSlots
    // gave.
    std::copy(Slots().timeslots.begin(), Slots().timeslots.end(), array.begin());
}

bool CSlotPickerDlg::OnInitDialog()
{
    for (int id : SlotPickerModel::kSlotIds) {
        auto* b = Item<CSkinButton>(id);
        // In check-box mode the button toggles itself when tapped, which is the order OnTap relies
        // on.
        b->SetCheckBoxMode(true);
        b->SetAlign(0, false);
        b->SetFlat(false, false);
        b->SetColor(CSkinButton::kColorBkIn, kSelectedColor, false);
    }
    // The base runs first and the selection is redrawn afterwards, so the buttons match the model
    // as it stands after the base initialisation.
    const bool done = CSettingEditorDlg::OnInitDialog();
    ShowSelection();
    return done;
}

void CSlotPickerDlg::OnCommand(int id)
{
    CSettingEditorDlg::OnCommand(id);
    // Redraws after every command, because a model rule may change slots other than the one
    // tapped, for example TwoSlotsModel clearing an older pick.
    ShowSelection();
}

void CSlotPickerDlg::OnOK()
{
    if (Slots().Ok())
        CSettingEditorDlg::OnOK();
}

void CSlotPickerDlg::ShowSelection()
{
    for (int slot = 0; slot < SlotPickerModel::kSlotCount; ++slot) {
        auto* b = Item<CSkinButton>(SlotPickerModel::kSlotIds[slot]);
        // SetCheck is called only where the button differs from the model.
        if (b->GetCheck() != (Slots().Selected(slot) ? 1 : 0))
            b->SetCheck(Slots().Selected(slot) ? 1 : 0, true);
    }
}

// --- CSetSlotsDlg ---

CSetSlotsDlg::CSetSlotsDlg(std::uint8_t frameStructure, QWidget* parent)
    : CSlotPickerDlg(kTemplate, 8, 50, parent), model_(frameStructure)
{
    AddCommandButton(SlotsModel::kSelectAll, QStringLiteral("Выбрать все"), 6, 142, 62, 21);
    AddCommandButton(SlotsModel::kClearAll, QStringLiteral("Снять выбор"), 68, 142, 62, 21);
    PlaceOkCancel(0, 68, 182, 67, 30);
}

// --- CSetSlotsTwoDlg ---

CSetSlotsTwoDlg::CSetSlotsTwoDlg(std::uint8_t frameStructure, QWidget* parent)
    : CSlotPickerDlg(kTemplate, 8, 45, parent), model_(frameStructure)
{
    AddStatic(0, QStringLiteral("Можно выбрать не более двух тайм слотов"), 10, 148, 112, 20);
    PlaceOkCancel(1, 68, 182, 67, 30);
}

// --- CSetASlotDlg ---

CSetASlotDlg::CSetASlotDlg(std::uint8_t frameStructure, QWidget* parent)
    : CSlotPickerDlg(kTemplate, 9, 45, parent), model_(frameStructure)
{
    AddStatic(0, QStringLiteral("Можно выбрать только один тайм слот"), 7, 148, 121, 18);
    PlaceOkCancel(2, 68, 180, 65, 30);
}

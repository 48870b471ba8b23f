/*
 * Holds the rules of the E1 timeslot pickers with no window attached. SlotPickerModel keeps the
 * selection in the inherited controls_, one check per slot button, and uses timeslots as the
 * exchange array. The caller fills timeslots, Init copies it into the buttons under the frame's
 * rules for TS0 and TS16, and a successful Ok copies the buttons back out. OnTap turns a button id
 * into a slot number, toggles that slot and calls the OnSlotTapped hook. Other ids go to
 * OnOtherTap. The three subclasses add select-all and clear, a two-pick limit, and a single pick.
 */
#include "slot_models.h"

#include "CQVMessageBox.h"
#include "string_table.h"

#include <algorithm>
#include <iterator>

namespace {

// String-table ids for the caption and the two refusal messages shown by the message boxes below.
constexpr int kStrSlotErrorCaption = 417;
constexpr int kStrTwoSlotsAtMost = 547;
constexpr int kStrChooseASlot = 1677;
constexpr int kSlotErrorIconKind = 3;

// TS0 carries the frame alignment ("F"); TS16 the signalling of PCM30 ("S").
const QString kFramingLabel = QStringLiteral("F");
const QString kSignallingLabel = QStringLiteral("S");

} // namespace

// --- SlotPickerModel ---

SlotPickerModel::SlotPickerModel(std::uint8_t frameStructure) : frame_(frameStructure)
{
    // Every button first gets its number. TS0 and TS16 are then relabelled F and S, and Init later
    // restores "16" when the frame makes TS16 a data slot.
    for (int slot = 0; slot < kSlotCount; ++slot)
        controls_.SetText(kSlotIds[slot], QString::number(slot));
    controls_.SetText(kSlotIds[0], kFramingLabel);
    controls_.SetText(kSlotIds[kSignallingSlot], kSignallingLabel);
}

bool SlotPickerModel::Selected(int slot) const
{
    // Any int is accepted: numbers outside 0 to 31 read as not selected.
    return slot >= 0 && slot < kSlotCount && controls_.At(kSlotIds[slot]).checked;
}

int SlotPickerModel::SelectedCount() const
{
    int n = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        n += Selected(slot) ? 1 : 0;
    return n;
}

void SlotPickerModel::SetSelected(int slot, bool on)
{
    // The slot must be 0 to 31, because it indexes kSlotIds directly.
    controls_.SetCheck(kSlotIds[slot], on);
}

void SlotPickerModel::Init()
{
    // Starts at 1 because TS0 is forced off below. Only an entry equal to 1 selects its slot.
    for (int slot = 1; slot < kSlotCount; ++slot)
        SetSelected(slot, timeslots[static_cast<std::size_t>(slot)] == 1);
    const int ts16 = kSlotIds[kSignallingSlot];
    // Under PCM30 and PCM30CRC, TS16 carries signalling, so it is disabled and cleared even when
    // the array asked for it. Frame 0, or a code above 4, takes neither branch, so TS16 keeps the
    // S label and the array's value.
    if (frame_ == 1 || frame_ == 2) {
        controls_.Enable(ts16, false);
        controls_.SetText(ts16, kSignallingLabel);
        SetSelected(kSignallingSlot, false);
    } else if (Ts16IsData()) {
        controls_.Enable(ts16, true);
        controls_.SetText(ts16, QString::number(kSignallingSlot));
    }
    controls_.Enable(kSlotIds[0], false);
    controls_.SetText(kSlotIds[0], kFramingLabel);
    SetSelected(0, false);
}

void SlotPickerModel::OnTap(int id)
{
    // A linear search over the 32 ids. The index found is the timeslot number.
    const auto it = std::find(std::begin(kSlotIds), std::end(kSlotIds), id);
    if (it == std::end(kSlotIds)) {
        OnOtherTap(id);
        return;
    }
    const auto slot = static_cast<int>(it - std::begin(kSlotIds));
    // The button toggles itself before its command reaches the picker.
    SetSelected(slot, !Selected(slot));
    // The hook runs after the toggle, so it sees the slot's new state.
    OnSlotTapped(slot);
}

bool SlotPickerModel::Ok()
{
    // Writes 1 or 0 for all 32 entries and never refuses. Subclasses refuse before calling this.
    for (int slot = 0; slot < kSlotCount; ++slot)
        timeslots[static_cast<std::size_t>(slot)] = Selected(slot) ? 1 : 0;
    return true;
}

// --- SlotsModel ---

void SlotsModel::OnOtherTap(int id)
{
    if (id != kSelectAll && id != kClearAll)
        return;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        // TS16 is skipped unless it is a data slot. Select all under PCM30 therefore selects slots
        // 1 to 15 and 17 to 31, which is 30 slots.
        if (slot != kSignallingSlot || Ts16IsData())
            SetSelected(slot, id == kSelectAll);
    }
}

// --- TwoSlotsModel ---

void TwoSlotsModel::Init()
{
    // The base Init runs first, so the scan sees the selection after the frame rules are applied.
    SlotPickerModel::Init();
    first_ = second_ = 0;
    int lowest = 0, highest = 0;
    // The lowest and highest selected slots become the picks. For example, an array with 3, 7 and
    // 9 gives picks 3 and 9, with 7 still shown. A single selected slot leaves the second pick at
    // 0.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (!Selected(slot))
            continue;
        if (lowest == 0)
            lowest = slot;
        highest = slot;
    }
    first_ = lowest;
    if (highest != lowest)
        second_ = highest;
}

void TwoSlotsModel::OnSlotTapped(int slot)
{
    // Deselecting the first pick promotes the second, so the first stays the older pick.
    if (!Selected(slot)) {
        if (slot == first_) {
            first_ = second_;
            second_ = 0;
        } else if (slot == second_) {
            second_ = 0;
        }
        return;
    }
    // A third pick releases the older one. With picks 3 and 9, tapping 12 gives picks 9 and 12.
    // Three slots are then selected, so the loop below clears slot 3.
    if (first_ == 0) {
        first_ = slot;
    } else if (second_ == 0) {
        second_ = slot;
    } else {
        first_ = second_;
        second_ = slot;
    }
    if (SelectedCount() <= 2)
        return;
    // Loops from 1, matching the picks, which are never TS0.
    for (int other = 1; other < kSlotCount; ++other) {
        if (other != first_ && other != second_)
            SetSelected(other, false);
    }
}

bool TwoSlotsModel::Ok()
{
    // The box is shown and the array is left untouched, so the dialog stays open.
    if (SelectedCount() > 2) {
        DoMessageBox(LoadStringById(kStrSlotErrorCaption), LoadStringById(kStrTwoSlotsAtMost), 1,
                     kSlotErrorIconKind);
        return false;
    }
    return SlotPickerModel::Ok();
}

// --- OneSlotModel ---

bool OneSlotModel::Ok()
{
    // The test works on that one timeslot: without it, it would measure nothing.
    if (SelectedCount() == 0) {
        // Only the empty case is refused. A selection of several slots loaded by Init still
        // passes.
        DoMessageBox(LoadStringById(kStrSlotErrorCaption), LoadStringById(kStrChooseASlot), 1,
                     kSlotErrorIconKind);
        return false;
    }
    return SlotPickerModel::Ok();
}

// Tapping the already selected slot clears it first, and this loop reselects it, so a tap never
// leaves zero slots selected.
void OneSlotModel::OnSlotTapped(int slot)
{
    // Also a slot that was selected before the tap ends selected.
    for (int other = 1; other < kSlotCount; ++other)
        SetSelected(other, other == slot);
}

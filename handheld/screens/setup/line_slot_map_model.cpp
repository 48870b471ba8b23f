/*
 * Keeps an E1 engine's transmit and receive timeslot maps in step with a page's controls. The four
 * 16-bit words from the engine are turned into 32 flags for each direction, the pickers edit those
 * flags, and each confirmed pick is turned back into words and written to the engine at once. The
 * mode is mirrored when the receive words equal the transmit words, and while it is mirrored any
 * transmit pick is copied to receive. Counts are read from the engine each time the captions are
 * shown.
 */
#include "line_slot_map_model.h"

#include "string_table.h"

namespace {

QString slotCountText(std::uint8_t count)
{
    // For example, a count of 3 is shown as 3*64kb.
    return QString::asprintf("%d*64kb", count);
}

} // namespace

SlotMapModel::SlotMapModel(SlotMapPort& engine, EditorControls& controls, std::int32_t frameStructure)
    : engine_(engine), controls_(controls), frameStructure_(frameStructure)
{
    ReadSlots();
    engine_.GetSlotCounts(txCount_, rxCount_);
    // For example, transmit words {0x00FE, 0} and receive words {0x00FE, 0} open mirrored, and any
    // differing word opens different.
    const bool same = slots_[0] == slots_[2] && slots_[1] == slots_[3];
    slotMode_ = same ? kMirrored : kDifferent;
}

void SlotMapModel::WordsToFlags(std::uint16_t low, std::uint16_t high, SlotFlags& flags)
{
    for (int j = 0; j < 16; ++j) {
        // For example, low 0x0005 sets flags 0 and 2, and high 0x0001 sets flag 16.
        flags[j] = (low >> j) & 1u;
        flags[16 + j] = (high >> j) & 1u;
    }
}

void SlotMapModel::FlagsToWords(const SlotFlags& flags, std::uint16_t& low, std::uint16_t& high)
{
    for (int t = 0; t < 32; ++t) {
        std::uint16_t& word = t < 16 ? low : high;
        // For example, timeslot 17 is bit 0x0002 of the high word.
        const auto bit = static_cast<std::uint16_t>(1u << (t % 16));
        if (flags[t] == 1)
            word |= bit;
        else if (flags[t] == 0)
            word &= static_cast<std::uint16_t>(~bit);
    }
}

void SlotMapModel::ReadSlots()
{
    engine_.GetSlots(slots_);
    WordsToFlags(slots_[0], slots_[1], txFlags_);
    WordsToFlags(slots_[2], slots_[3], rxFlags_);
}

void SlotMapModel::ShowRows()
{
    // Frame structure 0 (unframed) hides the mode, transmit and receive rows with their labels;
    // any framed structure shows them.
    const bool framed = frameStructure_ != 0;
    for (int id : {kSlotModeLabel, kTxSlotsLabel, kRxSlotsLabel, kSlotMode, kTxSlots, kRxSlots})
        controls_.Show(id, framed);
}

void SlotMapModel::ShowSlots()
{
    // Counts are read again because the engine may have selected a timeslot while counting.
    engine_.GetSlotCounts(txCount_, rxCount_);
    controls_.SetText(kTxSlots, slotCountText(txCount_));
    // While mirrored, the receive button shows a fixed string and is disabled; a mode other than
    // the two leaves the mode and receive captions as they were.
    if (slotMode_ == kMirrored) {
        controls_.SetText(kSlotMode, LoadStringById(209));
        controls_.SetText(kRxSlots, LoadStringById(505));
        controls_.Enable(kRxSlots, false);
    } else if (slotMode_ == kDifferent) {
        controls_.SetText(kSlotMode, LoadStringById(210));
        controls_.SetText(kRxSlots, slotCountText(rxCount_));
        controls_.Enable(kRxSlots, true);
    }
}

bool SlotMapModel::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kSlotMode:
        OnSlotMode(popups);
        return true;
    case kTxSlots:
        OnTxSlots(popups);
        return true;
    case kRxSlots:
        OnRxSlots(popups);
        return true;
    default:
        return false;
    }
}

void SlotMapModel::OnSlotMode(SetupPopups& popups)
{
    const std::optional<int> mode = popups.Choose({SetupChoice::SlotMode, slotMode_});
    if (!mode)
        return;
    slotMode_ = static_cast<std::uint8_t>(*mode);
    // Switching to mirrored writes the receive maps as a copy of the transmit maps; switching to
    // different writes nothing until a receive pick is made.
    if (slotMode_ == kMirrored) {
        slots_[2] = slots_[0];
        slots_[3] = slots_[1];
        engine_.SetSlots(slots_);
    }
    ShowSlots();
}

void SlotMapModel::OnTxSlots(SetupPopups& popups)
{
    // The maps are read from the engine again first, so the picker opens on what the engine holds
    // now.
    ReadSlots();
    const std::optional<SlotFlags> flags = popups.Slots(static_cast<std::uint8_t>(frameStructure_), txFlags_);
    if (!flags)
        return;
    txFlags_ = *flags;
    FlagsToWords(txFlags_, slots_[0], slots_[1]);
    // While mirrored, the transmit pick is copied into the receive words too.
    if (slotMode_ == kMirrored) {
        slots_[2] = slots_[0];
        slots_[3] = slots_[1];
    }
    engine_.SetSlots(slots_);
    ShowSlots();
}

void SlotMapModel::OnRxSlots(SetupPopups& popups)
{
    ReadSlots();
    const std::optional<SlotFlags> flags = popups.Slots(static_cast<std::uint8_t>(frameStructure_), rxFlags_);
    if (!flags)
        return;
    rxFlags_ = *flags;
    // Only words 2 and 3 change.
    FlagsToWords(rxFlags_, slots_[2], slots_[3]);
    engine_.SetSlots(slots_);
    ShowSlots();
}

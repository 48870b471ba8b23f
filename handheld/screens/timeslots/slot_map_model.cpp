/*
 * Maps timeslots 0-31 to control ids and grid positions, and turns new timeslot states into button
 * updates. SlotButtonsModel keeps the last state of each timeslot, so that unless forced only
 * changed buttons are sent.
 */
#include "slot_map_model.h"

#include <array>

namespace {

constexpr int kSlots = 32;
constexpr std::array<int, 4> kRowY{52, 81, 110, 139};
constexpr std::array<int, 8> kColumnX{8, 23, 38, 53, 68, 83, 98, 113};
// Timeslots 0-12; 13-31 follow from 1238 in order.
constexpr std::array<int, 13> kFirstIds{1225, 1465, 1227, 1218, 1229, 1230, 1231,
                                        1351, 1354, 1234, 1358, 1236, 1361};
constexpr int kId13 = 1238;

int controlIdOf(int slot)
{
    // Slots below 13 come from the table; slot 20 gives 1238 + 7 = 1245.
    return slot < static_cast<int>(kFirstIds.size()) ? kFirstIds[slot] : kId13 + (slot - 13);
}

QString templateText(int slot)
{
    if (slot == 0)
        return QStringLiteral("F");
    if (slot == 16)
        return QStringLiteral("S");
    return QString::number(slot);
}

} // namespace

SlotButtonPlace SlotButtonAt(int slot)
{
    // Slot 10 sits in column 2 and row 1, at x 38, y 81; slot must be 0-31 to stay inside both
    // arrays.
    return {controlIdOf(slot), templateText(slot), kColumnX[slot % 8], kRowY[slot / 8]};
}

int SlotOfControl(int controlId)
{
    // Linear search over all 32 timeslots; an id that matches none gives -1.
    for (int t = 0; t < kSlots; ++t)
        if (controlIdOf(t) == controlId)
            return t;
    return -1;
}

std::optional<int> SlotButtonsModel::take(int slot, const SlotStates& states, bool force)
{
    // An unforced, unchanged slot gives no update and leaves the cache as it is. Otherwise the
    // cache takes the new state, and any state other than 1 maps to unchecked.
    if (!force && states[slot] == cache_[slot])
        return std::nullopt;
    cache_[slot] = states[slot];
    return states[slot] == 1 ? 1 : 0;
}

std::vector<SlotButtonUpdate> SlotButtonsModel::ApplySlotStates(const SlotStates& states, bool pcm31,
                                                                bool force)
{
    std::vector<SlotButtonUpdate> updates;
    for (int t = 1; t < kSlots; ++t) {
        if (t == 16)
            continue;
        if (std::optional<int> check = take(t, states, force))
            updates.push_back({t, check, std::nullopt, std::nullopt});
    }
    if (pcm31)
        updates.push_back({16, take(16, states, force), true, QStringLiteral("16")});
    else
        updates.push_back({16, 0, false, QStringLiteral("S")});
    // TS0 comes last in every result.
    updates.push_back({0, 0, false, QStringLiteral("F")});
    return updates;
}

#pragma once
// The timeslot map without its window: where each timeslot button sits, its
// control id and template text, and what a new set of timeslot states does to
// the buttons (the state cache, the force flag, the TS0 and TS16 rules).
#include "slot_sources.h"

#include <QString>

#include <optional>
#include <vector>

struct SlotButtonPlace {
    int controlId;
    QString text; // template text
    int x, y;     // dialog units; every button is kSlotButtonW x kSlotButtonH
};
inline constexpr int kSlotButtonW = 14;
inline constexpr int kSlotButtonH = 24;

// Timeslot t in grid row t / 8, column t mod 8.
SlotButtonPlace SlotButtonAt(int slot);
// The timeslot of a control id, -1 for none.
int SlotOfControl(int controlId);

// What one button is to become; an unset field leaves it as it is.
struct SlotButtonUpdate {
    int slot = 0;
    std::optional<int> check;
    std::optional<bool> enabled;
    std::optional<QString> text;
};

class SlotButtonsModel {
  public:
    // The cache starts with the states at opening.
    explicit SlotButtonsModel(const SlotStates& opening) : cache_(opening) {}

    // Timeslots 1-15 and 17-31 (16 too in a PCM31 framing) change only when
    // forced or their state differs from the cache, checked exactly when
    // active; TS16 of the other framings is the disabled, unchecked "S" and
    // TS0 always the disabled, unchecked "F".
    std::vector<SlotButtonUpdate> ApplySlotStates(const SlotStates& states, bool pcm31, bool force);

    const SlotStates& Cache() const { return cache_; }

  private:
    std::optional<int> take(int slot, const SlotStates& states, bool force);

    SlotStates cache_;
};

// A press on a timeslot button, read after the button toggled itself: true
// when the timeslot was shown active (the button is now unchecked) and its
// monitor opens. Either way the button goes back to the check it had.
inline bool PressOpensMonitor(int checkAfterToggle)
{
    return checkAfterToggle == 0;
}

// Display variants 2 (monitoring and through) and 3 (VF channel) route the
// listen timeslot to the loudspeaker path.
inline bool RoutesListenSlot(int variant)
{
    return variant == 2 || variant == 3;
}

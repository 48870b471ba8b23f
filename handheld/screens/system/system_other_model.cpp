/*
 * Holds the other-settings page's four captions. The power-off and backlight time-outs are read
 * from CDeviceTimeouts in seconds and handled in minutes, while beep and EFS live in the globals
 * g_beepOnError and g_EfsDisplay. OnButton opens the matching pop-up and, on OK, writes the choice
 * straight through and rebuilds that caption. Open must run first, so that the pop-ups start on
 * rows that match the stored values.
 */
#include "system_other_model.h"

#include "device_timeouts.h"
#include "globals.h"
#include "popup_choices.h"
#include "string_table.h"

namespace {

constexpr int kStrOff = 346;
constexpr int kStrOn = 347;

// Takes seconds, which is why chooseTimeout multiplies the table's minutes by 60 before calling
// it.
void applyPowerOff(int seconds)
{
    CDeviceTimeouts().SetPowerOffTimeout(static_cast<std::uint32_t>(seconds));
}

void applyBacklight(int seconds)
{
    CDeviceTimeouts().SetBacklightTimeout(static_cast<std::uint32_t>(seconds));
}

} // namespace

QString SystemOtherModel::BeepCaption(int value)
{
    return value == 0 ? LoadStringById(kStrOff) : value == 1 ? LoadStringById(kStrOn) : QString();
}

QString SystemOtherModel::EfsCaption(int value)
{
    return value == 0 ? QStringLiteral("%EFS") : value == 1 ? QStringLiteral("EFS") : QString();
}

// Seconds are divided by 60 with truncation, so a stored 90 s reads as 1 minute; the caption and
// the row both come from that minute count.
void SystemOtherModel::Open()
{
    CDeviceTimeouts timeouts;
    backlightMinutes_ = static_cast<int>(timeouts.GetBacklightTimeout() / 60);
    backlightCaption_ = TimeoutCaptionFromMinutes(backlightMinutes_);
    backlightRow_ = TimeoutIndexFromMinutes(backlightMinutes_);
    powerOffMinutes_ = static_cast<int>(timeouts.GetPowerOffTimeout() / 60);
    powerOffCaption_ = TimeoutCaptionFromMinutes(powerOffMinutes_);
    powerOffRow_ = TimeoutIndexFromMinutes(powerOffMinutes_);
    beepCaption_ = BeepCaption(g_beepOnError);
    efsCaption_ = EfsCaption(g_EfsDisplay);
}

// Shared by both time-out buttons. The pop-up starts on *row, and a valid choice updates the row,
// the caption (taken from the row) and the device setting together. For example, row r applies
// kTimeoutMinutes[r] * 60 seconds.
bool SystemOtherModel::chooseTimeout(SetupChoice popup, int* row, QString* caption,
                                     void (*apply)(int seconds), SetupPopups& popups)
{
    const std::optional<int> chosen = popups.Choose({popup, *row});
    // The pop-up keeps the row it opened on when none has the focus, so a
    // row outside the table never comes back; should one, nothing is written.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kTimeoutMinutes.size()))
        return false;
    *row = *chosen;
    *caption = TimeoutRowCaption(*row);
    apply(kTimeoutMinutes[static_cast<std::size_t>(*row)] * 60);
    return true;
}

bool SystemOtherModel::OnButton(int id, SetupPopups& popups)
{
    switch (id) {
    case kPowerOff:
        return chooseTimeout(SetupChoice::PowerOffTime, &powerOffRow_, &powerOffCaption_, applyPowerOff,
                             popups);
    case kBacklight:
        return chooseTimeout(SetupChoice::BacklightOffTime, &backlightRow_, &backlightCaption_,
                             applyBacklight, popups);
    case kBeep:
        if (const std::optional<int> v = popups.Choose({SetupChoice::Bee, g_beepOnError})) {
            // The chosen value is narrowed to the uint8_t global; EFS below keeps the full int.
            g_beepOnError = static_cast<std::uint8_t>(*v);
            beepCaption_ = BeepCaption(g_beepOnError);
            return true;
        }
        return false;
    case kEfs:
        if (const std::optional<int> v = popups.Choose({SetupChoice::EFS, g_EfsDisplay})) {
            g_EfsDisplay = *v;
            efsCaption_ = EfsCaption(g_EfsDisplay);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// An unknown id gives an empty caption.
QString SystemOtherModel::Caption(int id) const
{
    switch (id) {
    case kPowerOff:
        return powerOffCaption_;
    case kBacklight:
        return backlightCaption_;
    case kBeep:
        return beepCaption_;
    case kEfs:
        return efsCaption_;
    default:
        return {};
    }
}

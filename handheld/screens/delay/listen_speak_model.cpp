/*
 * Implements the listen/speak models. The set-up model differs from the base line model only in
 * its frame list. PickListenSlot edits the timeslot map through a one-slot pop-up. The running
 * model steps the volume and toggles the engine through the global g_testRunning.
 */
#include "listen_speak_model.h"

#include "globals.h"
#include "line_slot_map_model.h"
#include "string_table.h"

namespace {

constexpr int kStrListenStart = 254;
constexpr int kStrListenStop = 258;

} // namespace

ListenSpeakSetModel::ListenSpeakSetModel(ListenSettingsPort& settings, ActiveEngine& test)
    : LineSetBaseModel(settings, test, SetupPopups::kPlainConfigSets)
{
}

bool PickListenSlot(ListenSettingsPort& settings, SetupPopups& popups)
{
    SlotWords words{};
    settings.GetSlots(words);
    SlotFlags flags{};
    // Only words[0] and words[1] are turned into flags and back; any other entries are written
    // back as GetSlots returned them.
    SlotMapModel::WordsToFlags(words[0], words[1], flags);
    const auto frame = static_cast<std::uint8_t>(settings.GetFrameType());
    const std::optional<SlotFlags> chosen = popups.OneSlot(frame, flags);
    // Cancel leaves the engine's slots untouched.
    if (!chosen)
        return false;
    SlotMapModel::FlagsToWords(*chosen, words[0], words[1]);
    settings.SetSlots(words);
    return true;
}

ListenSpeakResModel::ListenSpeakResModel(SpeakerRunPort& engine)
    : engine_(engine), volume_(engine.GetVolume()), startText_(LoadStringById(kStrListenStop))
{
}

void ListenSpeakResModel::Init()
{
    engine_.Start();
    g_testRunning = 1;
}

bool ListenSpeakResModel::VolumeDown()
{
    // At 0 nothing is called, and false tells the page not to redraw.
    if (volume_ == 0)
        return false;
    --volume_;
    // Stepping down to 0 turns the speaker off before the level is sent.
    if (volume_ == 0)
        engine_.SetSpeakerOn(0);
    engine_.SetVolume(volume_);
    return true;
}

bool ListenSpeakResModel::VolumeUp()
{
    // At 7 the level stays 7 but is still sent, and true is still returned.
    if (volume_ < kMaxVolume)
        ++volume_;
    // Only the step from 0 to 1 turns the speaker on.
    if (volume_ == 1)
        engine_.SetSpeakerOn(1);
    engine_.SetVolume(volume_);
    return true;
}

void ListenSpeakResModel::OnStartStop()
{
    if (g_testRunning) {
        engine_.Stop();
        g_testRunning = 0;
        startText_ = LoadStringById(kStrListenStart);
    } else {
        engine_.Start();
        g_testRunning = 1;
        startText_ = LoadStringById(kStrListenStop);
    }
}

#pragma once
// The listen/speak pages without a window. The set-up page is an E1 line
// page (framed structures only) with a one-timeslot picker in place of the
// settings wizard; the running page starts the engine as it opens, steps the
// loudspeaker volume 0-7 and toggles Stop/Start.
#include "delay_engine_ports.h"
#include "line_set_base_model.h"

#include <cstdint>

class ListenSpeakSetModel final : public LineSetBaseModel {
  public:
    static constexpr int kSlot = 1291;
    ListenSpeakSetModel(ListenSettingsPort& settings, ActiveEngine& test);

  protected:
    // Listening needs a frame: the unframed structure is not offered.
    int FrameListVariant() const override { return 1; }
};

// The timeslot button: the first map's one timeslot; the second map goes
// back as read. Whether the pop-up ended with OK.
bool PickListenSlot(ListenSettingsPort& settings, SetupPopups& popups);

// The engine as the running page drives it.
class SpeakerRunPort {
  public:
    virtual ~SpeakerRunPort() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual std::uint8_t GetVolume() = 0;
    virtual void SetVolume(std::uint8_t level) = 0;
    virtual void SetSpeakerOn(int on) = 0;
};

class ListenSpeakResModel {
  public:
    static constexpr std::uint8_t kMaxVolume = 7;

    // The level is the engine's (kept for the program's life).
    explicit ListenSpeakResModel(SpeakerRunPort& engine);

    // Starts the engine: the page opens running.
    void Init();
    // Whether anything changed (and the page is to be redrawn).
    bool VolumeDown();
    bool VolumeUp();
    void OnStartStop();

    std::uint8_t Volume() const { return volume_; }
    const QString& StartText() const { return startText_; }

  private:
    SpeakerRunPort& engine_;
    std::uint8_t volume_;
    QString startText_;
};

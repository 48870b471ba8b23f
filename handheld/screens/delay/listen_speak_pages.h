#pragma once
// The listen/speak set-up page (template 323) and running page (template
// 324), both in the main dialog's page area and worked by touch only.
#include "hh_dialog.h"
#include "line_set_base_dlg.h"
#include "listen_speak_model.h"

#include <functional>
#include <memory>

class CFrameAnalysis;
class CPCMSpeakerFunction;
class ModuleRegistry;
class QLabel;

class CListenSpeakSetBaseDlg final : public CLineSetBaseDlg {
  public:
    static constexpr int kTemplate = 323;
    // Opens the running page for the engine.
    using ResultOpener = std::function<void(ActiveEngine*)>;

    CListenSpeakSetBaseDlg(ActiveEngine* test, std::unique_ptr<ListenSettingsPort> settings,
                           QWidget* parent = nullptr);
    ~CListenSpeakSetBaseDlg() override;

    void SetResultOpener(ResultOpener open);
    void OnSlot();
    // The test has no settings wizard.
    void OnMoreSettings() override {}

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    ListenSettingsPort* settings_;
};

// The speaker engine and its frame analysis.
class SpeakerEngineRun final : public SpeakerRunPort {
  public:
    explicit SpeakerEngineRun(CPCMSpeakerFunction& engine);
    void Start() override;
    void Stop() override;
    std::uint8_t GetVolume() override;
    void SetVolume(std::uint8_t level) override;
    void SetSpeakerOn(int on) override;

  private:
    CPCMSpeakerFunction& engine_;
    CFrameAnalysis* frames_;
};

class CListenSpeakResDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 324;
    enum : int {
        kVolumeDownId = 1475,
        kVolumeUpId = 1502,
        kSettingsId = 1019,
        kStartStopId = 1017,
        kPictureId = 1506,
        kGraphAreaId = 1508,
    };
    static constexpr int kSpeakerPicture = 532;
    // The page area's top in the main dialog, in pixels: the graph is drawn
    // that much below the hidden static's place.
    static constexpr int kPageAreaTop = 36;

    CListenSpeakResDlg(std::unique_ptr<SpeakerRunPort> engine, std::unique_ptr<E1LineSettings> settings,
                       QWidget* parent = nullptr);
    ~CListenSpeakResDlg() override;

    const ListenSpeakResModel& Model() const { return model_; }
    // Where the volume graph is drawn, in page pixels.
    QRect GraphRect() const;
    void OnVolumeDown();
    void OnVolumeUp();
    void OnStartStop();
    void OnSettings();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    std::unique_ptr<SpeakerRunPort> engine_;
    std::unique_ptr<E1LineSettings> settings_;
    ListenSpeakResModel model_;
    QLabel* graphArea_;
};

void RegisterListenSpeakPages(ModuleRegistry& modules);

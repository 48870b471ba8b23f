#pragma once
// The level test's result window (template 253): the level diagram over the
// client area, the elapsed time, and the bottom row (settings, Save,
// Stop/Start). Live, the run control starts the test by hand (the set-up page
// has started the engine already, which a running engine ignores), repaints
// the diagram and the time once a second, stops, restarts and saves; for a
// stored record the diagram shows the stored values, the time bar the
// record's start time, and the bottom row opens the settings and the time
// information of the record.
#include "hh_dialog.h"
#include "level_diagram.h"
#include "start_settings.h"
#include "test_run_control.h"

#include <memory>

class ChartPicture;
class CLevelFunction;
class LevelEnginePort;
class ModuleRegistry;

class CLevelResDlg final : public HhDialog, public TestRunWindow {
  public:
    static constexpr int kTemplate = 253;
    enum : int { kElapsedId = 1015, kStartStopId = 1017, kSettingsId = 1019, kSaveId = 1029 };

    // engine: the level engine, kept alive by the caller; live: 1 a running
    // test, 0 a stored record the engine has loaded.
    CLevelResDlg(CLevelFunction* engine, int live, QWidget* parent = nullptr);
    // Kills the run's timers; the engine is neither stopped nor started.
    ~CLevelResDlg() override;

    int Live() const { return live_; }
    // Null before the window is initialised.
    TestRunControl* RunControl() const { return control_.get(); }
    // What the last refresh copied.
    const LevelValues& Values() const { return values_; }
    // The diagram as the next paint draws it.
    ChartPicture Picture() const;

    // Live: stop, or start again (with the save offer); review: the record's
    // time information.
    void OnStartStop();
    void OnSave();
    // The read-only list of the engine's settings.
    void OnSettings();

    // TestRunWindow
    void SetStartStopText(const QString& text) override;
    void EnableSave(bool enabled) override;
    // Live, the run control's text; review, the record's start time.
    void SetElapsedText(const QString& text) override;
    void RefreshPages(bool live) override;
    int RunStartWait(const TimeRecord& start, int delaySeconds) override;
    void GoBack() override;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    CLevelFunction* engine_;
    int live_;
    LevelValues values_;
    // The level test starts by hand only: its own start settings, never
    // changed by a set-up page.
    std::uint8_t startType_ = kManualStart;
    std::uint32_t testLength_ = kDefaultTestLength;
    TimeRecord startTime_{};
    std::unique_ptr<LevelEnginePort> settings_;
    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};

// "начало тестов", six spaces and the start time of the record the browser
// has opened.
QString LevelReviewTimeText();

// Registers the set-up page and the result window for the main dialog's
// launchers.
void RegisterLevelPages(ModuleRegistry& modules);

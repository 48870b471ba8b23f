#pragma once
// What the E1 result windows share (the termination window and the
// monitoring and through windows): the ids of the title row, the page area,
// the elapsed time and the bottom row; the look of the arrows and of the
// elapsed-time display; the pages laid over the page area; paging by the Left
// and Right keys; the record's time information in review; and the run
// control's window, whose texts go to those controls.
#include "hh_dialog.h"
#include "test_run_control.h"

#include <initializer_list>

class CColorLabel;
class CSkinButton;

// A raised arrow button with its icon.
void StyleArrowButton(CSkinButton& button, int iconId);
// The bottom row's buttons raised, the elapsed-time display drawn pressed
// (a tap changes nothing) and Save disabled.
void StyleResultRow(HhDialog& dialog, std::initializer_list<int> raised, int elapsedId, int saveId);
// A stored record's bottom row: the settings information on the left half,
// the time information on the right, both shown and enabled.
void LayOutReviewButtons(HhDialog& dialog, int settingsId, int timeId);

class PagedResultDlg : public HhDialog, public TestRunWindow {
  public:
    enum : int {
        kElapsedId = 1015,
        kStartStopId = 1017,
        // Behind the title row.
        kTitleBarId = 1018,
        kSettingsId = 1019,
        kSaveId = 1029,
        kPrevId = 1049,
        kNextId = 1050,
        kTitleId = 1051,
        kPageAreaId = 1052,
    };
    static constexpr int kPrevIcon = 198;
    static constexpr int kNextIcon = 199;

    // 1: a running test; 0: a stored record.
    int Live() const { return live_; }
    // The run's control (null where there is none).
    virtual TestRunControl* RunControl() const = 0;

    virtual void OnPrevPage() = 0;
    virtual void OnNextPage() = 0;
    // Live: stop, or start again (with the save offer); review: the record's
    // time information.
    void OnStartStop();
    // The read-only list of the engine's settings.
    virtual void OnSettings() = 0;
    void OnSave();
    // Left and Right page; every key is taken (-1).
    int OnPanelKey(int key);

    // TestRunWindow
    void SetStartStopText(const QString& text) override;
    void EnableSave(bool enabled) override;
    void SetElapsedText(const QString& text) override;
    int RunStartWait(const TimeRecord& start, int delaySeconds) override;
    void GoBack() override;

  protected:
    PagedResultDlg(int templateId, int live, QWidget* parent);

    // The title's colours, the raised buttons, the arrows, Save disabled and
    // the elapsed time drawn pressed (a tap changes nothing).
    void StyleControls(std::initializer_list<int> raised);
    // The controls of template 184 (the termination and datacom windows) as
    // a page of the main dialog: the title row, the page area, the elapsed
    // time and the bottom row with the single-error button. Returns the title.
    CColorLabel* AddSingleErrorTemplate(int singleErrorId);
    // Creates the page over the page area, whatever its template says; hidden.
    void PlacePage(HhDialog& page);
    // The bottom row of template 184 (settings, single error, Save,
    // Start/Stop). Errors inserted by rate or not at all: no single-error
    // button, the other three share the row.
    void LayOutRowWithoutSingleError(int singleErrorId);
    // A stored record: Save and single error hidden, the settings and the
    // time information share the row. A window without the single-error
    // button passes an id it has no control for.
    void LayOutReviewRow(int singleErrorId);
    // The bottom row of template 184 by the window's mode: a record's
    // (above), or a live test's by its error insertion mode (0 single errors
    // on demand: the button enabled; rate or off: the row without it).
    void LayOutBottomRow(int errorMode, int singleErrorId);
    // The run control's Open once the window is on the page stack, not
    // inside the handler that opened it: a scheduled start runs its
    // countdown modally.
    void OpenRunWhenShown();
    // The commands of the arrows, Settings, Save and Start/Stop; false for
    // any other.
    bool PageCommand(int id);

    bool OnWindowMessage(qv::MessageEvent& m) override;

  private:
    int live_;
};

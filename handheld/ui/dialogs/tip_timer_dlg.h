#pragma once
// The countdown shown while a test waits for its scheduled start: the preset
// start time and the running clock. It ends by itself with 1 when the delay
// has passed, or with 2 when the user presses "Отменить". It starts nothing:
// the caller keeps its own start timer and cancels it on 2.
#include "CShadowDlg.h"
#include "global_functions.h"

class DialogTimers;

class CTipTimerDlg : public CShadowDlg {
  public:
    CTipTimerDlg(const TimeRecord& presetStart, int delaySeconds, QWidget* parent = nullptr);

    void ShowPresetTime();
    void ShowCurrentTime();

    static constexpr int kTemplate = 320;
    static constexpr int kPresetTimeId = 1503;
    static constexpr int kCurrentTimeId = 1504;
    // Timer 1 ends the wait; timer 2 refreshes the clock once a second.
    static constexpr int kStartTimer = 1;
    static constexpr int kClockTimer = 2;

  protected:
    bool OnInitDialog() override;

  private:
    void onTimer(int id);

    TimeRecord preset_;
    int delay_;
    DialogTimers* timers_;
};

// "yyyy.mm.dd hh:mm:ss" with the fields zero-padded.
QString FormatTimeRecord(const TimeRecord& t);

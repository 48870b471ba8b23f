#pragma once
// The pulse mask test's run from its result window, without the window: one
// synchronous measurement after the window has opened and one on each
// "Начать заново", the save offer (589) before a result would be lost, and
// Save. There is no stop, no test length and no scheduled start.
//
// A measurement runs on the UI thread with g_testRunning set around it (a
// repaint meanwhile draws no trace) and leaves g_resultUnsaved set. A save
// that is cancelled, refused (100 records) or fails keeps the result unsaved
// and Save enabled; after "Yes" to 589 the new measurement runs only once the
// record is stored.
#include <functional>

class ActiveEngine;

// The result window as the flow sees it.
class PulseResultWindow {
  public:
    virtual ~PulseResultWindow() = default;
    // "Начать заново" 1017 and Save 1029.
    virtual void EnableRestart(bool enabled) = 0;
    virtual void EnableSave(bool enabled) = 0;
    // The graph page, then the table page, from the engine.
    virtual void RefreshPages() = 0;
    // A wait cursor while a measurement runs.
    virtual void SetBusy(bool busy) = 0;
};

class PulseMeasureFlow {
  public:
    // First measurement, this long after a live window has opened.
    static constexpr int kFirstMeasurementMs = 500;

    // results: what Save stores; measure: one whole measurement (the
    // engine's Start).
    PulseMeasureFlow(PulseResultWindow& window, ActiveEngine& results, std::function<void()> measure);

    // Live: the commands wait for the first measurement, which the window
    // times; a stored record: the pages filled once.
    void Open(bool live);
    void OnFirstMeasurement();
    // True when a measurement ran.
    bool OnRestart();
    // True when the result was stored.
    bool OnSave();

  private:
    void measure();

    PulseResultWindow& window_;
    ActiveEngine& results_;
    std::function<void()> measure_;
};

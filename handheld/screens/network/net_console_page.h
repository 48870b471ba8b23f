#pragma once
// The console result page (template 292) that the ping and trace-route
// results share: it runs its engine on a worker thread as soon as it opens
// and copies the network test console into its text box every 500 ms. Button
// 1017 stops a run ("Старт" then) or starts a new one ("Стоп"). Stopping is
// cooperative: the engine looks at the run's stop flag between requests and
// in every wait, and Stop or leaving the page joins the worker.
#include "hh_dialog.h"

#include <atomic>
#include <functional>
#include <thread>

class DialogTimers;
class QPlainTextEdit;

class CNetConsolePage : public HhDialog {
  public:
    static constexpr int kTemplate = 292;
    static constexpr int kStartStopId = 1017;
    static constexpr int kTextId = 1429;
    static constexpr int kRefreshTimer = 1;
    static constexpr int kRefreshMs = 500;

    ~CNetConsolePage() override;

    bool IsRunning() const { return running_.load(); }
    // The console text as far as it is in the box.
    const QString& ShownText() const { return shown_; }
    // The box's text ("\r" left out: the box breaks lines at "\n").
    QString BoxText() const;
    // The timer's step: the new tail of the console into the box, or the
    // whole console when it became shorter.
    void RefreshConsoleView();

  protected:
    using Engine = std::function<void(const std::atomic<bool>& stop)>;
    explicit CNetConsolePage(Engine engine, QWidget* parent);

    bool OnInitDialog() override;
    void OnCommand(int id) override;

    void StartRun();
    void Stop();
    void StopWorker();

  private:
    void workerProc();
    void runEnded();

    Engine engine_;
    DialogTimers* timers_;
    QPlainTextEdit* box_;
    QString shown_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
};

// CPingResDlg: the console page whose worker runs PingHost(target, length,
// count).
class CPingResDlg final : public CNetConsolePage {
  public:
    CPingResDlg(const QString& target, int length, int count, QWidget* parent = nullptr);
};

// CTraceResDlg: the console page whose worker runs TraceRoute(target,
// time-out in ms).
class CTraceResDlg final : public CNetConsolePage {
  public:
    CTraceResDlg(const QString& target, int timeoutMs, QWidget* parent = nullptr);
};

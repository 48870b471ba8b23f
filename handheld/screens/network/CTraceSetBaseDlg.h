#pragma once
// CTraceSetBaseDlg (template 291): the trace-route set-up page. Target
// (1379, keyboard), time-out (1428, CSetOverTimeDlg), "Настройки" (1021, the
// Ethernet address page) and "Старт" (1017, the trace result page). Every
// visit starts at "127.0.0.1" and 1000 ms.
#include "hh_dialog.h"

#include <functional>
#include <memory>

class SetupPopups;

class CTraceSetBaseDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 291;
    static constexpr int kTargetId = 1379;
    static constexpr int kTimeoutId = 1428;
    static constexpr int kStartId = 1017;
    static constexpr int kSettingsId = 1021;

    // What Start opens: (target, time-out in ms).
    using OpenResult = std::function<void(const QString&, int)>;

    explicit CTraceSetBaseDlg(QWidget* parent = nullptr);
    ~CTraceSetBaseDlg() override;

    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    void SetOpenResult(OpenResult open) { openResult_ = std::move(open); }

    const QString& Target() const { return target_; }
    int TimeoutIndex() const { return timeoutIndex_; }
    int TimeoutMs() const { return timeoutMs_; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void OnBtnTarget();
    void OnBtnTimeout();
    void OnBtnSettings();
    void OnBtnStart();

    QString target_ = QStringLiteral("127.0.0.1");
    int timeoutIndex_ = 0;
    int timeoutMs_ = 0;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    OpenResult openResult_;
};

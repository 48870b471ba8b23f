#pragma once
// CPingSetBaseDlg (template 293): the Ethernet ping set-up page. Target
// (1379, keyboard), packet length (1235, keypad 1 to 2000), count (1474,
// CSetPingCountDlg), "Настройки" (1021, the Ethernet address page) and
// "Старт" (1017, the ping result page). Every visit starts at "127.0.0.1",
// 64 bytes and 5 requests.
#include "hh_dialog.h"

#include <functional>
#include <memory>

class SetupPopups;

class CPingSetBaseDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 293;
    static constexpr int kTargetId = 1379;
    static constexpr int kLengthId = 1235;
    static constexpr int kCountId = 1474;
    static constexpr int kStartId = 1017;
    static constexpr int kSettingsId = 1021;

    // What Start opens: (target, length, count).
    using OpenResult = std::function<void(const QString&, int, int)>;

    explicit CPingSetBaseDlg(QWidget* parent = nullptr);
    ~CPingSetBaseDlg() override;

    // The pop-ups the buttons open; the dialogs unless set (not owned).
    void SetPopups(SetupPopups* popups) { popups_ = popups; }
    void SetOpenResult(OpenResult open) { openResult_ = std::move(open); }

    const QString& Target() const { return target_; }
    int Length() const { return length_; }
    int Count() const { return count_; }
    int CountIndex() const { return countIndex_; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void OnBtnTarget();
    void OnBtnLength();
    void OnBtnCount();
    void OnBtnSettings();
    void OnBtnStart();
    void showLength();

    QString target_ = QStringLiteral("127.0.0.1");
    int length_ = 64;
    int countIndex_ = 0;
    int count_ = 0;
    std::unique_ptr<SetupPopups> dialogs_;
    SetupPopups* popups_;
    OpenResult openResult_;
};

#pragma once
// The scheduled start, test length and data rate editors on the editor frame
// (setting_editors.h); their values and tap rules are their models
// (schedule_models.h).
#include "schedule_models.h"
#include "setting_editors.h"

#include <cstdint>

class CSetStartTimeDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 194;

    explicit CSetStartTimeDlg(QWidget* parent = nullptr);

    void SetStartTime(TimeRecord start) { model_.start = start; }
    void GetStartTime(TimeRecord& start) const { start = model_.start; }

  protected:
    EditorModel& Model() override { return model_; }
    // Stays open, after an error box, on a date that does not exist.
    void OnOK() override;

  private:
    StartTimeEditorModel model_;
};

class CSetTestLengthDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 193;

    explicit CSetTestLengthDlg(QWidget* parent = nullptr);

    void SetTestLength(std::uint32_t days, std::uint32_t hours, std::uint32_t minutes, std::uint32_t seconds);
    void GetTestLength(std::uint32_t& days, std::uint32_t& hours, std::uint32_t& minutes,
                       std::uint32_t& seconds) const;

  protected:
    EditorModel& Model() override { return model_; }

  private:
    TestLengthEditorModel model_;
};

class CSetTxRateDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 197;

    // nRange non-zero allows N from 1 to 32, zero from 1 to 2.
    explicit CSetTxRateDlg(std::uint8_t nRange, QWidget* parent = nullptr);

    // code 0-6 the fixed rates 1.2 to 38.4 kbit/s, 7 N x 64 kbit/s.
    void SetValue(std::int32_t code, QString nText);
    std::int32_t GetValue() const { return model_.rateCode; }
    QString GetNText() const { return model_.nText; }

  protected:
    EditorModel& Model() override { return model_; }
    QString TitleText() const override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    TxRateEditorModel model_;
};

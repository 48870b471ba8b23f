#pragma once
// TDetail_QV5610_Frm: an optical power meter record (code 42), read-only,
// from RayResult and TPublicInfo: the power at each of the three wavelengths
// with its range text and verdict, and the thresholds in force. The rules are
// optical_power's; this class holds the labels.
#include "u_Detail_template.h"

#include <memory>

class QGroupBox;
class QLabel;

namespace qv6620 {
class LabelGrid;
}

class TDetail_QV5610_Frm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV5610_Frm(QWidget* owner = nullptr);
    ~TDetail_QV5610_Frm() override;

    static constexpr int kClientWidth = 688;
    static constexpr int kClientHeight = 400;

    // The label of that name (settings, results or thresholds); null when none.
    QLabel* label(const char* name) const;

    void ShowTimes();
    void ShowResults();

  protected:
    void ShowData() override;
    void changeEvent(QEvent* event) override;

  private:
    QGroupBox* buildResults();
    void retranslateUi();

    std::unique_ptr<qv6620::LabelGrid> settings_;
    QGroupBox* results_ = nullptr;
    QGroupBox* measured_ = nullptr;
    QGroupBox* thresholds_ = nullptr;
    bool filled_ = false;
};

#pragma once
// TDetail_QV6620_LoopbackdelayFrm: a loop-delay record of the Ethernet tester
// (function type 10), read-only, from TStr_6620_result and TPublicInfo: the
// settings and one list row of the frame length and its three delays.
#include "qv6620_label_grid.h"
#include "u_Detail_template.h"

#include <memory>

class TDataListView;

class TDetail_QV6620_LoopbackdelayFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV6620_LoopbackdelayFrm(QWidget* owner = nullptr);
    ~TDetail_QV6620_LoopbackdelayFrm() override;

    static constexpr int kClientWidth = 688;
    static constexpr int kClientHeight = 330;

    TDataListView* lv1 = nullptr;

  protected:
    void ShowData() override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowSettings();
    void ShowResults();
    void retranslateUi();

    std::unique_ptr<qv6620::LabelGrid> settings_;
    QGroupBox* results_ = nullptr;
    bool filled_ = false;
};

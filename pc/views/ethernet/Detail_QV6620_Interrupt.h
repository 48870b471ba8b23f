#pragma once
// TDetail_QV6620_InterruptFrm: a service-interruption record of the Ethernet
// tester (function type 9), read-only, from TStr_6620_result and TPublicInfo.
#include "qv6620_label_grid.h"
#include "u_Detail_template.h"

#include <memory>

class TDetail_QV6620_InterruptFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV6620_InterruptFrm(QWidget* owner = nullptr);
    ~TDetail_QV6620_InterruptFrm() override;

    static constexpr int kClientWidth = 688;
    static constexpr int kClientHeight = 300;

  protected:
    void ShowData() override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowSettings();
    void ShowResults();
    void retranslateUi();

    std::unique_ptr<qv6620::LabelGrid> settings_;
    std::unique_ptr<qv6620::LabelGrid> results_;
    bool filled_ = false;
};

#pragma once
// TDetail_QV6620_BertFrm: a bit-error test record of the Ethernet tester
// (function type 7), read-only, from TStr_6620_result and TPublicInfo. Which
// optional settings (data word, inserted error rate, destination) show in
// which place is PlaceBertItems' rule (qv6620_results); this class holds the
// labels.
#include "qv6620_label_grid.h"
#include "qv6620_results.h"
#include "u_Detail_template.h"

#include <memory>

class TDetail_QV6620_BertFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV6620_BertFrm(QWidget* owner = nullptr);
    ~TDetail_QV6620_BertFrm() override;

    static constexpr int kClientWidth = 688;
    static constexpr int kClientHeight = 430;

  protected:
    void ShowData() override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowSettings();
    void ShowResults();
    // Puts an item into the pair whose value label is `value`.
    void ShowItem(const char* value, qv6620::BertItem item, const qv6620::BertImage& b);
    void retranslateUi();

    std::unique_ptr<qv6620::LabelGrid> settings_;
    std::unique_ptr<qv6620::LabelGrid> basic_;
    std::unique_ptr<qv6620::LabelGrid> g821_;
    QGroupBox* results_ = nullptr;
    bool filled_ = false;
};

#pragma once
// TDetail_QV8810_ResultFrm: a QV8810 record (code 44). No loader reads its
// row, so the window shows the record through the base's caption and its
// design texts: every value label reads its caption without the colon.
#include "u_Detail_template.h"

#include <memory>

class QGroupBox;
class QLabel;

namespace qv6620 {
class LabelGrid;
}

class TDetail_QV8810_ResultFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV8810_ResultFrm(QWidget* owner = nullptr);
    ~TDetail_QV8810_ResultFrm() override;

    // A label of the settings group by name; throws when there is none.
    QLabel* label(const char* name) const;

  protected:
    // Nothing of the record is read.
    void ShowData() override {}
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();

    std::unique_ptr<qv6620::LabelGrid> settings_;
    QGroupBox* results_ = nullptr;
};

#pragma once
// TDetail_QV6620_TerminalFrm: the traffic statistics of a one-port Ethernet
// record (function types 0 and 21), read-only, from TStr_6620_result and
// TPublicInfo. The rules are in qv6620_traffic; the pages in qv6620_port_pages.
#include "qv6620_port_pages.h"
#include "u_Detail_template.h"

#include <memory>

class TDetail_QV6620_TerminalFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV6620_TerminalFrm(QWidget* owner = nullptr);
    ~TDetail_QV6620_TerminalFrm() override;

    static constexpr int kClientWidth = 786;
    static constexpr int kClientHeight = 334;

    const qv6620::PortPages& port() const { return *port_; }

  protected:
    void SetDetailCaption() override;
    void ShowData() override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowSettings();
    void ShowResults();
    void retranslateUi();

    std::unique_ptr<qv6620::SettingsGroup> settings_;
    std::unique_ptr<qv6620::PortPages> port_;
    QGroupBox* results_ = nullptr;
    bool filled_ = false;
};

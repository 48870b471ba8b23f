#pragma once
// TDetail_QV6620_ThroughFrm: the traffic statistics of a two-port Ethernet
// record (function type 1), read-only, from TStr_6620_result and TPublicInfo.
// Both ports share the image's one duration; an instrument of model 33 has
// one port to show, so its "Port 2" page is hidden.
#include "qv6620_port_pages.h"
#include "u_Detail_template.h"

#include <memory>

class QTabWidget;

class TDetail_QV6620_ThroughFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV6620_ThroughFrm(QWidget* owner = nullptr);
    ~TDetail_QV6620_ThroughFrm() override;

    static constexpr int kClientWidth = 791;
    static constexpr int kClientHeight = 372;
    // The machine type whose records show port 1 only.
    static constexpr int kOnePortModel = 33;

    const qv6620::PortPages& port(int n) const { return n == 1 ? *port1_ : *port2_; }

    QTabWidget* pgc2 = nullptr; // "Port 1" (ts5), "Port 2" (ts6)

  protected:
    void SetDetailCaption() override;
    void ShowData() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // After the template's show handler: the port pages by machine type.
    void SetPortPages();
    void ShowSettings();
    void ShowResults();
    void retranslateUi();

    std::unique_ptr<qv6620::SettingsGroup> settings_;
    std::unique_ptr<qv6620::PortPages> port1_;
    std::unique_ptr<qv6620::PortPages> port2_;
    QGroupBox* results_ = nullptr;
    bool filled_ = false;
    bool portsSet_ = false;
    bool onePort_ = false;
};

/*
 * Shows a two-port traffic record read-only: a settings group above a results group whose tab
 * control holds one PortPages set per port. The template drives the calls: SetDetailCaption puts
 * both ports' value labels to their zero texts, ShowData fills the settings and then both ports
 * from TStr_6620_result, and the first non-spontaneous show looks up the machine type to hide the
 * second port's tab. On a language change the captions are retranslated, and the results are shown
 * again once data has been filled.
 */
#include "Detail_QV6620_Through.h"

#include "DataFunc.h"
#include "u_dataview.h"

#include <QEvent>
#include <QGroupBox>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

TDetail_QV6620_ThroughFrm::TDetail_QV6620_ThroughFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_ThroughFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    // The settings box is added to the panel layout first, so it sits above the results group.
    settings_ = std::make_unique<qv6620::SettingsGroup>(Panel1);
    PanelLayout()->addWidget(settings_->box());
    results_ = new QGroupBox(Panel1);
    results_->setObjectName(QStringLiteral("GroupBox2"));
    auto* body = new QVBoxLayout(results_);
    body->setContentsMargins(4, 2, 4, 4);
    pgc2 = new QTabWidget(results_);
    pgc2->setObjectName(QStringLiteral("pgc2"));
    // Each port gets its own sheet holding one PortPages. The sheet's tab text is left empty here
    // and set by retranslateUi. The returned unique_ptr owns the PortPages object, while its
    // widgets hang off the sheet.
    const auto addPort = [this](const char* name, const qv6620::PortStyle& style) {
        auto* sheet = new QWidget(pgc2);
        sheet->setObjectName(QString::fromLatin1(name));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        auto port = std::make_unique<qv6620::PortPages>(sheet, style);
        layout->addWidget(port->tabs());
        pgc2->addTab(sheet, QString());
        return port;
    };
    // The call order fixes the tab indices: port 1 is tab 0 and port 2 is tab 1, which
    // retranslateUi and SetPortPages address by number.
    port1_ = addPort("ts5", qv6620::kThroughPort1Style);
    port2_ = addPort("ts6", qv6620::kThroughPort2Style);
    pgc2->setCurrentIndex(0);
    body->addWidget(pgc2);
    // A stretch of 1 gives the results group the panel's spare height.
    PanelLayout()->addWidget(results_, 1);
    // This runs before SetPortPages, so onePort_ is still false here and tab 0 gets its port
    // caption.
    retranslateUi();
}

TDetail_QV6620_ThroughFrm::~TDetail_QV6620_ThroughFrm() = default;

void TDetail_QV6620_ThroughFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->setTitle(qv6620::ResultsCaption());
    port1_->retranslateUi();
    port2_->retranslateUi();
    // A one-port model shows a single tab, so it gets no caption.
    pgc2->setTabText(0, onePort_ ? QString() : tr("Port 1"));
    pgc2->setTabText(1, tr("Port 2"));
}

void TDetail_QV6620_ThroughFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) // the filter names follow the language too
            ShowResults();
    }
}

void TDetail_QV6620_ThroughFrm::showEvent(QShowEvent* event)
{
    TfrmDetailTemplate::showEvent(event);
    // Spontaneous shows, which come from the window system, are skipped. portsSet_ is set before
    // the lookup, so the machine type is read only once, even if the lookup fails.
    if (!event->spontaneous() && !portsSet_) {
        portsSet_ = true;
        SetPortPages();
    }
}

void TDetail_QV6620_ThroughFrm::SetPortPages()
{
    // If the lookup throws, machineType stays 0. Because 0 is not kOnePortModel, both tabs stay
    // visible.
    int machineType = 0;
    try {
        machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        // Both ports stay reachable; the values are all there.
        ShowFailure(QString::fromUtf8(e.what()));
    }
    onePort_ = machineType == kOnePortModel;
    pgc2->setTabVisible(1, !onePort_);
    pgc2->setTabText(0, onePort_ ? QString() : tr("Port 1"));
}

void TDetail_QV6620_ThroughFrm::SetDetailCaption()
{
    TfrmDetailTemplate::SetDetailCaption();
    // Each port writes the zero texts of its own PortStyle.
    port1_->SetZeroTexts();
    port2_->SetZeroTexts();
}

void TDetail_QV6620_ThroughFrm::ShowData()
{
    ShowSettings();
    ShowResults();
    // This is set only after both parts are filled, so a language change before the first ShowData
    // does not show results from an unfilled record.
    filled_ = true;
}

void TDetail_QV6620_ThroughFrm::ShowSettings()
{
    settings_->ShowSettings(TPublicInfo, TStr_6620_result);
}

void TDetail_QV6620_ThroughFrm::ShowResults()
{
    // The image's own times: both ports share one duration.
    const float elapsed = qv6620::ElapsedSeconds(qv6620::ReadHeader(TStr_6620_result));
    // Both ports read the same record through their own layouts and get the same elapsed value.
    port1_->ShowResults(qv6620::ReadPort(TStr_6620_result, qv6620::kThroughPort1), elapsed);
    port2_->ShowResults(qv6620::ReadPort(TStr_6620_result, qv6620::kThroughPort2), elapsed);
}

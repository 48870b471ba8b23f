/*
 * Shows a one-port traffic record as a settings group above a results box that holds the port
 * pages. SetDetailCaption puts zero texts into the pages. ShowData writes the settings and then
 * the port results and sets filled_. After a record, a language change reruns only ShowResults, so
 * the settings texts are refreshed by retranslateUi alone.
 */
#include "Detail_QV6620_Terminal.h"

#include "u_dataview.h"

#include <QEvent>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

TDetail_QV6620_TerminalFrm::TDetail_QV6620_TerminalFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_TerminalFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    settings_ = std::make_unique<qv6620::SettingsGroup>(Panel1);
    PanelLayout()->addWidget(settings_->box());
    results_ = new QGroupBox(Panel1);
    results_->setObjectName(QStringLiteral("GroupBox2"));
    auto* body = new QVBoxLayout(results_);
    body->setContentsMargins(4, 2, 4, 4);
    // The port pages are built in the terminal style, inside the results box.
    port_ = std::make_unique<qv6620::PortPages>(results_, qv6620::kTerminalStyle);
    body->addWidget(port_->tabs());
    PanelLayout()->addWidget(results_, 1);
    retranslateUi();
}

TDetail_QV6620_TerminalFrm::~TDetail_QV6620_TerminalFrm() = default;

void TDetail_QV6620_TerminalFrm::retranslateUi()
{
    settings_->retranslateUi();
    results_->setTitle(qv6620::ResultsCaption());
    port_->retranslateUi();
}

void TDetail_QV6620_TerminalFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) // the filter names follow the language too
            ShowResults();
    }
}

void TDetail_QV6620_TerminalFrm::SetDetailCaption()
{
    TfrmDetailTemplate::SetDetailCaption();
    port_->SetZeroTexts();
}

void TDetail_QV6620_TerminalFrm::ShowData()
{
    ShowSettings();
    ShowResults();
    filled_ = true;
}

void TDetail_QV6620_TerminalFrm::ShowSettings()
{
    settings_->ShowSettings(TPublicInfo, TStr_6620_result);
}

void TDetail_QV6620_TerminalFrm::ShowResults()
{
    const qv6620::Header header = qv6620::ReadHeader(TStr_6620_result);
    // The results come from the port read with kTerminalPort, together with the elapsed seconds
    // taken from the record header.
    port_->ShowResults(qv6620::ReadPort(TStr_6620_result, qv6620::kTerminalPort),
                       qv6620::ElapsedSeconds(header));
}

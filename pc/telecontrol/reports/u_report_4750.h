#pragma once
// The QV4750 report window: the report of an FSK error test, data-channel
// test, message monitoring or master-station simulation record (the kinds of
// report_kinds.h, the message pages of message_pages.h) on the shared
// report-window body, with the import button.
#include "message_layout.h"
#include "report_windows.h"

namespace qv::reports {

class Tfrm_4750_report : public TReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_4750_report(QWidget* parent = nullptr);
    ~Tfrm_4750_report() override;

    // "fsk": the tool bar takes the place and size of its control bar; any
    // other name does nothing.
    void ArrangeToolBar(const QString& name);
    const qv::tc::TFrameGroup& FrameGroup() const { return group_; }

  protected:
    void BuildReport() override;
    void FreeReports() override {}
    QString ShownCaption() const override;
    QString ProposedSaveName() const override;

  private:
    qv::tc::TFrameGroup group_;
};

// The caption by MachineType: "QV4750表报" (12, 37), "QV4755表报" (21),
// "QV4760表报" (22); empty for any other, which keeps the form's caption.
QString Report4750Caption(int machineType);

} // namespace qv::reports

using qv::reports::Tfrm_4750_report;

#pragma once
// The QV4760 report window: the report of an IEC 104 monitoring, simulation
// or ping record (report_4760.h) on the shared report-window body, with the
// import button.
#include "report_windows.h"

#include <QDateTime>

namespace qv::reports {

class Tfrm_4760_report : public TReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_4760_report(QWidget* parent = nullptr);
    ~Tfrm_4760_report() override;

    // When the window was shown (printed on every page).
    QDateTime ReportTime() const { return reportTime_; }
    // The templates' folder; by default Bin beside the program.
    void SetTemplateFolder(const QString& folder) { binFolder_ = folder; }

  protected:
    void BuildReport() override;
    void FreeReports() override {}
    QString ProposedSaveName() const override;

  private:
    QDateTime reportTime_;
    QString binFolder_;
};

// The save name: model word by MachineType ("QV4750_" for 12 and 37,
// "QV4755_" for 21, "QV4760_" for 22, none for others) + function-type text
// + "_" + record number, without path characters.
QString Report4760SaveName(int machineType, const QString& functionType, const QString& bianh);

} // namespace qv::reports

using qv::reports::Tfrm_4760_report;

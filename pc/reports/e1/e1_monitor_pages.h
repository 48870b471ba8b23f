#pragma once
// The QV4830 monitoring reports: one or two watched channels (TReport_HIZMS)
// and the pulse-mask page with its picture (TReport_pulse).
#include "e1_pages.h"

namespace dv {
struct TResult;
}

namespace qv::reports {

class TReport_HIZMS : public TE1RowReport {
  public:
    explicit TReport_HIZMS(TCell* cell) : TE1RowReport(cell, kTwoChannelLayout) {}

    void FillPages() override;

  protected:
    // Error counts, M.2100, alarm seconds, signal analysis and event count of
    // one channel under the cursor.
    void WriteChannelResults(const dv::TResult& result);
    // Both channels; the second one's alarms go on a continuation sheet when
    // the first page has no room for them.
    void WriteTwoChannelResults(const QString& title);

  private:
    void WriteSettings(bool twoChannels);
    // Steps shared by both channels: the error heading and rows (rows by
    // `errorFrame`), and the M.2100 block.
    void WriteErrors(const dv::TResult& result, int errorFrame, bool ratioModel);
    void WriteAlarmRows(const dv::TResult& result);
    void WriteSignalAndEvents(const dv::TResult& result);
    int machineType_ = 0;
};

class TReport_pulse : public TE1RowReport {
  public:
    explicit TReport_pulse(TCell* cell) : TE1RowReport(cell, kTwoChannelLayout) {}

    void FillPages() override;
};

class TReport_HIZMS_4830 : public TReport_HIZMS {
  public:
    explicit TReport_HIZMS_4830(TCell* cell, const QString& model = QStringLiteral("QV4830"));
};
class TReport_pulse_4830 : public TReport_pulse {
  public:
    explicit TReport_pulse_4830(TCell* cell, const QString& model = QStringLiteral("QV4830"));
};

} // namespace qv::reports

using qv::reports::TReport_HIZMS;
using qv::reports::TReport_HIZMS_4830;
using qv::reports::TReport_pulse;
using qv::reports::TReport_pulse_4830;

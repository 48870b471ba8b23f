#pragma once
// TReport4740: the line report of the ADSL line testers on one template page:
// the settings part (times, function, standard, threshold grid) and the
// results part (line state, measured values with a verdict picture each, the
// line-analysis counters and the threshold-alarm counters). Models 23 and 24
// read TStr_4740_result and the texts the parameter window left in
// TShareData; model 43 reads its packed result block and QV4740AVerdicts.
#include "public_report.h"

#include <QString>

namespace qv::reports {

class TReport4740 : public TPublicReport {
  public:
    explicit TReport4740(TCell* cell) : TPublicReport(cell) {}

    // Models 23, 24 and 43 only; function 0 the full report, 1 the short one.
    void WriteBody(int machineType, int functionCode) override;
    void WriteFullReport(int machineType);
    // Writes nothing: the page keeps its header and footer only.
    void WriteShortReport() {}
    void WriteSettingsPage(int machineType);
    void WriteResultsPage(int machineType);

    static bool IsLineTesterModel(int machineType);
    // "AUTO" .. "AnnexM" for 0-7, empty otherwise.
    static QString StandardText(int code);
    // "Внутренняя" for 0, "FAST" for 1, empty otherwise.
    static QString ChannelText(int code);

  private:
    // A caption block at col and the up/down labels beside it.
    void WriteCaptionPair(int col, const QString& caption);
    // A caption pair with its up and down values `gap` columns right of it.
    void WriteValuePair(int col, const QString& caption, const QString& up, const QString& down, int gap,
                        int width);
    void WriteLineRow(int machineType);
    void WriteVerdictPictures(int machineType);
    void WriteLineCounters(int machineType);
    void WriteAlarmCounters(int machineType);
};

} // namespace qv::reports

using qv::reports::TReport4740;

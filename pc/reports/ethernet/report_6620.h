#pragma once
// TReport6620: the report of an Ethernet tester record on template pages. The
// body picks the page builder by the record's function type; every builder
// starts with the settings block and fills its page from the row cursor down
// to the sign-off block. The values come from TStr_6620_result through the
// same image readers and derived quantities the detail windows use.
#include "public_report.h"

#include <QString>

#include <initializer_list>

namespace qv6620 {
struct Port;
}
namespace rfc2544 {
struct Record;
}

namespace qv::reports {

class TReport6620 : public TPublicReport {
  public:
    explicit TReport6620(TCell* cell) : TPublicReport(cell) {}

    // Nothing for machine types other than the Ethernet testers' and for
    // function types without a page builder.
    void WriteBody(int machineType, int functionCode) override;
    // Function types 0 and 21 (one port) and 1 (two ports on machine type 30).
    void WriteTerminalPage();
    void WriteThroughPage();
    // Function types 2, 7, 8, 9 and 10.
    void WriteLoopbackPage();
    void WriteBertPage();
    void WriteDelayVariationPage();
    void WriteInterruptPage();
    void WriteLoopDelayPage();
    // Function type 20: a section per benchmark tested, each from a sheet of
    // its own, with the chart pictures the RFC 2544 window left. Throws
    // TReportError when a picture the window saves is missing.
    void WriteRfc2544Pages();

    // A label text as a column heading: its first ":" and then its first "："
    // removed.
    static QString HeadingFromLabel(const QString& label);
    // The machine types whose records this report writes.
    static bool IsEthernetModel(int machineType);
    // Whether a function type has a page builder here.
    static bool HasPageBuilder(int functionCode);

  private:
    // A text over `width` columns from `col` of the row cursor's row.
    struct SpanCell {
        int col;
        int width;
        QString text;
    };
    enum class TrafficPage { Terminal, Through };

    // The cells, then columns `mergeFrom`..36 merged (0: none); the row ends.
    void WriteCells(std::initializer_list<SpanCell> cells, int mergeFrom = 0);
    // Zones 1.. with the texts, then the merge; the row ends.
    void WriteZones(std::initializer_list<QString> texts, int mergeFrom = 0);
    // Up to three label/value pairs six columns wide each, the rest merged.
    void WritePairs(std::initializer_list<QString> texts);
    void EndRow(int mergeFrom);

    // "Функция:" and the function name, "网络连接：" and the link speed.
    void WriteTrafficFunctionRow();
    void WritePortSection(const qv6620::Port& port, float elapsedSeconds, TrafficPage page, bool secondPort);
    void WriteFilterList(const qv6620::Port& port, TrafficPage page);
    // The rest of the body one empty block, then the sign-off block.
    void ClosePage();

    void WriteThroughputSection(const rfc2544::Record& r);
    void WriteFrameLossSection(const rfc2544::Record& r);
    void WriteLatencySection(const rfc2544::Record& r);
    void WriteBackToBackSection(const rfc2544::Record& r);
    // The three "#", step and loss headings of a step table; the row ends.
    void WriteStepHeading(const QString& lossHeading);
    // The frame-loss steps of frame length `size` (0..7), then its picture
    // when the window saved one.
    void WriteStepTable(const rfc2544::Record& r, int size, const QString& lossHeading, bool picture,
                        bool last);
    // The picture over columns 1-36 of the row cursor's row and 10 below,
    // its file deleted; the row cursor moves past it.
    void PlaceChartPicture(const QString& fileName);
};

} // namespace qv::reports

using qv::reports::TReport6620;

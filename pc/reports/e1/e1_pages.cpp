/*
 * Supplies the shared row-writing steps of the E1 reports, the data, G.703 and HIZ page builders,
 * and the table that picks a builder class. TE1RowReport holds the current sheet in sheet_ and the
 * last written row in cursor_. Row and Heading take their row from next(), which moves the cursor,
 * so the order of the calls is the order of the rows. TOnePageE1Report adds Begin, Section and
 * Finish for reports that stay on sheet 0, and Begin must come before any row. E1PageBuilder maps
 * a report window kind and builder kind to a factory for the matching class.
 */
#include "e1_pages.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "clock.h"
#include "e1_converter_report.h"
#include "e1_monitor_pages.h"
#include "e1_page_texts.h"
#include "e1_terminal_report.h"
#include "report_models.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <QStringList>

namespace qv::reports {

namespace {

// Last cell column that blank merges run up to.
constexpr int kE1PagesLastColumn = 8;
// Footer row, merged by BeginPages and again before a continuation sheet.
constexpr int kE1PagesFooterRow = 39;
// Last body row. Finish blanks the rows up to it before writing the sign-off.
constexpr int kE1PagesLastBodyRow = 32;

} // namespace

// True for machine types 34, 39, 40 and 41. It picks the 32-bit or the 16-bit change pattern, and
// on the G.703 page it also picks which pattern code means change.
bool WidePatternModel()
{
    return MachineTypeIn(CurrentMachineType(), {34, 39, 40, 41});
}

bool WithoutRxLevel(const QString& model)
{
    // The list is built once, on the first call. The match is exact and case-sensitive, so an
    // empty or differently spelled name keeps the RX-level cell.
    static const QStringList models{QStringLiteral("QV4830"), QStringLiteral("MK5830"),
                                    QStringLiteral("QV4815"), QStringLiteral("MK5815"),
                                    QStringLiteral("QV7710"), QStringLiteral("QV7730"),
                                    QStringLiteral("QV4870"), QStringLiteral("QV4810")};
    return models.contains(model);
}

void TE1RowReport::BeginPages(QString* title)
{
    // Resets the page to sheet 0 with the cursor at row 1. WriteHeaderBlock returns the number of
    // rows it used, so the first next() lands below the header.
    sheet_ = 0;
    cursor_ = 1;
    cursor_ += WriteHeaderBlock(1, 0, title);
    // The footer row is merged up front, so every report closes its first sheet the same way.
    MergeOn(0, 1, kE1PagesFooterRow, kE1PagesLastColumn, kE1PagesFooterRow);
}

int TE1RowReport::Row(std::initializer_list<QString> texts, int emptyFrom)
{
    // The returned row lets callers add cells to it, as the G.703 octet-loss cell does. An
    // emptyFrom of zero or below leaves the row unmerged; with two texts and 4, columns 4-8 become
    // one blank cell.
    const int row = next();
    WriteLabelValueRow(row, sheet_, texts);
    if (emptyFrom > 0)
        MergeOn(sheet_, emptyFrom, row, kE1PagesLastColumn, row);
    return row;
}

int TE1RowReport::Heading(const QString& title, double size)
{
    // Unlike Section, it follows sheet_, so once a continuation sheet exists the headings land on
    // it.
    const int row = next();
    MergeSectionRow(row, sheet_);
    Cell->SetCellText(1, row, sheet_, title);
    SetCellFontSpec(1, row, sheet_, wb::FontBold, size, 33);
    return row;
}

void TE1RowReport::MergeBlank(int first, int last)
{
    // An empty range is skipped: with the cursor at 34, first is 35 > 32, so nothing is merged.
    if (first <= last)
        MergeOn(sheet_, 1, first, kE1PagesLastColumn, last);
}

void TE1RowReport::StartContinuationSheet(const QString& title)
{
    // The new sheet becomes current and is counted in SheetCount before its columns are set up
    // from layout_.
    Cell->InsertSheets(1, 1);
    Cell->SetCurrentSheet(1);
    Cell->SelectCell(1, kE1PagesFooterRow);
    ++SheetCount;
    NewSheets(layout_.columns, 40, 1, 1);
    // The title is merged over rows 1-2, and row 3 holds the print time from the clock, the record
    // number and the report name.
    MergeOn(1, 1, 1, kE1PagesLastColumn, 2);
    Cell->SetCellStyleCode(1, 1, 1, 1);
    SetCellFontSpec(1, 1, 1, wb::FontBold, 16, 36);
    Cell->SetCellText(1, 1, 1, title);
    WriteLabelValueRow(3, 1,
                       {ReportText(text::kPrintTime), TDataFunc::DateTimeToText(qv::clock().now()),
                        ReportText(text::kRecordNumber), TPublicInfo.Bianh, ReportText(text::kReportName),
                        TPublicInfo.record_name});
    // Every later Row and Heading goes to sheet 1, and a cursor of 3 puts the next row at 4.
    sheet_ = 1;
    cursor_ = 3;
}

void TOnePageE1Report::Begin()
{
    // Writes the header through BeginPages, then sets a row height on sheet 0.
    BeginPages();
    Cell->SetRowHeight(1, 28, 4, 0);
}

// Always writes to sheet 0 and sets the height of the section row; these reports never start a
// continuation sheet.
void TOnePageE1Report::Section(const char* title, double size)
{
    const int row = next();
    MergeSectionRow(row, 0);
    Cell->SetRowHeight(1, 28, row, 0);
    Cell->SetCellText(1, row, 0, ReportText(title));
    SetCellFontSpec(1, row, 0, wb::FontBold, size, 33);
}

// Three rows of G.821 values; the last row is blank from column 7.
void TOnePageE1Report::G821Rows()
{
    const auto& g = TG821Analyse;
    Row({ReportText(e1text::kEs), g.es821, ReportText(e1text::kSes), g.Ses821, ReportText(e1text::kDm),
         g.Dm});
    Row({ReportText(e1text::kUas), g.Unava821, ReportText(e1text::kEsPercent), g.Baies821,
         ReportText(e1text::kSesPercent), g.Baises821});
    Row({ReportText(e1text::kDmPercent), g.Baidm, ReportText(e1text::kUasPercent), g.Baiunava821}, 7);
}

void TOnePageE1Report::Finish()
{
    // The event log starts one row below the cursor, and the cursor moves past every row it
    // reports. The rows left through row 32 are then merged across to the last column of sheet 0,
    // and the sign-off follows on sheet 0.
    cursor_ += WriteEventLogBlock(cursor_ + 1, 0);
    MergeOn(0, 1, cursor_ + 1, Cell->GetColumnCount(0) - 1, kE1PagesLastBodyRow);
    WriteSignOffBlock(0);
}

void TReport_data::FillPages()
{
    const auto& s = TSetInfo;
    // Any nonzero mode is asynchronous. bitMode needs mode 1 and a pattern code above 8, so it
    // only occurs in asynchronous mode.
    const bool async = s.sync_async_mode_code != 0;
    const bool bitMode = s.sync_async_mode_code == 1 && s.pattern_code > 8;

    Begin();
    // Without a TX clock the report shows no clock edge, else no TX rate; the
    // record itself stays as loaded for the detail window.
    const QString txClockEdge = s.tx_clk_mode_code == 0 ? ReportText(e1text::kNone) : s.tx_clk_edge;
    const QString txRate = s.tx_clk_mode_code == 0 ? s.sync_tx_rate : ReportText(e1text::kNone);

    Row({ReportText(text::kFunction), s.function_type, ReportText(e1text::kResolution), s.statistics_interval,
         ReportText(text::kInterface), s.line_interface3});
    Row({ReportText(e1text::kDteDce), s.DTE_DCE_mode, ReportText(e1text::kTransferMode), s.sync_async_mode,
         ReportText(e1text::kPattern), s.pattern});
    // Pattern code 8 replaces the polarity with the change pattern: 32-bit on wide models, 16-bit
    // on the others.
    const bool changed = s.pattern_code == 8;
    Row({ReportText(changed ? e1text::kChange : e1text::kPolarity),
         changed ? (WidePatternModel() ? s.pattern_32bit : s.pattern_16bit) : s.polarity,
         ReportText(e1text::kPrbsStandard), s.PRBS_Stand, ReportText(e1text::kErrorMode),
         s.insert_error_mode});
    Row({ReportText(e1text::kErrorRate), bitMode ? ReportText(e1text::kBit) : s.insert_error_rate,
         ReportText(e1text::kBlockLength), s.block_len},
        7);
    // Asynchronous mode writes two packet rows; synchronous mode writes the two clock rows
    // instead.
    if (async) {
        Row({ReportText(e1text::kDataLength), s.pkt_data_len, ReportText(e1text::kStartBit), s.pkt_start_bit,
             ReportText(e1text::kStopBit), s.pkt_stop_bit});
        Row({ReportText(e1text::kParityBit), s.pkt_parity, ReportText(e1text::kBaudRate), s.pkt_tx_rate}, 7);
    } else {
        // Clock rows: label 1, value 2, label 3-4, value 5, label 6-7, value 8.
        const struct {
            const char* labels[3];
            QString values[3];
        } clockRows[] = {
            {{e1text::kTxClockRate, e1text::kTxClockOutEdge, e1text::kClockEdge},
             {s.tx_clk_mode, s.tx_clk_out_edge, txClockEdge}},
            {{e1text::kRxClockRate, e1text::kRxClockEdge, e1text::kTxRate},
             {s.rx_clk_mode, s.rx_clk_edge, txRate}},
        };
        // Each clock row merges columns 3-4 and 6-7, then writes its three label/value pairs into
        // the matching columns.
        for (const auto& r : clockRows) {
            const int row = next();
            MergeOn(0, 3, row, 4, row);
            MergeOn(0, 6, row, 7, row);
            const int labelColumns[] = {1, 3, 6};
            const int valueColumns[] = {2, 5, 8};
            for (int i = 0; i < 3; ++i) {
                Cell->SetCellText(labelColumns[i], row, 0, ReportText(r.labels[i]));
                Cell->SetCellText(valueColumns[i], row, 0, r.values[i]);
            }
        }
    }

    const auto& b = TBasicAnalyse;
    const auto& w = TWanrnSecond;
    Section(text::kResults, 12);
    Section(e1text::kBasicAnalysis);
    Row({ReportText(e1text::kErrors), b.Total_errors_BT, ReportText(e1text::kEfs), b.Efs_BT,
         ReportText(e1text::kAverageRate), b.Avg_error_rate_BT});
    // Bit mode leaves out the EFS%, block, EB and EBR rows.
    if (!bitMode) {
        Row({ReportText(e1text::kEfsPercent), b.Bai_efs_BT, ReportText(e1text::kBlock), b.Blockcount,
             ReportText(e1text::kEb), b.Eb});
        Row({ReportText(e1text::kEbr), b.Block_avg_er}, 4);
    }
    Section(e1text::kAlarmSeconds);
    // Asynchronous pages have no clock-loss cell. Synchronous pages add it and, for pattern codes
    // below 5, a clock-slip row.
    if (async) {
        Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kPatternLoss),
             w.pattern_loss},
            7);
    } else {
        Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kPatternLoss), w.pattern_loss,
             ReportText(e1text::kClockLoss), w.Clock_loss});
        if (s.pattern_code < 5)
            Row({ReportText(e1text::kClockSlip), w.clock_slip}, 4);
    }
    Section(e1text::kG821);
    if (!bitMode)
        G821Rows();
    // Signal analysis is written only in synchronous mode, and then only the line rate.
    if (!async) {
        Section(e1text::kSignalAnalysis);
        Row({ReportText(e1text::kRxLineRate), TSignalAnalyse.Line_frq}, 4);
    }
    Finish();
}

void TReport_G703::FillPages()
{
    const auto& s = TSetInfo;
    // Only code 1 counts as octet timing.
    const bool octetTiming = s.byte_8t_code == 1;

    Begin();
    bool changed = false;
    QString pattern = s.polarity;
    // The code that means change is 8 on wide models and 7 on the others. When it matches, the
    // second cell shows the change pattern under the change label.
    if (WidePatternModel()) {
        changed = s.pattern_code == 8;
        if (changed)
            pattern = s.pattern_32bit;
    } else {
        changed = s.pattern_code == 7;
        if (changed)
            pattern = s.pattern_16bit;
    }
    Row({ReportText(text::kFunction), s.function_type, ReportText(e1text::kTxClockRate), s.tx_clk_type,
         ReportText(e1text::kResolution), s.statistics_interval});
    Row({ReportText(e1text::kPattern), s.pattern, ReportText(changed ? e1text::kChange : e1text::kPolarity),
         pattern, ReportText(e1text::kPrbsStandard), s.PRBS_Stand});
    Row({ReportText(e1text::kErrorType), s.insert_error_type, ReportText(e1text::kErrorMode),
         s.insert_error_mode, ReportText(e1text::kErrorRate), s.insert_error_rate});
    Row({ReportText(e1text::kOctetTiming), s.byte_8t, ReportText(e1text::kBlockLength), s.block_len}, 7);

    const auto& b = TBasicAnalyse;
    const auto& w = TWanrnSecond;
    Section(text::kResults, 12);
    Section(e1text::kBasicAnalysis);
    Row({ReportText(e1text::kErrors), b.Total_errors_BT, ReportText(e1text::kEfs), b.Efs_BT,
         ReportText(e1text::kAverageRate), b.Avg_error_rate_BT});
    Row({ReportText(e1text::kEfsPercent), b.Bai_efs_BT, ReportText(e1text::kBlock), b.Blockcount,
         ReportText(e1text::kEb), b.Eb});
    Row({ReportText(e1text::kEbr), b.Block_avg_er}, 4);

    Section(e1text::kAlarmSeconds);
    Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kAis), w.ais,
         ReportText(e1text::kPatternLoss), w.pattern_loss});
    // There are four cases. Code ≤ 4 with octet timing: clock slip, then the octet-loss label in
    // columns 4-5 and its value in column 6. Code ≤ 4 without octet timing: clock slip only, blank
    // from column 4. Code above 4 with octet timing: octet loss alone, label in columns 1-2, value
    // in column 3, blank from column 4. Otherwise no row is written.
    if (s.pattern_code <= 4) {
        if (octetTiming) {
            const int row = Row({ReportText(e1text::kClockSlip), w.clock_slip}, 7);
            MergeOn(0, 4, row, 5, row);
            Cell->SetCellText(4, row, 0, ReportText(e1text::kOctetLoss));
            Cell->SetCellText(6, row, 0, w.Octet_loss);
        } else {
            Row({ReportText(e1text::kClockSlip), w.clock_slip}, 4);
        }
    } else if (octetTiming) {
        const int row = next();
        MergeOn(0, 1, row, 2, row);
        Cell->SetCellText(1, row, 0, ReportText(e1text::kOctetLoss));
        Cell->SetCellText(3, row, 0, w.Octet_loss);
        MergeOn(0, 4, row, kE1PagesLastColumn, row);
    }

    Section(e1text::kG821);
    G821Rows();
    Section(e1text::kSignalAnalysis);
    Row({ReportText(e1text::kRxLineRate), TSignalAnalyse.Line_frq, ReportText(e1text::kRxFrequencyOffset),
         TSignalAnalyse.Line_frq_dif},
        7);
    Finish();
}

void TReport_HIZ::ErrorCountRows()
{
    const auto& b = TBasicAnalyse;
    // The cursor moves to the first row even when the frame type writes none.
    const int row = next();
    // The first row goes through WriteLabelValueRow on sheet 0 with explicit blank merges: from
    // column 4 for code errors only, from column 7 for FAS and code, none for the full row, which
    // also gets an E-bit row.
    switch (TSetInfo.frame_type_code) {
    case 0:
        WriteLabelValueRow(row, 0, {ReportText(e1text::kCodeErrors), b.Total_errors_CODE});
        MergeOn(0, 4, row, kE1PagesLastColumn, row);
        break;
    case 1:
    case 4:
        WriteLabelValueRow(row, 0,
                           {ReportText(e1text::kFasErrors), b.Total_errors_FAS,
                            ReportText(e1text::kCodeErrors), b.Total_errors_CODE});
        MergeOn(0, 7, row, kE1PagesLastColumn, row);
        break;
    case 2:
    case 3:
        WriteLabelValueRow(row, 0,
                           {ReportText(e1text::kFasErrors), b.Total_errors_FAS,
                            ReportText(e1text::kCodeErrors), b.Total_errors_CODE,
                            ReportText(e1text::kCrc4Errors), b.Total_errors_CRC4});
        Row({ReportText(e1text::kEbitErrors), b.Total_errors_EBIT}, 4);
        break;
    default:
        break;
    }
}

void TReport_HIZ::AlarmRows()
{
    const auto& w = TWanrnSecond;
    const int f = TSetInfo.frame_type_code;
    // A frame type outside 0-4 writes nothing under the alarm heading.
    if (f < 0 || f > 4)
        return;
    // Type 0 has no remote-alarm cell, so the row ends blank from column 7.
    if (f == 0) {
        Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kAis), w.ais}, 7);
        return;
    }
    Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kAis), w.ais,
         ReportText(e1text::kRemoteAlarm), w.RM_ALM});
    switch (f) {
    case 1:
    case 2:
        Row({ReportText(e1text::kRemoteMfAlarm), w.RM_MF_ALM, ReportText(e1text::kFrameLoss), w.FRAME_LS,
             ReportText(e1text::kCasMfLoss), w.CAS_MF_LS});
        if (f == 2)
            Row({ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS}, 4);
        break;
    case 3:
        Row({ReportText(e1text::kFrameLoss), w.FRAME_LS, ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS}, 7);
        break;
    case 4:
        Row({ReportText(e1text::kFrameLoss), w.FRAME_LS}, 4);
        break;
    default:
        break;
    }
}

void TReport_HIZ::FillPages()
{
    const auto& s = TSetInfo;
    Begin();
    Row({ReportText(text::kFunction), s.function_type, ReportText(e1text::kResolution), s.statistics_interval,
         ReportText(e1text::kFraming), s.frame_type});
    Row({ReportText(text::kInterface), s.line_interface1, ReportText(e1text::kLineCoding), s.line_interface2},
        7);

    Section(text::kResults, 12);
    Section(e1text::kErrorCount);
    ErrorCountRows();

    // M.2100 is written only for a nonzero frame type, the same rule as in the monitor report.
    if (s.frame_type_code != 0) {
        const auto& m = TM2100Analyse;
        Section(e1text::kM2100);
        Section(e1text::kTxDirection, 9);
        Row({ReportText(e1text::kEs), m.Tx_es, ReportText(e1text::kSes), m.Tx_ses, ReportText(e1text::kUas),
             m.Tx_unava});
        Section(e1text::kRxDirection, 9);
        Row({ReportText(e1text::kEs), m.Rx_es, ReportText(e1text::kSes), m.Rx_ses, ReportText(e1text::kUas),
             m.Rx_unava});
    }

    Section(e1text::kAlarmSeconds);
    AlarmRows();

    const auto& sig = TSignalAnalyse;
    Section(e1text::kSignalAnalysis);
    // Models listed by WithoutRxLevel get no receive-level cell.
    if (WithoutRxLevel(TPublicInfo.model_name)) {
        Row({ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
             sig.Line_frq_dif},
            7);
    } else {
        Row({ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
             sig.Line_frq_dif, ReportText(e1text::kRxLevel), sig.signal_level});
    }
    Finish();
}

// The model argument is ignored; each class builds exactly what its base builds.
TReport_data_4820::TReport_data_4820(TCell* cell, const QString&) : TReport_data(cell) {}
TReport_data_4830::TReport_data_4830(TCell* cell, const QString&) : TReport_data(cell) {}
TReport_G703_4820::TReport_G703_4820(TCell* cell, const QString&) : TReport_G703(cell) {}
TReport_G703_4830::TReport_G703_4830(TCell* cell, const QString&) : TReport_G703(cell) {}
TReport_HIZ_4810::TReport_HIZ_4810(TCell* cell, const QString&) : TReport_HIZ(cell) {}
TReport_HIZ_4820::TReport_HIZ_4820(TCell* cell, const QString&) : TReport_HIZ(cell) {}

namespace {

// Each make<T> is a separate function returning a captureless lambda that creates a T for the
// given cell, so the table can hold plain function pointers.
template <class T> PageBuilderFactory make()
{
    return [](TCell* cell) -> std::unique_ptr<TReport> { return std::make_unique<T>(cell); };
}

// One table entry: a report window kind, a builder kind, and the function that yields its factory.
struct E1BuilderRow {
    ReportWindowKind window;
    E1Builder builder;
    PageBuilderFactory (*factory)();
};

// The per-model classes of each E1 report window.
const E1BuilderRow kE1Builders[] = {
    {ReportWindowKind::QV4810, E1Builder::Terminal, &make<TReport_terminal_4810>},
    {ReportWindowKind::QV4810, E1Builder::HIZ, &make<TReport_HIZ_4810>},
    {ReportWindowKind::QV4820, E1Builder::Terminal, &make<TReport_terminal_4820>},
    {ReportWindowKind::QV4820, E1Builder::Data, &make<TReport_data_4820>},
    {ReportWindowKind::QV4820, E1Builder::G703, &make<TReport_G703_4820>},
    {ReportWindowKind::QV4820, E1Builder::HIZ, &make<TReport_HIZ_4820>},
    {ReportWindowKind::QV4820, E1Builder::Conver, &make<TReport_Conver_4820>},
    {ReportWindowKind::QV4830, E1Builder::Terminal, &make<TReport_terminal_4830>},
    {ReportWindowKind::QV4830, E1Builder::Data, &make<TReport_data_4830>},
    {ReportWindowKind::QV4830, E1Builder::G703, &make<TReport_G703_4830>},
    {ReportWindowKind::QV4830, E1Builder::Conver, &make<TReport_Conver_4830>},
    {ReportWindowKind::QV4830, E1Builder::HIZMS, &make<TReport_HIZMS_4830>},
    {ReportWindowKind::QV4830, E1Builder::Pulse, &make<TReport_pulse_4830>},
};

} // namespace

// Linear search in which the first matching pair wins. A pair not in the table, such as QV4810
// with Data or QV4830 with HIZ, returns a default-constructed factory, which the caller has to
// handle.
PageBuilderFactory E1PageBuilder(ReportWindowKind window, E1Builder builder)
{
    for (const E1BuilderRow& row : kE1Builders)
        if (row.window == window && row.builder == builder)
            return row.factory();
    return {};
}

} // namespace qv::reports

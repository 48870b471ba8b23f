/*
 * Builds the cell pages of the monitoring report, for one or two watched E1 channels, and of the
 * pulse-mask report. TReport_HIZMS::FillPages caches the machine type, writes the header and
 * settings, and then the results of each channel. Every helper takes its row from next(), so the
 * order of the calls is the order of the rows on the sheet. In two-channel mode, the second
 * channel's alarm, signal and event rows move to a continuation sheet when they cannot fit above
 * the sign-off rows. The pulse report puts a picture above a three-row result grid placed at fixed
 * rows.
 */
#include "e1_monitor_pages.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "e1_page_texts.h"
#include "report_models.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <cstdint>

namespace qv::reports {

namespace {

// Last cell column; blank merges that close off a row run up to it.
constexpr int kMonitorLastColumn = 8;
// Footer row, merged across the full width of the first sheet before a continuation sheet is
// started.
constexpr int kMonitorFooterRow = 39;
// Last row of the first sheet that is blanked out when the rest of the second channel moves to a
// continuation sheet.
constexpr int kMonitorLastFreeRow = 38;
// Last body row: blank fills stop here, and the fit check for the second channel treats any row
// past it as not fitting.
constexpr int kMonitorLastBodyRow = 32;

// Alarm rows of table A for a frame type.
int AlarmRowCount(int frameType)
{
    // These counts must match WriteAlarmRows. Type 0 writes only the signal-loss row; types 1, 3
    // and 4 write the shared row plus one more; type 2 writes the shared row plus two more. Any
    // other type writes only the heading, so it counts 0.
    switch (frameType) {
    case 0:
        return 1;
    case 2:
        return 3;
    case 1:
    case 3:
    case 4:
        return 2;
    default:
        return 0;
    }
}

// The error heading of the count / ratio models follows the description key.
QString CountRateHeading()
{
    // Only the two description keys get a heading text. "english_desc" uses a fixed text rather
    // than the string table, and any other key gives an empty heading cell.
    const QString key = DescKey();
    if (key == QLatin1String("simple_chinese"))
        return ReportText(e1text::kErrorsCountRate);
    if (key == QLatin1String("english_desc"))
        return QStringLiteral("Errors count/Rate");
    return {};
}

bool FunctionCodeIs(int code)
{
    // The stored code is cast to a 32-bit signed int before it is compared with the plain int
    // argument.
    return static_cast<std::int32_t>(TSetInfo.function_type_code) == code;
}

} // namespace

// ---- Two-channel monitoring -------------------------------------------------

void TReport_HIZMS::WriteSettings(bool twoChannels)
{
    const auto& s = TSetInfo;
    // New models are machine types 34, 39, 40 and 41. They leave out the idle-word cells and fit
    // the settings into fewer rows.
    const bool newModel = MachineTypeIn(machineType_, {34, 39, 40, 41});
    // Single-channel layout, three fields per row. Older models need a third row for the
    // resolution, which is blank from column 4 onwards.
    if (!twoChannels) {
        Row({ReportText(text::kFunction), s.function_type, ReportText(e1text::kMonitorMode),
             s.is_double_inspect, ReportText(text::kInterface), s.line_interface1});
        if (newModel) {
            Row({ReportText(e1text::kLineCoding), s.line_interface2, ReportText(e1text::kE1FrameType),
                 s.frame_type, ReportText(e1text::kResolution), s.statistics_interval});
        } else {
            Row({ReportText(e1text::kLineCoding), s.line_interface2, ReportText(e1text::kE1FrameType),
                 s.frame_type, ReportText(e1text::kIdleWord), s.insert_signal_idle_word});
            Row({ReportText(e1text::kResolution), s.statistics_interval}, 4);
        }
        return;
    }
    // The new-model two-channel layout shows only the slave framing; it has no main framing and no
    // idle words.
    if (newModel) {
        Row({ReportText(text::kFunction), s.function_type, ReportText(e1text::kResolution),
             s.statistics_interval, ReportText(text::kInterface), s.line_interface1});
        Row({ReportText(e1text::kLineCoding), s.line_interface2, ReportText(e1text::kE1Framing),
             s.frame_type_slave, ReportText(e1text::kMonitorMode), s.is_double_inspect});
        return;
    }
    // Older models list the main and slave line settings in separate rows, followed by a row of
    // idle words.
    Row({ReportText(text::kFunction), s.function_type, ReportText(e1text::kResolution), s.statistics_interval,
         ReportText(e1text::kMonitorMode), s.is_double_inspect});
    Row({ReportText(e1text::kMainInterface), s.line_interface1, ReportText(e1text::kMainCoding),
         s.line_interface2, ReportText(e1text::kMainFraming), s.frame_type});
    Row({ReportText(e1text::kSlaveInterface), s.line_interface1_slave, ReportText(e1text::kSlaveCoding),
         s.line_interface2_slave, ReportText(e1text::kSlaveFraming), s.frame_type_slave});
    // Four two-column pairs.
    const int row = next();
    const QString texts[] = {ReportText(e1text::kMainIdle), s.insert_signal_idle_word,
                             ReportText(e1text::kSlaveIdle), s.insert_signal_idle_word_slave};
    // Each label and each value spans two columns: i = 0 merges columns 1-2, i = 1 merges 3-4, and
    // so on up to i = 3, which merges 7-8. The row therefore ends at kMonitorLastColumn. These
    // cells are always written to sheet 0.
    for (int i = 0; i < 4; ++i) {
        MergeOn(0, 1 + 2 * i, row, 2 + 2 * i, row);
        Cell->SetCellText(1 + 2 * i, row, 0, texts[i]);
    }
}

// Writes at the cursor on the current sheet, so the slave channel's block lands wherever the main
// channel's block ended. `errorFrame` picks the error rows, while the M.2100 block below follows
// the main framing.
void TReport_HIZMS::WriteErrors(const dv::TResult& result, int errorFrame, bool ratioModel)
{
    const auto& b = result.BasicAnalyse;
    Heading(ratioModel ? CountRateHeading() : ReportText(e1text::kErrorCount), 10);
    // In the ratio model each cell reads "count / ratio"; for example, count "12" and ratio
    // "3.0E-5" give "12 / 3.0E-5". Otherwise the cell holds only the count.
    auto value = [&](const QString& count, const QString& ratio) {
        return ratioModel ? count + QStringLiteral(" / ") + ratio : count;
    };
    const QString fas = value(b.Total_errors_FAS, b.Avg_error_rate_FAS);
    const QString code = value(b.Total_errors_CODE, b.Avg_error_rate_CODE);
    // Type 0 gives code errors only; types 1 and 4 give FAS and code errors; types 2 and 3 give
    // FAS, code and CRC4 errors plus an E-bit row. Any other value leaves only the heading.
    switch (errorFrame) {
    case 0:
        Row({ReportText(e1text::kCodeErrors), code}, 4);
        break;
    case 1:
    case 4:
        Row({ReportText(e1text::kFasErrors), fas, ReportText(e1text::kCodeErrors), code}, 7);
        break;
    case 2:
    case 3:
        Row({ReportText(e1text::kFasErrors), fas, ReportText(e1text::kCodeErrors), code,
             ReportText(e1text::kCrc4Errors), value(b.Total_errors_CRC4, b.Avg_error_rate_CRC4)});
        Row({ReportText(e1text::kEbitErrors), value(b.Total_errors_EBIT, b.Avg_error_rate_EBIT)}, 4);
        break;
    default:
        break;
    }
    // The M.2100 block follows the main channel's framing on both channels.
    if (TSetInfo.frame_type_code != 0) {
        const auto& m = result.M2100Analyse;
        Heading(ReportText(e1text::kM2100), 10);
        Heading(ReportText(e1text::kTxDirection), 9);
        Row({ReportText(e1text::kEs), m.Tx_es, ReportText(e1text::kSes), m.Tx_ses, ReportText(e1text::kUas),
             m.Tx_unava});
        Heading(ReportText(e1text::kRxDirection), 9);
        Row({ReportText(e1text::kEs), m.Rx_es, ReportText(e1text::kSes), m.Rx_ses, ReportText(e1text::kUas),
             m.Rx_unava});
    }
}

void TReport_HIZMS::WriteAlarmRows(const dv::TResult& result)
{
    // The set of rows per frame type is mirrored by AlarmRowCount, which the page-fit check in
    // WriteTwoChannelResults relies on.
    const auto& w = result.WanrnSecond;
    const int f = TSetInfo.frame_type_code;
    Heading(ReportText(e1text::kAlarmSeconds), 10);
    if (f == 0) {
        Row({ReportText(e1text::kSignalLoss), w.signal_loss}, 4);
        return;
    }
    // A frame type outside 0-4 leaves the heading with no rows under it.
    if (f < 1 || f > 4)
        return;
    // First row, shared by types 1 to 4; the switch below adds the rows that differ by type.
    Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kAis), w.ais,
         ReportText(e1text::kFrameLoss), w.FRAME_LS});
    switch (f) {
    case 1:
        Row({ReportText(e1text::kCasMfLoss), w.CAS_MF_LS, ReportText(e1text::kRemoteAlarm), w.RM_ALM,
             ReportText(e1text::kRemoteMfAlarm), w.RM_MF_ALM});
        break;
    case 2:
        Row({ReportText(e1text::kCasMfLoss), w.CAS_MF_LS, ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS,
             ReportText(e1text::kRemoteAlarm), w.RM_ALM});
        Row({ReportText(e1text::kRemoteMfAlarm), w.RM_MF_ALM}, 4);
        break;
    case 3:
        Row({ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS, ReportText(e1text::kRemoteAlarm), w.RM_ALM}, 7);
        break;
    case 4:
        Row({ReportText(e1text::kRemoteAlarm), w.RM_ALM}, 4);
        break;
    default:
        break;
    }
}

void TReport_HIZMS::WriteSignalAndEvents(const dv::TResult& result)
{
    const auto& sig = result.SignalAnalyse;
    Heading(ReportText(e1text::kSignalAnalysis), 10);
    // Models listed by WithoutRxLevel get no receive level, so their row is blank from column 7.
    if (WithoutRxLevel(TPublicInfo.model_name))
        Row({ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
             sig.Line_frq_dif},
            7);
    else
        Row({ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
             sig.Line_frq_dif, ReportText(e1text::kRxLevel), sig.signal_level});
    Heading(ReportText(e1text::kEventLog), 10);
    // Event row: the label is merged over columns 1-3, the total goes in column 4, and columns 5-8
    // are blank. It uses sheet_, so it follows a continuation sheet.
    const int row = next();
    MergeOn(sheet_, 1, row, 3, row);
    Cell->SetCellText(1, row, sheet_, ReportText(e1text::kEventCount));
    Cell->SetCellText(4, row, sheet_, result.EventRecord.Event_sum);
    MergeOn(sheet_, 5, row, kMonitorLastColumn, row);
}

void TReport_HIZMS::WriteChannelResults(const dv::TResult& result)
{
    // The main channel uses the count/ratio model on machine types 34, 40 and 41.
    WriteErrors(result, TSetInfo.frame_type_code, MachineTypeIn(machineType_, {34, 40, 41}));
    WriteAlarmRows(result);
    WriteSignalAndEvents(result);
}

void TReport_HIZMS::WriteTwoChannelResults(const QString& title)
{
    const int f = TSetInfo.frame_type_code;
    // On machine types 34, 39, 40 and 41, the first heading reads channel A when the function code
    // is 1 and is blank otherwise. Other machines get the main-channel label.
    const bool channelNames = MachineTypeIn(machineType_, {34, 39, 40, 41});
    Heading(!channelNames       ? ReportText(e1text::kMainChannel)
            : FunctionCodeIs(1) ? ReportText(e1text::kChannelA)
                                : QString(),
            11);
    WriteChannelResults(MainResult);

    // Only types 34 and 39 rename the second heading; types 40 and 41 keep the slave-channel
    // label.
    const bool secondNamed = MachineTypeIn(machineType_, {34, 39});
    Heading(!secondNamed        ? ReportText(e1text::kSlaveChannel)
            : FunctionCodeIs(1) ? ReportText(e1text::kChannelB)
                                : QString(),
            11);
    // The slave's errors use the slave framing code, and only machine type 34 shows them as
    // count/ratio.
    WriteErrors(SlaveResult, TSetInfo.frame_type_slave_code, MachineTypeIn(machineType_, {34}));

    // Alarm heading and rows, signal heading and row, event heading and row.
    // With frame type 2 they never fit; where they would run into the
    // sign-off rows they move to the continuation sheet as well.
    const int rest = 1 + AlarmRowCount(f) + 2 + 2;
    if (f == 2 || cursor_ + rest > kMonitorLastBodyRow) {
        // Closes the first sheet: the rows below the cursor through row 38 become one blank cell
        // and the footer row is merged. StartContinuationSheet then sets sheet_ to 1 and the
        // cursor to 3.
        MergeBlank(cursor_ + 1, kMonitorLastFreeRow);
        MergeOn(0, 1, kMonitorFooterRow, kMonitorLastColumn, kMonitorFooterRow);
        StartContinuationSheet(title);
    }
    WriteAlarmRows(SlaveResult);
    WriteSignalAndEvents(SlaveResult);
    // The blank fill and the sign-off go to sheet_, which is the continuation sheet if one was
    // started. If the cursor is already past row 32, MergeBlank writes nothing.
    MergeBlank(cursor_ + 1, kMonitorLastBodyRow);
    WriteSignOffBlock(sheet_);
}

void TReport_HIZMS::FillPages()
{
    // Must be set first, because WriteSettings and every channel writer read machineType_.
    machineType_ = CurrentMachineType();
    // Any nonzero code selects the two-channel layout.
    const bool twoChannels = TSetInfo.is_double_inspect_code != 0;
    QString title;
    // BeginPages fills in the title, which is kept for the heading of a possible continuation
    // sheet.
    BeginPages(&title);
    WriteSettings(twoChannels);
    Heading(ReportText(text::kResults), 12);
    if (twoChannels) {
        WriteTwoChannelResults(title);
        return;
    }
    WriteChannelResults(MainResult);
    MergeBlank(cursor_ + 1, kMonitorLastBodyRow);
    // The single-channel report always ends on sheet 0.
    WriteSignOffBlock(0);
}

// ---- Pulse mask -------------------------------------------------------------

void TReport_pulse::FillPages()
{
    // The result grid sits at fixed rows 20-22 wherever the cursor is, and the picture fills the
    // space above it.
    constexpr int kFirstResultRow = 20;
    const auto& s = TSetInfo;
    const auto& p = TJITTER_PULSE;
    BeginPages();
    Row({ReportText(text::kFunction), s.function_type, ReportText(text::kInterface), s.line_interface1,
         ReportText(e1text::kMaskShow), s.line_interface2});
    Row({ReportText(e1text::kPulsePolarity), s.pulse_polarity}, 4);
    Heading(ReportText(text::kResults), 12);

    // The picture block; a missing or unreadable picture leaves it empty.
    const int pictureRow = next();
    // Picture area: one merged cell from the row after the settings through row 19, across columns
    // 1-8.
    MergeOn(0, 1, pictureRow, kMonitorLastColumn, kFirstResultRow - 1);
    // An empty file name skips loading, and only a non-negative image index is placed into the
    // picture cell.
    const int image = p.pulse_graph_file.isEmpty() ? -1 : Cell->AddImageFile(p.pulse_graph_file);
    if (image >= 0)
        Cell->SetCellImage(1, pictureRow, 0, image, wb::PlaceFit, 2, 2);

    // A null third label makes that cell take PulseAmplitudeLabel instead of a string-table text.
    const struct {
        const char* labels[3];
        QString values[3];
    } rows[] = {
        {{e1text::kPulseMask, e1text::kWidthRatio, e1text::kAmplitudeRatio},
         {p.mask_result, p.width_ratio, p.amplitude_ratio}},
        {{e1text::kPulseWidth, e1text::kRisingEdge, e1text::kFallingEdge},
         {p.width_pulse, p.rising_edge, p.falling_edge}},
        {{e1text::kMaskOvershoot, e1text::kMaskOvershoot, nullptr},
         {p.over_shoot, p.under_shoot, p.pulse_summary}},
    };
    int row = kFirstResultRow;
    for (const auto& r : rows) {
        // Grid layout per row: label in column 1, value in columns 2-3, label in column 4, value
        // in column 5, third label in columns 6-7, value in column 8.
        MergeOn(0, 2, row, 3, row);
        MergeOn(0, 6, row, 7, row);
        Cell->SetCellText(1, row, 0, ReportText(r.labels[0]));
        Cell->SetCellText(2, row, 0, r.values[0]);
        Cell->SetCellText(4, row, 0, ReportText(r.labels[1]));
        Cell->SetCellText(5, row, 0, r.values[1]);
        // The amplitude label is the one the pulse window set for this record.
        Cell->SetCellText(6, row, 0, r.labels[2] ? ReportText(r.labels[2]) : PulseAmplitudeLabel);
        Cell->SetCellText(8, row, 0, r.values[2]);
        ++row;
    }
    // After the loop, row is 23, so rows 23-32 become one blank block above the sign-off.
    MergeOn(0, 1, row, kMonitorLastColumn, kMonitorLastBodyRow);
    WriteSignOffBlock(0);
}

// The model argument is ignored; both classes build exactly what their bases build.
TReport_HIZMS_4830::TReport_HIZMS_4830(TCell* cell, const QString&) : TReport_HIZMS(cell) {}
TReport_pulse_4830::TReport_pulse_4830(TCell* cell, const QString&) : TReport_pulse(cell) {}

} // namespace qv::reports

/*
 * Builds the report of an E1 protocol-converter record: FillPages reads the conversion direction
 * and frame type code once from TSetInfo and hands them to writers called in page order.
 * Directions 1 and 3 are the framed ones, with the receive slot mask, per-source error counts and
 * M.2100 or G.826 analysis; 0 and 2 have layouts of their own. The alarm stage alone decides
 * whether the page ends on sheet 0 or moves its tail onto a continuation sheet titled by
 * BeginPages. The two model subclasses differ only in type.
 */
#include "e1_converter_report.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "e1_page_texts.h"
#include "e1_terminal_report.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <QStringList>

namespace qv::reports {

namespace {

// Sheet geometry of the converter page: eight columns, the footer in row 39, free rows down to 38
// before a continuation, and the blank body ending at row 32.
constexpr int kConverterLastColumn = 8;
constexpr int kConverterFooterRow = 39;
constexpr int kConverterLastFreeRow = 38;
constexpr int kConverterLastBodyRow = 32;
constexpr int kConverterSlotCount = 32;

// Conversion directions 1 and 3 receive E1 framing of their own to analyse.
bool FramedDirection(int direction)
{
    return direction == 1 || direction == 3;
}

} // namespace

// Reuses the terminal report's number line so both reports lay out slots the same way.
QString TReport_Conver::SlotNumberText()
{
    return TReport_terminal::SlotNumberLine();
}

QString TReport_Conver::SlotMapText(const QString& mask, int frameTypeCode, const QString& languageName)
{
    // Only the exact name ENGLISH, after trimming spaces, gets the list form; any other name gets
    // the terminal map line.
    if (languageName.trimmed() != QLatin1String("ENGLISH"))
        return TReport_terminal::SlotMapLine(mask, frameTypeCode);
    // Slot 0 is never listed; for a mask of ".*.*" the result is "1,3", and an empty or all-'.'
    // mask gives an empty string.
    QStringList chosen;
    for (int slot = 1; slot < kConverterSlotCount; ++slot)
        if (slot < mask.size() && mask.at(slot) == QLatin1Char('*'))
            chosen << QString::number(slot);
    return chosen.join(QLatin1Char(','));
}

// Uses sheet_ and returns the row so callers can add cells; a null second label leaves columns 5-7
// merged but empty while value2 still goes to column 8.
int TReport_Conver::PairRow(const char* label1, const QString& value1, const char* label2,
                            const QString& value2)
{
    const int row = next();
    MergeOn(sheet_, 1, row, 2, row);
    MergeOn(sheet_, 3, row, 4, row);
    MergeOn(sheet_, 5, row, 7, row);
    Cell->SetCellText(1, row, sheet_, ReportText(label1));
    Cell->SetCellText(3, row, sheet_, value1);
    if (label2)
        Cell->SetCellText(5, row, sheet_, ReportText(label2));
    Cell->SetCellText(8, row, sheet_, value2);
    return row;
}

void TReport_Conver::WriteSettings(int c)
{
    const auto& s = TSetInfo;
    // Pattern code 8 swaps the polarity pair of the fourth row for the change label and the 32- or
    // 16-bit pattern.
    const bool changed = s.pattern_code == 8;
    Row({ReportText(text::kFunction), ReportFunctionName(), ReportText(e1text::kTransferMode),
         s.sync_async_mode, ReportText(e1text::kResolution), s.statistics_interval});
    Row({ReportText(e1text::kErrorType), s.insert_error_type, ReportText(e1text::kErrorMode),
         s.insert_error_mode, ReportText(e1text::kErrorRate), s.insert_error_rate});
    Row({ReportText(e1text::kTxInterface), s.tx_interface_type, ReportText(e1text::kRxInterface),
         s.rx_interface_type, ReportText(e1text::kPattern), s.pattern});
    // The pattern width follows the record's own model, whatever is connected.
    Row({ReportText(changed ? e1text::kChange : e1text::kPolarity),
         changed ? (WidePatternModel() ? s.pattern_32bit : s.pattern_16bit) : s.polarity,
         ReportText(e1text::kE1FrameType), s.frame_type, ReportText(e1text::kE1LineCoding),
         s.line_interface2});
    // Directions 0 and 2 show the transmit sync in the fifth row, the framed ones the block
    // length; any other direction gets no fifth row.
    if (c == 0 || c == 2)
        Row({ReportText(e1text::kE1DataTotal), s.Tx_slot_sum, ReportText(e1text::kE1TxSync), s.tx_clk_type,
             ReportText(text::kInterface), s.line_interface1});
    else if (FramedDirection(c))
        Row({ReportText(e1text::kE1DataTotal), s.Tx_slot_sum, ReportText(e1text::kE1BlockLength), s.block_len,
             ReportText(text::kInterface), s.line_interface1});

    if (c == 1) {
        Row({ReportText(e1text::kDteDce), s.DTE_DCE_mode, ReportText(e1text::kDataTotal), s.Tx_slot_sum,
             ReportText(e1text::kDatacomLineRate), s.Dc_lin_speed_N});
    } else if (c == 0) {
        // Direction 0 fills the rest of the returned row by hand: block length in 4 and 5, the
        // rate label merged over 6-7 and its value in 8.
        const int row = Row({ReportText(e1text::kDteDce), s.DTE_DCE_mode});
        Cell->SetCellText(4, row, 0, ReportText(e1text::kBlockLength));
        Cell->SetCellText(5, row, 0, s.block_len);
        MergeOn(0, 6, row, 7, row);
        Cell->SetCellText(6, row, 0, ReportText(e1text::kDatacomLineRate));
        Cell->SetCellText(8, row, 0, s.Dc_lin_speed_N);
    }

    // One clock or octet row per direction; direction 3 adds a receive sync row whose unused
    // columns 5 to 8 are merged.
    switch (c) {
    case 0:
        PairRow(e1text::kDatacomRxClock, s.rx_clk_mode, e1text::kRxClockEdge, s.rx_clk_edge);
        break;
    case 1:
        PairRow(e1text::kDatacomTxClock, s.tx_clk_mode, e1text::kDatacomTxClockEdge, s.tx_clk_out_edge);
        break;
    case 2: {
        const int row = next();
        MergeOn(0, 1, row, 2, row);
        MergeOn(0, 3, row, 4, row);
        MergeOn(0, 5, row, 6, row);
        Cell->SetCellText(1, row, 0, ReportText(e1text::kCoOctet));
        Cell->SetCellText(3, row, 0, s.byte_8t);
        Cell->SetCellText(5, row, 0, ReportText(e1text::kCoBlockLength));
        Cell->SetCellText(7, row, 0, s.block_len);
        break;
    }
    case 3: {
        PairRow(e1text::kCoOctet, s.byte_8t, e1text::kCoRxLineRate, s.Dc_lin_speed_N);
        const int row = next();
        MergeOn(0, 1, row, 2, row);
        MergeOn(0, 3, row, 4, row);
        Cell->SetCellText(1, row, 0, ReportText(e1text::kCoRxSync));
        Cell->SetCellText(3, row, 0, s.tx_clk_mode);
        MergeOn(0, 5, row, kConverterLastColumn, row);
        break;
    }
    default:
        break;
    }
}

void TReport_Conver::WriteSlotRows(int c)
{
    // Framed directions map the receive slots, the others the transmit slots.
    const QString& mask = FramedDirection(c) ? TSetInfo.rx_slot : TSetInfo.tx_slot;
    const struct {
        const char* label;
        QString value;
        bool note;
    } rows[] = {
        {e1text::kSlotNumber, SlotNumberText(), false},
        {e1text::kE1Slot, SlotMapText(mask, TSetInfo.frame_type_code, LanguageName), true},
    };
    for (const auto& r : rows) {
        const int row = next();
        Cell->SetCellText(1, row, 0, ReportText(r.label));
        MergeOn(0, 2, row, kConverterLastColumn, row);
        Cell->SetCellText(2, row, 0, r.value);
        SetCellFontSpec(2, row, 0, 0, 8, 33);
        // Courier New is fixed-pitch, so in the non-English form each mark stays under its slot
        // number.
        Cell->SetCellFont(2, row, 0, Cell->FindFontIndex(QStringLiteral("Courier New"), 1));
        if (r.note)
            Cell->SetCellNote(2, row, 0, ReportText(e1text::kSlotNote));
    }
}

void TReport_Conver::WriteBasicAnalysis(int c, int f)
{
    const auto& b = TBasicAnalyse;
    // Directions 0 and 2 have only the bit counts over three rows; any other unframed direction
    // writes nothing under the heading FillPages already wrote.
    if (c == 0 || c == 2) {
        Row({ReportText(e1text::kErrors), b.Total_errors_BT, ReportText(e1text::kEfs), b.Efs_BT,
             ReportText(e1text::kAverageRate), b.Avg_error_rate_BT});
        Row({ReportText(e1text::kEfsPercent), b.Bai_efs_BT, ReportText(e1text::kBlock), b.Blockcount,
             ReportText(e1text::kEb), b.Eb});
        Row({ReportText(e1text::kEbr), b.Block_avg_er}, 4);
        return;
    }
    if (!FramedDirection(c))
        return;
    auto source = [&](const char* title, const QString& errors, const QString& efs, const QString& rate) {
        Heading(ReportText(title), 9);
        Row({ReportText(e1text::kErrors), errors, ReportText(e1text::kEfs), efs,
             ReportText(e1text::kAverageRate), rate});
    };
    // Unframed signals count bit and code errors with EB and BBE between them; frame codes 1 to 4
    // count bit, FAS and code errors, and codes 2 and 3 add CRC4 and E-bit, so code 3 gives five
    // source blocks.
    if (f == 0) {
        source(e1text::kSourceBit, b.Total_errors_BT, b.Efs_BT, b.Avg_error_rate_BT);
        Row({ReportText(e1text::kEb), b.Eb, ReportText(e1text::kBbe), b.Bbe}, 7);
        source(e1text::kSourceCode, b.Total_errors_CODE, b.Efs_CODE, b.Avg_error_rate_CODE);
        return;
    }
    // A frame code outside 0 to 4 leaves the framed block empty.
    if (f < 1 || f > 4)
        return;
    source(e1text::kSourceBit, b.Total_errors_BT, b.Efs_BT, b.Avg_error_rate_BT);
    source(e1text::kSourceFas, b.Total_errors_FAS, b.Efs_FAS, b.Avg_error_rate_FAS);
    source(e1text::kSourceCode, b.Total_errors_CODE, b.Efs_CODE, b.Avg_error_rate_CODE);
    if (f == 2 || f == 3) {
        source(e1text::kSourceCrc4, b.Total_errors_CRC4, b.Efs_CRC4, b.Avg_error_rate_CRC4);
        source(e1text::kSourceEbit, b.Total_errors_EBIT, b.Efs_EBIT, b.Avg_error_rate_EBIT);
    }
}

// G.821 is written for every direction; framed directions then add M.2100 with transmit and
// receive rows for any nonzero frame code, including values outside 1 to 4, and G.826 for code 0.
void TReport_Conver::WriteQualityAnalysis(int c, int f)
{
    const auto& g = TG821Analyse;
    Heading(ReportText(e1text::kG821), 10);
    Row({ReportText(e1text::kEs), g.es821, ReportText(e1text::kSes), g.Ses821, ReportText(e1text::kDm),
         g.Dm});
    Row({ReportText(e1text::kEsPercent), g.Baies821, ReportText(e1text::kSesPercent), g.Baises821,
         ReportText(e1text::kDmPercent), g.Baidm});
    Row({ReportText(e1text::kUas), g.Unava821, ReportText(e1text::kUasPercent), g.Baiunava821}, 7);
    if (!FramedDirection(c))
        return;
    if (f != 0) {
        const auto& m = TM2100Analyse;
        Heading(ReportText(e1text::kM2100), 10);
        Heading(ReportText(e1text::kTxDirection), 9);
        Row({ReportText(e1text::kEs), m.Tx_es, ReportText(e1text::kSes), m.Tx_ses, ReportText(e1text::kUas),
             m.Tx_unava});
        Heading(ReportText(e1text::kRxDirection), 9);
        Row({ReportText(e1text::kEs), m.Rx_es, ReportText(e1text::kSes), m.Rx_ses, ReportText(e1text::kUas),
             m.Rx_unava});
    } else {
        const auto& g826 = TG826Analyse;
        Heading(ReportText(e1text::kG826), 10);
        Row({ReportText(e1text::kEbs), g826.es826, ReportText(e1text::kSebs), g826.Ses826,
             ReportText(e1text::kBbe), g826.Bbeg826});
        Row({ReportText(e1text::kEbsPercent), g826.Baies826, ReportText(e1text::kSebsPercent), g826.Baises826,
             ReportText(e1text::kBbePercent), g826.Bber});
        Row({ReportText(e1text::kUas), g826.Unava826, ReportText(e1text::kUasPercent), g826.Baiunava826}, 7);
    }
}

void TReport_Conver::WriteSignalAnalysis(int c)
{
    const auto& sig = TSignalAnalyse;
    Heading(ReportText(e1text::kSignalAnalysis), 10);
    // The receive level is added for framed directions unless WithoutRxLevel rejects the record's
    // model name; direction 2 shows rate and offset, and every other direction only the rate.
    if (FramedDirection(c)) {
        if (WithoutRxLevel(TPublicInfo.model_name))
            Row({ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
                 sig.Line_frq_dif},
                7);
        else
            Row({ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
                 sig.Line_frq_dif, ReportText(e1text::kRxLevel), sig.signal_level});
    } else if (c == 2) {
        Row({ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
             sig.Line_frq_dif},
            7);
    } else {
        Row({ReportText(e1text::kRxLineRate), sig.Line_frq}, 4);
    }
}

void TReport_Conver::FinishSheet(bool eventLog)
{
    // WriteEventLogBlock's result is added to cursor_ as the rows it used, so the blank merge
    // starts just under the log.
    if (eventLog)
        cursor_ += WriteEventLogBlock(cursor_ + 1, sheet_);
    MergeBlank(cursor_ + 1, kConverterLastBodyRow);
    WriteSignOffBlock(sheet_);
}

void TReport_Conver::ContinueOnSheet1(const QString& title, int firstFreeRow)
{
    // Closes sheet 0 before the continuation starts: the footer row is merged across all eight
    // columns and the unused rows down to 38 are merged blank.
    MergeOn(0, 1, kConverterFooterRow, kConverterLastColumn, kConverterFooterRow);
    MergeBlank(firstFreeRow, kConverterLastFreeRow);
    StartContinuationSheet(title);
}

void TReport_Conver::WriteAlarmsAndSignOff(int c, int f, const QString& title)
{
    const auto& w = TWanrnSecond;
    const int pattern = TSetInfo.pattern_code;
    auto heading = [&] { Heading(ReportText(e1text::kAlarmSeconds), 10); };
    auto firstRow = [&] {
        Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kAis), w.ais,
             ReportText(e1text::kPatternLoss), w.pattern_loss});
    };

    // Direction 0 reports clock loss in place of AIS and shows clock slip only for unframed
    // records with a pattern code below 4.
    if (c == 0) {
        heading();
        Row({ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kClockLoss), w.Clock_loss,
             ReportText(e1text::kPatternLoss), w.pattern_loss});
        if (f == 0 && pattern < 4)
            Row({ReportText(e1text::kClockSlip), w.clock_slip}, 4);
        FinishSheet(true);
        return;
    }
    if (c == 2) {
        // Octet loss appears only when byte_8t_code is 1; with a pattern code of 4 or more and no
        // octet mode no second row is written.
        const bool octet = TSetInfo.byte_8t_code == 1;
        heading();
        firstRow();
        if (pattern < 4) {
            if (octet)
                Row({ReportText(e1text::kClockSlip), w.clock_slip, ReportText(e1text::kOctetLoss),
                     w.Octet_loss},
                    7);
            else
                Row({ReportText(e1text::kClockSlip), w.clock_slip}, 4);
        } else if (octet) {
            const int row = next();
            MergeOn(0, 1, row, 2, row);
            Cell->SetCellText(1, row, 0, ReportText(e1text::kOctetLoss));
            Cell->SetCellText(3, row, 0, w.Octet_loss);
            MergeOn(0, 4, row, kConverterLastColumn, row);
        }
        FinishSheet(true);
        return;
    }
    if (!FramedDirection(c) || f < 0 || f > 4) {
        // No alarm layout of its own: the page ends here, on one sheet.
        FinishSheet(true);
        return;
    }

    // Codes 0 and 4 write the event log on sheet 0 and so pass false to FinishSheet; code 1 moves
    // to sheet 1 after its alarms and writes the log there; codes 2 and 3 move first and put the
    // alarms on sheet 1.
    switch (f) {
    case 0:
        heading();
        firstRow();
        if (pattern < 4)
            Row({ReportText(e1text::kClockSlip), w.clock_slip}, 4);
        cursor_ += WriteEventLogBlock(cursor_ + 1, 0);
        ContinueOnSheet1(title, cursor_ + 1);
        FinishSheet(false);
        break;
    case 1:
        heading();
        firstRow();
        Row({ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kRemoteMfAlarm), w.RM_MF_ALM,
             ReportText(e1text::kFrameLoss), w.FRAME_LS});
        Row({ReportText(e1text::kCasMfLoss), w.CAS_MF_LS}, 4);
        ContinueOnSheet1(title, cursor_ + 1);
        FinishSheet(true);
        break;
    case 2:
    case 3:
        // The analyses fill sheet 0 down to row 37.
        ContinueOnSheet1(title, kConverterLastFreeRow);
        heading();
        firstRow();
        if (f == 2) {
            Row({ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kRemoteMfAlarm), w.RM_MF_ALM,
                 ReportText(e1text::kFrameLoss), w.FRAME_LS});
            Row({ReportText(e1text::kCasMfLoss), w.CAS_MF_LS, ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS},
                7);
        } else {
            // Code 3 drops the remote multiframe alarm and CAS multiframe loss, keeping CRC
            // multiframe loss.
            Row({ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kFrameLoss), w.FRAME_LS,
                 ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS});
        }
        FinishSheet(true);
        break;
    case 4:
        heading();
        firstRow();
        Row({ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kFrameLoss), w.FRAME_LS}, 7);
        cursor_ += WriteEventLogBlock(cursor_ + 1, 0);
        ContinueOnSheet1(title, cursor_ + 1);
        FinishSheet(false);
        break;
    default:
        break;
    }
}

void TReport_Conver::FillPages()
{
    // Both codes are read once here and passed down, so every writer sees the same direction and
    // frame type.
    const int c = TSetInfo.interface_convert_type;
    const int f = TSetInfo.frame_type_code;
    QString title;
    // BeginPages fills the title that a continuation sheet reuses.
    BeginPages(&title);
    WriteSettings(c);
    // Unframed records have no slot rows.
    if (f != 0)
        WriteSlotRows(c);
    Heading(ReportText(text::kResults), 12);
    Heading(ReportText(e1text::kBasicAnalysis), 10);
    WriteBasicAnalysis(c, f);
    WriteQualityAnalysis(c, f);
    WriteSignalAnalysis(c);
    WriteAlarmsAndSignOff(c, f, title);
}

// The model name argument is ignored; both models build the same converter report.
TReport_Conver_4820::TReport_Conver_4820(TCell* cell, const QString&) : TReport_Conver(cell) {}
TReport_Conver_4830::TReport_Conver_4830(TCell* cell, const QString&) : TReport_Conver(cell) {}

} // namespace qv::reports

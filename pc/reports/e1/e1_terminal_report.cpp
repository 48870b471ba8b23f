/*
 * Builds the terminal-function E1 report on the 7-column grid, with content in columns 1-6:
 * header, settings, basic analysis, G.821, then G.826 for frame type code 0 or M.2100 otherwise,
 * signal analysis, alarm seconds, event log and sign-off. FillPages drives the page through the
 * row cursor: each next() call claims the row below, and WriteSlotRows, WriteBasicAnalysis and
 * WriteAlarmRows write on the rows it hands out. The frame type code chooses both which rows
 * appear and the page order: codes 0, 1 and 4 keep the alarms on page 1 and add a notes page,
 * codes 2 and 3 carry the alarms and event log to page 2, and any other code stays on one page.
 * AddNotesPage has to follow the sheet-0 body, because it inserts sheet 1 and makes it the current
 * sheet.
 */
#include "e1_terminal_report.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "clock.h"
#include "e1_page_texts.h"
#include "e1_pages.h"
#include "report_models.h"
#include "report_texts.h"
#include "u_display_records.h"

namespace qv::reports {

namespace {

// Content ends at column 6 of the 7-column terminal grid; column 0 is the margin.
constexpr int kTerminalLastColumn = 6;
constexpr int kTerminalFooterRow = 39;
constexpr int kTerminalLastBodyRow = 38;
// Notes on the second sheet may reach row 32, leaving rows 33-38 for the sign-off block.
constexpr int kLastNotesRow = 32;
constexpr int kTerminalFirstSignOffRow = 33;
constexpr int kTerminalSignOffFieldColumn = 3;
// An E1 frame carries 32 timeslots, 0-31; in the slot map, slot 16 is printed as S for frame type
// codes 1 and 2.
constexpr int kTerminalSlotCount = 32;
constexpr int kTerminalSignallingSlot = 16;

// A monospaced face, so the slot numbers and the slot map line up character by character.
const QString kSlotFont = QStringLiteral("Courier New");

constexpr std::array<const char*, 6> kTerminalSignOffLabels{
    text::kProjectName, text::kCircuitName, text::kResultInfo,
    text::kTestSection, text::kUserName,    text::kSignature,
};

} // namespace

// Texts fill columns 1 to 6 in order, with no merges; a seventh text and any after it are dropped.
void TReport_terminal::PairRow(int row, int sheet, std::initializer_list<QString> texts)
{
    int col = 1;
    for (const QString& text : texts) {
        if (col > kTerminalLastColumn)
            break;
        Cell->SetCellText(col++, row, sheet, text);
    }
}

// With first = 0 the merge also takes in the margin column, which WriteBasicAnalysis uses for the
// bit-error heading of framed records.
void TReport_terminal::TitleRow(int row, int sheet, const QString& title, double size, int first)
{
    // The text goes into the block's first cell: a cell inside a merge is hidden.
    MergeOn(sheet, first, row, kTerminalLastColumn, row);
    Cell->SetCellText(first, row, sheet, title);
    SetCellFontSpec(first, row, sheet, wb::FontBold, size, 33);
}

// Prints the record's function text as stored, whereas the base header may rename it through
// ReportFunctionName.
int TReport_terminal::WriteHeaderBlock(int row, int sheet, QString* title)
{
    const QString text = TPublicInfo.model_name + QLatin1Char(' ') + TSetInfo.function_type +
                         ReportText(text::kTest) + ReportText(text::kReport);
    if (title)
        *title = text;
    MergeOn(sheet, 1, row, kTerminalLastColumn, row + 1);
    Cell->SetCellStyleCode(1, row, sheet, 1);
    SetCellFontSpec(1, row, sheet, wb::FontBold, 16, 36);
    Cell->SetCellText(1, row, sheet, text);

    PairRow(row + 2, sheet,
            {ReportText(text::kPrintTime), TDataFunc::DateTimeToText(qv::clock().now()),
             ReportText(text::kRecordNumber), TPublicInfo.Bianh, ReportText(text::kReportName),
             TPublicInfo.record_name});
    // Only column 1, the print-time label, is restyled to 10-point regular text.
    SetCellFontSpec(1, row + 2, sheet, 0, 10, 32);
    TitleRow(row + 3, sheet, ReportText(text::kSettings), 12);
    PairRow(row + 4, sheet,
            {ReportText(text::kStartTime), TPublicInfo.start_time, ReportText(text::kStopTime),
             TPublicInfo.stop_time, ReportText(text::kDuration), TPublicInfo.test_duration});
    // Same contract as the base: rows row..row+4 are written and 4 is returned for the cursor.
    return 4;
}

int TReport_terminal::WriteEventLogBlock(int row, int sheet)
{
    TitleRow(row, sheet, ReportText(e1text::kEventLog), 10);
    // The count label spans columns 1-2, the count sits in column 3, and columns 4-6 are merged
    // blank.
    MergeOn(sheet, 1, row + 1, 2, row + 1);
    Cell->SetCellText(1, row + 1, sheet, ReportText(e1text::kEventCount));
    Cell->SetCellText(3, row + 1, sheet, TEventRecord.Event_sum);
    MergeOn(sheet, 4, row + 1, kTerminalLastColumn, row + 1);
    return 2;
}

void TReport_terminal::WriteSignOffBlock(int sheet)
{
    const int black = Cell->FindColorIndex(0x000000, 1);
    for (std::size_t i = 0; i < kTerminalSignOffLabels.size(); ++i) {
        // Rows 33-38 as in the 9-column report, but the labels span columns 1-2 and the fields
        // span columns 3-6.
        const int row = kTerminalFirstSignOffRow + static_cast<int>(i);
        MergeOn(sheet, 1, row, 2, row);
        MergeOn(sheet, kTerminalSignOffFieldColumn, row, kTerminalLastColumn, row);
        Cell->SetCellStyleCode(kTerminalSignOffFieldColumn, row, sheet, 0);
        Cell->SetCellText(1, row, sheet, ReportText(kTerminalSignOffLabels[i]));
        SetCellFontSpec(1, row, sheet, wb::FontBold, 11, 33);
        SetCellFontSpec(kTerminalSignOffFieldColumn, row, sheet, wb::FontBold, 11, 33);
    }
    // Row 35, the result-info field, takes the verdict drop list; row 38, the signature field, is
    // underlined in black.
    Cell->SetCellDropList(kTerminalSignOffFieldColumn, 35, sheet, VerdictDropList(), 4);
    Cell->SetCellDecoration(kTerminalSignOffFieldColumn, 38, sheet, wb::DecorationUnderline);
    Cell->SetCellTextColor(kTerminalSignOffFieldColumn, 38, sheet, black);
}

void TReport_terminal::AddNotesPage(const QString& title)
{
    // InsertSheets(1, 1) adds the second sheet and it becomes current; SheetCount is raised so
    // PageFooters numbers it, and NewSheets then formats only that sheet.
    Cell->InsertSheets(1, 1);
    Cell->SetCurrentSheet(1);
    Cell->SelectCell(1, kTerminalFooterRow);
    ++SheetCount;
    NewSheets(layout_.columns, 40, 1, 1);
    // The notes page repeats the title over rows 1-2 and the print-time row on row 3, so callers
    // continue from row 4.
    MergeOn(1, 1, 1, kTerminalLastColumn, 2);
    Cell->SetCellStyleCode(1, 1, 1, 1);
    SetCellFontSpec(1, 1, 1, wb::FontBold, 16, 36);
    Cell->SetCellText(1, 1, 1, title);
    PairRow(3, 1,
            {ReportText(text::kPrintTime), TDataFunc::DateTimeToText(qv::clock().now()),
             ReportText(text::kRecordNumber), TPublicInfo.Bianh, ReportText(text::kReportName),
             TPublicInfo.record_name});
}

// Builds "0 1 2 … 31 ", each of the 32 numbers followed by one space.
QString TReport_terminal::SlotNumberLine()
{
    QString line;
    for (int slot = 0; slot < kTerminalSlotCount; ++slot)
        line += QString::number(slot) + QLatin1Char(' ');
    return line;
}

// Opens with "F " under slot 0 and walks slots 1-31: a slot is '*' when the map has '*' at that
// same index and '.' otherwise, including when the map is too short. Slot 16 prints 'S' for codes
// 1 and 2 whatever the map holds. One space follows slots 1-9 and two follow slots 10-31, matching
// the width of "1 " and "10 " in SlotNumberLine.
QString TReport_terminal::SlotMapLine(const QString& map, int frameTypeCode)
{
    QString line = QStringLiteral("F ");
    for (int slot = 1; slot < kTerminalSlotCount; ++slot) {
        const bool used = slot < map.size() && map.at(slot) == QLatin1Char('*');
        const bool signalling = slot == kTerminalSignallingSlot && (frameTypeCode == 1 || frameTypeCode == 2);
        line += signalling ? QLatin1Char('S') : used ? QLatin1Char('*') : QLatin1Char('.');
        line += slot < 10 ? QStringLiteral(" ") : QStringLiteral("  ");
    }
    return line;
}

QString TReport_terminal::SlotMapLine(const QString& map) const
{
    // Takes the frame type code from the current record's settings.
    return SlotMapLine(map, TSetInfo.frame_type_code);
}

void TReport_terminal::WriteSlotRows()
{
    const struct {
        const char* label;
        QString value;
        bool note;
    } rows[] = {
        {e1text::kSlotNumber, SlotNumberLine(), false},
        {e1text::kTxSlot, SlotMapLine(TSetInfo.tx_slot), true},
        {e1text::kRxSlot, SlotMapLine(TSetInfo.rx_slot), true},
    };
    for (const auto& r : rows) {
        const int row = next();
        Cell->SetCellText(1, row, 0, ReportText(r.label));
        MergeOn(0, 2, row, kTerminalLastColumn, row);
        Cell->SetCellText(2, row, 0, r.value);
        // SetCellFontSpec first sets the report font, and the SetCellFont call after it replaces
        // the face with Courier New, so these two calls must stay in this order.
        SetCellFontSpec(2, row, 0, 0, 8, 33);
        Cell->SetCellFont(2, row, 0, Cell->FindFontIndex(kSlotFont, 1));
        if (r.note)
            Cell->SetCellNote(2, row, 0, ReportText(e1text::kSlotNote));
    }
}

void TReport_terminal::WriteBasicAnalysis()
{
    const auto& b = TBasicAnalyse;
    const int f = TSetInfo.frame_type_code;
    // One error source: its title, then errors, error-free seconds, average rate.
    auto source = [&](const char* title, const QString& errors, const QString& efs, const QString& rate,
                      int firstColumn = 1) {
        // Each source takes two rows: a 9-point heading from firstColumn, then errors, error-free
        // seconds and average rate.
        TitleRow(next(), 0, ReportText(title), 9, firstColumn);
        PairRow(next(), 0,
                {ReportText(e1text::kErrors), errors, ReportText(e1text::kEfs), efs,
                 ReportText(e1text::kAverageRate), rate});
    };
    // Code 0 shows bit errors, an Eb/Bbe row with columns 5-6 merged blank, and code errors, then
    // returns.
    if (f == 0) {
        source(e1text::kSourceBit, b.Total_errors_BT, b.Efs_BT, b.Avg_error_rate_BT);
        const int row = next();
        PairRow(row, 0, {ReportText(e1text::kEb), b.Eb, ReportText(e1text::kBbe), b.Bbe});
        MergeOn(0, 5, row, kTerminalLastColumn, row);
        source(e1text::kSourceCode, b.Total_errors_CODE, b.Efs_CODE, b.Avg_error_rate_CODE);
        return;
    }
    // Codes outside 0-4 get only the basic-analysis heading that FillPages writes.
    if (f < 1 || f > 4)
        return;
    // Framed codes show the bit, code and FAS sources, and the bit heading starts at column 0.
    source(e1text::kSourceBit, b.Total_errors_BT, b.Efs_BT, b.Avg_error_rate_BT, 0);
    source(e1text::kSourceCode, b.Total_errors_CODE, b.Efs_CODE, b.Avg_error_rate_CODE);
    source(e1text::kSourceFas, b.Total_errors_FAS, b.Efs_FAS, b.Avg_error_rate_FAS);
    // The CRC-4 and E-bit sources appear only for codes 2 and 3.
    if (f == 2 || f == 3) {
        source(e1text::kSourceCrc4, b.Total_errors_CRC4, b.Efs_CRC4, b.Avg_error_rate_CRC4);
        source(e1text::kSourceEbit, b.Total_errors_EBIT, b.Efs_EBIT, b.Avg_error_rate_EBIT);
    }
}

void TReport_terminal::WriteAlarmRows(int sheet)
{
    const auto& w = TWanrnSecond;
    const int f = TSetInfo.frame_type_code;
    TitleRow(next(), sheet, ReportText(e1text::kAlarmSeconds), 10);
    PairRow(next(), sheet,
            {ReportText(e1text::kSignalLoss), w.signal_loss, ReportText(e1text::kAis), w.ais,
             ReportText(e1text::kPatternLoss), w.pattern_loss});
    // Holds the last, partly filled row, so that its unused columns can be merged blank.
    int row = 0;
    switch (f) {
    case 0:
        // On code 0 the clock-slip row appears only when pattern_code is 4 or less, with columns
        // 3-6 merged blank.
        if (TSetInfo.pattern_code <= 4) {
            PairRow(row = next(), sheet, {ReportText(e1text::kClockSlip), w.clock_slip});
            MergeOn(sheet, 3, row, kTerminalLastColumn, row);
        }
        break;
    // Code 1: a full row, then the remote multiframe alarm alone with columns 3-6 blank.
    case 1:
        PairRow(next(), sheet,
                {ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kFrameLoss), w.FRAME_LS,
                 ReportText(e1text::kCasMfLoss), w.CAS_MF_LS});
        PairRow(row = next(), sheet, {ReportText(e1text::kRemoteMfAlarm), w.RM_MF_ALM});
        MergeOn(sheet, 3, row, kTerminalLastColumn, row);
        break;
    // Code 4: remote alarm and frame loss on one row, with columns 5-6 blank.
    case 4:
        PairRow(row = next(), sheet,
                {ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kFrameLoss), w.FRAME_LS});
        MergeOn(sheet, 5, row, kTerminalLastColumn, row);
        break;
    // Code 2 shows both CAS and CRC multiframe loss; its second row leaves columns 5-6 blank.
    case 2:
        PairRow(next(), sheet,
                {ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kFrameLoss), w.FRAME_LS,
                 ReportText(e1text::kCasMfLoss), w.CAS_MF_LS});
        PairRow(
            row = next(), sheet,
            {ReportText(e1text::kRemoteMfAlarm), w.RM_MF_ALM, ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS});
        MergeOn(sheet, 5, row, kTerminalLastColumn, row);
        break;
    // Code 3 has CRC multiframe loss in a single full row and no CAS rows.
    case 3:
        PairRow(next(), sheet,
                {ReportText(e1text::kRemoteAlarm), w.RM_ALM, ReportText(e1text::kFrameLoss), w.FRAME_LS,
                 ReportText(e1text::kCrcMfLoss), w.CRC_MF_LS});
        break;
    // Any other code stops after the signal-loss row.
    default:
        break;
    }
}

void TReport_terminal::FillPages()
{
    const auto& s = TSetInfo;
    const int f = s.frame_type_code;
    const bool framed = f != 0;

    // Reset so that each FillPages run starts from row 1; the header then moves the cursor to 5,
    // so the first next() hands out row 6.
    cursor_ = 1;
    QString title;
    cursor_ += WriteHeaderBlock(1, 0, &title);
    MergeOn(0, 0, kTerminalFooterRow, kTerminalLastColumn, kTerminalFooterRow);

    // Settings.
    const bool wide = MachineTypeIn(CurrentMachineType(), {34, 39, 40, 41});
    // Code 8 on the listed machine types, or 7 on the others, turns the third pair of the pattern
    // row into the change label with the 32- or 16-bit pattern value; any other code prints
    // polarity there.
    const bool changed = s.pattern_code == (wide ? 8 : 7);
    PairRow(next(), 0,
            {ReportText(text::kFunction), s.function_type, ReportText(text::kInterface), s.line_interface1,
             ReportText(e1text::kLineCoding), s.line_interface2});
    PairRow(next(), 0,
            {ReportText(e1text::kFraming), s.frame_type, ReportText(e1text::kPattern), s.pattern,
             ReportText(changed ? e1text::kChange : e1text::kPolarity),
             changed ? (wide ? s.pattern_32bit : s.pattern_16bit) : s.polarity});
    PairRow(next(), 0,
            {ReportText(e1text::kErrorType), s.insert_error_type, ReportText(e1text::kErrorMode),
             s.insert_error_mode, ReportText(e1text::kErrorRate), s.insert_error_rate});
    PairRow(next(), 0,
            {ReportText(e1text::kTxSync), s.tx_clk_type, ReportText(e1text::kClockOffset), s.Tx_clk_dif,
             ReportText(e1text::kPrbsStandard), s.PRBS_Stand});
    // Framed records show the slot choice here, followed by the three slot rows; code 0 shows the
    // resolution alone, with columns 3-6 merged blank.
    const int row10 = next();
    if (framed) {
        PairRow(row10, 0,
                {ReportText(e1text::kResolution), s.statistics_interval, ReportText(e1text::kSlotChoice),
                 s.slot_mode});
        MergeOn(0, 5, row10, kTerminalLastColumn, row10);
        WriteSlotRows();
    } else {
        PairRow(row10, 0, {ReportText(e1text::kResolution), s.statistics_interval});
        MergeOn(0, 3, row10, kTerminalLastColumn, row10);
    }

    // Results.
    TitleRow(next(), 0, ReportText(text::kResults), 12);
    TitleRow(next(), 0, ReportText(e1text::kBasicAnalysis), 10);
    WriteBasicAnalysis();

    const auto& g821 = TG821Analyse;
    TitleRow(next(), 0, ReportText(e1text::kG821), 10);
    PairRow(next(), 0,
            {ReportText(e1text::kEs), g821.es821, ReportText(e1text::kSes), g821.Ses821,
             ReportText(e1text::kDm), g821.Dm});
    PairRow(next(), 0,
            {ReportText(e1text::kEsPercent), g821.Baies821, ReportText(e1text::kSesPercent), g821.Baises821,
             ReportText(e1text::kDmPercent), g821.Baidm});
    int row = next();
    PairRow(row, 0,
            {ReportText(e1text::kUas), g821.Unava821, ReportText(e1text::kUasPercent), g821.Baiunava821});
    // The UAS row fills four columns, and columns 5-6 are merged blank.
    MergeOn(0, 5, row, kTerminalLastColumn, row);

    // Code 0 gets G.826; every other code, including codes outside 0-4, gets the M.2100 transmit
    // and receive rows.
    if (f == 0) {
        const auto& g826 = TG826Analyse;
        TitleRow(next(), 0, ReportText(e1text::kG826), 10);
        PairRow(next(), 0,
                {ReportText(e1text::kEbs), g826.es826, ReportText(e1text::kSebs), g826.Ses826,
                 ReportText(e1text::kBbe), g826.Bbeg826});
        PairRow(next(), 0,
                {ReportText(e1text::kEbsPercent), g826.Baies826, ReportText(e1text::kSebsPercent),
                 g826.Baises826, ReportText(e1text::kBbePercent), g826.Bber});
        row = next();
        PairRow(row, 0,
                {ReportText(e1text::kUas), g826.Unava826, ReportText(e1text::kUasPercent), g826.Baiunava826});
        MergeOn(0, 5, row, kTerminalLastColumn, row);
    } else {
        const auto& m = TM2100Analyse;
        TitleRow(next(), 0, ReportText(e1text::kM2100), 10);
        TitleRow(next(), 0, ReportText(e1text::kTxDirection), 9);
        PairRow(next(), 0,
                {ReportText(e1text::kEs), m.Tx_es, ReportText(e1text::kSes), m.Tx_ses,
                 ReportText(e1text::kUas), m.Tx_unava});
        TitleRow(next(), 0, ReportText(e1text::kRxDirection), 9);
        PairRow(next(), 0,
                {ReportText(e1text::kEs), m.Rx_es, ReportText(e1text::kSes), m.Rx_ses,
                 ReportText(e1text::kUas), m.Rx_unava});
        Cell->MergeCells(1, kTerminalFooterRow, kTerminalLastColumn, kTerminalFooterRow);
    }

    // Signal analysis is written only for codes 0-4.
    const bool known = f >= 0 && f <= 4;
    if (known) {
        const auto& sig = TSignalAnalyse;
        TitleRow(next(), 0, ReportText(e1text::kSignalAnalysis), 10);
        row = next();
        PairRow(row, 0,
                {ReportText(e1text::kRxLineRate), sig.Line_frq, ReportText(e1text::kRxFrequencyOffset),
                 sig.Line_frq_dif});
        // Models without a receive-level measurement leave columns 5-6 merged blank; the others
        // write the level label and value there.
        if (WithoutRxLevel(TPublicInfo.model_name)) {
            MergeOn(0, 5, row, kTerminalLastColumn, row);
        } else {
            Cell->SetCellText(5, row, 0, ReportText(e1text::kRxLevel));
            Cell->SetCellText(6, row, 0, sig.signal_level);
        }
    }

    // Page order. A frame type outside 0-4 keeps its one page and signs off there.
    int signOffSheet = 0;
    // Codes 0, 1 and 4 keep the alarms and event log on page 1, fill the rest of the body down to
    // row 38 as one merged block, and give page 2 a notes block from row 4 to row 32.
    if (f == 0 || f == 1 || f == 4) {
        WriteAlarmRows(0);
        // The event log starts one row below the cursor, which then ends on its count row: a
        // cursor at 25 writes rows 26 and 27 and becomes 27.
        cursor_ += WriteEventLogBlock(cursor_ + 1, 0);
        // The blank block is merged only when it starts above the footer row, that is, when the
        // cursor is at row 37 or higher up.
        if (cursor_ + 1 < kTerminalFooterRow)
            MergeOn(0, 1, cursor_ + 1, kTerminalLastColumn, kTerminalLastBodyRow);
        AddNotesPage(title);
        MergeOn(1, 1, 4, kTerminalLastColumn, kLastNotesRow);
        signOffSheet = 1;
    } else if (f == 2 || f == 3) {
        if (cursor_ + 1 < kTerminalFooterRow)
            MergeOn(0, 1, cursor_ + 1, kTerminalLastColumn, kTerminalLastBodyRow);
        AddNotesPage(title);
        // Page 2 continues under its header, from row 4.
        cursor_ = 3;
        WriteAlarmRows(1);
        cursor_ += WriteEventLogBlock(cursor_ + 1, 1);
        // The notes block runs from below the event log down to row 32.
        MergeOn(1, 1, cursor_ + 1, kTerminalLastColumn, kLastNotesRow);
        signOffSheet = 1;
    }
    // The sign-off goes on sheet 1 whenever a notes page was added, and on sheet 0 otherwise.
    WriteSignOffBlock(signOffSheet);
    Cell->MergeCells(1, kTerminalFooterRow, kTerminalLastColumn, kTerminalFooterRow);
}

TReport_terminal_4810::TReport_terminal_4810(TCell* cell, const QString&) : TReport_terminal(cell) {}
TReport_terminal_4820::TReport_terminal_4820(TCell* cell, const QString&) : TReport_terminal(cell) {}
TReport_terminal_4830::TReport_terminal_4830(TCell* cell, const QString&) : TReport_terminal(cell) {}

} // namespace qv::reports

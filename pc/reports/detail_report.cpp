// The jitter and level pages of the QV4830 family.
#include "cell_model.h"
#include "report_models.h"
#include "report_texts.h"
#include "sheet_report.h"
#include "u_display_records.h"

namespace qv::reports {

namespace {

// Function codes that WriteBody maps to the jitter page and the level page; any other code writes
// no body.
constexpr int kJitterFunction = 7;
constexpr int kLevelFunction = 8;
// Slot t of the map goes to column kFirstSlotColumn + t, so slots 0 to 31 fill columns 5 to 36,
// and the signalling slot 16 lands in column 21.
constexpr int kSlotCount = 32;
constexpr int kFirstSlotColumn = 5;
constexpr int kSignallingSlot = 16;
// Passed as the style of every border drawn around a slot mark cell.
constexpr int kSlotMapBorder = 1;
// Rows merged into one block for the level picture; WriteLevelPage moves the cursor past all of
// them.
constexpr int kLevelPictureRows = 10;

// QT_TRANSLATE_NOOP only marks each text for the translation tools under the context PageFunc and
// yields the literal; the text is looked up through ReportText when a page is written.
const char* const kResolution = QT_TRANSLATE_NOOP("PageFunc", "Разрешение:");
const char* const kFrequency = QT_TRANSLATE_NOOP("PageFunc", "Частота:");
const char* const kAmplitude = QT_TRANSLATE_NOOP("PageFunc", "Амплитуда:");
const char* const kLineCoding = QT_TRANSLATE_NOOP("PageFunc", "Линейноекодирование:");
const char* const kFrameType = QT_TRANSLATE_NOOP("PageFunc", "Тип кадра Е1:");
const char* const kPattern = QT_TRANSLATE_NOOP("PageFunc", "Последовательность:");
const char* const kPolarity = QT_TRANSLATE_NOOP("PageFunc", "Полярность:");
const char* const kPrbsStandard = QT_TRANSLATE_NOOP("PageFunc", "Стандартная ПСП:");
const char* const kTxClock = QT_TRANSLATE_NOOP("PageFunc", "Синхронизацияпередатчика:");
const char* const kHitThreshold = QT_TRANSLATE_NOOP("PageFunc", "Порог всплесков:");
const char* const kSlotChoice = QT_TRANSLATE_NOOP("PageFunc", "Выбор таймслота:");
const char* const kIdleSlotWord = QT_TRANSLATE_NOOP("PageFunc", "空闲时隙编码：");
const char* const kJitterAnalysis = QT_TRANSLATE_NOOP("PageFunc", "Анализ джиттера:");
const char* const kTotal = QT_TRANSLATE_NOOP("PageFunc", "Всего:");
const char* const kCurrent = QT_TRANSLATE_NOOP("PageFunc", "Текущий:");
const char* const kPeakToPeak = QT_TRANSLATE_NOOP("PageFunc", "Джиттер отпика до пика:");
const char* const kFiltered = QT_TRANSLATE_NOOP("PageFunc", "Фильтр(18-100 кГц):");
const char* const kHitTime = QT_TRANSLATE_NOOP("PageFunc", "Время всплесков:");
const char* const kHitFree = QT_TRANSLATE_NOOP("PageFunc", "Секунды безсобытий:");
const char* const kBasicAnalysis = QT_TRANSLATE_NOOP("PageFunc", "Основной анализ:");
const char* const kErrors = QT_TRANSLATE_NOOP("PageFunc", "Ошибки:");
const char* const kEfs = QT_TRANSLATE_NOOP("PageFunc", "EFS:");
const char* const kAverageRate = QT_TRANSLATE_NOOP("PageFunc", "Средняя скорость:");
const char* const kSignalAnalysis = QT_TRANSLATE_NOOP("PageFunc", "Анализ сигнала:");
const char* const kRxLineRate = QT_TRANSLATE_NOOP("PageFunc", "Скорость линиина приеме:");
const char* const kRxFrequencyOffset = QT_TRANSLATE_NOOP("PageFunc", "Сдвиг частотыприемника:");
const char* const kSlotNumber = QT_TRANSLATE_NOOP("PageFunc", "Номертаймслота:");
const char* const kTxSlot = QT_TRANSLATE_NOOP("PageFunc", "Таймслотпередатчика:");
const char* const kRxSlot = QT_TRANSLATE_NOOP("PageFunc", "Таймслотприемника:");
const char* const kSlotNote =
    QT_TRANSLATE_NOOP("PageFunc", "\"*\": Выбранные тайм слоты \".\": Невыбранные тайм слоты\"");
const char* const kReference = QT_TRANSLATE_NOOP("PageFunc", "Ссылка:");

// Models whose jitter page shows the generated frequency and amplitude.
bool GeneratesJitter(int m)
{
    return MachineTypeIn(m, {34, 39, 40, 41});
}

} // namespace

void TDetailReport::WriteBody(int machineType, int functionCode)
{
    // Any other model, or a function code other than 7 or 8, leaves the body empty.
    if (!MachineTypeIn(machineType, {14, 15, 34, 38, 39, 40, 41}))
        return;
    if (functionCode == kJitterFunction)
        WriteJitterPage();
    else if (functionCode == kLevelFunction)
        WriteLevelPage();
}

// Lays out the page top to bottom by moving row_: common settings rows, rows chosen by frame type
// code and model, the slot map for framed codes, the jitter table, the optional basic analysis,
// the signal analysis, the blank rest and the sign-off.
void TDetailReport::WriteJitterPage()
{
    const int m = CurrentMachineType();
    const int f = TSetInfo.frame_type_code;
    const auto t = ReportText;

    WriteSectionTitle(t(text::kSettings));
    WritePairRow(t(text::kStartTime), TPublicInfo.start_time, t(text::kStopTime), TPublicInfo.stop_time,
                 t(text::kDuration), TPublicInfo.test_duration);
    WritePairRow(t(text::kFunction), TSetInfo.function_type, t(text::kInterface), TSetInfo.line_interface1,
                 t(kLineCoding), TSetInfo.line_interface2);
    WritePairRow(t(kFrameType), TSetInfo.frame_type, t(kPattern), TSetInfo.pattern, t(kPolarity),
                 TSetInfo.polarity);

    // Shared by the unframed layout and by model 39 when framed; the other framed models spread
    // the same values over two rows with their own extra fields.
    const auto prbsRow = [&] {
        WritePairRow(t(kPrbsStandard), TSetInfo.PRBS_Stand, t(kTxClock), TSetInfo.tx_clk_type,
                     t(kHitThreshold), TSetInfo.hit_threshold);
    };
    // A frame type code outside 0 to 4 gets neither extra settings rows nor a slot map.
    if (f == 0) {
        prbsRow();
        if (GeneratesJitter(m)) {
            WriteZone(t(kFrequency), 1);
            WriteZone(TSetInfo.jitter_freq, 2);
            WriteZone(t(kAmplitude), 3);
            WriteZone(TSetInfo.jitter_ampl, 4);
            // The rest of the row after the four zones is merged, from column 25 to the last
            // column; the two-zone case merges from column 13.
            MergeColumns(25, LastColumn(), row_);
        } else {
            WriteZone(t(kResolution), 1);
            WriteZone(TSetInfo.statistics_interval, 2);
            MergeColumns(13, LastColumn(), row_);
        }
        // Each run of WriteZone calls here is closed by an explicit step of row_.
        ++row_;
    } else if (f >= 1 && f <= 4) {
        // Model 39 also generates jitter but shows only the slot choice, so it is tested before
        // GeneratesJitter.
        if (MachineTypeIn(m, {39})) {
            prbsRow();
            WriteZone(t(kSlotChoice), 1);
            WriteZone(TSetInfo.slot_mode, 2);
            MergeColumns(13, LastColumn(), row_);
            ++row_;
        } else if (GeneratesJitter(m)) {
            WritePairRow(t(kPrbsStandard), TSetInfo.PRBS_Stand, t(kFrequency), TSetInfo.jitter_freq,
                         t(kTxClock), TSetInfo.tx_clk_type);
            WritePairRow(t(kHitThreshold), TSetInfo.hit_threshold, t(kAmplitude), TSetInfo.jitter_ampl,
                         t(kSlotChoice), TSetInfo.slot_mode);
        } else {
            WritePairRow(t(kPrbsStandard), TSetInfo.PRBS_Stand, t(kIdleSlotWord),
                         TSetInfo.insert_signal_idle_word, t(kTxClock), TSetInfo.tx_clk_type);
            WritePairRow(t(kHitThreshold), TSetInfo.hit_threshold, t(kResolution),
                         TSetInfo.statistics_interval, t(kSlotChoice), TSetInfo.slot_mode);
        }
        WriteSlotMap();
    }

    WriteSectionTitle(t(text::kResults));
    WriteSubTitle(t(kJitterAnalysis));
    // The header row is kept so columns 18 to the last can be merged over the header and the four
    // data rows; with tableTop at 20 the loop leaves row_ at 25 and rows 20 to 24 are merged.
    const int tableTop = row_;
    WriteZone(QString(), 1);
    WriteZoneStyled(t(kTotal), 2, true);
    WriteZoneStyled(t(kCurrent), 3, true);
    ++row_;
    // The entries hold references to the TJITTER_PULSE fields, so the table writes the values
    // those fields hold at this point.
    const struct {
        const char* label;
        const QString& total;
        const QString& current;
    } jitterRows[] = {
        {kPeakToPeak, TJITTER_PULSE.total_peak_peak, TJITTER_PULSE.cur_peak_peak},
        {kFiltered, TJITTER_PULSE.total_plus_peak, TJITTER_PULSE.cur_plus_peak},
        {kHitTime, TJITTER_PULSE.total_hit_secs, TJITTER_PULSE.cur_hit_secs},
        {kHitFree, TJITTER_PULSE.total_hit_free_secs, TJITTER_PULSE.cur_hit_free_secs},
    };
    for (const auto& r : jitterRows) {
        WriteZone(t(r.label), 1);
        WriteZone(r.total, 2);
        WriteZone(r.current, 3);
        ++row_;
    }
    cell_->MergeCells(18, tableTop, LastColumn(), row_ - 1);

    // Models that generate jitter skip the basic analysis block.
    if (!GeneratesJitter(m)) {
        WriteSubTitle(t(kBasicAnalysis));
        WritePairRow(t(kErrors), TBasicAnalyse.Total_errors_BT, t(kEfs), TBasicAnalyse.Efs_BT,
                     t(kAverageRate), TBasicAnalyse.Avg_error_rate_BT);
    }
    WriteSubTitle(t(kSignalAnalysis));
    WriteZone(t(kRxLineRate), 1);
    WriteZone(TSignalAnalyse.Line_frq, 2);
    WriteZone(t(kRxFrequencyOffset), 3);
    WriteZone(TSignalAnalyse.Line_frq_dif, 4);
    MergeColumns(25, LastColumn(), row_);
    ++row_;

    // Everything from the current row down to eight rows above rowCount_ is merged as blank space
    // before the sign-off block.
    MergeRest(1, row_, rowCount_ - 8);
    WriteSignOffBlock(sheet_);
}

// Writes three rows at row_: slot numbers, then the transmit and receive masks; each mask cell
// starts as '.', becomes '*' where the mask selects the slot, and gets borders and the legend
// note. The cursor ends three rows down at column 1.
void TDetailReport::WriteSlotMap()
{
    const int r = row_;
    const char* const labels[] = {kSlotNumber, kTxSlot, kRxSlot};
    for (int i = 0; i < 3; ++i) {
        MergeColumns(1, 4, r + i);
        WriteLabel(1, r + i, ReportText(labels[i]), sheet_);
    }
    const QString note = ReportText(kSlotNote);
    const QString dot = QStringLiteral(".");
    for (int t = 0; t < kSlotCount; ++t) {
        const int c = kFirstSlotColumn + t;
        WriteLabel(c, r, QString::number(t), sheet_);
        const QString* masks[] = {&TSetInfo.tx_slot, &TSetInfo.rx_slot};
        for (int i = 0; i < 2; ++i) {
            const int row = r + 1 + i;
            WriteLabel(c, row, dot, sheet_);
            MarkSlot(c, row, *masks[i], sheet_);
            // Edges 0, 1 and 3 are always drawn; edge 2 is skipped only on the sheet's last
            // column.
            for (int edge : {0, 1, 3})
                cell_->SetCellBorder(c, row, sheet_, edge, kSlotMapBorder);
            if (c != LastColumn())
                cell_->SetCellBorder(c, row, sheet_, 2, kSlotMapBorder);
            cell_->SetCellNote(c, row, sheet_, note);
        }
    }
    // Slot 0 carries the frame alignment; slot 16 the signalling of CAS frames.
    const int f = TSetInfo.frame_type_code;
    // Slot 0 is overwritten with F in both mask rows whatever its mask, and slot 16 with S only
    // for frame codes 1 and 2.
    for (int row : {r + 1, r + 2}) {
        WriteLabel(kFirstSlotColumn, row, QStringLiteral("F"), sheet_);
        if (f == 1 || f == 2)
            WriteLabel(kFirstSlotColumn + kSignallingSlot, row, QStringLiteral("S"), sheet_);
    }
    row_ = r + 3;
    col_ = 1;
}

// For column 21 the index is 16, the mask's 17th character; a mask shorter than that, or any other
// character, leaves the '.' already written.
void TDetailReport::MarkSlot(int col, int row, const QString& mask, int sheet)
{
    const int index = col - kFirstSlotColumn; // mask character col - 4, counted from 1
    if (index >= 0 && index < mask.size() && mask.at(index) == QLatin1Char('*'))
        cell_->SetCellText(col, row, sheet, QStringLiteral("*"));
}

// Writes the settings rows, then merges a block of kLevelPictureRows rows across the full width
// and stretches the level graph image into it, before the blank rest and sign-off.
void TDetailReport::WriteLevelPage()
{
    const auto t = ReportText;
    WriteSectionTitle(t(text::kSettings));
    WritePairRow(t(text::kStartTime), TPublicInfo.start_time, t(text::kStopTime), TPublicInfo.stop_time,
                 t(text::kDuration), TPublicInfo.test_duration);
    WritePairRow(t(text::kFunction), TSetInfo.function_type, t(text::kInterface), TSetInfo.line_interface1,
                 t(kReference), TSetInfo.line_interface2);
    WriteSectionTitle(t(text::kResults));

    const int r = row_;
    cell_->MergeCells(1, r, LastColumn(), r + kLevelPictureRows - 1);
    // A missing or unreadable picture leaves the block empty.
    const int image = TLevel.level_graph_file.isEmpty() ? -1 : cell_->AddImageFile(TLevel.level_graph_file);
    if (image >= 0)
        cell_->SetCellImage(1, r, sheet_, image, wb::PlaceStretch, 2, 2);
    cell_->SetRowHeight(1, cell_->GetRowHeight(r), r, sheet_);

    // With r at 15 the picture block covers rows 15 to 24 and writing resumes at 25.
    row_ = r + kLevelPictureRows;
    MergeRest(1, row_, rowCount_ - 8);
    WriteSignOffBlock(sheet_);
}

} // namespace qv::reports

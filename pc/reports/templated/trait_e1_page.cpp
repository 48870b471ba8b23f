// The E1 page of TReport_Trait (function code 8).
#include "trait_report.h"

#include "U_ShowStatus.h"
#include "cell_model.h"
#include "report_texts.h"
#include "u_Calc.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <array>

namespace qv::reports {

namespace {

// Looks up each label under the "TReport_Trait" context, so this page shares one translation table
// with the rest of the report.
QString trTraitE1(const char* source)
{
    return QCoreApplication::translate("TReport_Trait", source);
}

namespace trait_e1_txt {
// QT_TRANSLATE_NOOP only marks these sources for extraction; each one is translated through
// trTraitE1 at the moment it is written.
constexpr const char* kSlotNumber = QT_TRANSLATE_NOOP("TReport_Trait", "Номертаймслота:");
constexpr const char* kTxSlots = QT_TRANSLATE_NOOP("TReport_Trait", "Таймслотпередатчика:");
constexpr const char* kRxSlots = QT_TRANSLATE_NOOP("TReport_Trait", "Таймслотприемника:");
constexpr const char* kTxBandwidth = QT_TRANSLATE_NOOP("TReport_Trait", "Полоса пропускания передатчика:");
constexpr const char* kRxBandwidth = QT_TRANSLATE_NOOP("TReport_Trait", "Полоса пропускания приемника:");
constexpr const char* kBasicAnalysis = QT_TRANSLATE_NOOP("TReport_Trait", "Основной анализ:");
constexpr const char* kBit = QT_TRANSLATE_NOOP("TReport_Trait", "БИТ:");
constexpr const char* kFas = QT_TRANSLATE_NOOP("TReport_Trait", "FAS:");
constexpr const char* kCode = QT_TRANSLATE_NOOP("TReport_Trait", "КОД");
constexpr const char* kCrc4 = QT_TRANSLATE_NOOP("TReport_Trait", "CRC4：");
constexpr const char* kEbit = QT_TRANSLATE_NOOP("TReport_Trait", "E-BIT：");
constexpr const char* kErrors = QT_TRANSLATE_NOOP("TReport_Trait", "Ошибки:");
constexpr const char* kEfs = QT_TRANSLATE_NOOP("TReport_Trait", "EFS:");
constexpr const char* kCurrentBer = QT_TRANSLATE_NOOP("TReport_Trait", "Текущее значение ВЕR:");
constexpr const char* kAverageRate = QT_TRANSLATE_NOOP("TReport_Trait", "Средняя скорость:");
constexpr const char* kG821 = QT_TRANSLATE_NOOP("TReport_Trait", "Анализ по G.821:");
constexpr const char* kEs = QT_TRANSLATE_NOOP("TReport_Trait", "ES:");
constexpr const char* kEsRate = QT_TRANSLATE_NOOP("TReport_Trait", "误块秒%：");
constexpr const char* kSes = QT_TRANSLATE_NOOP("TReport_Trait", "SES:");
constexpr const char* kSesRate = QT_TRANSLATE_NOOP("TReport_Trait", "SEBS%:");
constexpr const char* kDm = QT_TRANSLATE_NOOP("TReport_Trait", "DM:");
constexpr const char* kDmRate = QT_TRANSLATE_NOOP("TReport_Trait", "DM%:");
constexpr const char* kUas = QT_TRANSLATE_NOOP("TReport_Trait", "UAS:");
constexpr const char* kUasRate = QT_TRANSLATE_NOOP("TReport_Trait", "UAS%:");
constexpr const char* kSignalAnalysis = QT_TRANSLATE_NOOP("TReport_Trait", "Анализ сигнала:");
constexpr const char* kLineRate = QT_TRANSLATE_NOOP("TReport_Trait", "Скорость линиина приеме:");
constexpr const char* kFrequencyOffset = QT_TRANSLATE_NOOP("TReport_Trait", "Сдвиг частотыприемника:");
constexpr const char* kAlarmSeconds = QT_TRANSLATE_NOOP("TReport_Trait", "Секунды с сигналами об авариях:");
constexpr const char* kSignalLoss = QT_TRANSLATE_NOOP("TReport_Trait", "Потеря сигнала:");
constexpr const char* kAis = QT_TRANSLATE_NOOP("TReport_Trait", "AIS:");
constexpr const char* kPatternLoss = QT_TRANSLATE_NOOP("TReport_Trait", "Потеря последовательности:");
constexpr const char* kRemoteAlarm = QT_TRANSLATE_NOOP("TReport_Trait", "Удаленная ошибка:");
constexpr const char* kFrameLoss = QT_TRANSLATE_NOOP("TReport_Trait", "Потеря кадров:");
constexpr const char* kRemoteMfAlarm = QT_TRANSLATE_NOOP("TReport_Trait", "Удаленнаяошибка суперкадра:");
constexpr const char* kCasMfLoss = QT_TRANSLATE_NOOP("TReport_Trait", "Потеря CAS MF:");
constexpr const char* kCrcMfLoss = QT_TRANSLATE_NOOP("TReport_Trait", "Ошибка CRC MF:");
constexpr const char* kFrameTypeError = QT_TRANSLATE_NOOP("TReport_Trait", "frame type error!");
} // namespace trait_e1_txt

using R = dv::TStr_4710_result;

// One error kind: its title and its four fields (column suffix none, 1-4).
struct ErrorKind {
    const char* title;
    // Pointers to members of the result record, so WriteErrorBlock reads any kind's four values
    // through one code path as r.*field.
    std::int64_t R::*totalBits;
    std::int32_t R::*efs;
    double R::*currentRate;
    double R::*averageRate;
};

// The order is significant because WriteErrorBlock takes a kind as an index here. Frames 1 and 2
// write all five entries, and other frames up to 3 write only the first three (BIT, FAS, CODE).
constexpr std::array<ErrorKind, 5> kErrorKinds{{
    {trait_e1_txt::kBit, &R::er_total_bits, &R::er_efs, &R::er_cur_error_rate, &R::er_avg_error_rate},
    {trait_e1_txt::kFas, &R::er_total_bits1, &R::er_efs1, &R::er_cur_error_rate1, &R::er_avg_error_rate1},
    {trait_e1_txt::kCode, &R::er_total_bits2, &R::er_efs2, &R::er_cur_error_rate2, &R::er_avg_error_rate2},
    {trait_e1_txt::kCrc4, &R::er_total_bits3, &R::er_efs3, &R::er_cur_error_rate3, &R::er_avg_error_rate3},
    {trait_e1_txt::kEbit, &R::er_total_bits4, &R::er_efs4, &R::er_cur_error_rate4, &R::er_avg_error_rate4},
}};

constexpr int kTraitE1SlotCount = 32;
// Frame value for an unframed signal. The time-slot rows are skipped, only an untitled bit-error
// block is written and only the first alarm row appears.
constexpr int kUnframed = 4;
constexpr double kTraitE1SubTitleSize = 10;
constexpr double kKindTitleSize = 9;
constexpr double kTraitE1ValueSize = 9;
constexpr int kTraitE1AlignLeft = 33;
constexpr int kTraitE1LastColumn = 36;
// Zone n starts at column kTraitE1ZoneColumns[n-1], and the last zone runs to column 36.
constexpr std::array<int, 6> kTraitE1ZoneColumns{1, 6, 13, 18, 25, 30};

QString Number(std::int64_t value)
{
    return QString::number(value);
}

// Frames 0 and 1 carry channel-associated signalling in slot 16.
bool SignallingFrame(int frame)
{
    return frame == 0 || frame == 1;
}

} // namespace

QString TReport_Trait::SlotNumberText()
{
    QString text;
    // Single-digit numbers take two characters and numbers from 10 take three, which is why
    // SlotMarkText pads marks from slot 10 with two blanks.
    for (int slot = 0; slot < kTraitE1SlotCount; ++slot)
        text += QString::number(slot) + QLatin1Char(' ');
    return text;
}

QString TReport_Trait::SlotMarkText(const QString& slotText, int frame)
{
    // A text of fewer than 32 characters gives an empty row, so the indexing below never passes
    // the end; a longer text is read only up to index 31.
    if (slotText.size() < kTraitE1SlotCount)
        return {};
    // Slot 0's column is always marked F, and the character at index 0 is never read.
    QString text = QStringLiteral("F ");
    for (int slot = 1; slot < kTraitE1SlotCount; ++slot) {
        const QChar c = slotText[slot];
        // Under frames 0 and 1, slot 16 shows S whatever its character is; under other frames it
        // is marked like any other two-digit slot.
        if (slot == 16 && SignallingFrame(frame)) {
            text += QStringLiteral("S  ");
        } else if (slot < 10) {
            text += (c == u'1' ? QStringLiteral("*") : QStringLiteral(".")) + QLatin1Char(' ');
        } else if (c == u'1') {
            text += QStringLiteral("*  ");
        } else if (c == u'0') {
            text += QStringLiteral(".  ");
        }
    }
    return text;
}

int TReport_Trait::CountSlots(const QString& slotText)
{
    if (slotText.size() < kTraitE1SlotCount)
        return 0;
    // Only the first 32 characters are counted. With thirty '1' characters, the bandwidth rows
    // below read "30*64K".
    return static_cast<int>(slotText.left(kTraitE1SlotCount).count(QLatin1Char('1')));
}

void TReport_Trait::WriteE1Page()
{
    const R& r = TStr_4710_result;
    WriteSectionTitleRestyled(ReportText(text::kSettings));
    StepProgress(25);
    // WriteSettingSlots clamps the range to the texts present, so a count of 0 (range 0..-1)
    // writes nothing.
    const int count = TShareData.count;
    WriteSettingSlots(0, count - 1);
    StepProgress(30);
    // With more than 12 slots, the last settings row is closed by merging from the zone after its
    // count % 6 used zones. For example, count 15 puts slots 12-14 in zones 1-3 and merges from
    // column 18.
    if (count > 12)
        EndRowMerged(kTraitE1ZoneColumns[std::size_t(count % 6)]);

    if (r.es_frame != kUnframed) {
        // Writes the label in zone 1, then merges columns 6 to 36 so a whole 32-slot string fits
        // on one row in the value font, then moves to the next row.
        const auto wideRow = [this](const char* label, const QString& text) {
            WriteValueZone(trTraitE1(label), 1);
            MergeColumns(kTraitE1ZoneColumns[1], kTraitE1LastColumn, row_);
            WriteLabel(kTraitE1ZoneColumns[1], row_, text, sheet_);
            SetTemplateFont(kTraitE1ZoneColumns[1], row_, kTraitE1ValueSize, 0, kTraitE1AlignLeft);
            ++row_;
        };
        wideRow(trait_e1_txt::kSlotNumber, SlotNumberText());
        wideRow(trait_e1_txt::kTxSlots, SlotMarkText(r.es_tx_slot, r.es_frame));
        wideRow(trait_e1_txt::kRxSlots, SlotMarkText(r.es_rx_slot, r.es_frame));
        WriteValueZone(trTraitE1(trait_e1_txt::kTxBandwidth), 1);
        WriteValueZone(QStringLiteral("%1*64K").arg(CountSlots(r.es_tx_slot)), 2);
        WriteValueZone(trTraitE1(trait_e1_txt::kRxBandwidth), 3);
        WriteValueZone(QStringLiteral("%1*64K").arg(CountSlots(r.es_rx_slot)), 4);
        EndRowMerged(kTraitE1ZoneColumns[4]);
        StepProgress(40);
    }

    WriteSectionTitleRestyled(ReportText(text::kResults));
    WriteSubTitleRestyled(trTraitE1(trait_e1_txt::kBasicAnalysis), kTraitE1SubTitleSize);
    // Frame values above 3 get one untitled bit-error block. Frames 1 and 2 get all five kinds,
    // and any other value gets the first three.
    if (r.es_frame > 3) {
        WriteErrorBlock(-1);
    } else {
        const int kinds = r.es_frame == 1 || r.es_frame == 2 ? 5 : 3;
        for (int kind = 0; kind < kinds; ++kind)
            WriteErrorBlock(kind);
    }
    StepProgress(60);

    // The G.821 counts fill two full rows of six zones and a third row of two pairs, whose tail is
    // merged from zone 5.
    WriteSubTitle(trTraitE1(trait_e1_txt::kG821));
    WriteValueZone(trTraitE1(trait_e1_txt::kEs), 1);
    WriteValueZone(Number(r.eR_Es), 2);
    WriteValueZone(trTraitE1(trait_e1_txt::kEsRate), 3);
    WriteValueZone(FormatRatioPercent(r.eR_Es_Rate), 4);
    WriteValueZone(trTraitE1(trait_e1_txt::kSes), 5);
    WriteValueZone(Number(r.eR_Ses), 6);
    ++row_;
    WriteValueZone(trTraitE1(trait_e1_txt::kSesRate), 1);
    WriteValueZone(FormatRatioPercent(r.eR_Ses_Rate), 2);
    WriteValueZone(trTraitE1(trait_e1_txt::kDm), 3);
    WriteValueZone(Number(r.eR_Dm), 4);
    WriteValueZone(trTraitE1(trait_e1_txt::kDmRate), 5);
    WriteValueZone(FormatRatioPercent(r.eR_dm_rate), 6);
    ++row_;
    WriteValueZone(trTraitE1(trait_e1_txt::kUas), 1);
    WriteValueZone(Number(r.eR_Unava), 2);
    WriteValueZone(trTraitE1(trait_e1_txt::kUasRate), 3);
    WriteValueZone(FormatRatioPercent(r.eR_Unava_Rate), 4);
    EndRowMerged(kTraitE1ZoneColumns[4]);
    StepProgress(70);

    WriteSubTitle(trTraitE1(trait_e1_txt::kSignalAnalysis));
    WriteValueZone(trTraitE1(trait_e1_txt::kLineRate), 1);
    WriteValueZone(Number(r.er_Line_frq) + QStringLiteral(" Hz"), 2);
    WriteValueZone(trTraitE1(trait_e1_txt::kFrequencyOffset), 3);
    // The line rate is written as a whole number, while the offset goes through FormatValue3
    // before its PPM unit.
    WriteValueZone(FormatValue3(r.er_Line_frq_dif) + QStringLiteral(" PPM"), 4);
    EndRowMerged(kTraitE1ZoneColumns[4]);
    StepProgress(80);

    // The alarm rows come last because ClosePages then places the sign-off block below whatever
    // row they end on.
    WriteAlarmRows();
    ClosePages();
}

void TReport_Trait::WriteErrorBlock(int kind)
{
    // Without a frame the bit errors are the only kind, under no title.
    const ErrorKind& k = kErrorKinds[std::size_t(kind < 0 ? 0 : kind)];
    // Kind -1 reuses the bit-error fields of entry 0 but writes no kind title.
    if (kind >= 0)
        WriteSubTitleRestyled(trTraitE1(k.title), kKindTitleSize);
    const R& r = TStr_4710_result;
    WriteValueZone(trTraitE1(trait_e1_txt::kErrors), 1);
    // Every kind lays out the same two rows: errors, EFS and current rate, then average rate with
    // the rest of that row merged.
    WriteValueZone(Number(r.*k.totalBits), 2);
    WriteValueZone(trTraitE1(trait_e1_txt::kEfs), 3);
    WriteValueZone(Number(r.*k.efs), 4);
    WriteValueZone(trTraitE1(trait_e1_txt::kCurrentBer), 5);
    WriteValueZone(FormatValue3(r.*k.currentRate), 6);
    ++row_;
    WriteValueZone(trTraitE1(trait_e1_txt::kAverageRate), 1);
    WriteValueZone(FormatValue3(r.*k.averageRate), 2);
    EndRowMerged(kTraitE1ZoneColumns[2]);
}

void TReport_Trait::WriteAlarmRows()
{
    const R& r = TStr_4710_result;
    WriteSubTitle(trTraitE1(trait_e1_txt::kAlarmSeconds));
    WriteValueZone(trTraitE1(trait_e1_txt::kSignalLoss), 1);
    WriteValueZone(Number(r.eR_Signal_Loss), 2);
    WriteValueZone(trTraitE1(trait_e1_txt::kAis), 3);
    WriteValueZone(Number(r.er_ais), 4);
    WriteValueZone(trTraitE1(trait_e1_txt::kPatternLoss), 5);
    WriteValueZone(Number(r.eR_Pattern_Loss), 6);
    ++row_;
    // An unframed signal shows only loss-of-signal, AIS and pattern-loss seconds. That row is
    // already ended, so returning leaves the cursor on a fresh row.
    if (r.es_frame == kUnframed)
        return;

    WriteValueZone(trTraitE1(trait_e1_txt::kRemoteAlarm), 1);
    WriteValueZone(Number(r.er_RM_ALM), 2);
    WriteValueZone(trTraitE1(trait_e1_txt::kFrameLoss), 3);
    WriteValueZone(Number(r.er_FRAME_LS), 4);
    // The rest of the alarm rows depends on the frame value. Frames 0 and 1 add the multiframe
    // alarm and CAS MF loss, frame 1 also adds CRC MF loss, frame 2 adds only CRC MF loss and
    // frame 3 adds nothing.
    switch (r.es_frame) {
    case 0:
    case 1:
        WriteValueZone(trTraitE1(trait_e1_txt::kRemoteMfAlarm), 5);
        WriteValueZone(Number(r.er_RM_MF_ALM), 6);
        ++row_;
        WriteValueZone(trTraitE1(trait_e1_txt::kCasMfLoss), 1);
        WriteValueZone(Number(r.er_CAS_MF_LS), 2);
        // Frame 0 has no CRC multiframe, so its second row is merged from zone 3.
        if (r.es_frame == 0) {
            EndRowMerged(kTraitE1ZoneColumns[2]);
        } else {
            WriteValueZone(trTraitE1(trait_e1_txt::kCrcMfLoss), 3);
            WriteValueZone(Number(r.er_CRC_MF_LS), 4);
            EndRowMerged(kTraitE1ZoneColumns[4]);
        }
        break;
    case 2:
        WriteValueZone(trTraitE1(trait_e1_txt::kCrcMfLoss), 5);
        WriteValueZone(Number(r.er_CRC_MF_LS), 6);
        ++row_;
        break;
    case 3:
        EndRowMerged(kTraitE1ZoneColumns[4]);
        break;
    default:
        // Values other than 0-4 stop the report with an error. For values above 4 this happens
        // after the untitled error block has already been written.
        throw TReportError(trTraitE1(trait_e1_txt::kFrameTypeError));
    }
}

} // namespace qv::reports

/*
 * Fills the row tables of the result pages and maps frame types to the basic pager's pages. A
 * ResultTable keeps rows of text cells. Each derived class adds its labels with "0" placeholders
 * in its constructor, and its Show methods then write values into fixed row and column positions.
 * The Show methods depend on the constructor's row order. BasePagerModel turns a frame type and a
 * set family into a 1-based page list, maps each page to a slot and each slot to a statistic
 * index. The alarm tables pair each row with a CAlarmStat getter that is read on every Show.
 */
#include "result_rows.h"

#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CErrorRateStat.h"
#include "CG821Analysis.h"
#include "CG826Analysis.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "printf_text.h"
#include "string_table.h"

#include <array>
#include <span>

// The alarm rows: label and counter.
struct AlarmRow {
    // AddAlarmRows turns id 0 into the label "AIS"; every other id is looked up in the string
    // table.
    int stringId; // 0: the literal "AIS"
    // A pointer to a const CAlarmStat member function; AlarmCounterRows::Show calls it with .* on
    // the statistic it is given.
    std::uint32_t (CAlarmStat::*counter)() const;
};

namespace {

// String ids of the labels.
enum : int {
    kErrors = 235,
    kEfs = 236,
    kCurrentRate = 237,
    kAverageRate = 238,
    kEb = 239,
    kBlock = 247,
    kEbr = 248,
    kBbe = 240,
    kEbs = 241,
    kSebs = 242,
    kUas = 243,
    kEs = 244,
    kSes = 245,
    kDm = 246,
    kRxRate = 251,
    kBit = 301,
    kFrameLoss = 305,
    kRemoteAlarm = 306,
    kCrcMfLoss = 307,
    kCasMfLoss = 308,
    kRemoteMfAlarm = 309,
    kSignalLoss = 310,
    kPatternLoss = 311,
    kClockLoss = 312,
    kClockSlip = 313,
    kRxOffset = 337,
    kTx = 348,
    kRx = 349,
};

QString u64(std::uint64_t v)
{
    // The cast makes the argument match %llu whatever type std::uint64_t is defined as.
    return PrintfText("%llu", static_cast<unsigned long long>(v));
}

QString u32(std::uint32_t v)
{
    return PrintfText("%u", static_cast<unsigned>(v));
}

QString ratio3e(float r)
{
    // For example 0.0005 prints as "5.000e-04". The float is widened to double, as the variadic
    // call needs.
    return PrintfText("%.3e", static_cast<double>(r));
}

// A share as a percentage with one decimal, taken in single precision as
// the analyses keep their ratios.
QString percent1(float r)
{
    // For example 0.125 becomes 12.5 and prints as "12.5%"; %% gives the literal sign.
    const float pct = r * 100.0f;
    return PrintfText("%.1f%%", static_cast<double>(pct));
}

// Slot (0-4) of each page of the sets: unframed, PCM30/PCM31, with CRC-4.
constexpr std::array<int, 2> kUnframedPages{0, 2};
constexpr std::array<int, 3> kFramedPages{0, 1, 2};
constexpr std::array<int, 5> kCrc4Pages{0, 1, 2, 3, 4};
// Slots 1 and 2 are swapped against the statistic index: slot 1 shows FAS (index 2) and slot 2
// shows code errors (index 1). So the unframed set {0, 2} shows bit and code errors.
constexpr std::array<int, BasePagerModel::kSlots> kIndexOfSlot{0, 2, 1, 3, 4};
// The VF-channel pager's: FAS and code, and with CRC-4 the CRC-4 and E-bit
// errors; unframed no set.
constexpr std::array<int, 2> kVfFramedPages{1, 2};
constexpr std::array<int, 4> kVfCrc4Pages{1, 2, 3, 4};
// The VF-channel pager never uses slot 0, the bit errors. HasSlot and FirstSlot both rely on this.
constexpr int kVfFirstSlot = 1;

// Frame types 1 and 4 are framed without CRC-4, and 2 and 3 have CRC-4. Any other type gets an
// empty list, so PageCount is 0 and SlotOfPage is -1.
std::span<const int> pagesOf(int frameType, BasePagerModel::Sets sets)
{
    if (sets == BasePagerModel::Sets::VfChannel) {
        if (frameType == 1 || frameType == 4)
            return kVfFramedPages;
        if (frameType == 2 || frameType == 3)
            return kVfCrc4Pages;
        // An unframed line has no VF-channel pages.
        return {};
    }
    switch (frameType) {
    case 0:
        return kUnframedPages;
    case 1:
    case 4:
        return kFramedPages;
    case 2:
    case 3:
        return kCrc4Pages;
    default:
        return {};
    }
}

constexpr AlarmRow kSignalLossRow{kSignalLoss, &CAlarmStat::GetSignalLossSeconds};
constexpr AlarmRow kAisRow{0, &CAlarmStat::GetAisSeconds};
constexpr AlarmRow kPatternLossRow{kPatternLoss, &CAlarmStat::GetPatternLossSeconds};
constexpr AlarmRow kClockSlipRow{kClockSlip, &CAlarmStat::GetClockSlipSeconds};
constexpr AlarmRow kClockLossRow{kClockLoss, &CAlarmStat::GetClockLossSeconds};
constexpr AlarmRow kRemoteAlarmRow{kRemoteAlarm, &CAlarmStat::GetRemoteAlarmSeconds};
constexpr AlarmRow kRemoteMfAlarmRow{kRemoteMfAlarm, &CAlarmStat::GetRemoteMfAlarmSeconds};
constexpr AlarmRow kFrameLossRow{kFrameLoss, &CAlarmStat::GetFrameLossSeconds};
constexpr AlarmRow kCasMfLossRow{kCasMfLoss, &CAlarmStat::GetCasMfLossSeconds};
constexpr AlarmRow kCrcMfLossRow{kCrcMfLoss, &CAlarmStat::GetCrcMfLossSeconds};

// Rows 3 on of each frame structure; the first three are the same for all.
constexpr std::array<AlarmRow, 4> kPcm30Rows{kRemoteAlarmRow, kRemoteMfAlarmRow, kFrameLossRow,
                                             kCasMfLossRow};
constexpr std::array<AlarmRow, 5> kPcm30CrcRows{kRemoteAlarmRow, kRemoteMfAlarmRow, kFrameLossRow,
                                                kCasMfLossRow, kCrcMfLossRow};
constexpr std::array<AlarmRow, 3> kPcm31CrcRows{kRemoteAlarmRow, kFrameLossRow, kCrcMfLossRow};
constexpr std::array<AlarmRow, 2> kPcm31Rows{kRemoteAlarmRow, kFrameLossRow};
constexpr std::array<AlarmRow, 1> kClockSlipOnly{kClockSlipRow};
constexpr std::array<AlarmRow, 1> kRemoteAlarmOnly{kRemoteAlarmRow};

// 2^9-1 and the fixed words 1111, 0000, 1010: no clock slip is counted.
bool patternWithoutSlips(std::int32_t patternCode)
{
    // Only codes 4 to 7 qualify. A negative code, as VfAlarmSecondsRows passes, never does.
    return patternCode >= 4 && patternCode <= 7;
}

std::span<const AlarmRow> furtherAlarmRows(std::uint8_t frameType, std::int32_t patternCode)
{
    // For example, frame type 2 adds five rows, so with the three common rows the alarm page has
    // eight. Types above 4 get only the remote-alarm row.
    switch (frameType) {
    case 0:
        if (patternWithoutSlips(patternCode))
            return {};
        return kClockSlipOnly;
    case 1:
        return kPcm30Rows;
    case 2:
        return kPcm30CrcRows;
    case 3:
        return kPcm31CrcRows;
    case 4:
        return kPcm31Rows;
    default:
        return kRemoteAlarmOnly;
    }
}

} // namespace

// --- ResultTable ---

QString ResultTable::Cell(int row, int col) const
{
    // An out-of-range row or column gives an empty string instead of failing, which ShowTable
    // relies on for list columns the row lacks.
    if (row < 0 || row >= RowCount())
        return {};
    const QStringList& cells = rows_[static_cast<std::size_t>(row)];
    return col >= 0 && col < cells.size() ? cells[col] : QString();
}

void ResultTable::SetCell(int row, int col, const QString& text)
{
    // Writes outside the table are dropped silently, so a Show that addresses a row the table was
    // not built with changes nothing.
    if (row < 0 || row >= RowCount())
        return;
    QStringList& cells = rows_[static_cast<std::size_t>(row)];
    if (col >= 0 && col < cells.size())
        cells[col] = text;
}

void ResultTable::ShowErrorsAndEfs(std::uint64_t errors, std::uint64_t efs, float efsRatio, int efsMode)
{
    SetCell(0, 1, u64(errors));
    // efsMode 0 shows a percentage, 1 shows the count, and any other value leaves row 1 at its
    // last text. For example, a ratio of 0.875 gives 87.5, printed as "87%".
    if (efsMode == 0) {
        // The fraction is dropped from the share taken in single precision:
        // 29 error-free seconds of 100 are 29 %.
        const float pct = efsRatio * 100.0f;
        SetCell(1, 1, PrintfText("%u%%", static_cast<unsigned>(pct)));
    } else if (efsMode == 1) {
        SetCell(1, 1, u64(efs));
    }
}

// --- BasePagerModel ---

int BasePagerModel::PageCount() const
{
    // Terminal sets have 2, 3 or 5 pages; VF sets have 2 or 4, and none when unframed.
    return static_cast<int>(pagesOf(frameType_, sets_).size());
}

bool BasePagerModel::HasSlot(int slot) const
{
    if (slot < 0 || slot >= kSlots)
        return false;
    // The answer does not depend on the frame type: Terminal accepts every slot from 0 to 4,
    // VfChannel slots 1 to 4.
    return sets_ == Sets::Terminal || slot >= kVfFirstSlot;
}

int BasePagerModel::FirstSlot() const
{
    // Unframed Terminal gives slot 0. VF unframed has no page 1 and falls back to slot 1.
    const int slot = SlotOfPage(1);
    if (slot >= 0)
        return slot;
    return sets_ == Sets::VfChannel ? kVfFirstSlot : 0;
}

int BasePagerModel::SlotOfPage(int page) const
{
    const std::span<const int> pages = pagesOf(frameType_, sets_);
    // Pages are numbered from 1. For example, with CRC-4 on a Terminal pager, page 4 is pages[3],
    // which is slot 3.
    if (page < 1 || page > static_cast<int>(pages.size()))
        return -1;
    return pages[static_cast<std::size_t>(page - 1)];
}

int BasePagerModel::IndexOfSlot(int slot)
{
    // A slot outside 0 to 4 gives -1, for which CaptionPrefix returns an empty prefix.
    return slot >= 0 && slot < kSlots ? kIndexOfSlot[static_cast<std::size_t>(slot)] : -1;
}

QString BasePagerModel::Caption(int page) const
{
    const int slot = SlotOfPage(page);
    if (slot < 0)
        return {};
    // For example, frame type 0, Terminal, page 2 gives slot 2 and index 1, so the caption is
    // "CODE " plus the errors label plus "(2/2)".
    return BaseSubPageRows::CaptionPrefix(IndexOfSlot(slot)) + LoadStringById(kErrors) +
           PrintfText("(%d/%d)", page, PageCount());
}

void BasePagerModel::PreviousPage()
{
    // From page 1 this wraps to the last page. With no pages there is no wrap, and page_ keeps
    // falling below 1.
    --page_;
    if (page_ < 1 && PageCount() > 0)
        page_ = PageCount();
}

void BasePagerModel::NextPage()
{
    // Past the last page this wraps to 1; with no pages, page_ just keeps growing.
    ++page_;
    if (PageCount() > 0 && page_ > PageCount())
        page_ = 1;
}

// --- BaseSubPageRows ---

BaseSubPageRows::BaseSubPageRows(int index, int frameType, bool live) : index_(index)
{
    // Rows are errors, EFS, then the current rate only when live, then the average, then EB and
    // BBE when HasBlockRows holds. So live puts the average at row 3 and the blocks at 4, and
    // stored puts them at 2 and 3.
    const QString zero = QStringLiteral("0");
    AddRow({LoadStringById(kErrors), zero});
    AddRow({LoadStringById(kEfs), zero});
    if (live)
        AddRow({LoadStringById(kCurrentRate), zero});
    AddRow({LoadStringById(kAverageRate), zero});
    if (HasBlockRows(index, frameType)) {
        AddRow({LoadStringById(kEb), zero});
        AddRow({LoadStringById(kBbe), zero});
    }
}

CErrorRateStat& BaseSubPageRows::StatOf(CBaseAnalysis& analysis, int index)
{
    // Index 0 and any value outside 1 to 4 give the bit errors.
    switch (index) {
    case 1:
        return analysis.GetCodeErrors();
    case 2:
        return analysis.GetFasErrors();
    case 3:
        return analysis.GetCrc4Errors();
    case 4:
        return analysis.GetEBitErrors();
    default:
        return analysis.GetBitErrors();
    }
}

// Only the bit-error prefix comes from the string table. The trailing space separates the prefix
// from the errors label that Caption appends.
QString BaseSubPageRows::CaptionPrefix(int index)
{
    switch (index) {
    case 0:
        return LoadStringById(kBit) + QLatin1Char(' ');
    case 1:
        return QStringLiteral("CODE ");
    case 2:
        return QStringLiteral("FAS ");
    case 3:
        return QStringLiteral("CRC4 ");
    case 4:
        return QStringLiteral("E-BIT ");
    default:
        return {};
    }
}

void BaseSubPageRows::showBlocks(const CBlockErrorStat& blocks, int firstRow)
{
    // EB goes first and BBE second, the order in which the constructor added them.
    SetCell(firstRow, 1, u64(blocks.GetTotalErroredBlocks()));
    SetCell(firstRow + 1, 1, u64(blocks.GetTotalBackgroundErrors()));
}

void BaseSubPageRows::ShowLive(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int frameType,
                               int efsMode)
{
    // The live EFS share comes from GetErrorFreeRatio; the stored path uses GetBasicEfs.
    ShowErrorsAndEfs(stat.GetTotalErrors(), stat.GetErrorFreeSeconds(), stat.GetErrorFreeRatio(), efsMode);
    SetCell(2, 1, ratio3e(stat.GetCurrentRatio()));
    SetCell(3, 1, ratio3e(stat.GetAverageRatio()));
    if (HasBlockRows(index_, frameType))
        showBlocks(blocks, 4);
}

void BaseSubPageRows::ShowStored(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int frameType,
                                 int efsMode)
{
    ShowErrorsAndEfs(stat.GetTotalErrors(), stat.GetErrorFreeSeconds(), stat.GetBasicEfs(), efsMode);
    // For the bit-error statistic the stored average comes from GetStoredAvgRatio; the other
    // statistics show their GetAverageRatio.
    SetCell(2, 1, ratio3e(index_ == 0 ? stat.GetStoredAvgRatio() : stat.GetAverageRatio()));
    if (HasBlockRows(index_, frameType))
        showBlocks(blocks, 3);
}

// --- G826Rows ---

G826Rows::G826Rows()
{
    // Each row starts as label, "0", "0%", in the order that Show fills rows 0 to 3.
    for (int label : {kEbs, kSebs, kBbe, kUas})
        AddRow({LoadStringById(label), QStringLiteral("0"), QStringLiteral("0%")});
}

void G826Rows::Show(const CG826Analysis& a, bool stored)
{
    // The counts are the same for running and stored. Only row 2 is printed as a 64-bit value.
    SetCell(0, 1, u32(a.GetES()));
    SetCell(1, 1, u32(a.GetSES()));
    SetCell(2, 1, u64(a.GetBBE()));
    SetCell(3, 1, u32(a.GetUnavailTime()));
    // stored selects the ratio getters kept with the record for all four percentages.
    SetCell(0, 2, percent1(stored ? a.GetStoredESRatio() : a.GetESRatio()));
    SetCell(1, 2, percent1(stored ? a.GetStoredSESRatio() : a.GetSESRatio()));
    SetCell(2, 2, percent1(stored ? a.GetStoredBBERatio() : a.GetBBERatio()));
    SetCell(3, 2, percent1(stored ? a.GetStoredUnavailRatio() : a.GetUnavailRatio()));
}

// --- G821Rows ---

G821Figures G821Figures::Read(const CG821Analysis& a, bool stored)
{
    // Both the counts and the ratios are copied, so G821Rows::Show needs no access to the
    // analysis.
    G821Figures f;
    f.es = a.GetES();
    f.ses = a.GetSES();
    f.dm = a.GetDM();
    f.uas = a.GetUnavailTime();
    f.esRatio = stored ? a.GetStoredESRatio() : a.GetESRatio();
    f.sesRatio = stored ? a.GetStoredSESRatio() : a.GetSESRatio();
    f.dmRatio = stored ? a.GetStoredDMRatio() : a.GetDMRatio();
    f.uasRatio = stored ? a.GetStoredUnavailRatio() : a.GetUnavailRatio();
    return f;
}

G821Rows::G821Rows()
{
    for (int label : {kEs, kSes, kDm, kUas})
        AddRow({LoadStringById(label), QStringLiteral("0"), QStringLiteral("0%")});
}

void G821Rows::Show(const G821Figures& f)
{
    // The order es, ses, dm, uas matches the constructor's labels in rows 0 to 3.
    const std::uint32_t counts[] = {f.es, f.ses, f.dm, f.uas};
    const float ratios[] = {f.esRatio, f.sesRatio, f.dmRatio, f.uasRatio};
    for (int row = 0; row < 4; ++row) {
        SetCell(row, 1, u32(counts[row]));
        SetCell(row, 2, percent1(ratios[row]));
    }
}

// --- M2100Rows ---

M2100Rows::M2100Rows()
{
    // Row 0 is a header with a blank label, Tx and Rx. The data rows are 1 to 3, with Tx in column
    // 1 and Rx in column 2.
    AddRow({QStringLiteral("      "), LoadStringById(kTx), LoadStringById(kRx)});
    for (int label : {kEs, kSes, kUas})
        AddRow({LoadStringById(label), QStringLiteral("0"), QStringLiteral("0")});
}

void M2100Rows::Show(const CM2100Analysis& a)
{
    SetCell(1, 1, u32(a.GetTxES()));
    SetCell(1, 2, u32(a.GetRxES()));
    SetCell(2, 1, u32(a.GetTxSES()));
    SetCell(2, 2, u32(a.GetRxSES()));
    SetCell(3, 1, u32(a.GetTxUnavailTime()));
    SetCell(3, 2, u32(a.GetRxUnavailTime()));
}

// --- SignalRows ---

SignalRows::SignalRows() : SignalRows(QStringLiteral("0"), true) {}

SignalRows::SignalRows(const QString& initial, bool offsetRow)
{
    AddRow({LoadStringById(kRxRate), initial});
    // Show always writes row 1; without the offset row that write is dropped by SetCell.
    if (offsetRow)
        AddRow({LoadStringById(kRxOffset), initial});
}

SignalRows SignalRows::NotYetMeasured(bool offsetRow)
{
    // Both cells start as "N/A" instead of "0" until Show writes a measurement.
    return SignalRows(QStringLiteral("N/A"), offsetRow);
}

void SignalRows::Show(const CSignalAnalysis& a)
{
    // Below 10 Hz the counter saw no signal.
    constexpr std::uint32_t kNoSignalBelowHz = 10;
    const std::uint32_t hz = a.GetFrequency();
    // For example, 5 Hz gives "N/A" in both rows. 2048000 Hz gives "2048000 Hz" and the offset
    // with one decimal and "PPM".
    if (hz < kNoSignalBelowHz) {
        SetCell(0, 1, QStringLiteral("N/A"));
        SetCell(1, 1, QStringLiteral("N/A"));
        return;
    }
    SetCell(0, 1, PrintfText("%u Hz", static_cast<unsigned>(hz)));
    SetCell(1, 1, PrintfText("%.1f PPM", static_cast<double>(a.GetFrequencyOffset())));
}

// --- AlarmSecondsRows ---

void AlarmCounterRows::AddCounter(const QString& label, Counter counter)
{
    AddRow({label, QStringLiteral("0")});
    // Show reads counters_[r] for each row r, so each row needs its counter at the same position.
    counters_.push_back(counter);
}

void AlarmCounterRows::Show(const CAlarmStat& stat)
{
    for (int r = 0; r < RowCount(); ++r)
        SetCell(r, 1, u32((stat.*counters_[static_cast<std::size_t>(r)])()));
}

void AlarmCounterRows::AddAlarmRows(std::span<const AlarmRow> common, std::uint8_t frameType,
                                    std::int32_t patternCode)
{
    auto add = [this](const AlarmRow& row) {
        // A stringId of 0 is the only case that does not go to the string table.
        AddCounter(row.stringId ? LoadStringById(row.stringId) : QStringLiteral("AIS"), row.counter);
    };
    for (const AlarmRow& row : common)
        add(row);
    for (const AlarmRow& row : furtherAlarmRows(frameType, patternCode))
        add(row);
}

AlarmSecondsRows::AlarmSecondsRows(std::uint8_t frameType, std::int32_t patternCode)
{
    constexpr std::array<AlarmRow, 3> kCommon{kSignalLossRow, kAisRow, kPatternLossRow};
    // For example, frame type 0 with pattern code 5 gives three rows; with code 1 it gives four,
    // ending with clock slips.
    AddAlarmRows(kCommon, frameType, patternCode);
}

VfAlarmSecondsRows::VfAlarmSecondsRows(std::uint8_t frameType)
{
    // No pattern and no pattern loss: an unframed line counts its clock slips.
    constexpr std::array<AlarmRow, 2> kCommon{kSignalLossRow, kAisRow};
    // -1 is outside 4 to 7, so an unframed VF line always gets the clock-slip row.
    AddAlarmRows(kCommon, frameType, -1);
}

// --- DataBaseRows ---

DataBaseRows::DataBaseRows(bool noBlocks, bool live) : noBlocks_(noBlocks)
{
    const QString zero = QStringLiteral("0");
    AddRow({LoadStringById(kErrors), zero});
    AddRow({LoadStringById(kEfs), zero});
    if (live)
        AddRow({LoadStringById(kCurrentRate), zero});
    AddRow({LoadStringById(kAverageRate), zero});
    // With noBlocks the table ends after the average row, so showBlocks has no rows to fill.
    if (noBlocks)
        return;
    for (int label : {kBlock, kEb, kEbr})
        AddRow({LoadStringById(label), zero});
}

void DataBaseRows::showBlocks(const CBlockErrorStat& blocks, int firstRow)
{
    // This check keeps the block writes from reaching rows the table was built without.
    if (noBlocks_)
        return;
    SetCell(firstRow, 1, u64(blocks.GetTotalBlocks()));
    SetCell(firstRow + 1, 1, u64(blocks.GetTotalErroredBlocks()));
    // The block ratio uses the same %.3e format as the error ratios.
    SetCell(firstRow + 2, 1, ratio3e(blocks.GetAverageBlockErrorRatio()));
}

void DataBaseRows::ShowLive(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int efsMode)
{
    ShowErrorsAndEfs(stat.GetTotalErrors(), stat.GetErrorFreeSeconds(), stat.GetErrorFreeRatio(), efsMode);
    SetCell(2, 1, ratio3e(stat.GetCurrentRatio()));
    SetCell(3, 1, ratio3e(stat.GetAverageRatio()));
    // The live rows put the current rate at 2, the average at 3 and the blocks from 4.
    showBlocks(blocks, 4);
}

void DataBaseRows::ShowStored(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int efsMode)
{
    ShowErrorsAndEfs(stat.GetTotalErrors(), stat.GetErrorFreeSeconds(), stat.GetBasicEfs(), efsMode);
    // Both the EFS share and the average come from the stored getters; the blocks start at row 3.
    SetCell(2, 1, ratio3e(stat.GetStoredAvgRatio()));
    showBlocks(blocks, 3);
}

// --- DataAlarmSecondsRows ---

DataAlarmSecondsRows::DataAlarmSecondsRows(std::uint8_t mode, bool noClockSlip)
{
    std::vector<AlarmRow> rows;
    // A mode other than 0 or 1 adds no rows, and the page shows an empty list.
    if (mode == 0) {
        rows = {kSignalLossRow, kClockLossRow, kPatternLossRow};
        if (!noClockSlip)
            rows.push_back(kClockSlipRow);
    } else if (mode == 1) {
        rows = {kSignalLossRow, kPatternLossRow};
    }
    for (const AlarmRow& row : rows)
        AddCounter(LoadStringById(row.stringId), row.counter);
}

// --- DataSignalRows ---

DataSignalRows::DataSignalRows()
{
    AddRow({LoadStringById(kRxRate), QStringLiteral("0")});
}

void DataSignalRows::Show(const CSignalAnalysis& a)
{
    // No threshold is applied here: the measured frequency is shown as it is, even 0 Hz.
    SetCell(0, 1, PrintfText("%u Hz", static_cast<unsigned>(a.GetFrequency())));
}

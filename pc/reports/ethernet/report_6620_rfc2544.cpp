// The RFC 2544 report: throughput, frame-loss, latency and back-to-back
// sections read from the same record the RFC 2544 window shows, with the
// chart pictures that window saved before the report started.
#include "Detail_QV6620_RFC2544.h"
#include "cell_model.h"
#include "pascal_format.h"
#include "picture_folder.h"
#include "qv6620_results.h"
#include "report_6620.h"
#include "report_6620_texts.h"
#include "report_texts.h"
#include "rfc2544_record.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qv::reports {

namespace eth {
namespace {
using rfc2544::Record;

// The rightmost column of the page grid: chart pictures and the blank tail of a short step-table
// row are merged out to it, and the third step group ends on it (25 + 12 - 1 = 36).
constexpr int kRfc2544LastColumn = 36;
// The last row a table may take before the page footer.
constexpr int kLastTableRow = 44;
// The first row of the sign-off block.
constexpr int kSignOffRow = 38;
// Rows a chart picture covers; PlaceChartPicture moves row_ down by this many, and WriteStepTable
// tests it against kLastTableRow and kSignOffRow before placing one.
constexpr int kRfc2544PictureRows = 11;
// No table walks past this many frame sizes, which keeps every per-size index inside the record's
// arrays and the standard-size list.
constexpr int kMaxRows = rfc2544::kSizeCount;

// Chart numbers of the pictures; frame loss takes 1..8 by frame length.
constexpr int kThroughputChart = 0, kLatencyChart = 9, kBackToBackChart = 10;

// How a section's result column reads the up and down results.
enum class Columns { Single, Up, Down, Both, None };

// Test mode 1, or test mode 0 with row mode 1, gives one column read from the up values. Any other
// non-zero test or row mode gives no result column. Only test mode 0 with row mode 0 reaches the
// direction, where 0, 1 and 2 pick up, down and both. So test mode 0, row mode 0, direction 2
// gives Both, while test mode 2 gives None whatever the direction.
Columns ColumnMode(const Record& r, std::int32_t direction)
{
    if (r.iTestMode == 1 || (r.iTestMode == 0 && r.iRowMode == 1))
        return Columns::Single;
    if (r.iTestMode != 0 || r.iRowMode != 0)
        return Columns::None;
    switch (direction) {
    case 0:
        return Columns::Up;
    case 1:
        return Columns::Down;
    case 2:
        return Columns::Both;
    default:
        return Columns::None;
    }
}

// The heading suffix; the frame-rate loss table drops the blanks before a
// single direction.
QString Suffix(Columns mode, bool blanks = true)
{
    const QString gap = blanks ? QStringLiteral("  ") : QString();
    // Only a lone direction drops its gap when blanks is false; Both keeps its two blanks either
    // way, and Single and None add nothing to the heading.
    switch (mode) {
    case Columns::Up:
        return gap + Text6620(kUp);
    case Columns::Down:
        return gap + Text6620(kDown);
    case Columns::Both:
        return QStringLiteral("  ") + Text6620(kUp) + u'/' + Text6620(kDown);
    default:
        return {};
    }
}

// Rows of a table by the mode, within the eight the record holds.
int TableRows(Columns mode, std::int32_t up, std::int32_t down)
{
    // None gives no rows and Down counts the down results; Single, Up and Both all count the up
    // results, so a Both table is as long as the up run. A count of 12 is cut to kMaxRows, and a
    // negative one to 0.
    std::int32_t n = 0;
    if (mode == Columns::Down)
        n = down;
    else if (mode != Columns::None)
        n = up;
    return std::clamp<std::int32_t>(n, 0, kMaxRows);
}

// The up value, the down value or both joined by "/".
template <typename Format>
QString ByMode(Columns mode, Format format, std::int64_t up, std::int64_t down)
{
    // Single reads the up value, matching ColumnMode's single column; None gives an empty cell.
    // For Both, up 5 and down 7 through Decimal give "5/7".
    switch (mode) {
    case Columns::Single:
    case Columns::Up:
        return format(up);
    case Columns::Down:
        return format(down);
    case Columns::Both:
        return format(up) + u'/' + format(down);
    default:
        return {};
    }
}

// Counts of 0 or above kMaxRows fail this, so a full-range run with such counts writes no table
// and no chart, only the settings and the results title.
bool InTable(std::int32_t count)
{
    return count >= 1 && count <= kMaxRows;
}

// The frame length of table row or frame-loss table `index` (0-based).
std::int64_t RowLength(const Record& r, int index)
{
    // The index must be below kSizeCount; the offset is added to every standard size alike, so an
    // offset of 4 lengthens each row by 4 bytes.
    return std::int64_t(rfc2544::kStandardSizes[std::size_t(index)]) + r.iSizeOffset;
}

QString LengthBytes(std::int64_t length)
{
    // The unit label follows the number with no separator.
    return QString::number(length) + Text6620(kBytes);
}

QString Rfc2544LayerText(std::int32_t layer)
{
    // An unknown layer yields an empty zone rather than an error.
    return qv6620::LayerText(layer).value_or(QString());
}

// The IP or MAC text of the destination address; nothing for other layers.
QString Address(const Record& r)
{
    // The bytes are read from last to first, so DestAddr[0] ends up as the lowest byte: bytes 1,
    // 2, 3, 4 build 0x04030201 before AddressText formats it by the layer type.
    std::uint64_t v = 0;
    for (std::size_t i = r.DestAddr.size(); i-- > 0;)
        v = (v << 8) | r.DestAddr[i];
    return qv6620::AddressText(r.iLayerType, static_cast<std::int64_t>(v));
}

QString Seconds(std::int32_t s)
{
    return PascalFormat(QStringLiteral("%d s"), {s});
}

QString Megabits(double bitsPerSecond)
{
    // Takes bit/s and divides by one million, so 100000000 bit/s is written with three decimals as
    // 100.000 Mbps.
    return PascalFormat(QStringLiteral("%.3f Mbps"), {bitsPerSecond / 1000000.0});
}

// A throughput of `fps` frames/s of `length` bytes in the window's unit; the
// bit count wide, as a gigabit line passes 2^31 bit/s.
QString ThroughputCell(std::int64_t fps, std::int64_t length)
{
    // Exact for every count the record can hold.
    const double bits = double(fps) * double(length + 20) * 8;
    // Unit 1 and unit 2 turn the bit count into kbps or Mbps with one decimal; any other unit
    // prints the frame count as fps. For 148810 frames/s of 64 bytes, the bit count is 148810 × 84
    // × 8 = 100000320, which shows as 100.0 Mbps under unit 2.
    switch (ThroughputUnit) {
    case 1:
        return PascalFormat(QStringLiteral("%.1f kbps"), {bits / 1000.0});
    case 2:
        return PascalFormat(QStringLiteral("%.1f Mbps"), {bits / 1000000.0});
    default:
        return PascalFormat(QStringLiteral("%d fps"), {fps});
    }
}

QString LossCell(std::int64_t hundredths)
{
    // Loss arrives in hundredths of a percent: 1234 becomes 12.34 and is printed with one decimal
    // before the percent sign.
    return PascalFormat(QStringLiteral("%.1f %%"), {double(hundredths) / 100.0});
}

QString Decimal(std::int64_t v)
{
    // Adds no unit, unlike LengthBytes; it is also the formatter ByMode calls for burst counts.
    return QString::number(v);
}

// Whether the window saved the chart (it saves none for a single result row).
bool ChartSaved(const Record& r, int chart)
{
    // Every size is flagged, so the answer depends only on the record. A chart counts as saved if
    // any picture ReportPictures lists carries its number.
    std::array<bool, rfc2544::kSizeCount> allSizes{};
    allSizes.fill(true);
    const auto pictures = rfc2544::ReportPictures(r, allSizes);
    return std::ranges::any_of(pictures, [chart](const rfc2544::Picture& p) { return p.chart == chart; });
}

QString PictureName(int chart)
{
    // The chart number is padded to three digits: chart 9 gives Pic009.bmp, and frame-loss size
    // index 2 gives chart 3, which is Pic003.bmp.
    return QStringLiteral("Pic%1.bmp").arg(chart, 3, 10, QLatin1Char('0'));
}

// First columns of the three entry groups of a step-table row.
struct StepGroup {
    // Each group is 12 columns wide: the number takes 2 columns, the load 3 and the loss 7. The
    // groups at 1, 13 and 25 therefore fill the row out to kRfc2544LastColumn.
    int number, load, loss;
};
constexpr StepGroup kStepGroups[] = {{1, 3, 6}, {13, 15, 18}, {25, 27, 30}};

// The load of step k (1-based) in percent; not above 0 past the last step.
int StepLoad(int step, int k)
{
    // With step 10, step 1 is at 100%, step 10 at 10% and step 11 at 0%, where WriteStepTable
    // stops the row.
    return 100 - (k - 1) * step;
}

int StepRows(int step)
{
    // Gives rows of three steps, rounded up, and needs a step above 0. Step 10 gives 10 / 3 = 3,
    // plus 1 because 100 % 30 = 10, so 4 rows whose last two slots fall to 0% and stay blank. Step
    // 25 gives 1 + 1 = 2 rows.
    return (100 / step) / 3 + (100 % (3 * step) != 0 ? 1 : 0);
}

} // namespace
} // namespace eth

// Reads the record once and hands the same copy to each section. Sections come in the order
// throughput, frame loss, latency, back-to-back, and each is skipped unless its flag is exactly 1.
// Throughput also needs bTputRateMode to be 1, so a run in another rate mode prints no throughput
// section.
void TReport6620::WriteRfc2544Pages()
{
    using namespace eth;
    const Record r = rfc2544::ReadRecord(TStr_6620_result);
    // A sheet of its own for each section after the first written; Run made
    // the first.
    bool written = false;
    const auto section = [&](void (TReport6620::*write)(const Record&)) {
        // Each section closes its own page, but only the first may use the sheet Run opened; every
        // later one calls NewPage first.
        if (written)
            NewPage();
        written = true;
        (this->*write)(r);
    };
    if (r.iThroughputOn == 1 && r.bTputRateMode == 1)
        section(&TReport6620::WriteThroughputSection);
    if (r.iLossOn == 1)
        section(&TReport6620::WriteFrameLossSection);
    if (r.iLatencyOn == 1)
        section(&TReport6620::WriteLatencySection);
    if (r.iB2bOn == 1)
        section(&TReport6620::WriteBackToBackSection);
}

void TReport6620::PlaceChartPicture(const QString& fileName)
{
    using namespace eth;
    const QString path = DetailPicturePath(fileName);
    // A missing path or a path that is not a file raises TReportError with the load-bitmap text
    // before any cell is merged.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw TReportError(Text6620(kLoadBitmap));
    const int top = row_;
    // The picture covers an 11-row block across columns 1 to 36, starting at the current row.
    cell_->MergeCells(1, top, kRfc2544LastColumn, top + kRfc2544PictureRows - 1);
    const int image = cell_->AddImageFile(path);
    if (image < 0)
        throw TReportError(Text6620(kLoadBitmap));
    cell_->SetCellImage(col_, top, sheet_, image, wb::PlaceFit, 2, 2);
    // The file is deleted once placed, so each chart can go in only once; a second request for the
    // same name finds no file and throws.
    QFile::remove(path);
    row_ += kRfc2544PictureRows;
}

void TReport6620::WriteThroughputSection(const rfc2544::Record& r)
{
    using namespace eth;
    WriteSettingsHeader();
    WriteZones({ReportText(text::kFunction), Text6620(kThroughput), ReportText(text::kDuration),
                Seconds(r.iTputDuration), Text6620(kTestLayer), Rfc2544LayerText(r.iLayerType)});
    WriteZone(Text6620(kFrameLength), 1);
    WriteZone(qv6620::FrameLengthText(r.iTputFrameLength), 2);
    WriteZone(Text6620(kMaxRate), 3);
    WriteZone(Megabits(r.fTputMaxDataRate), 4);
    // The destination address appears only in test mode 0; any other mode ends the row without it.
    if (r.iTestMode != 0) {
        EndRow(25);
    } else {
        WriteZone(Text6620(kDestAddr), 5);
        WriteZone(Address(r), 6);
        EndRow(0);
    }
    WriteSectionTitle(ReportText(text::kResults));

    const Columns mode = ColumnMode(r, r.iTputDirection);
    // Puts the number in columns 1-4 and the frame length in 5-20. Unless the mode is None, the
    // throughput goes in 21-36 with its direction suffix.
    const auto heading = [&] {
        WriteSpanText(1, row_, QStringLiteral("#"), 4);
        WriteSpanText(5, row_, HeadingFromLabel(Text6620(kFrameLength)), 16);
        if (mode != Columns::None)
            WriteSpanText(21, row_, Text6620(kThroughput) + Suffix(mode), 16);
        ++row_;
    };
    // Both directions print the down values only when the record asks.
    const auto value = [&](int index, std::int64_t length) {
        const auto cell = [length](std::int64_t fps) { return ThroughputCell(fps, length); };
        const std::int64_t up = r.TputUp[std::size_t(index)], down = r.TputDown[std::size_t(index)];
        // In Both mode, iTputBothRows 0 shows only the up value, 1 shows "up/down", and any other
        // value leaves the cell empty.
        if (mode == Columns::Both && r.iTputBothRows != 1)
            return r.iTputBothRows == 0 ? cell(up) : QString();
        return ByMode(mode, cell, up, down);
    };
    // A full-range run whose up or down count lies in 1..kMaxRows gets the per-size table and, if
    // the window saved it, chart 0. The row count follows the mode, so in Down mode an up count of
    // 5 with a down count of 0 writes the heading and no rows.
    if (r.iTputFrameLength == rfc2544::kFullRange && (InTable(r.TputUpCount) || InTable(r.TputDownCount))) {
        heading();
        for (int i = 0; i < TableRows(mode, r.TputUpCount, r.TputDownCount); ++i)
            WriteCells({{1, 4, QString::number(i + 1)},
                        {5, 16, LengthBytes(RowLength(r, i))},
                        {21, 16, value(i, RowLength(r, i))}});
        if (ChartSaved(r, kThroughputChart))
            PlaceChartPicture(PictureName(kThroughputChart));
    } else if (r.TputUpCount == 1 || r.TputDownCount == 1) {
        // Only a fixed length reaches this branch, since a full-range count of 1 already passes
        // InTable.
        heading();
        // The single row gives the length through Decimal, without the bytes unit, and reads
        // result index 0.
        if (mode != Columns::None)
            WriteCells({{1, 4, QStringLiteral("1")},
                    {5, 16, Decimal(r.iTputFrameLength)},
                    {21, 16, value(0, r.iTputFrameLength)}});
    }
    ClosePage();
}

// Writes the number, load and loss headings of all three groups across one row, then moves down.
void TReport6620::WriteStepHeading(const QString& lossHeading)
{
    using namespace eth;
    for (const StepGroup& g : kStepGroups) {
        WriteSpanText(g.number, row_, QStringLiteral("#"), 2);
        WriteSpanText(g.load, row_, Text6620(kStepPercent), 3);
        WriteSpanText(g.loss, row_, lossHeading, 7);
    }
    ++row_;
}

// size selects the LossUp and LossDown row of one frame length, and step k of it is read at index
// k - 1. picture places that length's chart after the table, and last marks the table that ends
// the section.
void TReport6620::WriteStepTable(const rfc2544::Record& r, int size, const QString& lossHeading, bool picture,
                                 bool last)
{
    using namespace eth;
    const int step = r.bLossStep;
    const Columns mode = ColumnMode(r, r.iLossDirection);
    const auto& up = r.LossUp[std::size_t(size)];
    const auto& down = r.LossDown[std::size_t(size)];
    const int rows = StepRows(step);
    for (int o = 1; o <= rows; ++o) {
        // A row that would start past kLastTableRow gets the heading again first.
        if (row_ + 1 > kLastTableRow)
            WriteStepHeading(lossHeading);
        for (int g = 0; g < 3; ++g) {
            const StepGroup& at = kStepGroups[g];
            // Steps run across and then down, so row 2 holds steps 4, 5 and 6.
            const int k = 3 * o - 2 + g;
            const int load = StepLoad(step, k);
            // Loads only fall as k grows, so the first empty group means the rest are empty too;
            // its columns are merged to the edge and the row ends there.
            if (load <= 0) {
                MergeColumns(at.number, kRfc2544LastColumn, row_);
                break;
            }
            WriteSpanText(at.number, row_, QString::number(k), 2);
            WriteSpanText(at.load, row_, PascalFormat(QStringLiteral("%d%%"), {load}), 3);
            WriteSpanText(at.loss, row_,
                          ByMode(mode, LossCell, up[std::size_t(k - 1)], down[std::size_t(k - 1)]), 7);
        }
        ++row_;
        // A page break follows when the next row would pass kLastTableRow. The heading is repeated
        // only while steps remain: with step 10 it comes back after row 3 (9 < 10) but not after
        // row 4.
        if (row_ + 1 > kLastTableRow) {
            NewPage();
            if (3 * o < 100 / step)
                WriteStepHeading(lossHeading);
        }
    }
    if (!picture)
        return;
    const QString file = PictureName(1 + size);
    // If the chart would run past kLastTableRow, the rest of this page is merged blank and the
    // chart goes to the top of a new page. If it only runs past kSignOffRow, it stays here, and
    // after the last table the page is then filled and a new one begun. Otherwise it is simply
    // placed here. From row 35, 35 + 11 = 46 takes the first case; from row 30, 41 takes the
    // second.
    if (row_ + kRfc2544PictureRows > kLastTableRow) {
        MergeRest(1, row_, kLastTableRow - 1);
        NewPage();
        PlaceChartPicture(file);
    } else if (row_ + kRfc2544PictureRows > kSignOffRow) {
        PlaceChartPicture(file);
        if (last) {
            MergeRest(1, row_, kLastTableRow - 1);
            NewPage();
        }
    } else {
        PlaceChartPicture(file);
    }
}

void TReport6620::WriteFrameLossSection(const rfc2544::Record& r)
{
    using namespace eth;
    WriteSettingsHeader();
    WriteZones({ReportText(text::kFunction), Text6620(kFrameLoss), Text6620(kTestLayer),
                Rfc2544LayerText(r.iLayerType), ReportText(text::kDuration), Seconds(r.iLossDuration)});
    WriteZone(Text6620(kFrameLength), 1);
    WriteZone(qv6620::FrameLengthText(r.iLossFrameLength), 2);
    // In rate mode 1 the rows show the maximum rate and the step, with the address on a row of its
    // own in test mode 0. In any other rate mode they show the fixed frame rate instead, with the
    // address beside it in test mode 0.
    if (r.bLossRateMode == 1) {
        WriteZone(Text6620(kMaxRate), 3);
        WriteZone(Megabits(r.fLossMaxDataRate), 4);
        WriteZone(Text6620(kStep), 5);
        WriteZone(QString::number(r.bLossStep), 6);
        EndRow(0);
        if (r.iTestMode == 0)
            WriteZones({Text6620(kDestAddr), Address(r)}, 13);
    } else {
        WriteZone(Text6620(kFrameRate), 3);
        WriteZone(PascalFormat(QStringLiteral("%d fps"), {r.iLossFrameRate}), 4);
        if (r.iTestMode != 0) {
            EndRow(25);
        } else {
            WriteZone(Text6620(kDestAddr), 5);
            WriteZone(Address(r), 6);
            EndRow(0);
        }
    }
    WriteSectionTitle(ReportText(text::kResults));

    const Columns mode = ColumnMode(r, r.iLossDirection);
    // Rate mode 0 gives one row per length, holding only the first loss entry of each. A
    // full-range run always lists all kSizeCount lengths whatever the counts, while a fixed length
    // uses the first result row.
    if (r.bLossRateMode == 0) {
        WriteSpanText(1, row_, HeadingFromLabel(Text6620(kFrameLength)), 12);
        WriteSpanText(13, row_, HeadingFromLabel(Text6620(kFrameRate)), 12);
        if (mode != Columns::None)
            WriteSpanText(25, row_, Text6620(kLossPercent) + Suffix(mode, false), 12);
        ++row_;
        // With no result column, only the headings are written.
        if (mode == Columns::None)
            return ClosePage();
        const auto row = [&](int size, std::int64_t length) {
            WriteCells({{1, 12, LengthBytes(length)},
                        {13, 12, PascalFormat(QStringLiteral("%d fps"), {r.iLossFrameRate})},
                        {25, 12,
                         ByMode(mode, LossCell, r.LossUp[std::size_t(size)][0], r.LossDown[std::size_t(size)][0])}});
        };
        if (r.iLossFrameLength == rfc2544::kFullRange)
            for (int j = 0; j < rfc2544::kSizeCount; ++j)
                row(j, RowLength(r, j));
        else
            row(0, r.iLossFrameLength);
        return ClosePage();
    }

    // A step of 0 makes no steps: the section keeps its settings alone.
    if (r.bLossRateMode != 1 || r.bLossStep == 0)
        return ClosePage();
    // Reaching here means rate mode 1 and a step above 0, which StepRows and StepLoad need; any
    // other rate mode also ends the section with its settings alone.
    const QString lossHeading = Text6620(kLossPercent) + Suffix(mode);
    // Whether chart 1 was saved decides for every length, and each table then places its own
    // picture, numbered 1 + length index.
    const bool picture = ChartSaved(r, 1);
    if (r.iLossFrameLength == rfc2544::kFullRange && (InTable(r.LossUpCount) || InTable(r.LossDownCount))) {
        const int tables = TableRows(mode, r.LossUpCount, r.LossDownCount);
        for (int j = 0; j < tables; ++j) {
            WriteSubTitle(LengthBytes(RowLength(r, j)));
            // If the subtitle reached the footer line, the heading starts on a new page.
            if (row_ + 1 > kLastTableRow)
                NewPage();
            WriteStepHeading(lossHeading);
            // last is true for the table whose number equals either count, where WriteStepTable
            // may start a new page after its chart.
            WriteStepTable(r, j, lossHeading, picture, j + 1 == r.LossUpCount || j + 1 == r.LossDownCount);
        }
    } else if (r.iLossFrameLength != rfc2544::kFullRange && (r.LossUpCount == 1 || r.LossDownCount == 1)) {
        // A fixed length with one result always gets the subtitle and the heading, but gets a step
        // table only when the mode gives a result column.
        WriteSubTitle(qv6620::BytesText(r.iLossFrameLength));
        if (row_ + 1 > kLastTableRow)
            NewPage();
        WriteStepHeading(lossHeading);
        if (mode != Columns::None)
            WriteStepTable(r, 0, lossHeading, picture, true);
    }
    ClosePage();
}

void TReport6620::WriteLatencySection(const rfc2544::Record& r)
{
    using namespace eth;
    WriteSettingsHeader();
    WriteZones({ReportText(text::kFunction), Text6620(kLatency), Text6620(kFrameLength),
                qv6620::FrameLengthText(r.iLatFrameLength), Text6620(kTestLayer),
                Rfc2544LayerText(r.iLayerType)});
    WriteZone(Text6620(kIterations), 1);
    WriteZone(PascalFormat(QStringLiteral("%d"), {r.iLatIterations}), 2);
    // With throughput on, the stream-utilisation zone is left out; otherwise its percent is shown
    // under the max-rate label. The address appears only in test mode 0 in both cases.
    if (r.iThroughputOn == 1) {
        if (r.iTestMode != 0) {
            EndRow(13);
        } else {
            WriteZone(Text6620(kDestAddr), 3);
            WriteZone(Address(r), 4);
            EndRow(25);
        }
    } else {
        WriteZone(Text6620(kMaxRate), 3);
        WriteZone(PascalFormat(QStringLiteral("%d %%"), {r.iLatStreamUtil}), 4);
        if (r.iTestMode != 0) {
            EndRow(25);
        } else {
            WriteZone(Text6620(kDestAddr), 5);
            WriteZone(Address(r), 6);
            EndRow(0);
        }
    }
    WriteSectionTitle(ReportText(text::kResults));

    // The five columns span 1-2, 3-9, 10-18, 19-27 and 28-36.
    const auto heading = [&] {
        WriteCells({{1, 2, QStringLiteral("#")},
                    {3, 7, HeadingFromLabel(Text6620(kFrameLength))},
                    {10, 9, HeadingFromLabel(Text6620(kMinVariation))},
                    {19, 9, HeadingFromLabel(Text6620(kMaxVariation))},
                    {28, 9, HeadingFromLabel(Text6620(kAvgVariation))}});
    };
    // InTable bounds LatencyCount, so the loop stays within the frame sizes. A fixed length with a
    // count of 1 takes the single-row branch instead.
    if (r.iLatFrameLength == rfc2544::kFullRange && InTable(r.LatencyCount)) {
        heading();
        const auto us = [](std::int64_t v) { return QString::number(v) + QStringLiteral(" us"); };
        for (int i = 0; i < r.LatencyCount; ++i) {
            const auto& l = r.Latency[std::size_t(i)];
            WriteCells({{1, 2, QString::number(i + 1)},
                        {3, 7, LengthBytes(RowLength(r, i))},
                        {10, 9, us(l.minimum)},
                        {19, 9, us(l.maximum)},
                        {28, 9, us(l.average)}});
        }
        if (ChartSaved(r, kLatencyChart))
            PlaceChartPicture(PictureName(kLatencyChart));
    } else if (r.LatencyCount == 1) {
        // Only a fixed length reaches this branch, since a full-range count of 1 already passes
        // InTable.
        heading();
        const auto& l = r.Latency[0];
        // Here the unit follows the number with no space, unlike in the table rows.
        const auto us = [](std::int64_t v) { return QString::number(v) + QStringLiteral("us"); };
        WriteCells({{1, 2, QStringLiteral("1")},
                    {3, 7, Decimal(r.iLatFrameLength)},
                    {10, 9, us(l.minimum)},
                    {19, 9, us(l.maximum)},
                    {28, 9, us(l.average)}});
    }
    ClosePage();
}

void TReport6620::WriteBackToBackSection(const rfc2544::Record& r)
{
    using namespace eth;
    WriteSettingsHeader();
    WriteZones({ReportText(text::kFunction), Text6620(kBackToBack), Text6620(kFrameLength),
                qv6620::FrameLengthText(r.iB2bFrameLength), Text6620(kTestLayer),
                Rfc2544LayerText(r.iLayerType)});
    // The maximum rate comes from an integer field and is converted for Megabits; the iterations
    // pattern leaves a trailing blank.
    WriteZones({Text6620(kMaxRate), Megabits(r.iB2bMaxRate), Text6620(kIterations),
                PascalFormat(QStringLiteral("%d "), {r.iB2bIterations}), Text6620(kBurstTime),
                Seconds(r.iB2bBurstTime)});
    // The address row appears only in test mode 0.
    if (r.iTestMode == 0)
        WriteZones({Text6620(kDestAddr), Address(r)}, 13);
    WriteSectionTitle(ReportText(text::kResults));

    const Columns mode = ColumnMode(r, r.iB2bDirection);
    const auto heading = [&] {
        WriteSpanText(1, row_, QStringLiteral("#"), 4);
        WriteSpanText(5, row_, HeadingFromLabel(Text6620(kFrameLength)), 16);
        if (mode != Columns::None)
            WriteSpanText(21, row_, Text6620(kBurst) + Suffix(mode), 16);
        ++row_;
    };
    // Uses the same layout and branching as the throughput table, but counts are printed as plain
    // integers, and Both always shows "up/down".
    if (r.iB2bFrameLength == rfc2544::kFullRange && (InTable(r.B2bUpCount) || InTable(r.B2bDownCount))) {
        heading();
        for (int i = 0; i < TableRows(mode, r.B2bUpCount, r.B2bDownCount); ++i)
            WriteCells({{1, 4, QString::number(i + 1)},
                        {5, 16, LengthBytes(RowLength(r, i))},
                        {21, 16, ByMode(mode, Decimal, r.B2bUp[std::size_t(i)], r.B2bDown[std::size_t(i)])}});
        if (ChartSaved(r, kBackToBackChart))
            PlaceChartPicture(PictureName(kBackToBackChart));
    } else if (r.B2bUpCount == 1 || r.B2bDownCount == 1) {
        // Only a fixed length reaches this branch, since a full-range count of 1 already passes
        // InTable.
        heading();
        if (mode != Columns::None)
            WriteCells({{1, 4, QStringLiteral("1")},
                    {5, 16, Decimal(r.iB2bFrameLength)},
                    {21, 16, ByMode(mode, Decimal, r.B2bUp[0], r.B2bDown[0])}});
    }
    ClosePage();
}

} // namespace qv::reports

/*
 * Builds the result tables and chart series of the four RFC 2544 pages from a Record and a
 * throughput unit. ResultTables calls one builder for each test that ran. Each builder either
 * writes one row per standard frame size, when the frame length is kFullRange and a count is 1..8,
 * or a single row at the set frame length, when a count is exactly 1. Directions 0 and 1 give one
 * row set; direction 2 gives up and down sets on separate series. ThroughputValue, ThroughputText,
 * RateColumn and LossLoads convert units, pick the threshold column and list the frame-loss loads.
 */
#include "rfc2544_results.h"

#include "pascal_format.h"
#include "res_strings.h"

#include <algorithm>

namespace rfc2544 {

namespace {

// PerDirection rows get an up or down suffix, Numbered rows get a number only, and None writes no
// rows.
enum class Mode { PerDirection, Numbered, None };
enum class Label { None, Up, Down };

// Test mode 1 (with any row mode) or row mode 1 gives Numbered. Any other pair, such as test mode
// 2, gives None, and every builder except Latency then returns with nothing written.
Mode RowMode(const Record& r)
{
    if (r.iTestMode == 0 && r.iRowMode == 0)
        return Mode::PerDirection;
    if (r.iTestMode == 1 || (r.iTestMode == 0 && r.iRowMode == 1))
        return Mode::Numbered;
    return Mode::None;
}

// A stored count bounds a loop over the per-size arrays: never past them.
int Bounded(std::int32_t count)
{
    // A count of 12 gives 8, and a count of -3 gives 0.
    return std::clamp(count, 0, kSizeCount);
}

// Chooses the per-size tables. Unlike Bounded, it rejects 0 and anything above 8, so such counts
// fall through to the single-row check.
bool InRange(std::int32_t count)
{
    return count >= 1 && count <= kSizeCount;
}

QString Caption(int number, Label label)
{
    QString text = QString::number(number);
    if (label == Label::Up)
        text += qv::ResString(64865);
    else if (label == Label::Down)
        text += qv::ResString(64866);
    return text;
}

QString SizeCell(std::int64_t size)
{
    return QString::number(size) + qv::ResString(64561);
}

// f runs from 1 to 8, so f 1 with iSizeOffset 4 gives a size of 68.
std::int32_t Size(const Record& r, int f) // f from 1
{
    return kStandardSizes[std::size_t(f - 1)] + r.iSizeOffset;
}

// The label of a per-direction row of direction 0 or 1; numbered rows have none.
Label DirectionLabel(Mode mode, std::int32_t direction)
{
    if (mode != Mode::PerDirection)
        return Label::None;
    return direction == 1 ? Label::Down : Label::Up;
}

// A unit outside kFps..kMbps leaves the value cell empty and adds no chart point. written is set
// only when a value was actually written, so the caller learns which unit the table uses.
void Throughput(const Record& r, int unit, ResultPage& page, int& written)
{
    const Mode mode = RowMode(r);
    if (mode == Mode::None)
        return;
    const auto row = [&](Label label, int number, std::int32_t size, std::int32_t fps,
                         std::vector<Point>* series) {
        QStringList cells{Caption(number, label), SizeCell(size)};
        if (unit >= kFps && unit <= kMbps) {
            cells << ThroughputText(fps, size, unit);
            if (series)
                series->push_back({double(size), ThroughputValue(fps, size, unit)});
            written = unit;
        } else {
            cells << QString();
        }
        page.rows.push_back(cells);
    };
    const std::int32_t dir = r.iTputDirection;
    if (r.iTputFrameLength == kFullRange && (InRange(r.TputUpCount) || InRange(r.TputDownCount))) {
        page.filled = true;
        int n = 0;
        // n counts the rows of the direction shown, or of up for direction 2 and for numbered
        // rows, and it also bounds the threshold line below.
        if (mode == Mode::PerDirection && (dir == 0 || dir == 2))
            n = Bounded(r.TputUpCount);
        else if (mode == Mode::PerDirection && dir == 1)
            n = Bounded(r.TputDownCount);
        else if (mode == Mode::Numbered)
            n = Bounded(r.TputUpCount);
        if (mode == Mode::Numbered || dir == 0 || dir == 1) {
            const Label label = DirectionLabel(mode, dir);
            const auto& values = (mode == Mode::PerDirection && dir == 1) ? r.TputDown : r.TputUp;
            for (int f = 1; f <= n; ++f)
                row(label, f, Size(r, f), values[std::size_t(f - 1)], &page.up);
        } else if (dir == 2) {
            // With iTputBothRows off, direction 2 shows only the up rows, unlabelled, and writes
            // no down series.
            const Label up = r.iTputBothRows == 1 ? Label::Up : Label::None;
            for (int f = 1; f <= Bounded(r.TputUpCount); ++f)
                row(up, f, Size(r, f), r.TputUp[std::size_t(f - 1)], &page.up);
            if (r.iTputBothRows == 1)
                for (int f = 1; f <= Bounded(r.TputDownCount); ++f)
                    row(Label::Down, f, Size(r, f), r.TputDown[std::size_t(f - 1)], &page.down);
        }
        // The column comes from the throughput maximum data rate, so 100000000 bit/s picks column
        // 1. Any other rate draws no threshold line, and thresholds use the same unit as the
        // values.
        const int column = RateColumn(r.fTputMaxDataRate);
        if (r.iTputThresholdOn == 1 && column >= 0 && unit >= kFps && unit <= kMbps)
            for (int f = 1; f <= n; ++f) {
                const std::int32_t t = r.TputThreshold[std::size_t(f - 1)][std::size_t(column)];
                page.threshold.push_back({double(Size(r, f)), ThroughputValue(t, Size(r, f), unit)});
            }
        return;
    }
    // In the single-row case at least one count must be exactly 1. The row uses iTputFrameLength
    // rather than a standard size and adds no chart point.
    if (r.TputUpCount != 1 && r.TputDownCount != 1)
        return;
    page.filled = true;
    page.chartVisible = false;
    const std::int32_t size = r.iTputFrameLength;
    if (mode == Mode::PerDirection && dir == 2) {
        row(r.iTputBothRows == 1 ? Label::Up : Label::None, 1, size, r.TputUp[0], nullptr);
        if (r.iTputBothRows == 1)
            row(Label::Down, 1, size, r.TputDown[0], nullptr);
    } else if (mode == Mode::Numbered || dir == 0 || dir == 1) {
        const bool down = mode == Mode::PerDirection && dir == 1;
        row(DirectionLabel(mode, dir), 1, size, down ? r.TputDown[0] : r.TputUp[0], nullptr);
    }
}

// The rows of one size of the frame-loss test: one per load step (rate mode 1)
// or the single row at the set frame rate (rate mode 0).
void LossRows(const Record& r, ResultPage& page, Label label,
              const std::array<std::uint16_t, kLossSteps>& loss, std::vector<Point>& series,
              const std::int32_t* threshold)
{
    // Each load step j pairs loads[j] with loss[j]. Loss is stored in 1/100 %, so a value of 1234
    // prints as "12.3 %".
    if (r.bLossRateMode == 1) {
        const std::vector<int> loads = LossLoads(r.bLossStep);
        for (std::size_t j = 0; j < loads.size(); ++j) {
            page.rows.push_back({Caption(int(j) + 1, label), PascalFormat(QStringLiteral("%d %%"), {loads[j]}),
                                 PascalFormat(QStringLiteral("%.1f %%"), {loss[j] / 100.0})});
            series.push_back({double(loads[j]), double(loss[j] / 100)});
            // The threshold line is flat at this size's threshold, with one point per load.
            if (threshold)
                page.threshold.push_back({double(loads[j]), double(*threshold)});
        }
    } else if (r.bLossRateMode == 0) {
        // Rate mode 0 writes one row holding the set frame rate and the first loss value. Any
        // other rate mode writes nothing.
        page.rows.push_back({Caption(1, label), PascalFormat(QStringLiteral("%d"), {r.iLossFrameRate}),
                             PascalFormat(QStringLiteral("%.1f %%"), {loss[0] / 100.0})});
    }
}

// Titles the chart with the frame size. Rate mode 0 hides the chart and renames the rate column,
// because its table lists a frame rate instead of loads.
void PreparePage(const Record& r, ResultPage& page, std::int32_t size)
{
    page.filled = true;
    page.shown = true;
    page.chartTitle = QString::number(size) + qv::ResString(64546);
    page.chartVisible = r.bLossRateMode != 0;
    if (r.bLossRateMode == 0)
        page.rateColumn = qv::ResString(64547);
}

// Each standard size has its own page at pages[i-1]. The single-row case always uses pages[0] and
// also sets that page's caption to the frame length.
void FrameLoss(const Record& r, std::array<ResultPage, kSizeCount>& pages)
{
    const Mode mode = RowMode(r);
    if (mode == Mode::None)
        return;
    const std::int32_t dir = r.iLossDirection;
    const int column = RateColumn(r.fLossMaxDataRate);
    const bool thresholds = r.iLossThresholdOn == 1 && column >= 0;
    if (r.iLossFrameLength == kFullRange && (InRange(r.LossUpCount) || InRange(r.LossDownCount))) {
        if (mode == Mode::Numbered || dir == 0 || dir == 1) {
            const bool down = mode == Mode::PerDirection && dir == 1;
            // The row count follows the direction shown: down for direction 1 per direction, up
            // otherwise.
            const int n = Bounded(down ? r.LossDownCount : r.LossUpCount);
            for (int i = 1; i <= n; ++i) {
                ResultPage& page = pages[std::size_t(i - 1)];
                PreparePage(r, page, Size(r, i));
                const std::int32_t* t =
                    thresholds ? &r.LossThreshold[std::size_t(i - 1)][std::size_t(column)] : nullptr;
                // Both directions are drawn on the up series.
                LossRows(r, page, DirectionLabel(mode, dir), (down ? r.LossDown : r.LossUp)[std::size_t(i - 1)],
                         page.up, t);
            }
        } else if (dir == 2) {
            for (int i = 1; i <= Bounded(r.LossUpCount); ++i) {
                ResultPage& page = pages[std::size_t(i - 1)];
                PreparePage(r, page, Size(r, i));
                const std::int32_t* t =
                    thresholds ? &r.LossThreshold[std::size_t(i - 1)][std::size_t(column)] : nullptr;
                LossRows(r, page, Label::Up, r.LossUp[std::size_t(i - 1)], page.up, t);
            }
            // The down pass adds to the same pages without calling PreparePage, so shown and
            // chartTitle come only from the up pass.
            for (int i = 1; i <= Bounded(r.LossDownCount); ++i) {
                ResultPage& page = pages[std::size_t(i - 1)];
                page.filled = true;
                LossRows(r, page, Label::Down, r.LossDown[std::size_t(i - 1)], page.down, nullptr);
            }
        }
        return;
    }
    // Single size: one count must be exactly 1. Per direction, a direction outside 0..2 writes
    // nothing.
    if (r.LossUpCount != 1 && r.LossDownCount != 1)
        return;
    if (mode == Mode::PerDirection && dir != 0 && dir != 1 && dir != 2)
        return;
    ResultPage& page = pages[0];
    PreparePage(r, page, r.iLossFrameLength);
    page.pageCaption = QString::number(r.iLossFrameLength) + u' ' + qv::ResString(64561);
    if (mode == Mode::PerDirection && dir == 2) {
        LossRows(r, page, Label::Up, r.LossUp[0], page.up, nullptr);
        LossRows(r, page, Label::Down, r.LossDown[0], page.down, nullptr);
    } else {
        const bool down = mode == Mode::PerDirection && dir == 1;
        LossRows(r, page, DirectionLabel(mode, dir), down ? r.LossDown[0] : r.LossUp[0], page.up, nullptr);
    }
}

QString Micro(std::int64_t us)
{
    return PascalFormat(QStringLiteral("%d us"), {us});
}

// Latency ignores row mode and direction and writes numbered rows with minimum, maximum and
// average series. Its threshold column comes from fTputMaxDataRate, the throughput maximum rate.
void Latency(const Record& r, ResultPage& page)
{
    if (r.iLatFrameLength == kFullRange && InRange(r.LatencyCount)) {
        page.filled = true;
        const int column = RateColumn(r.fTputMaxDataRate);
        // InRange has already limited LatencyCount to 1..8, so this loop stays inside the per-size
        // arrays.
        for (int f = 1; f <= r.LatencyCount; ++f) {
            const Record::LatencyRow& v = r.Latency[std::size_t(f - 1)];
            const double x = Size(r, f);
            page.rows.push_back({Caption(f, Label::None), SizeCell(Size(r, f)), Micro(v.minimum),
                                 Micro(v.maximum), Micro(v.average)});
            page.minimum.push_back({x, double(v.minimum)});
            page.maximum.push_back({x, double(v.maximum)});
            page.average.push_back({x, double(v.average)});
            if (r.iLatThresholdOn == 1 && column >= 0)
                page.threshold.push_back({x, double(r.LatThreshold[std::size_t(f - 1)][std::size_t(column)])});
        }
        return;
    }
    if (r.LatencyCount != 1)
        return;
    page.filled = true;
    page.chartVisible = false;
    const Record::LatencyRow& v = r.Latency[0];
    page.rows.push_back({Caption(1, Label::None), SizeCell(r.iLatFrameLength), Micro(v.minimum),
                         Micro(v.maximum), Micro(v.average)});
}

void BackToBack(const Record& r, ResultPage& page)
{
    const Mode mode = RowMode(r);
    if (mode == Mode::None)
        return;
    const std::int32_t dir = r.iB2bDirection;
    const auto row = [&](Label label, int number, std::int32_t size, std::int32_t frames,
                         std::vector<Point>* series) {
        page.rows.push_back({Caption(number, label), SizeCell(size), QString::number(frames)});
        if (series)
            series->push_back({double(size), double(frames)});
    };
    if (r.iB2bFrameLength == kFullRange && (InRange(r.B2bUpCount) || InRange(r.B2bDownCount))) {
        page.filled = true;
        const bool down = mode == Mode::PerDirection && dir == 1;
        if (mode == Mode::Numbered || dir == 0 || dir == 1) {
            // Numbered rows carry the up label on this page.
            const int n = Bounded(down ? r.B2bDownCount : r.B2bUpCount);
            for (int f = 1; f <= n; ++f)
                row(down ? Label::Down : Label::Up, f, Size(r, f),
                    (down ? r.B2bDown : r.B2bUp)[std::size_t(f - 1)], &page.up);
        } else if (dir == 2) {
            for (int f = 1; f <= Bounded(r.B2bUpCount); ++f)
                row(Label::Up, f, Size(r, f), r.B2bUp[std::size_t(f - 1)], &page.up);
            for (int f = 1; f <= Bounded(r.B2bDownCount); ++f)
                row(Label::Down, f, Size(r, f), r.B2bDown[std::size_t(f - 1)], &page.down);
        }
        // The integer rate in bit/s passes through float before RateColumn, so 1000000000 picks
        // column 2.
        const int column = RateColumn(double(float(r.iB2bMaxRate)));
        if (r.iB2bThresholdOn == 1 && column >= 0) {
            // The threshold line uses the count of the direction shown; direction 2 uses the up
            // count.
            const int n = Bounded(down ? r.B2bDownCount : r.B2bUpCount);
            for (int f = 1; f <= n; ++f)
                page.threshold.push_back(
                    {double(Size(r, f)), double(r.B2bThreshold[std::size_t(f - 1)][std::size_t(column)])});
        }
        return;
    }
    // Single row: one count must be exactly 1. The row shows iB2bFrameLength and adds no chart
    // point.
    if (r.B2bUpCount != 1 && r.B2bDownCount != 1)
        return;
    page.filled = true;
    page.chartVisible = false;
    const std::int32_t size = r.iB2bFrameLength;
    if (mode == Mode::PerDirection && dir == 2) {
        row(Label::Up, 1, size, r.B2bUp[0], nullptr);
        row(Label::Down, 1, size, r.B2bDown[0], nullptr);
    } else if (mode == Mode::Numbered || dir == 0 || dir == 1) {
        const bool down = mode == Mode::PerDirection && dir == 1;
        row(DirectionLabel(mode, dir), 1, size, down ? r.B2bDown[0] : r.B2bUp[0], nullptr);
    }
}

} // namespace

// Each frame counts 20 bytes more than its size, so 64-byte frames at 148810 fps give 84 × 8 ×
// 148810 = 100,000,320 bit/s, or about 100.0 Mbps. kFps and any unknown unit return the frame rate
// itself.
double ThroughputValue(std::int64_t fps, std::int32_t size, int unit)
{
    // 64 bits: a gigabit line passes 2^31 bit/s.
    const std::int64_t bits = (std::int64_t(size) + 20) * 8 * fps;
    switch (unit) {
    case kKbps:
        return double(float(bits) / 1000.0f);
    case kMbps:
        return double(float(bits) / 1000000.0f);
    default:
        return double(fps);
    }
}

QString ThroughputText(std::int64_t fps, std::int32_t size, int unit)
{
    switch (unit) {
    case kKbps:
        return PascalFormat(QStringLiteral("%.1f kbps"), {ThroughputValue(fps, size, unit)});
    case kMbps:
        return PascalFormat(QStringLiteral("%.1f Mbps"), {ThroughputValue(fps, size, unit)});
    default:
        // Frames per second print as an integer with no decimals.
        return PascalFormat(QStringLiteral("%d fps"), {fps});
    }
}

// Compares exactly after a float division by one million, so only 10, 100 or 1000 Mbit/s pick a
// column; 50000000 bit/s, for example, gives -1.
int RateColumn(double bitsPerSecond)
{
    const float mbit = float(bitsPerSecond) / 1000000.0f;
    if (mbit == 10.0f)
        return 0;
    if (mbit == 100.0f)
        return 1;
    if (mbit == 1000.0f)
        return 2;
    return -1;
}

// Step 10 gives the ten loads 100, 90, ..., 10, and step 30 gives 100, 70, 40, 10. Even step 1
// gives at most 100 loads, which matches kLossSteps.
std::vector<int> LossLoads(std::uint8_t step)
{
    // A step of 0 would divide by zero: one load at 100 %.
    if (step == 0)
        return {100};
    std::vector<int> loads;
    for (int load = 100; load > 0; load -= step)
        loads.push_back(load);
    return loads;
}

// Only tests whose flag is exactly 1 are built; the others leave their pages default-constructed.
// out.throughputUnit changes only when Throughput writes a value.
Results ResultTables(const Record& r, int unit)
{
    Results out;
    if (r.iThroughputOn == 1)
        Throughput(r, unit, out.throughput, out.throughputUnit);
    if (r.iLossOn == 1)
        FrameLoss(r, out.loss);
    if (r.iLatencyOn == 1)
        Latency(r, out.latency);
    if (r.iB2bOn == 1)
        BackToBack(r, out.backToBack);
    return out;
}

} // namespace rfc2544

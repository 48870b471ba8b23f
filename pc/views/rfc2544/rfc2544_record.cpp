/*
 * Turns the stored RFC 2544 result image into a Record, then works out from that Record alone what
 * the detail window shows, with no widget involved. ReadRecord decodes each field at its
 * whole-record offset through Fields, which converts the offset into a position in the image. The
 * other functions take only the finished Record and keep no state between calls, so they can run
 * in any order once the record is read. PageVisibility picks the pages, SettingsTexts builds named
 * label changes for each pane whose test ran (using DestinationAddress and the shared captions),
 * and ReportPictures lists the charts to save.
 */
#include "rfc2544_record.h"

#include "IPEdit.h"
#include "byte_reader.h"
#include "pascal_format.h"
#include "res_strings.h"

#include <QCoreApplication>

namespace rfc2544 {

namespace {

using qv::ByteReader;
using qv::Endian;

// The stored image starts at record offset 8 (function code and text come first).
constexpr std::size_t kImageStart = 8;

// Reads little-endian fields by whole-record offset: each accessor subtracts kImageStart first, so
// offset 100 reads image byte 92. It keeps only a reference to the reader, so it must not outlive
// it.
class Fields {
  public:
    explicit Fields(const ByteReader& image) : image_(image) {}
    std::int32_t i32(std::size_t at) const { return image_.i32(at - kImageStart, Endian::Little); }
    std::uint8_t u8(std::size_t at) const { return image_.u8(at - kImageStart); }
    std::uint16_t u16(std::size_t at) const { return image_.u16(at - kImageStart, Endian::Little); }
    std::int64_t i64(std::size_t at) const
    {
        return static_cast<std::int64_t>(image_.u64(at - kImageStart, Endian::Little));
    }
    float f32(std::size_t at) const { return image_.f32(at - kImageStart, Endian::Little); }
    // A row-major grid of kSizeCount × kRateColumns int32 values takes 8 × 3 × 4 = 96 bytes. The
    // block at 172 therefore ends at 268, which is where iTputThresholdOn is read.
    Thresholds thresholds(std::size_t at) const
    {
        Thresholds t{};
        for (int row = 0; row < kSizeCount; ++row)
            for (int col = 0; col < kRateColumns; ++col)
                t[row][col] = i32(at + std::size_t(row * kRateColumns + col) * 4);
        return t;
    }
    // Eight consecutive int32 values take 32 bytes, so TputUp at 656 ends at 688, exactly where
    // TputDown starts.
    std::array<std::int32_t, kSizeCount> perSize(std::size_t at) const
    {
        std::array<std::int32_t, kSizeCount> v{};
        for (int i = 0; i < kSizeCount; ++i)
            v[i] = i32(at + std::size_t(i) * 4);
        return v;
    }
    // A size-major block of 8 sizes × 100 uint16 steps takes 1,600 bytes, so LossUp at 728 ends at
    // 2328, where LossDown starts.
    std::array<std::array<std::uint16_t, kLossSteps>, kSizeCount> loss(std::size_t at) const
    {
        std::array<std::array<std::uint16_t, kLossSteps>, kSizeCount> v{};
        for (int size = 0; size < kSizeCount; ++size)
            for (int step = 0; step < kLossSteps; ++step)
                v[size][step] = u16(at + std::size_t(size * kLossSteps + step) * 2);
        return v;
    }

  private:
    const ByteReader& image_;
};

QString seconds(std::int32_t s)
{
    return PascalFormat(QStringLiteral("%d s"), {s});
}

// Takes bit/s and divides by one million before printing with three decimals, so 100000000 prints
// as "100.000 Mbps".
QString megabits(double bitsPerSecond)
{
    return PascalFormat(QStringLiteral("%.3f Mbps"), {bitsPerSecond / 1000000.0});
}

// kFullRange means the test ran over every standard size (the result tables then use one row per
// size), so it gets a resource caption instead of a number.
QString frameLength(std::int32_t length)
{
    if (length == kFullRange)
        return qv::ResString(64594);
    return QString::number(length) + u' ' + qv::ResString(64561);
}

// Visibility defaults to nullopt, so most calls change only the label's text and leave its
// designed visibility.
void add(std::vector<LabelText>& out, const char* name, std::optional<QString> text,
         std::optional<bool> visible = std::nullopt)
{
    out.push_back({QString::fromLatin1(name), std::move(text), visible});
}

// The items every filled pane shows; n is the page number 1..4.
void commonTexts(std::vector<LabelText>& out, int n, const Record& r, const dv::TPublicInfo& info,
                 const QString& functionName, int testNameId, std::int32_t length)
{
    // A label name is the stem followed by the page number, so "lbl_RecordName" on page 3 becomes
    // "lbl_RecordName3".
    const auto name = [n](const char* stem) { return QString::fromLatin1(stem) + QString::number(n); };
    out.push_back({name("lbl_RecordName"), info.record_name, {}});
    out.push_back({name("lbl_StartTime"), info.start_time, {}});
    out.push_back({name("lbl_StopTime"), info.stop_time, {}});
    out.push_back({name("lbl_TotalTime"), info.test_duration, {}});
    out.push_back({name("lbl_FunctionType"), functionName + u'-' + qv::ResString(testNameId), {}});
    // Only layers 0..2 set this label, taken from the consecutive resource ids 64564..64566; any
    // other layer value leaves the designed text.
    if (r.iLayerType >= kIpLayer && r.iLayerType <= kPhysicalLayer)
        out.push_back({name("lbl_Layer"), qv::ResString(64564 + r.iLayerType), {}});
    out.push_back({name("lbl_FrameLength"), frameLength(length), {}});
}

} // namespace

// Fields the Record does not keep are skipped, such as the words at 124 and 140, so adding a field
// means reading it at its own offset.
Record ReadRecord(const dv::TStr_6620_result& stored)
{
    const ByteReader image(stored.result.data(), stored.result.size(), "RFC 2544 result");
    const Fields f(image);
    Record r;
    r.iThroughputOn = f.i32(100);
    r.iLossOn = f.i32(104);
    r.iLatencyOn = f.i32(108);
    r.iB2bOn = f.i32(112);
    r.iLayerType = f.i32(116);
    r.iTestMode = f.i32(120);
    r.iRowMode = f.i32(128);
    // DestAddr is read as eight bytes at 132..139. The IP layer uses the first four of them and
    // the MAC layer the first six.
    for (std::size_t i = 0; i < r.DestAddr.size(); ++i)
        r.DestAddr[i] = f.u8(132 + i);
    r.iSizeOffset = f.i32(144);

    r.iTputFrameRate = f.i32(152);
    // The rate modes and the loss step are single bytes, and the following int32 value starts at
    // the next multiple of four (156 → 160, 289 → 292).
    r.bTputRateMode = f.u8(156);
    r.iTputFrameLength = f.i32(160);
    r.iTputDuration = f.i32(164);
    r.fTputMaxDataRate = f.f32(168);
    r.TputThreshold = f.thresholds(172);
    r.iTputThresholdOn = f.i32(268);
    r.iTputDirection = f.i32(272);
    r.iTputBothRows = f.i32(276);

    r.iLossFrameRate = f.i32(284);
    r.bLossRateMode = f.u8(288);
    r.bLossStep = f.u8(289);
    r.iLossFrameLength = f.i32(292);
    r.iLossDuration = f.i32(296);
    r.fLossMaxDataRate = f.f32(300);
    r.LossThreshold = f.thresholds(304);
    r.iLossThresholdOn = f.i32(400);
    r.iLossDirection = f.i32(404);

    r.iLatFrameLength = f.i32(416);
    r.iLatIterations = f.i32(420);
    r.iLatStreamUtil = f.i32(428);
    r.LatThreshold = f.thresholds(432);
    r.iLatThresholdOn = f.i32(528);

    r.iB2bFrameLength = f.i32(536);
    r.iB2bIterations = f.i32(540);
    r.iB2bBurstTime = f.i32(544);
    r.iB2bMaxRate = f.i32(548);
    r.B2bThreshold = f.thresholds(552);
    r.iB2bThresholdOn = f.i32(648);
    r.iB2bDirection = f.i32(652);

    r.TputUp = f.perSize(656);
    r.TputDown = f.perSize(688);
    r.TputUpCount = f.i32(720);
    r.TputDownCount = f.i32(724);
    r.LossUp = f.loss(728);
    r.LossDown = f.loss(2328);
    r.LossUpCount = f.i32(3928);
    r.LossDownCount = f.i32(3932);
    // Each latency row is three int64 values (minimum, maximum, average) taking 24 bytes, so the
    // eighth row ends at 3936 + 192 = 4128, where LatencyCount is read.
    for (int i = 0; i < kSizeCount; ++i) {
        const std::size_t at = 3936 + std::size_t(i) * 24;
        r.Latency[i] = {f.i64(at), f.i64(at + 8), f.i64(at + 16)};
    }
    r.LatencyCount = f.i32(4128);
    r.B2bUp = f.perSize(4132);
    r.B2bDown = f.perSize(4164);
    r.B2bUpCount = f.i32(4196);
    r.B2bDownCount = f.i32(4200);
    // The last field ends at 4200 + 4 = 4204, the record size given in the header.
    return r;
}

// The throughput flag is true only for a run with rate mode 1, and unitToFps follows it.
// SettingsTexts still fills the throughput pane for rate mode 0.
Pages PageVisibility(const Record& r)
{
    Pages p;
    p.hideAddressLabels = r.iLayerType == kPhysicalLayer;
    p.throughput = r.iThroughputOn == 1 && r.bTputRateMode == 1;
    p.unitToFps = p.throughput;
    p.loss = r.iLossOn == 1;
    p.latency = r.iLatencyOn == 1;
    p.backToBack = r.iB2bOn == 1;
    return p;
}

QString DestinationAddress(const Record& r)
{
    // Only test mode 0 carries an address; every other mode yields empty text, and so does any
    // layer other than IP or MAC.
    if (r.iTestMode != 0)
        return {};
    if (r.iLayerType == kIpLayer) {
        // The bytes are in transmission order: the first is the high octet.
        const std::uint32_t address = (std::uint32_t(r.DestAddr[0]) << 24) |
                                      (std::uint32_t(r.DestAddr[1]) << 16) |
                                      (std::uint32_t(r.DestAddr[2]) << 8) | r.DestAddr[3];
        return TIPEdit::IPToText(address);
    }
    // The eight bytes form a little-endian 64-bit value with byte 7 highest, so after the mask the
    // first printed pair is byte 5 and the last is byte 0. For example, bytes 01 02 03 04 05 06
    // print as 06-05-04-03-02-01.
    if (r.iLayerType == kMacLayer) {
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | r.DestAddr[std::size_t(i)];
        // The address is the low 48 bits; the two bytes above it are padding.
        const QString digits = PascalFormat(QStringLiteral("%.12X"), {value & 0xFFFFFFFFFFFFull});
        // The %.12X format always gives twelve zero-padded digits, so six two-digit pairs joined
        // by hyphens cover the whole address.
        QString text;
        for (int pair = 0; pair < 6; ++pair) {
            if (pair)
                text += u'-';
            text += digits.mid(pair * 2, 2);
        }
        return text;
    }
    return {};
}

QString FrameRateCaption()
{
    return QCoreApplication::translate("TDetail_QV6620_RFC2544Frm", "帧速率：");
}

QString DestAddrCaption()
{
    return QCoreApplication::translate("TDetail_QV6620_RFC2544Frm", "目的地址： ");
}

// Each block runs only when its test flag is exactly 1 and writes the labels of pane 1..4. When
// the address is empty, some label pairs are hidden explicitly and others keep their designed
// visibility.
std::vector<LabelText> SettingsTexts(const Record& r, const dv::TPublicInfo& info,
                                     const QString& functionName)
{
    std::vector<LabelText> out;
    const QString address = DestinationAddress(r);
    const bool shown = !address.isEmpty();

    if (r.iThroughputOn == 1) {
        commonTexts(out, 1, r, info, functionName, 64526, r.iTputFrameLength);
        add(out, "lbl_Duration1", seconds(r.iTputDuration));
        // Rate mode 1 shows the maximum data rate in Mbps. Any other rate mode puts the frame-rate
        // caption on a neighbouring label and prints the frame rate, as an integer below 1,000,000
        // and in exponent form from 1,000,000 on.
        if (r.bTputRateMode == 1) {
            add(out, "lbl_MaxDataRate1", megabits(r.fTputMaxDataRate));
        } else {
            add(out, "lbl_fMaxDataRate", FrameRateCaption());
            const QString format =
                r.iTputFrameRate < 1000000 ? QStringLiteral("%d fps") : QStringLiteral("%1.1e fps");
            add(out, "lbl_MaxDataRate1",
                r.iTputFrameRate < 1000000 ? PascalFormat(format, {r.iTputFrameRate})
                                           : PascalFormat(format, {double(r.iTputFrameRate)}));
        }
        if (shown) {
            add(out, "lbl_wSingleRate1", DestAddrCaption(), true);
            add(out, "lbl_SingleRate1", address, true);
        }
    }
    if (r.iLossOn == 1) {
        commonTexts(out, 2, r, info, functionName, 64527, r.iLossFrameLength);
        add(out, "lbl_Duration2", seconds(r.iLossDuration));
        // With rate mode 1 the step label holds the load step and the address has its own pair.
        // With rate mode 0 the step pair is reused for the address, or hidden when there is no
        // address.
        if (r.bLossRateMode == 1) {
            add(out, "lbl_MaxDataRate2", megabits(r.fLossMaxDataRate));
            add(out, "lbl_Step2", QString::number(r.bLossStep));
            if (shown) {
                add(out, "lbl_iDestAddr2", std::nullopt, true);
                add(out, "lbl_DestAddr2", address, true);
            }
        } else {
            add(out, "Label15", FrameRateCaption());
            add(out, "lbl_MaxDataRate2", PascalFormat(QStringLiteral("%d fps"), {r.iLossFrameRate}));
            if (shown) {
                add(out, "lbl_iStep2", DestAddrCaption(), true);
                add(out, "lbl_Step2", address, true);
            } else {
                add(out, "lbl_iStep2", std::nullopt, false);
                add(out, "lbl_Step2", std::nullopt, false);
            }
        }
    }
    if (r.iLatencyOn == 1) {
        commonTexts(out, 3, r, info, functionName, 64496, r.iLatFrameLength);
        add(out, "lbl_Iterations3", QString::number(r.iLatIterations));
        // Without a throughput run the pane shows the stream utilisation. When throughput also
        // ran, the stream-utilisation pair carries the address instead, or is hidden when there is
        // no address.
        if (r.iThroughputOn == 0) {
            add(out, "lbl_StreamUtil3", PascalFormat(QStringLiteral("%d %%"), {r.iLatStreamUtil}));
            if (shown) {
                add(out, "lbl_iDestAddr3", std::nullopt, true);
                add(out, "lbl_DestAddr3", address, true);
            }
        } else if (shown) {
            add(out, "lbl_iStreamUtil", DestAddrCaption(), true);
            add(out, "lbl_StreamUtil3", address, true);
        } else {
            add(out, "lbl_iStreamUtil", std::nullopt, false);
            add(out, "lbl_StreamUtil3", std::nullopt, false);
        }
    }
    if (r.iB2bOn == 1) {
        commonTexts(out, 4, r, info, functionName, 64497, r.iB2bFrameLength);
        // iB2bMaxRate is an integer in bit/s and is converted to double before megabits prints it.
        add(out, "lbl_MaxFrameRate4", megabits(r.iB2bMaxRate));
        add(out, "lbl_Iterations4", QString::number(r.iB2bIterations));
        add(out, "lbl_iDuration4", seconds(r.iB2bBurstTime));
        if (shown) {
            add(out, "lbl_iDestAddr4", std::nullopt, true);
            add(out, "lbl_DestAddr4", address, true);
        }
    }
    return out;
}

QString PointHint(double x, double y)
{
    // Both coordinates are rounded to one decimal, and the two lines are separated by "\n\r".
    const auto oneDecimal = [](double v) { return PascalFormat(QStringLiteral("%.1f"), {v}); };
    return QStringLiteral("X:") + oneDecimal(x) + QStringLiteral("\n\r") + QStringLiteral("Y:") +
           oneDecimal(y);
}

std::vector<Picture> ReportPictures(const Record& r, const std::array<bool, kSizeCount>& lossPageVisible)
{
    std::vector<Picture> out;
    const auto picture = [&out](int chart) {
        // The argument is padded to three digits, so chart 9 becomes "Pic009.bmp" and chart 10
        // becomes "Pic010.bmp".
        out.push_back({chart, QStringLiteral("Pic%1.bmp").arg(chart, 3, 10, QLatin1Char('0'))});
    };
    // A chart is listed only when its test ran and at least one direction has two or more results;
    // a count of 1 gets no picture. Frame-loss sizes also need their page to be visible.
    if (r.iThroughputOn == 1 && (r.TputUpCount > 1 || r.TputDownCount > 1))
        picture(0);
    if (r.iLossOn == 1 && (r.LossUpCount > 1 || r.LossDownCount > 1))
        for (int i = 0; i < kSizeCount; ++i)
            if (lossPageVisible[std::size_t(i)])
                picture(1 + i);
    if (r.iLatencyOn == 1 && r.LatencyCount > 1)
        picture(9);
    if (r.iB2bOn == 1 && (r.B2bUpCount > 1 || r.B2bDownCount > 1))
        picture(10);
    return out;
}

} // namespace rfc2544

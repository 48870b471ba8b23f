// The one-page reports of the loopback, bit-error, delay-variation,
// interruption and loop-delay tests.
#include "pascal_format.h"
#include "qv6620_results.h"
#include "report_6620.h"
#include "report_6620_texts.h"
#include "report_texts.h"
#include "u_display_records.h"

namespace qv::reports {

namespace eth {
namespace {

// A layer code with no known text gives an empty cell rather than failing.
QString PagesLayerText(std::int32_t layer)
{
    return qv6620::LayerText(layer).value_or(QString());
}

QString FunctionText()
{
    return ReportText(text::kFunction);
}

// Reads the header from the result image on each call, taking its NetLink.
QString Link()
{
    return qv6620::LinkText(qv6620::ReadHeader(TStr_6620_result).NetLink);
}

// "%%" is a literal percent sign, so 75 becomes "75 %".
QString Percent(std::int32_t value)
{
    return PascalFormat(QStringLiteral("%d %%"), {value});
}

QString Micros(std::int64_t value)
{
    return PascalFormat(QStringLiteral("%d us"), {value});
}

QString Millis(std::int64_t value)
{
    return PascalFormat(QStringLiteral("%d ms"), {value});
}

// The caption the bit-error page gives an optional settings item.
QString BertItemCaption(qv6620::BertItem item)
{
    // Items other than these three get an empty caption.
    switch (item) {
    case qv6620::BertItem::DataWord:
        return Text6620(kPayloadData);
    case qv6620::BertItem::Rate:
        return Text6620(kErrorRate);
    case qv6620::BertItem::Address:
        return Text6620(kDestAddr);
    default:
        return {};
    }
}

} // namespace
} // namespace eth

void TReport6620::WriteLoopbackPage()
{
    using namespace eth;
    const qv6620::LoopbackImage l = qv6620::ReadLoopback(TStr_6620_result);
    WriteSettingsHeader();
    WriteZones({FunctionText(), TStr_6620_result.function_type, Text6620(kLoopLayer),
                PagesLayerText(l.LayerType), Text6620(kNetLink), Link()});
    WriteSectionTitle(ReportText(text::kResults));
    // The results row runs 1–7, 8–12, 13–22 and 23–29, then merges 30–36; the error-count row
    // merges from 13.
    WriteCells({{1, 7, Text6620(kLoopFrameRate)},
                {8, 5, PascalFormat(QStringLiteral("%d fps"), {l.RXFrameRate})},
                {13, 10, Text6620(kLoopFrameCount)},
                {23, 7, QString::number(l.RXFrameCount)}},
               30);
    WriteCells({{1, 7, Text6620(kErrorFrameCount)}, {8, 5, QString::number(l.RXErrFrameCount)}}, 13);
    ClosePage();
}

void TReport6620::WriteBertPage()
{
    using namespace eth;
    const qv6620::BertImage b = qv6620::ReadBert(TStr_6620_result);
    WriteSettingsHeader();
    WriteZones({FunctionText(), TStr_6620_result.function_type, Text6620(kTestLayer),
                PagesLayerText(b.LayerType), Text6620(kErrorType),
                qv6620::InsertErrTypeText(b.InsertErrType)});
    WriteZones({Text6620(kFrameLength), qv6620::FrameLengthText(b.FrameLength), Text6620(kTransferRate),
                Percent(b.TransferRate), Text6620(kPayloadType), qv6620::BertPatternName(b.PayLoadType)});

    // Polarity takes zones 1–2, then each optional item takes a caption/value pair from zone 3.
    // With three items: zones 3–4, 5–6, then zone 7 wraps to the next row at zones 1–2 and ends at
    // zone 3, so columns 13–36 merge. With two items zone ends at 7 and nothing merges; with one
    // it ends at 5, so the merge starts at 25.
    if (b.LayerType == qv6620::kIpLayer || b.LayerType == qv6620::kMacLayer) {
        // The polarity, then the data word, rate and address in the order the
        // detail window places them: two to the row, the third on the next.
        WriteZone(Text6620(kPolarity), 1);
        WriteZone(qv6620::PolarityText(b.Invert), 2);
        int zone = 3;
        for (const qv6620::BertItem item : qv6620::BertOptionalItems(b)) {
            if (zone > 6) {
                // The first row is full through zone 6, so it needs no merge before the cursor
                // moves down.
                ++row_;
                zone = 1;
            }
            WriteZone(BertItemCaption(item), zone);
            WriteZone(qv6620::BertItemText(item, b), zone + 1);
            zone += 2;
        }
        // Zone 3 starts at column 13, zone 5 at 25.
        EndRow(zone <= 6 ? 13 + (zone - 3) * 6 : 0);
    } else if (b.LayerType == qv6620::kPhysicalLayer && b.InsertErrType == 2) {
        WriteZones({Text6620(kErrorRate), qv6620::ErrorRateText(b.ErrorRateCode)}, 13);
    }

    WriteSectionTitle(ReportText(text::kResults));
    WriteSubTitle(Text6620(kBasicStats));
    // Each statistics row uses cell pairs 5 + 7 wide starting at 1, 13 and 25, so it ends exactly
    // at column 36 and needs no merge.
    WriteCells({{1, 5, Text6620(kBitErrors)},
                {6, 7, QString::number(b.BitErrors)},
                {13, 5, Text6620(kErrorFreeSeconds)},
                {18, 7, QString::number(b.ErrorFreeSeconds)},
                {25, 5, Text6620(kAvgRatio)},
                {30, 7, qv6620::AvgErrorRatioText(b.AvgErrorRatio)}});
    WriteSubTitle(Text6620(kG821Stats));
    // Counts and ratios are indexed by the same kDM/kUAS/kES/kSES constants, so each count row has
    // a matching ratio row.
    const auto& n = b.G821Counts;
    const auto& r = b.G821Ratios;
    using qv6620::kDM, qv6620::kES, qv6620::kSES, qv6620::kUAS;
    WriteCells({{1, 5, Text6620(kDm)},
                {6, 7, QString::number(n[kDM])},
                {13, 5, Text6620(kUas)},
                {18, 7, QString::number(n[kUAS])},
                {25, 5, Text6620(kEs)},
                {30, 7, QString::number(n[kES])}});
    WriteCells({{1, 5, Text6620(kDmRatio)},
                {6, 7, qv6620::RatioText(r[kDM])},
                {13, 5, Text6620(kUasRatio)},
                {18, 7, qv6620::RatioText(r[kUAS])},
                {25, 5, Text6620(kEsRatio)},
                {30, 7, qv6620::RatioText(r[kES])}});
    // The last statistics row has two pairs, so columns 25–36 are merged.
    WriteCells({{1, 5, Text6620(kSes)},
                {6, 7, QString::number(n[kSES])},
                {13, 5, Text6620(kSesRatio)},
                {18, 7, qv6620::RatioText(r[kSES])}},
               25);
    ClosePage();
}

void TReport6620::WriteDelayVariationPage()
{
    using namespace eth;
    const qv6620::JitterImage j = qv6620::ReadJitter(TStr_6620_result);
    WriteSettingsHeader();
    WriteZones({FunctionText(), TStr_6620_result.function_type, Text6620(kTestLayer),
                PagesLayerText(j.LayerType), Text6620(kFrameLength), qv6620::FrameLengthText(j.FrameLength)});
    WriteZones({Text6620(kFrameData), qv6620::PatternDataText(j.PatternData), Text6620(kFrameRate),
                PascalFormat(QStringLiteral("%.1f"), {j.FrameRate}), Text6620(kNetLink), Link()});
    // The address row appears only when NoDestAddr is 0; outside the IP and MAC layers it holds
    // the label alone.
    if (j.NoDestAddr == 0) {
        WriteZone(Text6620(kDestAddr), 1);
        if (j.LayerType == qv6620::kIpLayer || j.LayerType == qv6620::kMacLayer)
            WriteZone(qv6620::AddressText(j.LayerType, j.DestAddr), 2);
        EndRow(13);
    }
    WriteSectionTitle(ReportText(text::kResults));
    // Six cells six columns wide exactly cover columns 1–36.
    WriteCells({{1, 6, Text6620(kSamples)},
                {7, 6, PascalFormat(QStringLiteral("%d"), {j.Hits})},
                {13, 6, Text6620(kMaxVariation)},
                {19, 6, Micros(j.MaxDelayVariation)},
                {25, 6, Text6620(kMinVariation)},
                {31, 6, Micros(j.MinDelayVariation)}});
    WriteCells({{1, 6, Text6620(kAvgVariation)}, {7, 6, Micros(j.AvgDelayVariation)}}, 13);
    ClosePage();
}

void TReport6620::WriteInterruptPage()
{
    using namespace eth;
    const qv6620::InterruptImage i = qv6620::ReadInterrupt(TStr_6620_result);
    WriteSettingsHeader();
    WriteZones({FunctionText(), TStr_6620_result.function_type, Text6620(kFrameLength),
                qv6620::FrameLengthText(i.FrameLength), Text6620(kData),
                qv6620::PatternDataText(i.PatternData)});
    WriteZones({Text6620(kTransferRate), Percent(i.TransferRate), Text6620(kTestLayer),
                PagesLayerText(i.LayerType), Text6620(kDecisionTime), Millis(i.DecisionTime)});
    WriteZones({Text6620(kNetLink), Link()}, 13);
    WriteSectionTitle(ReportText(text::kResults));
    // Three pairs of 7 + 5 columns reach column 36 exactly; the total row then merges from 13.
    WriteCells({{1, 7, Text6620(kInterruptCount)},
                {8, 5, QString::number(i.Count)},
                {13, 7, Text6620(kLongest)},
                {20, 5, Millis(i.Longest)},
                {25, 7, Text6620(kShortest)},
                {32, 5, Millis(i.Shortest)}});
    WriteCells({{1, 7, Text6620(kTotalInterrupt)}, {8, 5, Millis(i.Total)}}, 13);
    ClosePage();
}

void TReport6620::WriteLoopDelayPage()
{
    using namespace eth;
    const qv6620::LoopDelayImage d = qv6620::ReadLoopDelay(TStr_6620_result);
    WriteSettingsHeader();
    WriteZones({FunctionText(), TStr_6620_result.function_type, Text6620(kTransferRate),
                Percent(d.TransferRate), Text6620(kTestLayer), PagesLayerText(d.LayerType)});
    // 65535 is a length here like any other.
    WriteZones({Text6620(kFrameData), qv6620::PatternDataText(d.PatternData), Text6620(kFrameLength),
                qv6620::BytesText(d.FrameLength), Text6620(kIterations), QString::number(d.Iterations)});
    // The IP and MAC layers add the destination address, so the merge starts at 25 instead of 13.
    if (d.LayerType == qv6620::kIpLayer || d.LayerType == qv6620::kMacLayer)
        WriteZones(
            {Text6620(kNetLink), Link(), Text6620(kDestAddr), qv6620::AddressText(d.LayerType, d.DestAddr)},
            25);
    else
        WriteZones({Text6620(kNetLink), Link()}, 13);
    WriteSectionTitle(ReportText(text::kResults));
    // A one-row table: "#" over columns 1–4 and four eight-column headings, taken from the
    // settings labels with their colons removed.
    WriteCells({{1, 4, QStringLiteral("#")},
                {5, 8, HeadingFromLabel(Text6620(kFrameLength))},
                {13, 8, HeadingFromLabel(Text6620(kMinVariation))},
                {21, 8, HeadingFromLabel(Text6620(kMaxVariation))},
                {29, 8, HeadingFromLabel(Text6620(kAvgVariation))}});
    // The single result row shows the frame length as a bare number, unlike the settings row's
    // BytesText.
    WriteCells({{1, 4, QStringLiteral("1")},
                {5, 8, QString::number(d.FrameLength)},
                {13, 8, Micros(d.MinDelay)},
                {21, 8, Micros(d.MaxDelay)},
                {29, 8, Micros(d.AvgDelay)}});
    ClosePage();
}

} // namespace qv::reports

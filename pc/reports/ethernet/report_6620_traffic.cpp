// The traffic pages: one port (function types 0 and 21) or two (type 1).
#include "DataFunc.h"
#include "pascal_format.h"
#include "qv6620_results.h"
#include "report_6620.h"
#include "report_6620_texts.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <optional>

namespace qv::reports {

namespace eth {
namespace {

// Only this model's through records show the second port.
constexpr int kTwoPortModel = 30;
// A sheet's last body row before its footer.
constexpr int kLastSheetRow = 43;

// A share in "%.1f %%", or the page's zero text when there is no share.
template <std::size_t N>
std::array<QString, N> ShareTexts(const std::optional<std::array<double, N>>& shares, const QString& zero)
{
    std::array<QString, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = shares ? PascalFormat(QStringLiteral("%.1f %%"), {(*shares)[i]}) : zero;
    return out;
}

} // namespace
} // namespace eth

// Writes one row of four zones: the function label, the record's function_type text, the net-link
// label and the link text built from the header's NetLink. Both traffic pages call it right after
// WriteSettingsHeader and before the results title. The header is read again from the current
// result image on each call.
void TReport6620::WriteTrafficFunctionRow()
{
    using namespace eth;
    const qv6620::Header h = qv6620::ReadHeader(TStr_6620_result);
    WriteZones({ReportText(text::kFunction), TStr_6620_result.function_type, Text6620(kNetLink),
                qv6620::LinkText(h.NetLink)},
               25);
}

// Lays out one port in a fixed order: settings header, function row, results title, the
// kTerminalPort section, then ClosePage. The section gets secondPort false, so its default frame
// rate is "0 fps" and it never checks for a sheet break.
void TReport6620::WriteTerminalPage()
{
    using namespace eth;
    WriteSettingsHeader();
    WriteTrafficFunctionRow();
    WriteSectionTitle(ReportText(text::kResults));
    // The elapsed seconds come from the same header and are passed down only so WritePortSection
    // can derive a frame rate.
    const float elapsed = qv6620::ElapsedSeconds(qv6620::ReadHeader(TStr_6620_result));
    WritePortSection(qv6620::ReadPort(TStr_6620_result, qv6620::kTerminalPort), elapsed,
                     TrafficPage::Terminal, false);
    ClosePage();
}

void TReport6620::WriteThroughPage()
{
    using namespace eth;
    WriteSettingsHeader();
    WriteTrafficFunctionRow();
    WriteSectionTitle(ReportText(text::kResults));
    // Both ports share the image's one duration.
    const float elapsed = qv6620::ElapsedSeconds(qv6620::ReadHeader(TStr_6620_result));
    // The port count follows the machine type stored for TPublicInfo.Bianh. Any model other than
    // 30 gets port 1 alone, with no "Port 1" sub-title.
    const bool twoPorts = GetDataFunc().GetMachineType(TPublicInfo.Bianh) == kTwoPortModel;
    if (twoPorts)
        WriteSubTitle(QStringLiteral("Port 1"));
    // Port 1 is always written with secondPort false, even on the two-port model.
    WritePortSection(qv6620::ReadPort(TStr_6620_result, qv6620::kThroughPort1), elapsed, TrafficPage::Through,
                     false);
    if (twoPorts) {
        WriteSubTitle(QStringLiteral("Port 2"));
        // Passing true gives this section a unitless default frame rate ("0" instead of "0 fps").
        // It is also the only call that can move the protocol rows to a new sheet.
        WritePortSection(qv6620::ReadPort(TStr_6620_result, qv6620::kThroughPort2), elapsed,
                         TrafficPage::Through, true);
    }
    // The page is closed once, after every port section has been written.
    ClosePage();
}

void TReport6620::WritePortSection(const qv6620::Port& port, float elapsedSeconds, TrafficPage page,
                                   bool secondPort)
{
    using namespace eth;
    const qv6620::Statistics& s = port.stats;
    // The same zero text fills every share cell whose share array is absent. The terminal page
    // shows "0.0%" and the through page shows "0".
    const QString zero = page == TrafficPage::Terminal ? QStringLiteral("0.0%") : QStringLiteral("0");

    WriteSubTitle(Text6620(kEthernetStats));
    // Each cell is {first column, width, text}, so the four cells cover columns 1-6, 7-12, 13-19
    // and 20-24. Utilisation gets two decimals, where the shares below get one.
    WriteCells({{1, 6, Text6620(kRate)},
                {7, 6, qv6620::RateText(s.Rate)},
                {13, 7, Text6620(kUtilisation)},
                {20, 5, PascalFormat(QStringLiteral("%.2f %%"), {qv6620::UtilisationPercent(s.Capacity)})}},
               25);

    WriteSubTitle(Text6620(kFrameTypes));
    // Indices 0-4 are read in this order: unicast, multicast and broadcast in the first row, then
    // control and error frames in the second.
    const auto types = ShareTexts(qv6620::FrameTypeShares(s), zero);
    WritePairs(
        {Text6620(kUnicast), types[0], Text6620(kMulticast), types[1], Text6620(kBroadcast), types[2]});
    WritePairs({Text6620(kControlFrame), types[3], Text6620(kErrorFrame), types[4]});

    WriteSubTitle(Text6620(kFrameLengths));
    // Eight length buckets, indexed 0-7 from below 64 bytes up to over 1518. They fill three rows
    // of three pairs, and the frame rate takes the ninth pair.
    const auto lengths = ShareTexts(qv6620::FrameLengthShares(s), zero);
    // This default stays when FrameRate returns no value. Otherwise FrameRateText formats the
    // derived rate.
    QString frameRate = secondPort ? QStringLiteral("0") : QStringLiteral("0 fps");
    if (const std::optional<double> rate = qv6620::FrameRate(s, elapsedSeconds))
        frameRate = qv6620::FrameRateText(*rate);
    WritePairs(
        {Text6620(kLess64), lengths[0], Text6620(kLen64), lengths[1], Text6620(kLen65To127), lengths[2]});
    WritePairs({Text6620(kLen128To255), lengths[3], Text6620(kLen256To511), lengths[4],
                Text6620(kLen512To1023), lengths[5]});
    WritePairs({Text6620(kLen1024To1518), lengths[6], Text6620(kOver1518), lengths[7], Text6620(kFrameRate),
                frameRate});
    // The total-frames label spans columns 1-8 and its value columns 9-14.
    WriteCells({{1, 8, Text6620(kTotalFrames)}, {9, 6, qv6620::TotalFramesText(s.TotalFrameCount)}}, 15);

    WriteSubTitle(Text6620(kProtocols));
    // The one page break of these pages: the second port's protocol rows and
    // what follows go to a new sheet when its sub-title took the last row.
    if (secondPort && row_ + 1 > kLastSheetRow) {
        MergeRest(1, row_, kLastSheetRow);
        NewPage();
    }
    // The four protocol shares are TCP, UDP and VLAN in one row, then MPLS alone in the next.
    const auto protocols = ShareTexts(qv6620::ProtocolShares(s), zero);
    WritePairs({Text6620(kTcp), protocols[0], Text6620(kUdp), protocols[1], Text6620(kVlan), protocols[2]});
    WritePairs({Text6620(kMpls), protocols[3]});

    WriteSubTitle(Text6620(kFilters));
    WriteFilterList(port, page);
}

// The heading spans columns 1-2, 3-6, 7-18, 19-30 and 31-36. Each filter row reuses exactly these
// spans, so its values sit under their headings.
void TReport6620::WriteFilterList(const qv6620::Port& port, TrafficPage page)
{
    using namespace eth;
    WriteCells({{1, 2, QStringLiteral("#")},
                {3, 4, Text6620(kFilterUsed)},
                {7, 12, Text6620(kFilterKind)},
                {19, 12, Text6620(kFilterValue)},
                {31, 6, Text6620(kFilterStatistic)}});
    // The two formats differ only by the space before the percent sign. FilterRows receives the
    // format and builds each row's statistic text with it.
    const QString statistic =
        page == TrafficPage::Terminal ? QStringLiteral("%.1f %%") : QStringLiteral("%.1f%%");
    // A row with a filter switch other than 0 and 1 keeps its number and
    // empty cells, and the next row goes below it.
    for (const qv6620::FilterRow& row : qv6620::FilterRows(port, statistic))
        WriteCells({{1, 2, QString::number(row.number)},
                    {3, 4, row.used},
                    {7, 12, row.kind},
                    {19, 12, row.value},
                    {31, 6, row.statistic}});
}

} // namespace qv::reports

// An Ethernet result image of any length and content, taken into the record
// as the loader takes r_result, then read and derived for every traffic port
// as the detail windows and reports do: nothing is read past the record, and
// every derived number and row is well formed.
#include "fuzz_support.h"

#include "qv6620_traffic.h"

#include <cmath>

using qvfuzz::require;

// Each input is one image. Calls whose results go unchecked, such as LinkSpeedMbps and
// UtilisationPercent, are still run so that any bad read or crash inside them surfaces.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    dv::TStr_6620_result record;
    // The input is copied into the record's fixed result array. The loop below runs only when the
    // input is shorter than that array, and it checks that the tail stays zero.
    dv::CopyBlob(record.result,
                 QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (std::size_t i = size; i < record.result.size(); ++i)
        require(record.result[i] == 0, "the record is zero behind the image");

    const qv6620::Header header = qv6620::ReadHeader(record);
    require(header.StoredName.size() <= 32, "the name has at most 32 code units");
    const float elapsed = qv6620::ElapsedSeconds(header);
    require(std::isfinite(elapsed) && elapsed >= 0, "elapsed seconds are a whole, finite number");
    // RateText(0) is checked on its own because the decoded rates may never be zero.
    require(!qv6620::RateText(0).isEmpty(), "a rate text");
    qv6620::LinkSpeedMbps(header.NetLink);

    // All three port layouts are read from the same bytes, so the terminal port and both through
    // ports are exercised on every input.
    for (const qv6620::PortLayout layout :
         {qv6620::kTerminalPort, qv6620::kThroughPort1, qv6620::kThroughPort2}) {
        const qv6620::Port port = qv6620::ReadPort(record, layout);
        const qv6620::Statistics& s = port.stats;
        require(qv6620::RateText(s.Rate).endsWith(QLatin1String("bps")), "a rate has its unit");
        qv6620::UtilisationPercent(s.Capacity);
        // An absent share set is not checked. The port pages then keep their zero texts for those
        // labels.
        if (const auto shares = qv6620::FrameTypeShares(s))
            for (double v : *shares)
                require(std::isfinite(v), "frame-type shares are finite");
        if (const auto shares = qv6620::FrameLengthShares(s))
            for (double v : *shares)
                require(std::isfinite(v), "frame-length shares are finite");
        if (const auto shares = qv6620::ProtocolShares(s))
            for (double v : *shares)
                require(std::isfinite(v), "protocol shares are finite");
        require(!qv6620::TotalFramesText(s.TotalFrameCount).isEmpty(), "a total text");
        if (const auto rate = qv6620::FrameRate(s, elapsed))
            require(qv6620::FrameRateText(*rate).endsWith(QLatin1String(" fps")), "a frame rate in fps");
        // These are both spellings of the filter statistic format that the PortStyle rows pass to
        // FilterRows.
        for (const char* format : {"%.1f %%", "%.1f%%"}) {
            int number = 0;
            for (const qv6620::FilterRow& row : qv6620::FilterRows(port, QString::fromLatin1(format))) {
                // Pre-incrementing means the first row must be 1 and each later row must follow
                // the one before it with no gap.
                require(row.number == ++number, "rows numbered 1 to 8");
                // This mirrors PortPages::ShowResults, which adds the used and kind cells unless a
                // row is NumberOnly, and adds the value and statistic cells only for InUse.
                require(row.state != qv6620::FilterRowState::NumberOnly || row.used.isEmpty(),
                        "a row with its number only has nothing else");
                require(row.state == qv6620::FilterRowState::InUse || row.value.isEmpty(),
                        "only a filter in use shows a value");
            }
        }
    }
    return 0;
}

// An Ethernet result image of any length and content, taken into the record
// as the loader takes r_result, then read as each of the loopback, bit-error,
// delay-variation, interruption and loop-delay images and turned into the
// texts and bit-error places their windows and reports show: nothing is read
// past the record, and every text and place is well formed.
#include "fuzz_support.h"

#include "qv6620_results.h"

#include <algorithm>

using qvfuzz::require;

namespace {

// Checks the bit-error texts, then checks that PlaceBertItems packs the optional items from
// BertOptionalItems into its places.
void checkBert(const dv::TStr_6620_result& record)
{
    const qv6620::BertImage b = qv6620::ReadBert(record);
    require(qv6620::ErrorRateText(b.ErrorRateCode).startsWith(QLatin1String("1.0E-")), "an error-rate text");
    // The results of these two calls are unchecked; they run only so that any read or crash inside
    // them surfaces.
    qv6620::BertPatternName(b.PayLoadType);
    qv6620::InsertErrTypeText(b.InsertErrType);
    require(qv6620::AvgErrorRatioText(b.AvgErrorRatio).endsWith(u' '), "the average ratio ends in a blank");
    // Every G821 ratio must format as a percentage.
    for (float ratio : b.G821Ratios)
        require(qv6620::RatioText(ratio).endsWith(QLatin1String(" %")), "a ratio in percent");

    const qv6620::BertPlacement p = qv6620::PlaceBertItems(b);
    const std::vector<qv6620::BertItem> items = qv6620::BertOptionalItems(b);
    require(items.size() <= p.places.size(), "no more optional items than places");
    for (std::size_t i = 0; i < p.places.size(); ++i) {
        // Place i must hold item i while items remain and None after that. So items fill the
        // places from the first one, keep their order and leave no gaps.
        const qv6620::BertItem expected = i < items.size() ? items[i] : qv6620::BertItem::None;
        require(p.places[i] == expected, "the items fill the places in order");
        if (p.places[i] != qv6620::BertItem::None)
            require(!qv6620::BertItemText(p.places[i], b).isEmpty(), "a shown item has a text");
    }
    // For any layer other than IP or MAC, exactly three places must be None.
    const bool ipOrMac = b.LayerType == qv6620::kIpLayer || b.LayerType == qv6620::kMacLayer;
    require(ipOrMac || std::count(p.places.begin(), p.places.end(), qv6620::BertItem::None) == 3,
            "only the IP and MAC layers show optional items");
}

} // namespace

// The same bytes are read in turn as every image kind, so one input exercises all the decoders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    dv::TStr_6620_result record;
    dv::CopyBlob(record.result,
                 QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    require(qv6620::LinkText(qv6620::ReadHeader(record).NetLink).endsWith(QLatin1String(" Mbps")),
            "a link text");

    const qv6620::LoopbackImage l = qv6620::ReadLoopback(record);
    // The layer text of the loopback image is produced but not checked.
    qv6620::LayerText(l.LayerType);

    checkBert(record);

    const qv6620::JitterImage j = qv6620::ReadJitter(record);
    require(!qv6620::FrameLengthText(j.FrameLength).isEmpty(), "a frame length text");
    require(qv6620::PatternDataText(j.PatternData).startsWith(QLatin1String("0x")), "a data word in hex");
    // The jitter address text is produced unchecked. The loop-delay address below is checked by
    // layer.
    qv6620::AddressText(j.LayerType, j.DestAddr);

    const qv6620::InterruptImage n = qv6620::ReadInterrupt(record);
    require(!qv6620::FrameLengthText(n.FrameLength).isEmpty(), "a frame length text");

    const qv6620::LoopDelayImage d = qv6620::ReadLoopDelay(record);
    // The byte text must begin with the frame length as a decimal number, for example 64 giving a
    // text that starts with "64".
    require(qv6620::BytesText(d.FrameLength).startsWith(QString::number(d.FrameLength)),
            "the length's number");
    const QString address = qv6620::AddressText(d.LayerType, d.DestAddr);
    // An IP address must have three dots, for four parts, and a MAC address must have five dashes,
    // for six groups.
    require(d.LayerType != qv6620::kIpLayer || address.count(u'.') == 3, "an IP address has four parts");
    require(d.LayerType != qv6620::kMacLayer || address.count(u'-') == 5, "a MAC address has five dashes");
    return 0;
}

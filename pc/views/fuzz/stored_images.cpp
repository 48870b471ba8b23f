// The instruments' stored result images as the detail windows read them, over
// any bytes: the first byte picks the image (even: the Ethernet tester's
// RFC 2544 result, odd: the QV4740A's line test), the rest is the stored
// blob, cut or zero-filled to the image's size as the record loader does.
// Reading never fails on content, and what is shown stays within its bounds:
// at most 8 rows a direction (100 load steps on a frame-loss page), 512 tones.
#include "fuzz_support.h"

#include "adsl_param.h"
#include "rfc2544_results.h"
#include "u_display_records.h"

#include <QCoreApplication>

using qvfuzz::require;

namespace {

void readRfc2544(const QByteArray& blob)
{
    dv::TStr_6620_result stored;
    dv::CopyBlob(stored.result, blob);
    const rfc2544::Record record = rfc2544::ReadRecord(stored);
    for (int unit = -1; unit <= 2; ++unit) {
        const rfc2544::Results r = rfc2544::ResultTables(record, unit);
        require(r.throughput.rows.size() <= 16 && r.latency.rows.size() <= 8 &&
                    r.backToBack.rows.size() <= 16,
                "at most 8 rows a direction");
        for (const rfc2544::ResultPage& page : r.loss)
            require(page.rows.size() <= 200, "at most 100 load steps a direction");
    }
}

void readQv4740A(const QByteArray& blob)
{
    dv::TStr_4740A_result stored;
    dv::CopyBlob(stored.result_block, blob);
    const adsl::ParamView v = adsl::FromQV4740A(stored);
    require(v.toneMaximum == (v.connected ? 511 : 255), "the tone cursor's maximum follows the link state");
    require(v.connected || (v.counters.empty() && v.values[0].isEmpty()),
            "an unconnected line shows no values");
    require(v.snrText.count(u',') == 512 && v.bitText.count(u',') == 512, "512 tones in each per-tone text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    qvfuzz::Input in(data, size);
    const bool adslImage = (in.u8() & 1) != 0;
    const QByteArray blob = in.rest();
    if (adslImage)
        readQv4740A(blob);
    else
        readRfc2544(blob);
    return 0;
}

// The optical power meter's stored "ray_result", over any bytes: cut or
// zero-filled to the 40-byte image as the loader does, then read as the
// window and the report read it. Every row gives a range text, a verdict
// from the fixed set and three thresholds, whatever the floats hold.
#include "fuzz_support.h"

#include "optical_power.h"
#include "u_display_records.h"

#include <QCoreApplication>

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    qvfuzz::Input in(data, size);
    dv::TRayResult image;
    dv::CopyBlob(image, in.rest());
    for (const optical::Wavelength& row : optical::kWavelengths) {
        const optical::RowTexts t = optical::RowOf(image, row);
        require(t.power == QLatin1String("High") || t.power == QLatin1String("Low") ||
                    t.power.endsWith(QLatin1String("dBm")),
                "a power is High, Low or a number of dBm");
        require(t.verdict.isEmpty() || t.verdict == QLatin1String("PASS") ||
                    t.verdict == QLatin1String("WARNING") || t.verdict == QLatin1String("FAIL"),
                "a verdict is PASS, WARNING, FAIL or none");
        for (const QString& threshold : t.thresholds)
            require(threshold.endsWith(QLatin1String("dBm")) && threshold.size() <= 7,
                    "a threshold is a signed byte of dBm");
    }
    return 0;
}

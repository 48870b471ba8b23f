/*
 * Turns the meter's stored 40-byte image into display texts. kWavelengths gives each wavelength's
 * byte offsets, range bounds and label names. ReadWavelength reads a little-endian float power and
 * three signed-byte thresholds. RowOf turns them into a range text, a verdict and threshold texts,
 * translated in the OpticalPower context.
 */
#include "optical_power.h"

#include "byte_reader.h"
#include "pascal_format.h"

#include <QCoreApplication>

namespace optical {

namespace {

constexpr const char* kContext = "OpticalPower";

QString tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

constexpr const char* kHigh = QT_TRANSLATE_NOOP("OpticalPower", "High");
constexpr const char* kLow = QT_TRANSLATE_NOOP("OpticalPower", "Low");
constexpr const char* kFail = QT_TRANSLATE_NOOP("OpticalPower", "FAIL");
constexpr const char* kPass = QT_TRANSLATE_NOOP("OpticalPower", "PASS");
constexpr const char* kWarning = QT_TRANSLATE_NOOP("OpticalPower", "WARNING");

} // namespace

// Three rows. Both the window and RowOf walk them in this order.
const std::array<Wavelength, kWavelengthCount> kWavelengths{{
    {QT_TRANSLATE_NOOP("OpticalPower", "ONT: 1310nm"), 16, 10, -40, 28, "lbl_1310", "lbl_1310state",
     {"lbl_1310p", "lbl_1310w", "lbl_1310f"}, QT_TRANSLATE_NOOP("OpticalPower", "pass")},
    {QT_TRANSLATE_NOOP("OpticalPower", "OLT: 1490nm"), 20, 10, -50, 31, "lbl_1490", "lbl_1490state",
     {"lbl_1490p", "lbl_1490w", "lbl_1490f"}, QT_TRANSLATE_NOOP("OpticalPower", "warning")},
    {QT_TRANSLATE_NOOP("OpticalPower", "VIDEO: 1550nm"), 24, 25, -45, 34, "lbl_1550", "lbl_1550state",
     {"lbl_1550p", "lbl_1550w", "lbl_1550f"}, QT_TRANSLATE_NOOP("OpticalPower", "fail")},
}};

QString ShowRangeText(float power, int upper, int lower)
{
    if (power > float(upper))
        return tr(kHigh);
    if (power < float(lower))
        return tr(kLow);
    return PascalFormat(QStringLiteral("%.2f"), {power}) + QStringLiteral("dBm");
}

// All tests are strict. With pass -8, warning -25 and fail -28: -10 gives PASS, -26 gives WARNING,
// -30 gives FAIL, and exactly -8, -25, -28 or NaN gives an empty text.
QString OpticalVerdict(float power, int pass, int warning, int fail)
{
    if (power > float(pass) || power < float(fail))
        return tr(kFail);
    if (power < float(pass) && power > float(warning))
        return tr(kPass);
    if (power < float(warning) && power > float(fail))
        return tr(kWarning);
    return {};
}

// The value comes from a signed byte, so the longest text is "-128dBm", seven characters.
QString ThresholdText(int dbm)
{
    return QString::number(dbm) + QStringLiteral("dBm");
}

Reading ReadWavelength(const dv::TRayResult& image, const Wavelength& row)
{
    const qv::ByteReader r(image.data(), image.size(), "optical result");
    Reading out;
    out.power = r.f32(row.powerAt, qv::Endian::Little);
    for (std::size_t i = 0; i < out.thresholds.size(); ++i)
        out.thresholds[i] = r.i8(row.thresholdsAt + i);
    return out;
}

RowTexts RowOf(const dv::TRayResult& image, const Wavelength& row)
{
    const Reading v = ReadWavelength(image, row);
    RowTexts out;
    out.caption = tr(row.caption);
    out.power = ShowRangeText(v.power, row.high, row.low);
    // The three threshold bytes are taken in order as pass, warning and fail.
    out.verdict = OpticalVerdict(v.power, v.thresholds[0], v.thresholds[1], v.thresholds[2]);
    for (std::size_t i = 0; i < out.thresholds.size(); ++i)
        out.thresholds[i] = ThresholdText(v.thresholds[i]);
    return out;
}

} // namespace optical

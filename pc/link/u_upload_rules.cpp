/*
 * Holds the per-model rules of the upload as fixed model sets, each searched linearly. The serial
 * session asks SerialKind how a model's records and event data arrive, and the network session
 * asks NetHasEventStage. Both sessions take their reply time-outs from FirstTimeoutMs and
 * LaterTimeoutMs. ParserPass picks the parser pass from the shared upload flags, and DurationText
 * formats a record's test duration.
 */
#include "u_upload_rules.h"

#include "u_upload_areas.h"

#include <algorithm>
#include <array>

#include <QCoreApplication>

namespace upload {
namespace {

template <std::size_t N> bool member(const std::array<std::uint8_t, N>& set, std::uint8_t model)
{
    return std::find(set.begin(), set.end(), model) != set.end();
}

constexpr std::array<std::uint8_t, 15> kLongFirstTimeout{17, 23, 24, 28, 30, 32, 33, 34,
                                                         35, 39, 40, 41, 43, 44, 100};
// Only these two models raise every later time-out to kSlowTimeoutMs.
constexpr std::array<std::uint8_t, 2> kSlow{17, 100};
// Model 35 records are E1 records with event logs, like 34 and 39.
constexpr std::array<std::uint8_t, 9> kSerialRecordsOnly{17, 20, 23, 30, 33, 36, 43, 44, 100};
constexpr std::array<std::uint8_t, 21> kSerialRecordsThenEvents{9,  12, 13, 14, 15, 16, 18, 19, 21, 22, 25,
                                                                26, 28, 29, 31, 32, 34, 35, 37, 38, 39};
constexpr std::array<std::uint8_t, 2> kTwoPass{40, 41};
// Over TCP these fetch no event data; 40 and 41 skip it in their second pass.
constexpr std::array<std::uint8_t, 10> kNetNoEvents{17, 23, 24, 28, 30, 32, 33, 43, 44, 100};

} // namespace

// The sets are checked in order, and any model that is in none of them is refused by the serial
// link.
SerialRecordKind SerialKind(std::uint8_t model)
{
    if (member(kSerialRecordsOnly, model))
        return SerialRecordKind::RecordsOnly;
    if (member(kSerialRecordsThenEvents, model))
        return SerialRecordKind::RecordsThenEvents;
    if (member(kTwoPass, model))
        return SerialRecordKind::TwoPass;
    return SerialRecordKind::Refused;
}

bool NetHasEventStage(std::uint8_t model)
{
    return !member(kNetNoEvents, model);
}

bool IsTwoPassModel(std::uint8_t model)
{
    return member(kTwoPass, model);
}

bool IsSlowModel(std::uint8_t model)
{
    return member(kSlow, model);
}

int FirstTimeoutMs(std::uint8_t model)
{
    return member(kLongFirstTimeout, model) ? 5000 : 2000;
}

int LaterTimeoutMs(std::uint8_t model, int ms)
{
    return IsSlowModel(model) ? kSlowTimeoutMs : ms;
}

// A two-pass model goes to Second once SecondPassDone is set, to First while TwoPassFlag is set,
// and otherwise to no pass. Model 44 switches from First to Second after PicturesDone. Every other
// model always uses the first pass.
std::optional<TUploadPass> ParserPass(std::uint8_t model)
{
    if (IsTwoPassModel(model)) {
        if (SecondPassDone)
            return TUploadPass::Second;
        if (TwoPassFlag)
            return TUploadPass::First;
        return std::nullopt;
    }
    if (model == 44)
        return PicturesDone ? TUploadPass::Second : TUploadPass::First;
    return TUploadPass::First;
}

// Negative input counts as zero, and zero gives empty text. Each non-zero part is padded to two
// digits. For example, 90061 s is 1 day plus 3661 s, which gives 01 days, 01 hours, 01 minutes and
// 01 seconds; 125 s gives only the two-digit minutes part 02 and the seconds part 05.
QString DurationText(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    const auto part = [](std::int64_t v, const QString& unit) {
        return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) + unit;
    };
    QString text;
    if (const std::int64_t d = seconds / 86400; d > 0)
        text += part(d, QCoreApplication::translate("u_upload_rules", "Д"));
    if (const std::int64_t h = seconds % 86400 / 3600; h != 0)
        text += part(h, QCoreApplication::translate("u_upload_rules", "Ч"));
    if (const std::int64_t m = seconds % 3600 / 60; m > 0)
        text += part(m, QCoreApplication::translate("u_upload_rules", "Минута"));
    if (const std::int64_t s = seconds % 60; s > 0)
        text += part(s, QCoreApplication::translate("u_upload_rules", "С"));
    return text;
}

} // namespace upload

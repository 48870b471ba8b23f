/*
 * Derives the texts of the E1 monitoring windows from a record's basic analysis and alarm seconds,
 * choosing by frame-type code and, for the two-channel rules, by the machine-type code after
 * RuleMachineType. Each text is a qv::ResString caption followed directly by the record's value.
 * The functions share no state: each returns a fresh array, and slots a frame type does not use
 * stay empty strings.
 */
#include "e1_monitor_rules.h"

#include "res_strings.h"

namespace e1_monitor {

using namespace e1_frame;

namespace {

// For a count "12" and a rate "0", the result is the caption followed by "12", or by "12 / 0" when
// withRate is set.
QString countText(int captionId, const QString& total, const QString& rate, bool withRate)
{
    QString text = qv::ResString(captionId) + total;
    if (withRate)
        text += QStringLiteral(" / ") + rate;
    return text;
}

} // namespace

ErrorCells ErrorCountCells(int frameTypeCode, const dv::TBasicAnalyse& b, bool withRate)
{
    ErrorCells cells{};
    const QString fas = countText(65011, b.Total_errors_FAS, b.Avg_error_rate_FAS, withRate);
    const QString code = countText(65013, b.Total_errors_CODE, b.Avg_error_rate_CODE, withRate);
    // Unframed records fill only cell 0, and with the CODE count; PCM30 and PCM31 fill two cells,
    // the CRC variants all four, and unknown codes none.
    switch (frameTypeCode) {
    case kUnframed:
        cells[0] = code;
        break;
    case kPcm30:
    case kPcm31:
        cells = {fas, code, QString(), QString()};
        break;
    case kPcm30Crc:
    case kPcm31Crc:
        cells = {fas, code, countText(65015, b.Total_errors_CRC4, b.Avg_error_rate_CRC4, withRate),
                 countText(65017, b.Total_errors_EBIT, b.Avg_error_rate_EBIT, withRate)};
        break;
    default:
        break;
    }
    return cells;
}

AlarmCells HizAlarmCells(int frameTypeCode, const dv::TWanrnSecond& a)
{
    AlarmCells cells{};
    if (frameTypeCode < kUnframed || frameTypeCode > kPcm31)
        return cells;
    std::size_t n = 0;
    // n advances with each call, so the cells are packed from C1 without gaps; the longest case,
    // PCM30CRC, fills seven, so C8 is never written here.
    const auto add = [&](int id, const QString& value) { cells[n++] = {qv::ResString(id), value}; };
    add(64991, a.signal_loss);
    add(64961, a.ais);
    switch (frameTypeCode) {
    case kPcm30:
    case kPcm30Crc:
        add(64966, a.RM_ALM);
        add(64968, a.RM_MF_ALM);
        add(64969, a.FRAME_LS);
        add(64971, a.CAS_MF_LS);
        if (frameTypeCode == kPcm30Crc)
            add(64970, a.CRC_MF_LS);
        break;
    case kPcm31Crc:
        add(64966, a.RM_ALM);
        add(64969, a.FRAME_LS);
        add(64970, a.CRC_MF_LS);
        break;
    case kPcm31:
        add(64966, a.RM_ALM);
        add(64969, a.FRAME_LS);
        break;
    default:
        break;
    }
    return cells;
}

HizLayout HizLayoutFor(int frameTypeCode)
{
    // Unframed: the M.2100 box taken out and everything below it 93 pixels higher.
    if (frameTypeCode == kUnframed)
        return {446, 419, 144, 260, false, 65, 71, 162, 210};
    // Every code other than 0, including codes outside 0 to 4, gets the framed layout; the
    // unframed values are each 93 smaller except resultTop and m2100Top.
    return {539, 512, 144, 353, true, 65, 164, 255, 303};
}

// Unlike HizAlarmCells, positions are fixed slots rather than packed: FRAME_LS is always third,
// and the multiframe losses come before the remote alarms. Position 7 is never filled.
AlarmPositions MsAlarmPositions(int frameTypeCode, const dv::TWanrnSecond& a)
{
    AlarmPositions p{};
    if (frameTypeCode < kUnframed || frameTypeCode > kPcm31)
        return p;
    const auto text = [](int id, const QString& value) { return qv::ResString(id) + value; };
    p[0] = text(64991, a.signal_loss);
    p[1] = text(64961, a.ais);
    if (frameTypeCode == kUnframed)
        return p;
    p[2] = text(64969, a.FRAME_LS);
    const QString remote = text(64966, a.RM_ALM);
    const QString remoteMf = text(64968, a.RM_MF_ALM);
    const QString crcMf = text(64970, a.CRC_MF_LS);
    switch (frameTypeCode) {
    case kPcm30:
        p[3] = text(64971, a.CAS_MF_LS);
        p[4] = remote;
        p[5] = remoteMf;
        break;
    case kPcm30Crc:
        p[3] = text(64971, a.CAS_MF_LS);
        p[4] = crcMf;
        p[5] = remote;
        p[6] = remoteMf;
        break;
    case kPcm31Crc:
        p[3] = crcMf;
        p[4] = remote;
        break;
    case kPcm31:
        p[3] = remote;
        break;
    default:
        break;
    }
    return p;
}

bool MsRateSuffix(int machineType, Channel channel)
{
    const int type = RuleMachineType(machineType);
    // Channel B carries the suffix only for type 34; channel A also carries it for types 40 and
    // 41.
    if (channel == Channel::B)
        return type == 34;
    return type == 34 || type == 40 || type == 41;
}

bool MsReceiveLevelHidden(const QString& modelName, Channel channel)
{
    // Channel B of these two models measures its level.
    if (channel == Channel::B &&
        (modelName == QLatin1String("QV7710") || modelName == QLatin1String("QV7730")))
        return false;
    return ReceiveLevelHidden(modelName);
}

bool MsRelabelledModel(int machineType)
{
    const int type = RuleMachineType(machineType);
    // The same set as MsRateCaptionModel plus type 39.
    return type == 34 || type == 39 || type == 40 || type == 41;
}

bool MsRateCaptionModel(int machineType)
{
    const int type = RuleMachineType(machineType);
    return type == 34 || type == 40 || type == 41;
}

QString ChannelCaption(int resourceId)
{
    QString text = qv::ResString(resourceId);
    // Each kind of colon is removed at most once, at its first occurrence, so a text with two
    // ASCII colons keeps the second.
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        text.remove(colon, 1);
    const qsizetype wide = text.indexOf(QChar(0xFF1A));
    if (wide >= 0)
        text.remove(wide, 1);
    return text;
}

} // namespace e1_monitor

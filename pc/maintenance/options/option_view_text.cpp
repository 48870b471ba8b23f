/*
 * Turns one stored option set into the display strings of the viewer's detail panel. DetailsOf
 * builds one range text per threshold pair through PairRangeText, formats the addresses with
 * ipv4::ToText, and turns the protocol and power-off codes into words. ClearedDetails gives the
 * placeholder panel. The functions keep no state and share only the kNone placeholder, so they can
 * be called in any order.
 */
#include "option_view_text.h"

#include "ip_text.h"

#include <QCoreApplication>

namespace {
// The placeholder for a field with no value, used by ClearedDetails and by the non-user-page
// branch of DetailsOf.
const QString kNone = QStringLiteral("--");
}

QString ProtocolText(int code, const QString& previous)
{
    switch (code) {
    case 0:
        return QStringLiteral("PPPoE");
    case 1:
        return QStringLiteral("PPPoA");
    case 2:
        return QStringLiteral("Bridge");
    // An unknown code returns the caller's previous text unchanged, so the panel keeps the
    // protocol it already showed instead of going blank.
    default:
        return previous;
    }
}

QString PowerOffText(int minutes)
{
    // Both strings are looked up under the Tfrm_ViewOption translation context, so their
    // translations belong to the viewer form.
    if (minutes == 255)
        return QCoreApplication::translate("Tfrm_ViewOption", "Неограничено");
    return QString::number(minutes) + QCoreApplication::translate("Tfrm_ViewOption", "Минута");
}

QString RepeatChar(QChar c, int count)
{
    // A count of zero or less gives an empty string instead of passing a non-positive size to the
    // QString constructor.
    return count > 0 ? QString(count, c) : QString();
}

QString OptionIdText(int id)
{
    // The width of 3 is only a minimum, so an id of 1000 prints whole as "1000".
    return QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'));
}

QString PairRangeText(const OptionParameterBlock& block, OptionPair pair)
{
    // The off test runs first, so an off pair never shows its bounds, whatever they hold.
    if (PairShownOff(block, pair))
        return QStringLiteral("OFF");
    if (IsRatePair(pair))
        return QStringLiteral("%1 - %2 kbps").arg(qint64(block.lower(pair))).arg(qint64(block.upper(pair)));
    // Only the two power pairs use dBm. SNR and attenuation use dB, and each bound gets one
    // decimal, e.g. "0.5 - 50.0 dB".
    const bool power = pair == OptionPair::UpPower || pair == OptionPair::DownPower;
    return QStringLiteral("%1 - %2 %3")
        .arg(block.lower(pair), 0, 'f', 1)
        .arg(block.upper(pair), 0, 'f', 1)
        .arg(power ? QStringLiteral("dBm") : QStringLiteral("dB"));
}

OptionSetDetails ClearedDetails()
{
    OptionSetDetails d;
    // Every text field is set to the placeholder through one pointer list so that none is missed;
    // Ranges and PingIP have their own shapes and are filled below.
    for (QString* t : {&d.OptionId, &d.PowerOff, &d.LineStandard, &d.LanIP, &d.LanMask, &d.Vpi, &d.Vci,
                       &d.Protocol, &d.PingCount, &d.LossCount, &d.UserName, &d.Password})
        *t = kNone;
    d.Ranges.fill(kNone);
    d.PingIP = QStringLiteral("[%1],[%2],[%3]").arg(kNone, kNone, kNone);
    d.UserPage = false;
    return d;
}

OptionSetDetails DetailsOf(const TStr_4720_Param_Result& set, const QString& lineStandard,
                           const QString& previousProtocol)
{
    const OptionParameterBlock& b = set.Block;
    OptionSetDetails d;
    for (int p = 0; p < kOptionPairCount; ++p)
        d.Ranges[static_cast<std::size_t>(p)] = PairRangeText(b, static_cast<OptionPair>(p));
    d.LineStandard = lineStandard.trimmed();
    d.LanIP = ipv4::ToText(b.LanIP);
    d.LanMask = ipv4::ToText(b.Mask);
    d.Vpi = QString::number(b.Vpi);
    d.Vci = QString::number(b.Vci);
    d.Protocol = ProtocolText(b.Protocol, previousProtocol);
    d.PingIP = QStringLiteral("[%1],[%2],[%3]")
                   .arg(ipv4::ToText(b.PingIP[0]), ipv4::ToText(b.PingIP[1]), ipv4::ToText(b.PingIP[2]));
    d.PingCount = QString::number(b.PingCount);
    d.LossCount = QString::number(b.LossCount);
    d.PowerOff = PowerOffText(b.PowerOff);
    d.OptionId = OptionIdText(b.OptionID);
    // Codes 1 and below show the User page. Bridge (2) and any higher code hide the credentials.
    d.UserPage = b.Protocol <= 1;
    if (d.UserPage) {
        d.UserName = FieldText(b.UserName);
        // The password is masked with one asterisk per character of the stored text, so only its
        // length shows.
        d.Password = RepeatChar(QLatin1Char('*'), FieldText(b.Password).size());
    } else {
        d.UserName = d.Password = kNone;
    }
    return d;
}

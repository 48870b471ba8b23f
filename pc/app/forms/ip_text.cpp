/*
 * Converts between 32-bit addresses and dotted text. ToText reads the octets high to low through
 * Octet, and Parse folds four checked parts back in the same order. FullFormat only pads the text
 * and never converts it to a number.
 */
#include "ip_text.h"

#include <QStringList>

namespace ipv4 {

QString ToText(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(Octet(address, 0))
        .arg(Octet(address, 1))
        .arg(Octet(address, 2))
        .arg(Octet(address, 3));
}

std::uint32_t Parse(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return 0xFFFFFFFFu;
    std::uint32_t address = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        // The first character must be a digit and a part may have at most three characters, so
        // signed parts such as "+1" or "-0" are refused even where toInt accepts them.
        if (!ok || part.isEmpty() || part.size() > 3 || !part.front().isDigit() || value > 255)
            return 0xFFFFFFFFu;
        address = (address << 8) | static_cast<std::uint32_t>(value);
    }
    return address;
}

namespace {
// Pascal's FormatFloat('000', v): at least three digits, sign in front.
QString Pad3(int value)
{
    const QString digits =
        QStringLiteral("%1").arg(qAbs(static_cast<qint64>(value)), 3, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}
} // namespace

QString FullFormat(const QString& dotted)
{
    QStringList parts = dotted.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QStringLiteral("000.000.000.001");
    for (QString& part : parts) {
        if (part.size() == 3)
            continue;
        bool ok = false;
        const int value = part.trimmed().toInt(&ok, 10);
        part = Pad3(ok ? value : 0);
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace ipv4

/*
 * Holds the options window's field rules as pure functions on texts and numbers, so the window
 * only applies what they return. The static_assert makes sure kThresholdPairs can be indexed
 * directly by OptionPair in PairInfo. The clamp functions return a replacement text or nothing,
 * and the window keeps its text when they return nothing.
 */
#include "option_rules.h"

#include <QLocale>

namespace {
constexpr bool pairsInOrder()
{
    // Row i must carry OptionPair i, because PairInfo indexes the table by the enum's value.
    for (int i = 0; i < kOptionPairCount; ++i)
        if (static_cast<int>(kThresholdPairs[i].Pair) != i)
            return false;
    return true;
}
static_assert(pairsInOrder(), "kThresholdPairs rows must follow OptionPair");

constexpr QChar kBackspace = QChar(8);

// Used for the VPI and VCI edits, which clamp to their largest value whether or not any box is
// ticked.
std::optional<QString> clampTo(const QString& text, int largest)
{
    if (EditValue(text) > largest)
        return QString::number(largest);
    return std::nullopt;
}
} // namespace

const ThresholdPairInfo& PairInfo(OptionPair pair)
{
    return kThresholdPairs[static_cast<std::size_t>(pair)];
}

double EditValue(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok)
        return v;
    // "0." and the like, which the float filter produces while typing.
    const double cut =
        QLocale::c().toDouble(text.trimmed().chopped(text.trimmed().endsWith(u'.') ? 1 : 0), &ok);
    return ok ? cut : 0;
}

std::optional<QString> ClampBound(const QString& text, const ThresholdPairInfo& pair, bool ticked)
{
    if (EditValue(text) <= pair.Largest)
        return std::nullopt;
    const QString wanted = ticked ? QLatin1String(pair.LargestText) : QStringLiteral("65535");
    // Nothing is returned when the text is already the wanted one, e.g. "65535" in an unticked
    // pair whose largest value is 50, so the edit is not set to the same text again.
    return wanted == text ? std::nullopt : std::optional<QString>(wanted);
}

std::optional<QString> RaiseUpper(const QString& lower, const QString& upper)
{
    if (EditValue(upper) < EditValue(lower) && upper != lower)
        return lower;
    return std::nullopt;
}

KeyVerdict IntegerKey(QChar key)
{
    return {key == kBackspace || (key >= u'0' && key <= u'9'), std::nullopt};
}

KeyVerdict FloatKey(const QString& text, QChar key)
{
    if (key != u'.')
        return IntegerKey(key);
    if (text.isEmpty())
        return {false, QStringLiteral("0.")};
    return {!text.contains(u'.'), std::nullopt};
}

KeyVerdict CompanyKey(QChar key)
{
    const bool letter = (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
    return {letter || IntegerKey(key).Accept, std::nullopt};
}

std::optional<QString> ClampVpi(const QString& text)
{
    return clampTo(text, 255);
}

std::optional<QString> ClampVci(const QString& text)
{
    return clampTo(text, 65535);
}

int FitLossCount(int pingCount, int lossCount)
{
    // Ping 5 and loss 7 give 4; ping 0 gives -1, which becomes 0.
    if (lossCount >= pingCount)
        lossCount = pingCount - 1;
    return lossCount < 0 ? 0 : lossCount;
}

std::uint32_t AfterIPField(std::uint32_t address, int field, int value, bool lanAddress)
{
    const auto setOctet = [&address](int i, std::uint32_t v) {
        // Field 0 is the top byte: shift 24 for field 0, 0 for field 3.
        const int shift = 8 * (3 - i);
        address = (address & ~(0xFFu << shift)) | (v << shift);
    };
    if (lanAddress && field == 0 && (value == 0 || value >= 224))
        setOctet(0, 223);
    if (field == 3 && value == 255)
        setOctet(3, 254);
    return address;
}

std::uint32_t AfterIPChange(std::uint32_t address)
{
    return address == 0 ? 1u : address;
}

QString BoundText(double value, bool isFloat, BoundStyle style)
{
    if (!isFloat)
        return QString::number(static_cast<std::int64_t>(value));
    switch (style) {
    case BoundStyle::Shortest:
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    case BoundStyle::Instrument:
        return QString::number(value, 'f', 1);
    case BoundStyle::Stored: {
        QString t = QString::number(value, 'f', 1);
        // The stored style drops ".0": 12.0 gives "12", and -0.04 gives "-0.0", then "-0", then
        // "0".
        if (t.endsWith(QLatin1String(".0")))
            t.chop(2);
        return t == QLatin1String("-0") ? QStringLiteral("0") : t;
    }
    }
    return {};
}

/*
 * Turns E1 setting codes and slot texts into what the E1 window shows: the slot map with its
 * counted bandwidth, the test pattern's extra pairs with their report count, and the alarms and
 * pages each frame type keeps. Table lookups go through entry, which gives an empty text outside
 * the table. Shown labels go through trText under the same context that QT_TRANSLATE_NOOP marks
 * them with, so Qt's translation tools find them.
 */
#include "pcm_e1_rules.h"

#include <QCoreApplication>

namespace pcm_e1 {

namespace {

constexpr const char* kContext = "TDetail_QV4710_E1Frm";

constexpr std::array<const char*, 9> kPatternNames{"2^20-1", "2^15-1", "2^11-1", "2^9-1", "2^7-1",
                                                   "1111",   "0000",   "1010",   "32Bit"};
constexpr std::array<const char*, 2> kSlotMarks{".", "*"};

constexpr const char* kPolarity = QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "Полярность:");
constexpr const char* kUserWord = QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "Правка (0х):");
constexpr const char* kItuT = QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "МСЭ-Т");
constexpr const char* kNotItuT = QT_TRANSLATE_NOOP("TDetail_QV4710_E1Frm", "не соответствует МСЭ-Т");

constexpr int kPattern15 = 1;
constexpr int kUserPattern = 8;
constexpr int kFrameSlot = 0;
constexpr int kSignallingSlot = 16;

// Negative codes are rejected before the unsigned comparison, so -1 gives an empty text.
template <std::size_t N> QString entry(const std::array<const char*, N>& table, int code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return {};
    return QString::fromLatin1(table[static_cast<std::size_t>(code)]);
}

QString trText(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// The slot's digit, -1 for any other character.
int digitAt(const QString& text, int slot)
{
    // QString::at needs slot below the size; BuildSlotMap calls this only after checking that both
    // texts have 32 characters.
    const QChar c = text.at(slot);
    return c == u'0' ? 0 : c == u'1' ? 1 : -1;
}

} // namespace

QString PatternName(int pattern)
{
    return entry(kPatternNames, pattern);
}

QString SlotMark(int digit)
{
    return entry(kSlotMarks, digit);
}

SlotMap BuildSlotMap(const QString& txSlots, const QString& rxSlots, int frame)
{
    SlotMap m;
    // Characters past the 32nd are never read.
    if (txSlots.size() < kSlotCount || rxSlots.size() < kSlotCount)
        return m;
    m.filled = true;
    // Only frames 0 and 1 reserve slot 16; every other code, -1 included, counts it like a data
    // slot.
    const bool signallingSlot = frame == 0 || frame == 1;
    for (int i = 0; i < kSlotCount; ++i) {
        const auto at = std::size_t(i);
        if (i == kFrameSlot) {
            m.tx[at] = m.rx[at] = QStringLiteral("F");
            continue;
        }
        if (i == kSignallingSlot && signallingSlot) {
            m.tx[at] = m.rx[at] = QStringLiteral("S");
            continue;
        }
        const int tx = digitAt(txSlots, i);
        const int rx = digitAt(rxSlots, i);
        m.tx[at] = SlotMark(tx);
        m.rx[at] = SlotMark(rx);
        // Only '1' adds to a sum: with every character '1', frame 0 gives 30 and frame 2 gives 31.
        m.txSum += tx > 0 ? tx : 0;
        m.rxSum += rx > 0 ? rx : 0;
    }
    m.txBandwidth = QString::number(m.txSum) + QStringLiteral("*64K");
    m.rxBandwidth = QString::number(m.rxSum) + QStringLiteral("*64K");
    return m;
}

PatternExtras BuildPatternExtras(int pattern, int polarityCode, std::int32_t repeat, const QString& polarityText)
{
    PatternExtras e;
    if (pattern >= 0 && pattern <= 3) {
        e.polarity = true;
        e.label1 = trText(kPolarity);
        e.value1 = polarityText;
        // 2^15-1 meets the standard inverted (code 0), the other patterns not inverted.
        const bool inverted = polarityCode == 0;
        // Example: pattern 1 with code 0 compares true with true and reads ITU-T; pattern 0 with
        // code 0 compares false with true and does not; pattern 2 with code 1 matches again.
        e.prbs = trText((pattern == kPattern15) == inverted ? kItuT : kNotItuT);
        e.count = 22;
    } else if (pattern == kUserPattern) {
        e.userWord = true;
        e.label1 = trText(kUserWord);
        // The cast shows a negative word as its 32-bit pattern: -1 gives 0xFFFFFFFF and 255 gives
        // 0xFF, with no zero padding.
        e.value1 = QStringLiteral("0x") + QString::number(std::uint32_t(repeat), 16).toUpper();
        e.count = 20;
    }
    return e;
}

FrameLayout FrameLayoutFor(int frame)
{
    FrameLayout l;
    // Everything starts shown and each case only hides, so a code outside 0-4 keeps the full
    // layout with firstPage false.
    l.alarmShown.fill(true);
    l.pageShown.fill(true);
    const auto hideAlarms = [&l](std::initializer_list<Alarm> alarms) {
        for (Alarm a : alarms)
            l.alarmShown[a] = false;
    };
    switch (frame) {
    case 0:
        hideAlarms({CrcMfLoss});
        l.pageShown[Crc4] = l.pageShown[EBit] = false;
        l.firstPage = true;
        break;
    case 1:
        l.firstPage = true;
        break;
    case 2:
        hideAlarms({CasMfLoss, RemoteMfAlarm});
        l.crcInRemoteMfPlace = true;
        break;
    case 3:
        hideAlarms({CrcMfLoss, RemoteMfAlarm, CasMfLoss});
        l.pageShown[Crc4] = l.pageShown[EBit] = false;
        l.firstPage = true;
        break;
    case 4:
        hideAlarms({RemoteAlarm, FrameLoss, RemoteMfAlarm, CasMfLoss, CrcMfLoss});
        l.pageShown.fill(false);
        l.slotPanel = false;
        l.flatTabs = true;
        l.shrink = kUnframedShrink;
        l.firstPage = true;
        break;
    default:
        break;
    }
    return l;
}

QString ReportFrameLabel(const QString& caption)
{
    QString text = caption;
    // The copy is needed because replace changes the string it is called on. It scans left to
    // right without overlap, so both four and three blanks become two.
    return text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

} // namespace pcm_e1

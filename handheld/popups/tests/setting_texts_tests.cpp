// The value texts of the settings list: every operation's table, its codes
// outside the table, and the numbers written in the C locale's way.
#include "setting_texts.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace viewset;

namespace {

// One check: the label printed when it fails, the text the call already returned, and the text
// expected.
struct Case {
    const char* call;
    // The call runs when the case list is built, so every call in a list has run before the first
    // comparison.
    QString got;
    const char* want;
};

// Compares each case's text with its expectation as UTF-8 strings, so the Cyrillic literals in the
// source compare directly, and a mismatch prints both texts readably.
void expectAll(const std::vector<Case>& cases)
{
    // EXPECT rather than ASSERT, so one wrong text does not hide the others, and the label
    // streamed after it names the call that failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.got.toStdString(), std::string(c.want)) << c.call;
}

} // namespace

// Each table is probed at its codes and at the first code past its end, which gives an empty text,
// with one exception: InversionText gives "Нет" for 2 and for 255 instead. Pattern code 8 writes
// the 32-bit word as lowercase hex without leading zeros and appends "(32BIT)": 0xECF0ECF0 gives
// "ecf0ecf0(32BIT)", 0x1A gives "1a(32BIT)" and 0 gives "0(32BIT)". The other codes ignore the
// word: E1 code 0 with 0x1234 is "2^23-1", and code 9 with 0xFF is empty. DataPattern codes 9 to
// 12 give "QBF1" to "QBF4".
TEST(SettingTexts, E1LineAndPatternTexts)
{
    expectAll({
        {"LineInterface 0", LineInterfaceText(0), "Несбалансир."},
        {"LineInterface 1", LineInterfaceText(1), "Баланс"},
        {"LineInterface 2", LineInterfaceText(2), ""},
        {"LineCode 0", LineCodeText(0), "HDB3"},
        {"LineCode 1", LineCodeText(1), "AMI"},
        {"LineCode 2", LineCodeText(2), ""},
        {"FrameType 0", FrameTypeText(0), "Неструктурированный"},
        {"FrameType 1", FrameTypeText(1), "PCM30"},
        {"FrameType 2", FrameTypeText(2), "PCM30CRC"},
        {"FrameType 3", FrameTypeText(3), "PCM31CRC"},
        {"FrameType 4", FrameTypeText(4), "PCM31"},
        {"FrameType 5", FrameTypeText(5), ""},
        {"E1Pattern 0", E1PatternText(0, 0x1234), "2^23-1"},
        {"E1Pattern 3", E1PatternText(3, 0), "2^11-1"},
        {"E1Pattern 4", E1PatternText(4, 0), "2^9-1"},
        {"E1Pattern 7", E1PatternText(7, 0), "1010"},
        {"E1Pattern 8 ECF0ECF0", E1PatternText(8, 0xECF0ECF0), "ecf0ecf0(32BIT)"},
        {"E1Pattern 8 0", E1PatternText(8, 0), "0(32BIT)"},
        {"E1Pattern 8 1A", E1PatternText(8, 0x1A), "1a(32BIT)"},
        {"E1Pattern 9", E1PatternText(9, 0xFF), ""},
        {"E1Pattern 12", E1PatternText(12, 0), ""},
        {"DataPattern 0", DataPatternText(0, 0), "2^20-1"},
        {"DataPattern 4", DataPatternText(4, 0), "2^6-1"},
        {"DataPattern 6", DataPatternText(6, 0), "0000"},
        {"DataPattern 8", DataPatternText(8, 0xFFFFFFFF), "ffffffff(32BIT)"},
        {"DataPattern 9", DataPatternText(9, 0), "QBF1"},
        {"DataPattern 12", DataPatternText(12, 0), "QBF4"},
        {"DataPattern 13", DataPatternText(13, 0), ""},
        {"Inversion 0", InversionText(0), "Выключена"},
        {"Inversion 1", InversionText(1), "Включена"},
        {"Inversion 2", InversionText(2), "Нет"},
        {"Inversion 255", InversionText(255), "Нет"},
        {"EventPeriod 0", EventPeriodText(0), "1 минута"},
        {"EventPeriod 1", EventPeriodText(1), "15 минут"},
        {"EventPeriod 2", EventPeriodText(2), "1 Часы"},
        {"EventPeriod 3", EventPeriodText(3), ""},
    });
}

// TxClockText code 0 puts the signed difference in decimal before " PPM" in parentheses, down to
// -32768. Its third argument counts only for code 2: 0 gives "\HDB3", 1 gives "\TTL", and 3
// empties the whole text. ErrorModeText code 1 appends a ratio after one backslash (the "\\" in
// these literals is a single character): ratio 0 gives 1E-2, 1 gives 1E-3 and 5 gives 1E-7, so
// ratio r reads 1E-(r+2). Ratio 7 leaves "Скорость\" alone. Code 0 ignores the ratio.
TEST(SettingTexts, ClockErrorAndAlarmTexts)
{
    expectAll({
        {"TxClock 0 -12", TxClockText(0, -12, 1), "Внутр.(-12 PPM)"},
        {"TxClock 0 0", TxClockText(0, 0, 0), "Внутр.(0 PPM)"},
        {"TxClock 0 -32768", TxClockText(0, -32768, 0), "Внутр.(-32768 PPM)"},
        {"TxClock 1", TxClockText(1, 50, 1), "От приемника"},
        {"TxClock 2 0", TxClockText(2, 50, 0), "Внешний\\HDB3"},
        {"TxClock 2 1", TxClockText(2, 50, 1), "Внешний\\TTL"},
        {"TxClock 2 3", TxClockText(2, 0, 3), ""},
        {"TxClock 3", TxClockText(3, 0, 0), ""},
        {"ErrorType 0", ErrorTypeText(0), "BIT"},
        {"ErrorType 1", ErrorTypeText(1), "FAS"},
        {"ErrorType 2", ErrorTypeText(2), "CODE"},
        {"ErrorType 3", ErrorTypeText(3), "CRC-4"},
        {"ErrorType 4", ErrorTypeText(4), "E-BIT"},
        {"ErrorType 5", ErrorTypeText(5), "Нет"},
        {"ErrorType 6", ErrorTypeText(6), ""},
        {"ErrorMode 0", ErrorModeText(0, 3), "Одиночная"},
        {"ErrorMode 1 1", ErrorModeText(1, 1), "Скорость\\1E-3"},
        {"ErrorMode 1 0", ErrorModeText(1, 0), "Скорость\\1E-2"},
        {"ErrorMode 1 5", ErrorModeText(1, 5), "Скорость\\1E-7"},
        {"ErrorMode 1 7", ErrorModeText(1, 7), "Скорость\\"},
        {"ErrorMode 2", ErrorModeText(2, 1), "Выключено"},
        {"ErrorMode 3", ErrorModeText(3, 1), ""},
        {"ErrorRatio 4", ErrorRatioText(4), "1E-6"},
        {"ErrorRatio 6", ErrorRatioText(6), ""},
        {"ClockSource 0", ClockSourceText(0), "Внутр."},
        {"ClockSource 1", ClockSourceText(1), "От приемника"},
        {"ClockSource 2", ClockSourceText(2), ""},
        {"WordMode 0", WordModeText(0), "Выключена"},
        {"WordMode 1", WordModeText(1), "Редактировать"},
        {"WordMode 2", WordModeText(2), ""},
        {"AlarmType 0", AlarmTypeText(0), "Выключено"},
        {"AlarmType 1", AlarmTypeText(1), "Потеря сигнала"},
        {"AlarmType 2", AlarmTypeText(2), "AIS"},
        {"AlarmType 3", AlarmTypeText(3), "Потеря кадров"},
        {"AlarmType 4", AlarmTypeText(4), "Потеря CRC MF"},
        {"AlarmType 5", AlarmTypeText(5), "Потеря CAS MF"},
        {"AlarmType 6", AlarmTypeText(6), "Удал. Ошибки"},
        {"AlarmType 7", AlarmTypeText(7), "Удал. Ошибки MF"},
        {"AlarmType 8", AlarmTypeText(8), ""},
        {"OnOff 0", OnOffText(0), "Выключено"},
        {"OnOff 1", OnOffText(1), "Включено"},
        {"OnOff 2", OnOffText(2), ""},
    });
}

// ClockEdgeText has no empty case: every nonzero code, 200 included, reads as the second edge.
// DataInterfaceText has a gap, with 8 empty, 9 named and 10 empty again. AsyncRateText is in b/s
// up to code 4 and in kb/s with one decimal from code 5. SyncRateText uses its second argument
// only for code 7, as "N*64kb/s" with N printed as given. PulseInterfaceText code 2 shows its
// second code 2 as unbalanced, whereas LineInterfaceText(2) is empty.
TEST(SettingTexts, DatacomAndPulseTexts)
{
    expectAll({
        {"ClockEdge 0", ClockEdgeText(0), "восходящий"},
        {"ClockEdge 1", ClockEdgeText(1), "нисходящий"},
        {"ClockEdge 200", ClockEdgeText(200), "нисходящий"},
        {"DteDce 0", DteDceText(0), "DTE"},
        {"DteDce 1", DteDceText(1), "DCE"},
        {"DteDce 2", DteDceText(2), ""},
        {"DataInterface 0", DataInterfaceText(0), "V.24"},
        {"DataInterface 3", DataInterfaceText(3), "X.21"},
        {"DataInterface 5", DataInterfaceText(5), "RS-485"},
        {"DataInterface 7", DataInterfaceText(7), "EIA-530A"},
        {"DataInterface 8", DataInterfaceText(8), ""},
        {"DataInterface 9", DataInterfaceText(9), "G.703 CO."},
        {"DataInterface 10", DataInterfaceText(10), ""},
        {"SyncAsync 0", SyncAsyncText(0), "Синх"},
        {"SyncAsync 1", SyncAsyncText(1), "Асинх"},
        {"SyncAsync 2", SyncAsyncText(2), ""},
        {"CharLength 0", CharLengthText(0), "5"},
        {"CharLength 3", CharLengthText(3), "8"},
        {"CharLength 4", CharLengthText(4), ""},
        {"StopBits 1", StopBitsText(1), "1.5"},
        {"StopBits 2", StopBitsText(2), "2"},
        {"StopBits 3", StopBitsText(3), ""},
        {"Parity 0", ParityText(0), "Нечетное число единиц"},
        {"Parity 1", ParityText(1), "Четное число единиц"},
        {"Parity 2", ParityText(2), "0"},
        {"Parity 3", ParityText(3), "1"},
        {"Parity 4", ParityText(4), "Нет"},
        {"Parity 5", ParityText(5), ""},
        {"AsyncRate 0", AsyncRateText(0), "50b/s"},
        {"AsyncRate 4", AsyncRateText(4), "600b/s"},
        {"AsyncRate 5", AsyncRateText(5), "1.2kb/s"},
        {"AsyncRate 8", AsyncRateText(8), "7.2kb/s"},
        {"AsyncRate 12", AsyncRateText(12), "57.6kb/s"},
        {"AsyncRate 13", AsyncRateText(13), ""},
        {"ClockModeEdge 1 0", ClockModeEdgeText(1, 0), "От приемника\\восходящий"},
        {"ClockModeEdge 1 1", ClockModeEdgeText(1, 1), "От приемника\\нисходящий"},
        {"ClockModeEdge 1 5", ClockModeEdgeText(1, 5), "От приемника\\"},
        {"ClockModeEdge 0 1", ClockModeEdgeText(0, 1), "Внутр."},
        {"ClockModeEdge 2 0", ClockModeEdgeText(2, 0), ""},
        {"SyncRate 0", SyncRateText(0, 5), "1.2kb/s"},
        {"SyncRate 3 30", SyncRateText(3, 30), "7.2kb/s"},
        {"SyncRate 6", SyncRateText(6, 5), "38.4kb/s"},
        {"SyncRate 7 1", SyncRateText(7, 1), "1*64kb/s"},
        {"SyncRate 7 255", SyncRateText(7, 255), "255*64kb/s"},
        {"SyncRate 8", SyncRateText(8, 1), ""},
        {"PulseInterface 0 0", PulseInterfaceText(0, 0), "75Ω Несбалансир."},
        {"PulseInterface 0 1", PulseInterfaceText(0, 1), "75Ω Несбалансир."},
        {"PulseInterface 1 1", PulseInterfaceText(1, 1), "120Ω Баланс"},
        {"PulseInterface 2 0", PulseInterfaceText(2, 0), "Мониторинг Несбалансир."},
        {"PulseInterface 2 1", PulseInterfaceText(2, 1), "Мониторинг Баланс"},
        {"PulseInterface 2 2", PulseInterfaceText(2, 2), "Мониторинг Несбалансир."},
        {"PulseInterface 4 0", PulseInterfaceText(4, 0), ""},
        {"PulsePolarity 0", PulsePolarityText(0), "-Ve"},
        {"PulsePolarity 1", PulsePolarityText(1), "+Ve"},
        {"PulsePolarity 2", PulsePolarityText(2), ""},
    });
}

// A wider argument counts by its low 8 bits: 257 is code 1.
TEST(SettingTexts, OnlyTheLowByteOfACodeCounts)
{
    // Converting to std::uint8_t is modulo 256, so 257 arrives as 1 and 256 + 30 as 30. That gives
    // "AMI" and "30*64kb/s".
    EXPECT_EQ(LineCodeText(static_cast<std::uint8_t>(257)), QStringLiteral("AMI"));
    EXPECT_EQ(SyncRateText(7, static_cast<std::uint8_t>(256 + 30)), QStringLiteral("30*64kb/s"));
}

// Numbers keep "-" and digits only, whatever locale the program runs under.
TEST(SettingTexts, NumbersDoNotFollowTheLocale)
{
    // The default QLocale is saved here and restored at the end. Because only EXPECTs sit between
    // the change and the restore, a failing check still reaches the restore, and later tests run
    // under the original locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The string setlocale returns may be overwritten by the next setlocale call, so it is copied
    // before the switch.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    // If "ru_RU.UTF-8" is not installed, setlocale fails and the C locale stays as it was, so the
    // test then exercises only the Qt default locale.
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    // "-1234" with no group separator and an ASCII minus, and "128" as is, show these numbers are
    // formatted without either locale.
    EXPECT_EQ(TxClockText(0, -1234, 0), QStringLiteral("Внутр.(-1234 PPM)"));
    EXPECT_EQ(SyncRateText(7, 128), QStringLiteral("128*64kb/s"));
    std::setlocale(LC_ALL, oldC.c_str());
    QLocale::setDefault(saved);
}

#pragma once
// The texts the settings list shows for the codes an engine holds. Codes are
// bytes (a wider argument counts by its low 8 bits); a code outside an
// operation's table gives an empty text unless said otherwise. Texts with a
// string id come from the string table on every call; numbers are written as
// C printf writes them, with "." whatever the locale.
#include <QString>

#include <cstdint>

namespace viewset {

QString LineInterfaceText(std::uint8_t code);
QString LineCodeText(std::uint8_t code);
QString FrameTypeText(std::uint8_t code);
// Termination, jitter and G.703 codes; the word counts only for code 8.
QString E1PatternText(std::uint8_t code, std::uint32_t userWord);
// Datacom and converter codes (9 to 12 the character patterns).
QString DataPatternText(std::uint8_t code, std::uint32_t userWord);
// Any code but 0 and 1 reads "no".
QString InversionText(std::uint8_t code);
QString EventPeriodText(std::uint8_t code);
// The offset counts only for source 0, the external kind only for source 2.
QString TxClockText(std::uint8_t source, std::int16_t offsetPpm, std::uint8_t externalKind);
QString ErrorTypeText(std::uint8_t code);
// The ratio counts only for mode 1.
QString ErrorModeText(std::uint8_t mode, std::uint8_t ratio);
QString ErrorRatioText(std::uint8_t code);
QString ClockSourceText(std::uint8_t code);
QString WordModeText(std::uint8_t code);
QString AlarmTypeText(std::uint8_t code);
QString OnOffText(std::uint8_t code);
// Any code but 0 reads "falling".
QString ClockEdgeText(std::uint8_t code);
QString DteDceText(std::uint8_t code);
QString DataInterfaceText(std::uint8_t code);
QString SyncAsyncText(std::uint8_t code);
QString CharLengthText(std::uint8_t code);
QString StopBitsText(std::uint8_t code);
QString ParityText(std::uint8_t code);
QString AsyncRateText(std::uint8_t code);
// The edge is added only for source 1 (from the receiver).
QString ClockModeEdgeText(std::uint8_t source, std::uint8_t edge);
// n counts only for code 7 (n x 64 kbit/s).
QString SyncRateText(std::uint8_t code, std::uint8_t n);
// code1 2 with code2 1 is monitoring on a balanced line.
QString PulseInterfaceText(std::uint8_t code1, std::uint8_t code2);
QString PulsePolarityText(std::uint8_t code);

} // namespace viewset

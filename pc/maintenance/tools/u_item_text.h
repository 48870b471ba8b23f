#pragma once
// The instrument's named text items (test-item aliases, impedance values):
// one item code and a 40-byte GBK text, and the requests that carry them over
// the serial framed link and TCP.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

inline constexpr int kItemTextBytes = 40;
inline constexpr int kItemRecordBytes = 41;
// Length field and size of the serial item-write frame (command 39).
inline constexpr int kItemWriteFrame = 50;

struct ItemTextRecord {
    std::uint8_t Code = 0;
    // Zero-padded; a text of exactly 40 bytes has no terminating zero.
    std::array<std::uint8_t, kItemTextBytes> Text{};

    // Code and text as an edit holds it; the text is cut at the last whole
    // character within 40 bytes.
    static ItemTextRecord Make(std::uint8_t code, const QString& text);
    // The 41 bytes at the start of bytes (shorter input is zero-padded).
    static ItemTextRecord FromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;
    // The text up to its first zero byte.
    QString TextString() const;
};

// The GBK bytes of a text, cut at the last whole character within maxBytes;
// a character GBK cannot carry goes as '?'.
QByteArray GbkWithin(const QString& text, int maxBytes = kItemTextBytes);
// The text cut the same way (what the instrument will get).
QString TextWithin(const QString& text, int maxBytes = kItemTextBytes);

// Serial requests, left in SendBuf/WireText ready for the port: the canned
// command 38 with the code at byte 7, and the 50-byte command-39 frame
// (length field 50, record at 7, 8-bit sum at 48, FE at 49).
bool PrepareItemRead(std::uint8_t code);
bool PrepareItemWrite(const ItemTextRecord& record);

// TCP message bodies (the length goes in front on sending).
QByteArray ItemReadMessage(std::uint8_t code);        // 4, 0, code
QByteArray ItemWriteMessage(const ItemTextRecord& r); // 5, 0, code, 40 text bytes

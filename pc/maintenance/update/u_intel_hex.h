#pragma once
// The Intel HEX image of the 80C51 ISP updater, read and checked when the
// file is chosen: the records that go to the loader, and the flash image as
// hex text that the read-back is compared with. No window, no port.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The controller's flash: 64 KiB, two hex characters per byte.
inline constexpr int kFlashBytes = 0x10000;
inline constexpr int kImageChars = 2 * kFlashBytes;
// The read-back always covers these first characters; where the file has no
// data there they are expected as "F" (erased flash).
inline constexpr int kFilledChars = 81;
// A HEX file of 64 KiB in one-byte records stays well below this.
inline constexpr qsizetype kMaxHexFileBytes = 4 * 1024 * 1024;

struct THexImage {
    // The records sent to the loader, as they stand in the file (no line
    // ends): data records and the end record. Address records are left out:
    // the loader reads type 02 as its oscillator record and 04 as a read-back.
    QStringList HexLines;
    // kImageChars characters: the upper-case hex digits of the byte at
    // address a at index 2a, '\0' where the file defines nothing (the first
    // kFilledChars excepted, "F" there).
    QByteArray ExpectedImageText;
    // Bytes the read-back covers: up to the highest address the file defines,
    // and at least the "F"-filled characters.
    int ImageLength = 0;
    // The characters of HexLines, for the progress of the programming.
    qsizetype TotalChars = 0;
};

struct THexReadResult {
    std::optional<THexImage> Image;
    QString Error; // why the file is refused ("line 3: checksum 0x12, expected 0x34")
};

// Checks every line: a record with a valid checksum; data records (00) inside
// 64 KiB; one end record (01), last; extended address records (02, 04) only
// with the value 0. Anything else refuses the file.
THexReadResult ReadIntelHex(const QByteArray& file);

// The record text with its checksum appended: the two's complement of the sum
// of the byte pairs that follow the ":" (upper-case hex).
QString AppendHexChecksum(const QString& record);
// The loader's read-back request for [first, last] (":05000004" first last "00" checksum).
QString ReadBackRequest(int first, int last);

// One read-back line: from the third character the address as four hex
// digits, "=", then hex digits up to a carriage return (or the end).
struct TReadBackLine {
    int Address = 0;
    QByteArray Digits;
};
// None unless the seventh byte is "=" and the four before it are hex digits.
std::optional<TReadBackLine> ParseReadBackLine(const QByteArray& bytes);

// Whether the read-back equals the expected image over 2 x length characters:
// every character the expected image defines is compared, the others are not.
bool ReadBackMatches(const QByteArray& expected, const QByteArray& readBack, int length);

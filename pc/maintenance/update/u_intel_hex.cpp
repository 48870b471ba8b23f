/*
 * Reads an Intel HEX file into the records to send to the loader and into a hex-text image of the
 * 64 KiB flash, and builds and checks the loader's read-back lines. ReadIntelHex splits the file
 * into lines and passes each one to ReadRecord, which checks its hex digits, length and checksum.
 * Each data record is copied into the image at twice its address, and each data or end record is
 * kept as text. ReadBackRequest builds a request whose checksum comes from AppendHexChecksum, and
 * ParseReadBackLine and ReadBackMatches check each answer against the image.
 */
#include "u_intel_hex.h"

#include "byte_reader.h"

#include <cmath>

namespace {

// Upper- and lower-case digits are both accepted, so the image is upper-cased later when it is
// filled.
int HexDigit(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte of the two hex characters at offset, or -1.
int HexByte(const qv::ByteReader& r, std::size_t offset)
{
    const int hi = HexDigit(r.u8(offset));
    const int lo = HexDigit(r.u8(offset + 1));
    // Any bad character makes the whole byte -1, so callers need only one check.
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

QString Hex2(int v)
{
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString Hex4(int v)
{
    return QStringLiteral("%1").arg(v & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

enum RecordType { kData = 0, kEnd = 1, kSegment = 2, kLinear = 4 };

struct Record {
    int Length = 0;
    int Address = 0;
    int Type = 0;
    qv::ByteReader Data; // 2 x Length hex characters
    int Value = 0;       // the data as a number (address records)
};

// One line as a record; an empty text when it is one, else why not.
QString ReadRecord(const qv::ByteReader& line, Record* out)
{
    // The checks run in order, so the first one that fails gives the message.
    if (line.size() == 0 || line.u8(0) != ':')
        return QStringLiteral("no record (no \":\" first)");
    // A record is ":" plus pairs of characters, so its length is odd, and 11 is the length with no
    // data (":" LL AAAA TT CC).
    if (line.size() < 11 || line.size() % 2 == 0)
        return QStringLiteral("length %1 is no record's").arg(line.size());
    std::uint8_t sum = 0;
    // Every pair after ":", the checksum included, is summed, and a good record sums to 0 mod 256.
    for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
        const int b = HexByte(line, i);
        if (b < 0)
            return QStringLiteral("no hex digits at %1").arg(i);
        sum = std::uint8_t(sum + b);
    }
    out->Length = HexByte(line, 1);
    // For example, a record with Length 0x10 must be 11 + 32 = 43 characters long.
    if (line.size() != std::size_t(11 + 2 * out->Length))
        return QStringLiteral("length %1, the record says %2").arg(line.size()).arg(11 + 2 * out->Length);
    if (sum != 0) {
        const int given = HexByte(line, line.size() - 2);
        // The sum includes the given checksum, so the right one is given - sum. For example,
        // ":0100000041BF" sums to 1, and 0xBF - 1 gives the expected 0xBE.
        return QStringLiteral("checksum 0x%1, expected 0x%2").arg(Hex2(given), Hex2(given - sum));
    }
    out->Address = HexByte(line, 3) * 256 + HexByte(line, 5);
    out->Type = HexByte(line, 7);
    out->Data = line.sub(9, std::size_t(2 * out->Length), "record data");
    out->Value = 0;
    // For example, the data "0000" gives 0. Longer data records still fill Value from their first
    // two bytes, but only address records use it.
    for (int i = 0; i < out->Length && i < 2; ++i) // the address records hold two bytes
        out->Value = out->Value * 256 + HexByte(out->Data, std::size_t(2 * i));
    return {};
}

} // namespace

THexReadResult ReadIntelHex(const QByteArray& file)
{
    // The size is checked before anything is parsed, so a huge file is refused at once.
    if (file.size() > kMaxHexFileBytes)
        return {std::nullopt, QStringLiteral("%1 bytes, more than a 64 KiB image takes").arg(file.size())};
    const qv::ByteReader all(file.constData(), std::size_t(file.size()), "HEX file");
    THexImage image;
    image.ExpectedImageText = QByteArray(kImageChars, '\0');
    int highest = -1;
    bool ended = false;
    int lineNo = 0;
    // Lines end at '\n', and one '\r' before it is dropped. A final '\n' adds no empty line.
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = at;
        while (end < all.size() && all.u8(end) != '\n')
            ++end;
        std::size_t len = end - at;
        if (len > 0 && all.u8(at + len - 1) == '\r')
            --len;
        const qv::ByteReader line = all.sub(at, len, "HEX line");
        at = end + 1;
        ++lineNo;
        const auto refuse = [lineNo](const QString& why) {
            return THexReadResult{std::nullopt, QStringLiteral("line %1: %2").arg(lineNo).arg(why)};
        };
        // Any line after the end record refuses the file, even an empty one.
        if (ended)
            return refuse(QStringLiteral("after the end record"));
        Record r;
        if (const QString why = ReadRecord(line, &r); !why.isEmpty())
            return refuse(why);
        const QString text = QString::fromLatin1(line.bytes(0, line.size()).data(), qsizetype(line.size()));
        switch (r.Type) {
        case kData:
            // For example, 0x10 bytes at 0xFFF8 end at 0x10007, past the 0x10000 bytes of flash.
            if (r.Address + r.Length > kFlashBytes)
                return refuse(
                    QStringLiteral("data up to 0x%1, past 64 KiB").arg(r.Address + r.Length - 1, 0, 16));
            for (std::size_t i = 0; i < r.Data.size(); ++i)
                image.ExpectedImageText[qsizetype(2 * r.Address) + qsizetype(i)] =
                    char(QChar::toUpper(char32_t(r.Data.u8(i))));
            // highest is the address of the last byte defined; a data record with no bytes leaves
            // it unchanged.
            if (r.Length > 0)
                highest = std::max(highest, r.Address + r.Length - 1);
            break;
        case kEnd:
            ended = true;
            break;
        case kSegment:
        case kLinear:
            if (r.Length != 2 || r.Value != 0)
                return refuse(
                    QStringLiteral("address record of type %1 with a base other than 0").arg(r.Type));
            // This skips the lines below, so address records are neither sent nor counted in
            // TotalChars.
            continue; // not sent
        default:
            return refuse(QStringLiteral("record type %1").arg(Hex2(r.Type)));
        }
        image.HexLines << text;
        image.TotalChars += text.size();
    }
    if (!ended)
        return {std::nullopt, QStringLiteral("no end record")};
    for (int i = 0; i < kFilledChars; ++i)
        if (image.ExpectedImageText[i] == '\0')
            image.ExpectedImageText[i] = 'F';
    // (81 + 1) / 2 = 41 bytes cover the 81 filled characters. For example, if the highest byte is
    // at 0x1F, the length is max(32, 41) = 41.
    image.ImageLength = std::max(highest + 1, (kFilledChars + 1) / 2);
    return {std::move(image), {}};
}

QString AppendHexChecksum(const QString& record)
{
    // Each pair after ":" is counted. For example, the 19 characters of a read-back request give 9
    // pairs.
    const int pairs = int(record.size() % 256) / 2;
    int sum = 0;
    for (int i = 0; i < pairs; ++i)
        sum += record.mid(1 + 2 * i, 2).toInt(nullptr, 16);
    // For example, the pairs 05 00 00 04 00 00 00 FF 00 sum to 0x108, and (256 - 8) % 256 gives
    // "F8".
    return record + Hex2((256 - sum % 256) % 256);
}

QString ReadBackRequest(int first, int last)
{
    return AppendHexChecksum(QStringLiteral(":05000004") + Hex4(first) + Hex4(last) + QStringLiteral("00"));
}

std::optional<TReadBackLine> ParseReadBackLine(const QByteArray& bytes)
{
    const qv::ByteReader r(bytes.constData(), std::size_t(bytes.size()), "read-back line");
    // Bytes 0 and 1 are not looked at. For example, "..1234=ABCD\r" gives address 0x1234 and the
    // digits "ABCD".
    if (!r.fits(0, 7) || r.u8(6) != '=')
        return std::nullopt;
    int address = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int d = HexDigit(r.u8(i));
        if (d < 0)
            return std::nullopt;
        address = address * 16 + d;
    }
    std::size_t end = 7;
    while (end < r.size() && r.u8(end) != '\r')
        ++end;
    const std::string_view digits = r.bytes(7, end - 7);
    return TReadBackLine{address, QByteArray(digits.data(), qsizetype(digits.size()))};
}

bool ReadBackMatches(const QByteArray& expected, const QByteArray& readBack, int length)
{
    const qsizetype n = std::min<qsizetype>({qsizetype(2) * length, expected.size(), readBack.size()});
    // If either text is shorter than 2 x length characters, the read-back fails. With length 0 it
    // always matches.
    if (n < qsizetype(2) * length)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (expected[i] != '\0' && expected[i] != readBack[i])
            return false;
    return true;
}

// The 80C51 updater's Intel HEX reader on any file, and the read-back line
// reader on any bytes. A file taken keeps the image's shape: 131,072
// characters of hex digits or nothing, records that end with the end record,
// a read-back length inside the flash.
#include "fuzz_support.h"

#include "u_intel_hex.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const THexReadResult r = ReadIntelHex(bytes);
    require(r.Image.has_value() != !r.Error.isEmpty(), "a file is taken or refused with a reason");
    if (r.Image) {
        const THexImage& image = *r.Image;
        require(image.ExpectedImageText.size() == kImageChars, "the image covers the flash");
        for (const char c : image.ExpectedImageText)
            require(c == '\0' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'),
                    "upper-case hex or nothing");
        for (int i = 0; i < kFilledChars; ++i)
            require(image.ExpectedImageText[i] != '\0', "the first characters are always compared");
        require(!image.HexLines.isEmpty() && image.HexLines.last().mid(7, 2) == QLatin1String("01"),
                "the end record comes last");
        qsizetype chars = 0;
        for (const QString& line : image.HexLines)
            chars += line.size();
        require(chars == image.TotalChars, "the characters counted are the ones sent");
        require(image.ImageLength >= (kFilledChars + 1) / 2 && image.ImageLength <= kFlashBytes,
                "the read-back stays inside the flash");
    }
    if (const auto line = ParseReadBackLine(bytes)) {
        require(line->Address >= 0 && line->Address <= 0xFFFF, "four hex digits");
        require(line->Digits.size() <= bytes.size() - 7, "the digits come from the line");
    }
    const QString record = QString::fromLatin1(bytes.left(64));
    require(AppendHexChecksum(record).size() == record.size() + 2, "two digits appended");
    return 0;
}

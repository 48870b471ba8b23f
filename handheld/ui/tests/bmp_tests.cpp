/*
 * Tests DecodeBmp and LoadBmpFile on BMP files built in memory. makeBmp writes a 14-byte file
 * header and a 40-byte info header, then the palette and pixel bytes from a BmpSpec. Each test
 * changes one field of a valid picture to reach one decoding rule.
 */
#include "bmp_file.h"

#include "byte_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qv::Endian;

struct BmpSpec {
    int width = 2;
    int height = 2;
    int bitCount = 24;
    std::uint32_t imageSizeField = 0; // 0: as the format allows
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::vector<std::uint8_t> pixels;   // rows as stored
    int cutAtEnd = 0;                   // bytes taken off the finished file
};

QByteArray makeBmp(const BmpSpec& s)
{
    std::vector<std::uint8_t> out;
    // Pixels start after both headers plus four bytes per palette entry: 54 for rgb2x2, 62 with
    // two colours.
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(s.palette.size()) * 4;
    qv::putU16(out, 0x4D42, Endian::Little);
    // The file size field counts the pixels as given, before cutAtEnd, so a cut file still claims
    // its full size.
    qv::putU32(out, offset + static_cast<std::uint32_t>(s.pixels.size()), Endian::Little);
    qv::putU32(out, 0, Endian::Little);
    qv::putU32(out, offset, Endian::Little);
    qv::putU32(out, 40, Endian::Little);
    qv::putU32(out, static_cast<std::uint32_t>(s.width), Endian::Little);
    qv::putU32(out, static_cast<std::uint32_t>(s.height), Endian::Little);
    qv::putU16(out, 1, Endian::Little);
    qv::putU16(out, static_cast<std::uint16_t>(s.bitCount), Endian::Little);
    qv::putU32(out, 0, Endian::Little);
    qv::putU32(out, s.imageSizeField, Endian::Little);
    qv::putU32(out, 2835, Endian::Little);
    qv::putU32(out, 2835, Endian::Little);
    qv::putU32(out, s.colorsUsed, Endian::Little);
    qv::putU32(out, 0, Endian::Little);
    for (std::uint32_t c : s.palette)
        qv::putU32(out, c, Endian::Little);
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    out.resize(out.size() - static_cast<std::size_t>(s.cutAtEnd));
    return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

// 2 x 2, 24 bits: bottom row blue, green; top row red, white; rows padded to 8 bytes.
BmpSpec rgb2x2()
{
    BmpSpec s;
    // BMP stores blue, green, red for each pixel and the bottom row first; each row is 6 bytes
    // plus 2 of padding to reach a multiple of 4.
    s.pixels = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, /* top: */ 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    return s;
}

} // namespace

TEST(Bmp, DecodesBottomUpTrueColourWithImageSizeZero)
{
    QString error;
    const QImage img = DecodeBmp(makeBmp(rgb2x2()), &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    // Row 0 of the image is the second stored row, so the expected red and white are at y 0.
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(0, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.pixel(1, 1) & 0xFFFFFF, 0x00FF00u);
}

TEST(Bmp, DecodesPalettePictures)
{
    BmpSpec one;
    one.width = 3;
    one.height = -1; // top-down
    one.bitCount = 1;
    one.palette = {0x000000, 0xFFFFFF};
    // At one bit per pixel, the top bits 1, 0, 1 pick white, black, white; the row is padded to 4
    // bytes.
    one.pixels = {0b10100000, 0, 0, 0};
    const QImage mono = DecodeBmp(makeBmp(one));
    ASSERT_FALSE(mono.isNull());
    EXPECT_EQ(mono.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(mono.pixel(1, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(mono.pixel(2, 0) & 0xFFFFFF, 0xFFFFFFu);

    BmpSpec eight;
    eight.width = 1;
    eight.height = 1;
    eight.bitCount = 8;
    eight.colorsUsed = 2;
    eight.palette = {0x112233, 0x336699};
    eight.pixels = {1, 0, 0, 0};
    const QImage img = DecodeBmp(makeBmp(eight));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0x336699u);
}

TEST(Bmp, RefusesHeadersThatDoNotFitTheFile)
{
    struct Row {
        const char* what;
        BmpSpec spec;
        const char* reason;
    };
    BmpSpec truncated = rgb2x2();
    truncated.cutAtEnd = 1;
    BmpSpec claimsMore = rgb2x2();
    claimsMore.imageSizeField = 1000000;
    BmpSpec tooSmallField = rgb2x2();
    tooSmallField.imageSizeField = 8;
    BmpSpec huge = rgb2x2();
    huge.width = 100000;
    BmpSpec zero = rgb2x2();
    zero.height = 0;
    BmpSpec bigPalette;
    bigPalette.bitCount = 1;
    bigPalette.colorsUsed = 3;
    bigPalette.palette = {0, 0, 0};
    bigPalette.pixels = {0, 0, 0, 0, 0, 0, 0, 0};
    BmpSpec shortPalette; // says 256 colours but holds 2
    shortPalette.bitCount = 8;
    shortPalette.palette = {0, 0};
    shortPalette.pixels = std::vector<std::uint8_t>(8, 0);
    BmpSpec sixteen = rgb2x2();
    sixteen.bitCount = 16;

    // Each row expects a null image and an error containing the reason. Example: cutting one byte
    // leaves 15 of the 16 pixel bytes; 8 is below the 16 that two padded rows of 8 need;
    // colorsUsed 3 exceeds the 2 colours of one bit.
    const Row rows[] = {
        {"pixels cut short", truncated, "claims 16 bytes of pixels"},
        {"image size beyond the file", claimsMore, "claims 1000000 bytes"},
        {"image size below the pixels", tooSmallField, "image size 8 is less than the 16 bytes"},
        {"width past any screen", huge, "is not a picture size"},
        {"height zero", zero, "is not a picture size"},
        {"palette larger than the bit count allows", bigPalette, "palette of 3 colours exceeds 2"},
        {"palette past the pixel offset", shortPalette, "palette does not fit"},
        {"16 bits per pixel", sixteen, "16 bits per pixel are not supported"},
    };
    for (const Row& r : rows) {
        QString error;
        EXPECT_TRUE(DecodeBmp(makeBmp(r.spec), &error).isNull()) << r.what;
        EXPECT_TRUE(error.contains(QLatin1String(r.reason))) << r.what << ": " << error.toStdString();
    }

    QString error;
    // Two bytes are too short for a header; 60 bytes without the signature give the exact message
    // checked below, since the error holds only this second call's result.
    EXPECT_TRUE(DecodeBmp(QByteArray("BM"), &error).isNull());
    EXPECT_TRUE(DecodeBmp(QByteArray(60, 'x'), &error).isNull());
    EXPECT_EQ(error, QStringLiteral("the file is not a BMP picture"));
    EXPECT_TRUE(LoadBmpFile(QStringLiteral("/nonexistent/logo.bmp"), &error).isNull());
    // A file that cannot be read reports its path first.
    EXPECT_TRUE(error.startsWith(QStringLiteral("/nonexistent/logo.bmp: ")));
}

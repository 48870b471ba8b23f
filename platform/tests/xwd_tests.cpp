// The screen grabs of the X-server tests: XWD files read into pictures.
#include "byte_reader.h"
#include "xvfb_screen.h"

#include <gtest/gtest.h>

namespace {

// An XWD file laid out by hand: the header with the name "xwdump", no colour
// entries, then the pixel bytes.
QByteArray xwd(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
               std::uint32_t bytesPerLine, std::uint32_t byteOrder, const QByteArray& pixels)
{
    // The window name is written with its closing NUL. Its 7 bytes are counted in the header size
    // in the first field: 100 for the 25 four-byte fields, plus the name.
    const QByteArray name("xwdump\0", 7);
    // The fields follow the XWD header order. The masks put red in the top byte, green in the
    // middle and blue in the low byte, and byteOrder governs only the pixel bytes.
    const std::uint32_t fields[25] = {static_cast<std::uint32_t>(100 + name.size()),
                                      7,
                                      2 /* ZPixmap */,
                                      24,
                                      width,
                                      height,
                                      0,
                                      byteOrder,
                                      32,
                                      0,
                                      32,
                                      bitsPerPixel,
                                      bytesPerLine,
                                      4 /* TrueColor */,
                                      0xFF0000,
                                      0xFF00,
                                      0xFF,
                                      8,
                                      256,
                                      0 /* colours */,
                                      width,
                                      height,
                                      0,
                                      0,
                                      0};
    std::vector<std::uint8_t> out;
    // The header is always written most significant byte first, whatever byteOrder says of the
    // pixels.
    for (std::uint32_t f : fields)
        qv::putU32(out, f, qv::Endian::Big);
    QByteArray file(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
    return file + name + pixels;
}

} // namespace

TEST(Xwd, ThirtyTwoAndPackedTwentyFourBitPixels)
{
    // 2 x 2, 32 bits a pixel, least significant byte first.
    const QByteArray wide = QByteArray::fromHex("33221100"
                                                "ccbbaa00"
                                                "0000ff00"
                                                "ff000000");
    QString why;
    // With byte order 0, the first pixel's bytes 33 22 11 00 read as 0x00112233, which the masks
    // split into red 0x11, green 0x22 and blue 0x33. A line of 8 bytes is exactly 2 pixels of 4.
    const QImage a = ImageFromXwd(xwd(2, 2, 32, 8, 0, wide), &why);
    ASSERT_FALSE(a.isNull()) << qPrintable(why);
    EXPECT_EQ(a.pixel(0, 0) & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(a.pixel(1, 0) & 0xFFFFFF, 0xAABBCCu);
    EXPECT_EQ(a.pixel(0, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(a.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);

    // 2 x 2 packed in 3 bytes a pixel, each line padded to 8 bytes.
    const QByteArray packed = QByteArray::fromHex("332211ccbbaa0000"
                                                  "0000ff0a0b0c0000");
    // Each line holds 6 pixel bytes and 2 of padding, which the reader must skip; the last pixel's
    // bytes 0a 0b 0c read as 0x0C0B0A.
    const QImage b = ImageFromXwd(xwd(2, 2, 24, 8, 0, packed), &why);
    ASSERT_FALSE(b.isNull()) << qPrintable(why);
    EXPECT_EQ(b.pixel(0, 0) & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(b.pixel(1, 0) & 0xFFFFFF, 0xAABBCCu);
    EXPECT_EQ(b.pixel(0, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(b.pixel(1, 1) & 0xFFFFFF, 0x0C0B0Au);
}

TEST(Xwd, AFileOfAnotherKindOrCutShortIsRefusedWithTheReason)
{
    QString why;
    // A picture of 16 bits a pixel is refused with a fixed reason.
    EXPECT_TRUE(ImageFromXwd(xwd(2, 2, 16, 4, 0, QByteArray(8, '\0')), &why).isNull());
    EXPECT_EQ(why, QStringLiteral("xwd: not a true-colour picture of 24 or 32 bits a pixel"));
    why.clear();
    // The header promises 100 lines of 400 bytes, but only one line follows.
    EXPECT_TRUE(ImageFromXwd(xwd(100, 100, 32, 400, 0, QByteArray(400, '\0')), &why).isNull());
    EXPECT_FALSE(why.isEmpty()) << "pixels of one line for a hundred";
    why.clear();
    // Forty zero bytes cannot hold the 100-byte header.
    EXPECT_TRUE(ImageFromXwd(QByteArray(40, '\0'), &why).isNull());
    EXPECT_FALSE(why.isEmpty()) << "shorter than the header";
    // Four pixels of 4 bytes need 16 bytes a line, more than the 8 the header gives, and the
    // reason quotes the size and line length. why is not cleared first, so the exact comparison
    // also shows that it was overwritten.
    EXPECT_TRUE(ImageFromXwd(xwd(4, 1, 32, 8, 0, QByteArray(8, '\0')), &why).isNull());
    EXPECT_EQ(why, QStringLiteral("xwd: 4 x 1 with 8 bytes a line"));
}

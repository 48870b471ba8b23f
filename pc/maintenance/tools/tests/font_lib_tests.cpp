/*
 * Tests the font lookups and the text renderer. ASCII glyphs are 16 bytes, GB2312 glyphs 32, and
 * RenderTextBitmap lays them one after another into a 256-byte bitmap. Outputs are prefilled with
 * a sentinel pattern so each test can tell whether a function wrote its output, left it alone or
 * zeroed it.
 */
#include "u_FontLib.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Values are narrowed to char so bytes above 0x7F, such as GB2312 lead bytes, can be written as
// plain ints.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(static_cast<char>(b));
    return out;
}

// Builds an array of one repeated byte, used as the sentinel that shows whether a call wrote
// anything.
template <std::size_t N> std::array<std::uint8_t, N> filled(std::uint8_t value)
{
    std::array<std::uint8_t, N> a;
    a.fill(value);
    return a;
}

TEST(FontLib, GlyphsFollowTheBandLayout)
{
    // "A": columns of the upper band, then of the lower band, bit 0 at the top.
    AsciiGlyph a{};
    ASSERT_TRUE(GetAsciiGlyph('A', a));
    EXPECT_EQ(a, (AsciiGlyph{0x00, 0xE0, 0x1C, 0x02, 0x1C, 0xE0, 0x00, 0x00, 0x3C, 0x23, 0x02, 0x02, 0x02,
                             0x23, 0x3C, 0x00}));
    // Prefilled with 0xAA so the check proves the space glyph writes all zeros rather than
    // skipping the copy.
    AsciiGlyph blank = filled<16>(0xAA);
    ASSERT_TRUE(GetAsciiGlyph(' ', blank));
    EXPECT_EQ(blank, AsciiGlyph{});

    // 啊 is the first character of row 0xB0: table offset 45,120.
    HanziGlyph ah{};
    ASSERT_TRUE(GetHanziGlyph(0xB0, 0xA1, ah));
    // The glyph is compared with the raw table bytes at that offset, so this checks the lookup
    // offset as well as the content.
    EXPECT_TRUE(std::equal(ah.begin(), ah.end(), Gb2312Font16x16 + 45120));
    EXPECT_EQ(std::vector<std::uint8_t>(ah.begin(), ah.begin() + 8),
              (std::vector<std::uint8_t>{0x00, 0xFC, 0x04, 0xFC, 0x01, 0xFF, 0xFF, 0x21}));
}

TEST(FontLib, CodesWithoutAGlyphCopyNothing)
{
    // Control codes, 0x7F and bytes from 0x80 up are refused, and the sentinel shows the glyph
    // left untouched.
    for (int code : {0x00, 0x1F, 0x7F, 0x80, 0xA1, 0xFF}) {
        AsciiGlyph g = filled<16>(0x5A);
        EXPECT_FALSE(GetAsciiGlyph(static_cast<std::uint8_t>(code), g)) << code;
        EXPECT_EQ(g, filled<16>(0x5A)) << code;
    }
    // Both bytes must lie in 0xA1..0xFE; an offset that merely stays inside the
    // table is not enough. 0xF7 0xFE is the last cell the table holds.
    struct Pair {
        int first, second;
        bool found;
    };
    for (const Pair p :
         {Pair{0xB0, 0x41, false}, Pair{0xB1, 0x20, false}, Pair{0xA0, 0xA1, false}, Pair{0xB0, 0xFF, false},
          Pair{0xFF, 0xA1, false}, Pair{0xF9, 0xFC, false}, Pair{0xFA, 0xA1, false}, Pair{0xF9, 0xFB, true},
          Pair{0xF7, 0xFE, true}, Pair{0xA1, 0xA1, true}}) {
        HanziGlyph g = filled<32>(0x5A);
        EXPECT_EQ(GetHanziGlyph(static_cast<std::uint8_t>(p.first), static_cast<std::uint8_t>(p.second), g),
                  p.found)
            << std::hex << p.first << ' ' << p.second;
        // Only refused pairs are checked for the untouched sentinel; found pairs have overwritten
        // it.
        if (!p.found)
            EXPECT_EQ(g, filled<32>(0x5A));
    }
}

TEST(FontLib, RenderTextBitmap)
{
    AsciiGlyph a{}, x{};
    GetAsciiGlyph('A', a);
    GetAsciiGlyph('x', x);
    HanziGlyph ah{};
    GetHanziGlyph(0xB0, 0xA1, ah);

    TextBitmap out = filled<256>(0x77);
    // Empty text succeeds and zeroes the whole bitmap.
    EXPECT_TRUE(RenderTextBitmap(QByteArray(), out));
    EXPECT_EQ(out, TextBitmap{});

    // Too long: the output is not touched.
    out = filled<256>(0x77);
    EXPECT_FALSE(RenderTextBitmap(QByteArray(17, 'A'), out));
    EXPECT_EQ(out, filled<256>(0x77));

    // Sixteen ASCII characters or eight GB2312 pairs fill the bitmap exactly.
    ASSERT_TRUE(RenderTextBitmap(QByteArray(16, 'A'), out));
    // Each ASCII character takes 16 bytes, so character i starts at i × 16, and 16 × 16 = 256
    // fills the bitmap.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin() + i * 16)) << i;
    QByteArray eight;
    for (int i = 0; i < 8; ++i)
        eight += bytes({0xB0, 0xA1});
    ASSERT_TRUE(RenderTextBitmap(eight, out));
    // Each GB2312 pair takes 32 bytes, so pair i starts at i × 32, and 8 × 32 = 256.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(std::equal(ah.begin(), ah.end(), out.begin() + i * 32)) << i;

    // Mixed text in text order, the rest zero.
    ASSERT_TRUE(RenderTextBitmap(QByteArray("A") + bytes({0xB0, 0xA1}) + "x", out));
    // Offsets follow the widths: A at 0, the 32-byte 啊 at 16 to 47, x at 48 to 63, and zeros from
    // 64 on.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin()));
    EXPECT_TRUE(std::equal(ah.begin(), ah.end(), out.begin() + 16));
    EXPECT_TRUE(std::equal(x.begin(), x.end(), out.begin() + 48));
    EXPECT_TRUE(std::all_of(out.begin() + 64, out.end(), [](std::uint8_t b) { return b == 0; }));
}

// Unlike the too-long case, a failure here keeps the glyphs rendered before the bad byte and
// zeroes everything after them.
TEST(FontLib, RenderStopsAtTheFirstByteWithoutAGlyph)
{
    AsciiGlyph a{};
    GetAsciiGlyph('A', a);
    struct Case {
        const char* name;
        QByteArray text;
        int rendered; // glyph bytes before the failure
    };
    const Case cases[] = {
        {"lone lead byte last", QByteArray(15, 'A') + bytes({0xB0}), 240},
        {"0x7F", QByteArray("AA") + bytes({0x7F}), 32},
        {"0x80", bytes({0x80}) + "A", 0},
        {"control code", QByteArray("A\tA"), 16},
        {"second byte below 0xA1", QByteArray("A") + bytes({0xB0, 0x41}), 16},
    };
    // rendered counts glyph bytes. With 15 A's, 240 bytes are kept before the lone lead byte
    // fails. A second byte below 0xA1 fails after the 16 bytes of the leading A.
    for (const Case& c : cases) {
        TextBitmap out = filled<256>(0x77);
        EXPECT_FALSE(RenderTextBitmap(c.text, out)) << c.name;
        for (int i = 0; i < c.rendered / 16; ++i)
            EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin() + i * 16)) << c.name;
        EXPECT_TRUE(std::all_of(out.begin() + c.rendered, out.end(), [](std::uint8_t b) { return b == 0; }))
            << c.name;
    }
}

} // namespace

/*
 * Looks up 8 x 16 ASCII and 16 x 16 GB2312 glyphs in the constant font tables by index arithmetic,
 * and lays them end to end into a fixed-size text bitmap.
 */
#include "u_FontLib.h"

#include <algorithm>

bool GetAsciiGlyph(std::uint8_t code, AsciiGlyph& out)
{
    if (code < 0x20 || code > 0x7E)
        return false;
    // The table starts at the space, so code 0x41 lands at (0x41 - 0x20) * 16 = 528.
    const std::uint8_t* glyph = AsciiFont8x16 + (code - 0x20) * kAsciiGlyphBytes;
    std::copy(glyph, glyph + kAsciiGlyphBytes, out.begin());
    return true;
}

bool GetHanziGlyph(std::uint8_t first, std::uint8_t second, HanziGlyph& out)
{
    if (first < 0xA1 || first > 0xFE || second < 0xA1 || second > 0xFE)
        return false;
    // There are 94 glyphs per lead byte, counted from 0xA1 0xA1, so the pair 0xB0 0xA1 gives (15 *
    // 94 + 0) * 32 = 45120.
    const std::size_t offset =
        (static_cast<std::size_t>(first - 0xA1) * 94 + (second - 0xA1)) * kHanziGlyphBytes;
    // Pairs past the table's 8363 glyphs fail here instead of reading beyond it; for example 0xFE
    // 0xFE falls at glyph 8835.
    if (offset + kHanziGlyphBytes > kHanziFontBytes)
        return false;
    std::copy(Gb2312Font16x16 + offset, Gb2312Font16x16 + offset + kHanziGlyphBytes, out.begin());
    return true;
}

bool RenderTextBitmap(const QByteArray& text, TextBitmap& out)
{
    // Sixteen text bytes need at most 16 * 16 = 256 bitmap bytes, since a two-byte pair takes 32,
    // so within this limit pos never runs past the bitmap.
    if (static_cast<std::size_t>(text.size()) > kTextBitmapMaxText)
        return false;
    out.fill(0);
    std::size_t pos = 0;
    const auto byte = [&text](qsizetype i) { return static_cast<std::uint8_t>(text[i]); };
    for (qsizetype i = 0; i < text.size();) {
        // Only bytes above 0x80 start a pair; 0x80 itself takes the ASCII path and fails there.
        if (byte(i) > 0x80) {
            HanziGlyph glyph;
            if (i + 1 >= text.size() || !GetHanziGlyph(byte(i), byte(i + 1), glyph))
                return false;
            std::copy(glyph.begin(), glyph.end(), out.begin() + static_cast<std::ptrdiff_t>(pos));
            pos += kHanziGlyphBytes;
            i += 2;
        } else {
            AsciiGlyph glyph;
            if (!GetAsciiGlyph(byte(i), glyph))
                return false;
            std::copy(glyph.begin(), glyph.end(), out.begin() + static_cast<std::ptrdiff_t>(pos));
            pos += kAsciiGlyphBytes;
            i += 1;
        }
    }
    return true;
}

#pragma once
// Dot-matrix glyphs for the company text that some instruments take with a
// ready bitmap: an 8 x 16 table of printable ASCII and a 16 x 16 table of
// GB2312 characters, both in the instrument's band layout (two bands of 8
// pixel rows, one byte per pixel column in a band, bit 0 the band's top row).
// The tables are constant data generated at build time from two bitmap fonts.
#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kAsciiGlyphBytes = 16;
inline constexpr std::size_t kHanziGlyphBytes = 32;
inline constexpr std::size_t kAsciiFontBytes = 95 * kAsciiGlyphBytes;   // 0x20..0x7E
inline constexpr std::size_t kHanziFontBytes = 8363 * kHanziGlyphBytes; // from 0xA1 0xA1 on
inline constexpr std::size_t kTextBitmapBytes = 256;
inline constexpr std::size_t kTextBitmapMaxText = 16; // text bytes

extern const std::uint8_t AsciiFont8x16[kAsciiFontBytes];
extern const std::uint8_t Gb2312Font16x16[kHanziFontBytes];

using AsciiGlyph = std::array<std::uint8_t, kAsciiGlyphBytes>;
using HanziGlyph = std::array<std::uint8_t, kHanziGlyphBytes>;
using TextBitmap = std::array<std::uint8_t, kTextBitmapBytes>;

// 0x20..0x7E: copies the glyph, true. Any other code: false, nothing copied.
bool GetAsciiGlyph(std::uint8_t code, AsciiGlyph& out);
// A GB2312 pair whose bytes both lie in 0xA1..0xFE and whose glyph the table
// holds: copies it, true. Anything else: false, nothing copied (a pair is
// never mapped onto another character's glyph).
bool GetHanziGlyph(std::uint8_t first, std::uint8_t second, HanziGlyph& out);
// The text's glyphs one after the other (16 bytes per ASCII character, 32
// per GB2312 pair), the rest zero. More than 16 text bytes: false, `out`
// untouched. A byte that has no glyph (control codes, 0x7F, 0x80, a lone lead
// byte, a bad pair): false, with the glyphs before it left in `out`.
bool RenderTextBitmap(const QByteArray& text, TextBitmap& out);

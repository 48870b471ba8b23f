/*
 * Gives bounds-checked access to a borrowed run of bytes and decodes unsigned and signed integers
 * and floats from it in either byte order. It also writes the same encodings into byte vectors.
 * Every read and every store first calls `require`, so an out-of-range access throws `BoundsError`
 * naming the view before any byte is touched. `sub` narrows a view to a slice for a nested
 * structure, so later offsets are relative to that slice.
 */
#include "byte_reader.h"

#include <bit>
#include <cstring>

namespace qv {

void ByteReader::require(std::size_t offset, std::size_t count) const
{
    // `fits` never computes offset + count, so a huge count cannot wrap around. For example,
    // offset 6 and count 4 on a length of 8 fails because 4 > 8 - 6.
    if (!fits(offset, count))
        throw BoundsError(name_ + ": " + std::to_string(count) + " byte(s) at offset " +
                          std::to_string(offset) + " lie past its end (length " +
                          std::to_string(size_) + ")");
}

ByteReader ByteReader::sub(std::size_t offset, std::size_t count, std::string name) const
{
    require(offset, count);
    // An empty name keeps the parent's name, so errors from the slice still say what data it came
    // from.
    return ByteReader(data_ + offset, count, name.empty() ? name_ : std::move(name));
}

std::uint8_t ByteReader::u8(std::size_t offset) const
{
    require(offset, 1);
    return data_[offset];
}

std::uint16_t ByteReader::u16(std::size_t o, Endian e) const
{
    require(o, 2);
    const std::uint16_t a = data_[o], b = data_[o + 1];
    return e == Endian::Little ? static_cast<std::uint16_t>(a | (b << 8))
                               : static_cast<std::uint16_t>((a << 8) | b);
}

std::uint32_t ByteReader::u32(std::size_t o, Endian e) const
{
    require(o, 4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // Both orders build the value most significant byte first; little-endian starts from the
        // highest address. For example, bytes 01 02 03 04 read little-endian give 0x04030201.
        const std::uint32_t byte = data_[o + (e == Endian::Little ? 3 - i : i)];
        v = (v << 8) | byte;
    }
    return v;
}

std::uint64_t ByteReader::u64(std::size_t o, Endian e) const
{
    require(o, 8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t byte = data_[o + (e == Endian::Little ? 7 - i : i)];
        v = (v << 8) | byte;
    }
    return v;
}

float ByteReader::f32(std::size_t o, Endian e) const { return std::bit_cast<float>(u32(o, e)); }

double ByteReader::f64(std::size_t o, Endian e) const { return std::bit_cast<double>(u64(o, e)); }

std::string_view ByteReader::bytes(std::size_t offset, std::size_t count) const
{
    require(offset, count);
    return {reinterpret_cast<const char*>(data_ + offset), count};
}

std::string ByteReader::cstring(std::size_t offset, std::size_t width) const
{
    const auto raw = bytes(offset, width);
    // With no NUL, find gives npos and substr keeps the whole width.
    const auto nul = raw.find('\0');
    return std::string(raw.substr(0, nul));
}

void putU8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v, Endian e)
{
    // The vector grows first so that storeU16's bounds check passes on the two new bytes.
    out.resize(out.size() + 2);
    storeU16(out, out.size() - 2, v, e);
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v, Endian e)
{
    out.resize(out.size() + 4);
    storeU32(out, out.size() - 4, v, e);
}

void putF32(std::vector<std::uint8_t>& out, float v, Endian e)
{
    putU32(out, std::bit_cast<std::uint32_t>(v), e);
}

void storeU16(std::vector<std::uint8_t>& buf, std::size_t o, std::uint16_t v, Endian e)
{
    // A temporary view over the buffer only reuses the bounds check and its error text.
    ByteReader(buf.data(), buf.size(), "buffer").require(o, 2);
    const std::uint8_t lo = v & 0xFF, hi = v >> 8;
    buf[o] = e == Endian::Little ? lo : hi;
    buf[o + 1] = e == Endian::Little ? hi : lo;
}

void storeU32(std::vector<std::uint8_t>& buf, std::size_t o, std::uint32_t v, Endian e)
{
    ByteReader(buf.data(), buf.size(), "buffer").require(o, 4);
    for (int i = 0; i < 4; ++i) {
        // The i-th least significant byte goes to index i for little-endian and to index 3 - i for
        // big-endian.
        const std::uint8_t byte = (v >> (8 * i)) & 0xFF;
        buf[o + (e == Endian::Little ? i : 3 - i)] = byte;
    }
}

} // namespace qv

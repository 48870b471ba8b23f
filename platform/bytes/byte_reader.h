#pragma once
// The one bounds-checked reader of bytes that come from outside (records,
// frames, packages, files). A view covers exactly the declared length; a read
// past its end throws BoundsError with a plain reason, never reads beyond.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class BoundsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Endian { Little, Big };

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const std::uint8_t* data, std::size_t size, std::string name = "data")
        : data_(data), size_(size), name_(std::move(name)) {}
    ByteReader(const std::vector<std::uint8_t>& bytes, std::string name = "data")
        : ByteReader(bytes.data(), bytes.size(), std::move(name)) {}
    ByteReader(const char* data, std::size_t size, std::string name = "data")
        : ByteReader(reinterpret_cast<const std::uint8_t*>(data), size, std::move(name)) {}

    std::size_t size() const { return size_; }
    const std::uint8_t* data() const { return data_; }
    const std::string& name() const { return name_; }
    bool fits(std::size_t offset, std::size_t count) const
    {
        return offset <= size_ && count <= size_ - offset;
    }

    // Throws unless [offset, offset + count) lies inside the view.
    void require(std::size_t offset, std::size_t count) const;
    // A view of exactly [offset, offset + count).
    ByteReader sub(std::size_t offset, std::size_t count, std::string name = {}) const;

    std::uint8_t u8(std::size_t offset) const;
    std::int8_t i8(std::size_t offset) const { return static_cast<std::int8_t>(u8(offset)); }
    std::uint16_t u16(std::size_t offset, Endian e) const;
    std::uint32_t u32(std::size_t offset, Endian e) const;
    std::uint64_t u64(std::size_t offset, Endian e) const;
    std::int16_t i16(std::size_t offset, Endian e) const { return static_cast<std::int16_t>(u16(offset, e)); }
    std::int32_t i32(std::size_t offset, Endian e) const { return static_cast<std::int32_t>(u32(offset, e)); }
    float f32(std::size_t offset, Endian e) const;
    double f64(std::size_t offset, Endian e) const;

    std::uint16_t u16le(std::size_t o) const { return u16(o, Endian::Little); }
    std::uint16_t u16be(std::size_t o) const { return u16(o, Endian::Big); }
    std::uint32_t u32le(std::size_t o) const { return u32(o, Endian::Little); }
    std::uint32_t u32be(std::size_t o) const { return u32(o, Endian::Big); }

    // Raw bytes of [offset, offset + count).
    std::string_view bytes(std::size_t offset, std::size_t count) const;
    // A fixed-width text field: the bytes up to the first NUL (or the whole width).
    std::string cstring(std::size_t offset, std::size_t width) const;

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::string name_ = "data";
};

// Writers of the same encodings, appending to a byte vector.
void putU8(std::vector<std::uint8_t>& out, std::uint8_t v);
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v, Endian e);
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v, Endian e);
void putF32(std::vector<std::uint8_t>& out, float v, Endian e);
// Writes into an existing buffer at an offset; throws BoundsError when it does not fit.
void storeU16(std::vector<std::uint8_t>& buf, std::size_t offset, std::uint16_t v, Endian e);
void storeU32(std::vector<std::uint8_t>& buf, std::size_t offset, std::uint32_t v, Endian e);

} // namespace qv

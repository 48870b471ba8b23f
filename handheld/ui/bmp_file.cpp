/*
 * Decodes uncompressed BMP pictures of 1, 4, 8, 24 or 32 bits per pixel into 32-bit RGB images.
 * readHeader checks every size and offset against the file through ByteReader and throws Refused
 * with a readable reason; decodePixels then only reads ranges the header has already proven to be
 * inside the file. DecodeBmp turns any std::exception into a null image plus an error text, and
 * LoadBmpFile adds the file read, a size cap and the path as a prefix to that text.
 */
#include "bmp_file.h"

#include "byte_reader.h"

#include <QFile>

#include <array>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaxSide = 16384;
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

struct BmpHeader {
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t paletteCount = 0;
    std::size_t rowSize = 0;
    std::size_t imageSize = 0;
};

class Refused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Field offsets follow the BMP file header (14 bytes) and the 40-byte information header that
// comes after it.
BmpHeader readHeader(const qv::ByteReader& file)
{
    BmpHeader h;
    if (file.size() < kFileHeaderSize + kInfoHeaderSize)
        throw Refused("the file is shorter than a picture header");
    if (file.u16le(0) != 0x4D42)
        throw Refused("the file is not a BMP picture");
    h.pixelOffset = file.u32le(10);
    h.infoSize = file.u32le(14);
    if (h.infoSize < kInfoHeaderSize || !file.fits(kFileHeaderSize, h.infoSize))
        throw Refused("its information header does not fit the file");
    const std::int32_t width = file.i32(18, qv::Endian::Little);
    const std::int32_t height = file.i32(22, qv::Endian::Little);
    h.bitCount = file.u16le(28);
    const std::uint32_t compression = file.u32le(30);
    const std::uint32_t declaredImageSize = file.u32le(34);
    const std::uint32_t colorsUsed = file.u32le(46);
    // INT32_MIN is refused because negating it, as done for top-down pictures, would overflow.
    if (width <= 0 || height == 0 || height == INT32_MIN || static_cast<std::uint32_t>(width) > kMaxSide ||
        static_cast<std::uint32_t>(height < 0 ? -height : height) > kMaxSide)
        throw Refused("its size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is not a picture size");
    h.width = static_cast<std::uint32_t>(width);
    h.height = static_cast<std::uint32_t>(height < 0 ? -height : height);
    h.topDown = height < 0;
    if (compression != 0)
        throw Refused("compressed pictures are not supported");
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24 && h.bitCount != 32)
        throw Refused(std::to_string(h.bitCount) + " bits per pixel are not supported");
    // Only indexed formats have a palette; a colours-used field of 0 means the full 2^bits
    // entries.
    if (h.bitCount <= 8) {
        const std::uint32_t full = 1u << h.bitCount;
        if (colorsUsed > full)
            throw Refused("its palette of " + std::to_string(colorsUsed) + " colours exceeds " +
                          std::to_string(full));
        h.paletteCount = colorsUsed ? colorsUsed : full;
    }
    const std::size_t paletteEnd = kFileHeaderSize + h.infoSize + std::size_t{h.paletteCount} * 4;
    if (paletteEnd > h.pixelOffset || !file.fits(0, paletteEnd))
        throw Refused("its palette does not fit before the pixel data");
    // Rows are padded to whole 4-byte words: 10 pixels at 24 bits give 240 bits, so (240 + 31) /
    // 32 * 4 = 32 bytes.
    h.rowSize = (std::size_t{h.width} * static_cast<std::size_t>(h.bitCount) + 31) / 32 * 4;
    const std::size_t needed = h.rowSize * h.height;
    // A size field of 0 stands for the padded rows; a smaller one cannot hold the picture.
    h.imageSize = declaredImageSize ? declaredImageSize : needed;
    if (h.imageSize < needed)
        throw Refused("its image size " + std::to_string(h.imageSize) + " is less than the " +
                      std::to_string(needed) + " bytes of its pixels");
    if (!file.fits(h.pixelOffset, h.imageSize))
        throw Refused("it claims " + std::to_string(h.imageSize) + " bytes of pixels at offset " +
                      std::to_string(h.pixelOffset) + " but the file has " + std::to_string(file.size()) +
                      " bytes");
    return h;
}

QImage decodePixels(const qv::ByteReader& file, const BmpHeader& h)
{
    std::vector<QRgb> palette(h.paletteCount);
    for (std::uint32_t i = 0; i < h.paletteCount; ++i) {
        const std::size_t at = kFileHeaderSize + h.infoSize + std::size_t{i} * 4;
        // Palette entries are stored blue, green, red, followed by one unused byte.
        palette[i] = qRgb(file.u8(at + 2), file.u8(at + 1), file.u8(at));
    }
    const qv::ByteReader pixels = file.sub(h.pixelOffset, h.imageSize, "pixel data");
    QImage image(static_cast<int>(h.width), static_cast<int>(h.height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < h.height; ++y) {
        // Without a negative height the rows are stored bottom-up, so image row 0 reads the last
        // stored row.
        const std::size_t row = (h.topDown ? y : h.height - 1 - y) * h.rowSize;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < h.width; ++x) {
            // The 32-bit format reads 4 bytes per pixel and uses only the first three.
            if (h.bitCount >= 24) {
                const std::size_t at = row + std::size_t{x} * static_cast<std::size_t>(h.bitCount / 8);
                line[x] = qRgb(pixels.u8(at + 2), pixels.u8(at + 1), pixels.u8(at));
                continue;
            }
            const std::size_t bit = std::size_t{x} * static_cast<std::size_t>(h.bitCount);
            const unsigned byte = pixels.u8(row + bit / 8);
            // The leftmost pixel sits in the high bits of each byte: at 4 bits, x = 3 gives bit
            // 12, byte 1, shift 0, the low nibble.
            const unsigned shift = 8 - static_cast<unsigned>(h.bitCount) - bit % 8;
            const unsigned index = (byte >> shift) & ((1u << h.bitCount) - 1);
            // An index past a short palette shows black, as the display would.
            line[x] = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
        }
    }
    return image;
}

} // namespace

QImage DecodeBmp(const QByteArray& bytes, QString* error)
{
    const qv::ByteReader file(bytes.constData(), static_cast<std::size_t>(bytes.size()), "picture");
    // Catches std::exception rather than just Refused, so errors thrown while reading bytes also
    // end in a null image.
    try {
        return decodePixels(file, readHeader(file));
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return {};
    }
}

QImage LoadBmpFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return {};
    }
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (f.size() > kMaxFileSize) {
        if (error)
            *error = QStringLiteral("%1: the file is too large for a picture").arg(path);
        return {};
    }
    QImage image = DecodeBmp(f.readAll(), error);
    // The decoder's reason is prefixed with the path only on failure, and only when the caller
    // asked for the text.
    if (image.isNull() && error)
        *error = QStringLiteral("%1: %2").arg(path, *error);
    return image;
}

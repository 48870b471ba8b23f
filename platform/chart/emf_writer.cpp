#include "emf_writer.h"

#include "byte_reader.h"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <vector>

namespace qv {

namespace {

// Record types and constants of the metafile format.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrStretchDiBits = 81;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kEmfVersion = 0x00010000;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kDibRgbColors = 0;
constexpr std::uint32_t kHeaderSize = 108;      // with both header extensions
constexpr std::uint32_t kStretchFixedSize = 80; // before the bitmap header
constexpr std::uint32_t kBitmapInfoSize = 40;
constexpr std::uint32_t kEofSize = 20;
// Reference device: 960 x 960 pixels on 254 x 254 mm is exactly 96 dpi.
constexpr std::uint32_t kDevicePixels = 960;
constexpr std::uint32_t kDeviceMm = 254;
constexpr std::uint32_t kPelsPerMetre = 3780; // 96 dpi

void u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    putU32(out, v, Endian::Little);
}
void i32(std::vector<std::uint8_t>& out, std::int32_t v)
{
    putU32(out, std::uint32_t(v), Endian::Little);
}
void u16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    putU16(out, v, Endian::Little);
}

void rect(std::vector<std::uint8_t>& out, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    i32(out, l);
    i32(out, t);
    i32(out, r);
    i32(out, b);
}

// Hundredths of a millimetre of n pixels on the reference device.
std::int32_t hundredthsMm(int pixels)
{
    return std::int32_t(std::lround(pixels * 2540.0 / kEmfDpi));
}

} // namespace

QByteArray emfFromImage(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width();
    const int h = image.height();
    const std::uint32_t stride = (std::uint32_t(w) * 3 + 3) & ~3u;
    const std::uint32_t bitsSize = stride * std::uint32_t(h);
    const std::uint32_t stretchSize = kStretchFixedSize + kBitmapInfoSize + bitsSize;
    const std::uint32_t total = kHeaderSize + stretchSize + kEofSize;

    std::vector<std::uint8_t> out;
    out.reserve(total);
    // Header; bounds and frame are inclusive.
    u32(out, kEmrHeader);
    u32(out, kHeaderSize);
    rect(out, 0, 0, w - 1, h - 1);
    rect(out, 0, 0, hundredthsMm(w) - 1, hundredthsMm(h) - 1);
    u32(out, kEmfSignature);
    u32(out, kEmfVersion);
    u32(out, total);
    u32(out, 3); // records
    u16(out, 1); // handles (slot 0 is reserved)
    u16(out, 0);
    u32(out, 0); // description length
    u32(out, 0); // description offset
    u32(out, 0); // palette entries
    u32(out, kDevicePixels);
    u32(out, kDevicePixels);
    u32(out, kDeviceMm);
    u32(out, kDeviceMm);
    u32(out, 0); // pixel format size
    u32(out, 0); // pixel format offset
    u32(out, 0); // no OpenGL records
    u32(out, kDeviceMm * 1000);
    u32(out, kDeviceMm * 1000);

    // The picture, copied 1:1 to the device.
    u32(out, kEmrStretchDiBits);
    u32(out, stretchSize);
    rect(out, 0, 0, w - 1, h - 1);
    i32(out, 0); // x, y of the destination
    i32(out, 0);
    i32(out, 0); // x, y of the source
    i32(out, 0);
    i32(out, w); // source size
    i32(out, h);
    u32(out, kStretchFixedSize);                   // bitmap header offset
    u32(out, kBitmapInfoSize);                     // and size
    u32(out, kStretchFixedSize + kBitmapInfoSize); // bits offset
    u32(out, bitsSize);
    u32(out, kDibRgbColors);
    u32(out, kSrcCopy);
    i32(out, w); // destination size
    i32(out, h);
    // Bitmap header: bottom-up rows, 24 bits, uncompressed.
    u32(out, kBitmapInfoSize);
    i32(out, w);
    i32(out, h);
    u16(out, 1);
    u16(out, 24);
    u32(out, 0);
    u32(out, bitsSize);
    i32(out, std::int32_t(kPelsPerMetre));
    i32(out, std::int32_t(kPelsPerMetre));
    u32(out, 0);
    u32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const std::uint8_t* row = image.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            out.push_back(row[3 * x + 2]); // blue, green, red
            out.push_back(row[3 * x + 1]);
            out.push_back(row[3 * x]);
        }
        for (std::uint32_t pad = std::uint32_t(w) * 3; pad < stride; ++pad)
            out.push_back(0);
    }

    u32(out, kEmrEof);
    u32(out, kEofSize);
    u32(out, 0);  // palette entries
    u32(out, 16); // their offset
    u32(out, kEofSize);
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
}

} // namespace qv

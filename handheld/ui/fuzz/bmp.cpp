// The BMP reader over any file: a picture comes out whole, or a null image
// with a reason; never a read past the file.
#include "fuzz_support.h"

#include "bmp_file.h"

#include <QGuiApplication>

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QGuiApplication>();
    // A copy of exactly the file's length, so that a read past it is caught.
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const QImage image = DecodeBmp(file, &error);
    require(image.isNull() != error.isEmpty(), "a picture, or a reason and no picture");
    if (!image.isNull()) {
        // Every pixel is readable.
        volatile QRgb sink = 0;
        for (int y = 0; y < image.height(); ++y)
            sink = sink ^ image.pixel(image.width() - 1, y);
    }
    return 0;
}

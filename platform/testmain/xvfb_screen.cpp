/*
 * Starts a private Xvfb server, gives child programs an environment that points them at it, and
 * grabs its whole screen by running xwd and decoding what xwd prints into a QImage. Start must
 * succeed before ClientEnvironment or Grab are of use, because display_ is set only there. Grab
 * runs xwd under ClientEnvironment and passes its standard output to ImageFromXwd. ImageFromXwd
 * reads the header fields through a ByteReader and turns every out-of-bounds read into a null
 * image with a reason. The destructor stops the server: first politely, then by force.
 */
#include "xvfb_screen.h"

#include "byte_reader.h"

#include <QStandardPaths>

namespace {

// Bounds both the wait for the process to start and each wait for the display number to appear on
// its output.
constexpr int kServerStartMs = 15000;
// How long one xwd run may take before the grab is given up.
constexpr int kGrabMs = 10000;

// XWD file header: 25 big-endian 32-bit fields; the window name follows up
// to header_size, then ncolors colour entries of 12 bytes, then the pixels.
constexpr std::size_t kXwdFields = 25;
// Indices into the 25 header fields; field i lies at byte offset i * 4, so kWidth is read at
// offset 16 and kBytesPerLine at offset 48.
enum XwdField : std::size_t {
    kHeaderSize = 0,
    kPixmapFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19,
};
// The only pixmap format ImageFromXwd accepts; any other value gives a null image.
constexpr std::uint32_t kZPixmap = 2;
// Used to skip the colour map between the header and the pixels.
constexpr std::size_t kColourEntry = 12;

// The 24 colour bits of the pixel of `size` bytes at offset.
std::uint32_t pixelAt(const qv::ByteReader& body, std::size_t offset, std::size_t size, qv::Endian order)
{
    // A 4-byte pixel keeps only its low 24 bits; little-endian bytes 0x11 0x22 0x33 0x44 read as
    // 0x44332211, which becomes 0x332211.
    if (size == 4)
        return body.u32(offset, order) & 0xFFFFFFu;
    // A 3-byte pixel is put together by hand: bytes 0x11 0x22 0x33 give 0x332211 in little order
    // and 0x112233 in big order.
    const std::uint32_t b0 = body.u8(offset), b1 = body.u8(offset + 1), b2 = body.u8(offset + 2);
    return order == qv::Endian::Little ? (b2 << 16 | b1 << 8 | b0) : (b0 << 16 | b1 << 8 | b2);
}

} // namespace

// Fails softly: a wrong kind of file, bad sizes or a truncated file all return a null image, and
// fill `why` when it is given.
QImage ImageFromXwd(const QByteArray& xwd, QString* why)
{
    const qv::ByteReader file(xwd.constData(), static_cast<std::size_t>(xwd.size()), "xwd");
    try {
        // Checks that all 25 header fields are present before any of them is read; a shorter file
        // throws a BoundsError, which is caught below.
        file.require(0, kXwdFields * 4);
        auto field = [&](std::size_t i) { return file.u32be(i * 4); };
        // 24-bit colour comes in 32 bits a pixel, or (from a screen with
        // windows of several depths) packed in 3 bytes a pixel.
        const std::size_t bits = field(kBitsPerPixel);
        // The masks must be exactly these, so the 24 bits pixelAt returns land directly on RGB32's
        // red, green and blue without any shifting.
        if (field(kPixmapFormat) != kZPixmap || (bits != 32 && bits != 24) || field(kRedMask) != 0xFF0000 ||
            field(kGreenMask) != 0xFF00 || field(kBlueMask) != 0xFF) {
            if (why)
                *why = QStringLiteral("xwd: not a true-colour picture of 24 or 32 bits a pixel");
            return {};
        }
        const std::size_t width = field(kWidth), height = field(kHeight), line = field(kBytesPerLine);
        const std::size_t step = bits / 8;
        // Computes the pixel offset in std::size_t: the header size (which includes the window
        // name) plus 12 bytes per colour entry, e.g. a header of 100 bytes with 256 colours puts
        // the pixels at 100 + 3072 = 3172.
        const std::size_t pixels = std::size_t{field(kHeaderSize)} + field(kColourCount) * kColourEntry;
        // Each line must hold width pixels, e.g. width 1024 at 32 bits needs at least 4096 bytes a
        // line; the 8192 cap keeps the int casts below in range.
        if (width == 0 || height == 0 || width > 8192 || height > 8192 || line < width * step) {
            if (why)
                *why = QStringLiteral("xwd: %1 x %2 with %3 bytes a line").arg(width).arg(height).arg(line);
            return {};
        }
        // Throws if the pixels run past the end of the file, so the per-pixel reads stay inside;
        // padding at the end of a line is skipped because offsets step by `line`.
        const qv::ByteReader body = file.sub(pixels, line * height, "xwd pixels");
        // A byte-order field of zero is taken as little-endian; any other value as big-endian.
        const qv::Endian order = field(kByteOrder) == 0 ? qv::Endian::Little : qv::Endian::Big;
        // Alpha is forced to opaque on every pixel written below.
        QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
        for (std::size_t y = 0; y < height; ++y)
            for (std::size_t x = 0; x < width; ++x)
                image.setPixel(static_cast<int>(x), static_cast<int>(y),
                               0xFF000000u | pixelAt(body, y * line + x * step, step, order));
        return image;
    } catch (const qv::BoundsError& e) {
        if (why)
            *why = QString::fromStdString(e.what());
        return {};
    }
}

XvfbScreen::~XvfbScreen()
{
    // Nothing to stop when Start failed or was never called.
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    // Gives the server 5 s to exit after terminate, then kills it and waits up to 5 s more.
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

bool XvfbScreen::Start(QSize size, QString* why)
{
    // An empty result means no Xvfb was found on PATH.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        *why = QStringLiteral("Xvfb is not installed");
        return false;
    }
    // -displayfd: the server takes the first free display number and writes
    // it to its standard output once it accepts clients.
    server_.setProgram(program);
    // -nolisten tcp keeps the server to local connections only; the size and depth become e.g.
    // "1024x768x24".
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Separate channels keep error text out of standard output, so only the display number is
    // parsed, while the error text stays available as the reason for failure.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start();
    if (!server_.waitForStarted(kServerStartMs)) {
        *why = QStringLiteral("Xvfb did not start: %1").arg(server_.errorString());
        return false;
    }
    QByteArray said;
    // The number may arrive in pieces; reading stops at the first newline, or when a wait of up to
    // 15 s sees no new output.
    while (!said.contains('\n') && server_.waitForReadyRead(kServerStartMs))
        said += server_.readAllStandardOutput();
    bool ok = false;
    // Output such as "3\n" trims to "3" and gives display ":3"; empty or non-numeric output fails.
    const int number = said.trimmed().toInt(&ok);
    if (!ok) {
        *why = QStringLiteral("Xvfb gave no display number: %1")
                   .arg(QString::fromLocal8Bit(server_.readAllStandardError()).trimmed());
        return false;
    }
    display_ = QStringLiteral(":%1").arg(number);
    return true;
}

QProcessEnvironment XvfbScreen::ClientEnvironment() const
{
    // Starts from the test's own environment, so everything else the child needs carries over.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // With no Wayland display left in the environment, the child has only this X server to use.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

QImage XvfbScreen::Grab(QString* why) const
{
    QProcess xwd;
    // xwd itself connects through the same environment, and -display names the server explicitly
    // as well.
    xwd.setProcessEnvironment(ClientEnvironment());
    xwd.start(QStringLiteral("xwd"),
              {QStringLiteral("-root"), QStringLiteral("-silent"), QStringLiteral("-display"), display_});
    // A time-out, a crash or a non-zero exit all count as a failed grab.
    if (!xwd.waitForFinished(kGrabMs) || xwd.exitStatus() != QProcess::NormalExit || xwd.exitCode() != 0) {
        if (why)
            *why = QStringLiteral("xwd failed (%1): %2")
                       .arg(xwd.errorString(), QString::fromLocal8Bit(xwd.readAllStandardError()).trimmed());
        // Ends an xwd that is still running after a time-out, so the QProcess is not destroyed
        // while its child is alive.
        xwd.kill();
        xwd.waitForFinished(1000);
        return {};
    }
    // Its output goes straight to the decoder, which reports its own reason on failure.
    return ImageFromXwd(xwd.readAllStandardOutput(), why);
}

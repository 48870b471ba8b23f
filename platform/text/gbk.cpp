/*
 * Converts GBK bytes to QString and back through iconv, with one descriptor per call. Decoding
 * never fails: where iconv stops on a byte it cannot read, that byte is kept, ASCII as itself and
 * 0x80..0xFF as an escape character U+DC80..U+DCFF, and decoding resumes after it. Encoding turns
 * those escapes back into their bytes and gives up on any other character GBK lacks.
 */
#include "gbk.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace qv {
namespace {

// QString holds UTF-16 in the machine's byte order.
constexpr const char* kUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(char16_t c)
{
    // Only U+DC80..U+DCFF count, since bytes below 0x80 are never escaped.
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

// One conversion descriptor per call: cheap enough for files of a few
// kilobytes, and nothing shared between threads.
class Converter {
  public:
    // iconv_open signals failure with (iconv_t)-1, which ok() tests and which the destructor
    // leaves unclosed.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts as much as it can; false with errno when it stopped early.
    bool run(const char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        // iconv takes a non-const input pointer; the advanced pointer is written back so the
        // caller sees where conversion stopped.
        char* src = const_cast<char*>(in);
        const bool done = iconv(cd_, &src, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
        in = src;
        return done;
    }

  private:
    iconv_t cd_;
};

} // namespace

QString fromGbk(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    Converter conv(kUtf16, "GBK");
    const char* in = bytes.constData();
    size_t inLeft = static_cast<size_t>(bytes.size());
    char16_t buf[512];
    while (inLeft > 0) {
        char* o = reinterpret_cast<char*>(buf);
        size_t oLeft = sizeof buf;
        // Without a descriptor, every byte takes the fallback below, so ASCII still comes through.
        const bool done = conv.ok() && conv.run(in, inLeft, o, oLeft);
        // errno is saved before append can change it.
        const int err = errno;
        out.append(reinterpret_cast<const QChar*>(buf), static_cast<qsizetype>((sizeof buf - oLeft) / 2));
        if (done || inLeft == 0)
            break;
        // E2BIG only means the output buffer is full, so the loop drains it and goes on.
        if (conv.ok() && err == E2BIG)
            continue;
        // Not a GBK character here: keep the byte itself.
        const auto b = static_cast<unsigned char>(*in);
        // For example, a lone 0xB0 at the end of the input becomes U+DCB0.
        out.append(b < 0x80 ? QChar(b) : QChar(static_cast<char16_t>(kEscapeBase + b)));
        ++in;
        --inLeft;
    }
    return out;
}

std::optional<QByteArray> toGbk(const QString& text)
{
    Converter conv("GBK", kUtf16);
    if (!conv.ok())
        return std::nullopt;
    QByteArray out;
    out.reserve(text.size() * 2);
    const char* in = reinterpret_cast<const char*>(text.utf16());
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char buf[1024];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        const bool done = conv.run(in, inLeft, o, oLeft);
        const int err = errno;
        out.append(buf, static_cast<qsizetype>(sizeof buf - oLeft));
        if (done || inLeft == 0)
            break;
        if (err == E2BIG)
            continue;
        // A lone U+DCxx is not valid UTF-16, so iconv stops on it; U+DC9A, for example, is written
        // back as the byte 0x9A.
        char16_t c = 0;
        std::memcpy(&c, in, 2);
        if (!isEscape(c))
            return std::nullopt;
        out.append(static_cast<char>(c - kEscapeBase));
        in += 2;
        inLeft -= 2;
    }
    return out;
}

} // namespace qv

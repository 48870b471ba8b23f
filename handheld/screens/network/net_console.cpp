/*
 * Collects the network console text for the whole process. The print functions format outside the
 * lock and append under one mutex. The snapshot trims and copies under the same mutex, so no
 * reader sees half an append.
 */
#include "net_console.h"

#include <QStringDecoder>

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <vector>

namespace {

std::mutex& consoleMutex()
{
    // Built on first use; C++ makes that first construction thread-safe, so either print function
    // may come first.
    static std::mutex m;
    return m;
}

QString& consoleText()
{
    static QString text;
    return text;
}

void append(const QString& piece)
{
    std::lock_guard lock(consoleMutex());
    consoleText() += piece;
}

// Whole texts: the buffer grows until the formatted text fits.
QString formatWide(const wchar_t* format, va_list args)
{
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        // A negative result means the text did not fit, so the buffer doubles from 256 wide
        // characters; once it has reached 1<<22 and still fails, an empty text is returned.
        const int n = std::vswprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (n >= 0)
            return QString::fromWCharArray(buffer.data(), n);
        if (buffer.size() >= (1u << 22))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

int NetPrintf(const char* format, ...)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding only tests the format for valid UTF-8; the decoded text itself is not used.
    [[maybe_unused]] const QString decoded = utf8(QByteArray(format));
    if (utf8.hasError())
        return 0;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    QByteArray out;
    if (n > 0) {
        out.resize(n + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.chop(1);
    }
    va_end(args);
    const QString text = QString::fromUtf8(out);
    append(text);
    return static_cast<int>(text.size());
}

int NetWprintf(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = formatWide(format, args);
    va_end(args);
    append(QStringLiteral("\r\n") + text);
    return static_cast<int>(text.size());
}

QString NetConsoleSnapshot()
{
    std::lock_guard lock(consoleMutex());
    QString& text = consoleText();
    // Trims the stored console itself, not only the copy: 5001 characters become the last 2000, so
    // the next snapshot starts from that shorter text.
    if (text.size() > kNetConsoleTrimAt)
        text = text.right(kNetConsoleKeep);
    return text;
}

void NetConsoleClear()
{
    std::lock_guard lock(consoleMutex());
    consoleText().clear();
}

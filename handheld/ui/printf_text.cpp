/*
 * Formats printf-style into a QString under the C locale, switched for the calling thread only and
 * put back afterwards.
 */
#include "printf_text.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {

// The "C" locale, made once; uselocale switches only the calling thread.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

QString PrintfText(const char* format, ...)
{
    const locale_t previous = uselocale(cLocale());
    char small[128];
    va_list args;
    va_start(args, format);
    va_list again;
    // The copy is needed because the first vsnprintf consumes args; when a result of n characters
    // overflows the 128-byte buffer, it is formatted again into n + 1 bytes.
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    QString text;
    if (n < 0) {
        text = QString();
    } else if (static_cast<std::size_t>(n) < sizeof small) {
        text = QString::fromUtf8(small, n);
    } else {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        text = QString::fromUtf8(big.data(), n);
    }
    va_end(again);
    uselocale(previous);
    return text;
}

#pragma once
// Reading a decimal number from a column text the way C's atoi family does,
// without regard to the locale.
#include <QStringView>

#include <cstdint>

// Leading blanks, an optional sign, then digits up to the first other
// character; none gives 0. Wraps on overflow rather than failing.
inline std::uint64_t ReadDecimal(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + static_cast<std::uint64_t>(text[i].unicode() - u'0');
    return negative ? 0 - value : value;
}

inline std::int32_t ReadInt32(QStringView text)
{
    return static_cast<std::int32_t>(ReadDecimal(text));
}

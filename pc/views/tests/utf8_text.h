#pragma once
// S("..."): the tests' expected texts (Russian and Chinese included) are
// written as UTF-8 literals.
#include <QString>

inline QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

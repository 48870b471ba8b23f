#pragma once
// The handheld's numbers as text, as C printf writes them, with "." as the
// decimal point and no digit grouping whatever locale the program runs under
// ("%.3e" of 0.001 is "1.000e-03", "%.1f%%" of 10.0 is "10.0%").
#include <QString>

QString PrintfText(const char* format, ...) __attribute__((format(printf, 1, 2)));

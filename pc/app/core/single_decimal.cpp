/*
 * Widens a float to double by way of its shortest decimal text.
 */
#include "single_decimal.h"

#include <charconv>
#include <cmath>

double SingleAsDecimal(float f)
{
    if (!std::isfinite(f))
        return f;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = f;
    // If the conversion fails, d keeps the plainly widened float value.
    if (ec == std::errc())
        std::from_chars(buffer, end, d);
    return d;
}

#pragma once
// Numbers as text the way the desktop program has always written them into its
// database and reports: Pascal-style Format specs, whatever the locale.
//
// Spec: "%" [-] [width] [. precision] type, type one of
//   d  integer; precision = minimum digits (zero padded)
//   u  integer read as unsigned (32 bits for int arguments, 64 for wider ones)
//   x  integer in upper-case hexadecimal; precision = minimum digits
//   e  scientific "d.ddE+ddd"; precision = significant digits (2..17, default 17)
//   f  fixed; precision = decimals (0..18, default 2)
//   g  shortest of fixed and "d.dE<exp>"; precision = significant digits (2..17)
//   s  text; precision = maximum characters
// and "%%" for a percent sign. Types are matched without regard to case. Decimal
// rounding is half away from zero on the value's decimal digits, "." is always
// the separator, and a result that rounds to zero carries no minus sign.
#include <QString>

#include <concepts>
#include <cstdint>
#include <initializer_list>

class FormatArg {
public:
    enum class Kind { Integer, Float, Text };

    template <std::integral T>
    FormatArg(T v) : kind_(Kind::Integer), int_(static_cast<std::int64_t>(v)), wide_(sizeof(T) > 4)
    {
    }
    template <std::floating_point T>
    FormatArg(T v) : kind_(Kind::Float), float_(static_cast<double>(v))
    {
    }
    FormatArg(const QString& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(QString::fromUtf8(v)) {}

    Kind kind() const { return kind_; }
    std::int64_t integer() const { return int_; }
    bool wide() const { return wide_; }
    double real() const { return float_; }
    const QString& text() const { return text_; }

private:
    Kind kind_;
    std::int64_t int_ = 0;
    bool wide_ = false;
    double float_ = 0;
    QString text_;
};

// Throws std::invalid_argument naming the format when a spec is malformed,
// unsupported, lacks its argument or does not fit the argument's kind.
QString PascalFormat(const QString& format, std::initializer_list<FormatArg> args);

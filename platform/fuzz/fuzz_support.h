#pragma once
// Helpers shared by the fuzz targets (header only; fuzz/*.cpp beside the code
// they drive include it): reading the input as a sequence of choices, a Qt
// application for targets that need an event loop, and a hard stop when an
// invariant breaks.
#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qvfuzz {

// The input, taken from the front: small numbers for choices, then bytes.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::size_t left() const { return size_ - at_; }
    // 0 once the input is used up.
    std::uint8_t u8() { return empty() ? 0 : data_[at_++]; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | u8() << 8); }
    // At most n bytes.
    QByteArray take(std::size_t n)
    {
        n = std::min(n, left());
        const QByteArray out(reinterpret_cast<const char*>(data_ + at_), static_cast<qsizetype>(n));
        at_ += n;
        return out;
    }
    QByteArray rest() { return take(left()); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// An invariant that must hold on every input; breaking it is a finding.
inline void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

// Targets whose code runs on Qt's event loop create the application once, on
// the offscreen platform, with Qt's chatter about refused input silenced.
template <class App> App& application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.info=false");
    static App app(argc, argv);
    return app;
}

} // namespace qvfuzz

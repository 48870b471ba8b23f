// A stored per-tone list of any content, split by the ADSL summary loader:
// the values are finite, nothing is read past the text, and what the split
// leaves is the tail of the text.
#include "fuzz_support.h"

#include "adsl_record_summary.h"
#include "u_display_records.h"

#include <array>
#include <cmath>

using qvfuzz::require;

namespace {

template <std::size_t N> void split(const QString& text)
{
    QString list = text;
    std::array<float, N> values;
    values.fill(-1);
    TakeToneValues(list, values);
    require(list.size() <= text.size() && text.endsWith(list), "the rest is the text's tail");
    for (float v : values)
        require(std::isfinite(v), "finite tone values");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    split<dv::kToneCount>(text);
    split<3>(text);
    return 0;
}

// A value line of the registry file: whatever it holds decodes without harm,
// and a value that decodes formats to a line that decodes to the same value.
#include "fuzz_support.h"

#include "cp1251.h"
#include "registry.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString line =
        qv::fromCp1251(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))
            .trimmed();
    const auto value = qv::parseRegistryValue(line);
    if (!value)
        return 0;
    const QString again = qv::formatRegistryValue(*value);
    require(!again.contains(QLatin1Char('\n')) && !again.contains(QLatin1Char('\r')), "one line");
    const auto back = qv::parseRegistryValue(again.trimmed());
    require(back.has_value(), "a formatted value decodes");
    require(back->type == value->type && back->dword == value->dword && back->text == value->text &&
                back->bytes == value->bytes,
            "to the same value");
    return 0;
}

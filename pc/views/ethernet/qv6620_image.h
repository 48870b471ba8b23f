#pragma once
// The bounded reader over an Ethernet record's result image, which the
// traffic and the test-result decoders both read little-endian.
#include "byte_reader.h"
#include "u_display_records.h"

#include <cstddef>
#include <cstdint>

namespace qv6620 {

inline qv::ByteReader ResultImage(const dv::TStr_6620_result& record)
{
    return qv::ByteReader(record.result.data(), record.result.size(), "Ethernet result");
}

inline std::int64_t ImageI64(const qv::ByteReader& r, std::size_t at)
{
    return static_cast<std::int64_t>(r.u64(at, qv::Endian::Little));
}

} // namespace qv6620

#pragma once
// Records of the ADSL line tester QV4740A (code 43) and the Ethernet tester
// QV6620 (codes 30 and 33, and the second pass of 40 and 41): one result block
// each, kept whole as a blob in its detail row with its name and times.
#include "u_block_record.h"

#include <cstddef>
#include <optional>

inline constexpr std::size_t kQV4740ARecordSize = 4370;

// The QV6620 block length of a test kind; nothing for a kind without one.
std::optional<std::size_t> QV6620BlockSize(int kind);

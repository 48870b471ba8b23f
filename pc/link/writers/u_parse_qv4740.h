#pragma once
// Records of the ADSL line tester QV4740 (codes 23 and 24) and their one row
// of Detail_QV4740_Struct each. A record is a kind byte (only kind 0 is a
// line test), 81 text fields and four per-tone graph blocks.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>

#include <cstddef>
#include <optional>

// The longest value field the tester sends; graph blocks have no limit.
inline constexpr std::size_t kQV4740FieldSize = 31;

struct TStr_4740_data_store {
    QString Name;
    QString StartTime; // as received
    QString StopTime;
    int Kind = 0;
    // Every column of the detail row but Bianh.
    TRowValues Detail;
};

// Decodes the record at the start of its slot; nothing for a kind other than
// 0. Throws TParseError when a field runs past the record or its buffer.
std::optional<TStr_4740_data_store> DecodeQV4740Record(const TRecordReader& slot);

#pragma once
// Records of the ADSL2+ tester QV4720 (code 20; code 36 is its second
// variant, named "QV4720C") and their one row of Detail_QV4720_Struct each.
//
// The 215-byte record is packed and big-endian whatever ByteOrder says. The
// tester keeps no test times: a record is a snapshot of its settings and line
// figures, named after its index, and is stored again on every upload.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kQV4720RecordSize = 215;

// One record decoded.
struct TStr_4720_data_store {
    QString Name; // "QV4720-n" or "QV4720C-n", n the record index + 1
    // Every column of the detail row but Bianh.
    TRowValues Detail;
};

// Decodes the record at the start of its slot for the model code. Throws
// TParseError when the record did not all arrive.
TStr_4720_data_store DecodeQV4720Record(const TRecordReader& slot, std::uint8_t machineType);

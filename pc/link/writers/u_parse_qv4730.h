#pragma once
// Records of the QV4730 ADSL tester (codes 16 and 18) and their one row of
// Detail_QV4730_Struct each.
//
// The 2,676-byte record is naturally aligned and read in ByteOrder: settings,
// addresses, login texts, the modem's line figures as short texts, 512 SNR
// values per tone and the error and ping counters. The graph slot of the same
// index holds 512 Hlog values per tone and, from software version "1.2" on,
// 512 bits per tone. The three per-tone arrays are kept as value lists, each
// value followed by ";".
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kQV4730RecordSize = 2676;
inline constexpr std::size_t kQV4730Tones = 512;

// One record decoded, with the conversions applied.
struct TStr_4730_data_store {
    QString Name; // Windows-1251 up to the first zero byte, blanks kept
    QString StartTime;
    QString StopTime; // "yyyy-mm-dd hh:nn:ss"
    std::uint32_t TestSeconds = 0;
    int FunctionType = 0;
    // Every column of the detail row but Bianh, the value lists included.
    TRowValues Detail;
};

// Decodes the record at the start of its slot and the per-tone arrays of what
// its graph slot received (bits per tone only when asked). Throws TParseError
// when the record or the tone data did not all arrive or the times are impossible.
TStr_4730_data_store DecodeQV4730Record(const TRecordReader& slot, const TRecordReader& graph,
                                        bool bitsPerTone);

// Values in tone order, each in the Pascal general format (15 significant
// digits, "." as separator) and followed by ";".
QString ToneValueList(const TRecordReader& r, std::size_t offset, bool bytes);

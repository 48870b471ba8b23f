#pragma once
// Records of the telecontrol channel testers: the QV4750 (code 12) and the
// QV4755 and QV4760 (codes 21, 22, 37), and their one row of
// Detail_QV4750_Struct each.
//
// Both records start with the same 236 bytes, naturally aligned and read in
// ByteOrder. The QV4755 record adds a packed 53-byte network block at 236 whose
// byte order is fixed: addresses most significant byte first, counters and
// floats least significant byte first. Message monitoring and simulation
// records (function types 3 and 4) keep their captured message bytes in the
// graph slot of the same index.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// One record decoded, with the conversions applied.
struct TStr_4750_data_store {
    QString Name; // Windows-1251 up to the first zero byte, blanks kept
    QString StartTime;
    QString StopTime; // "yyyy-mm-dd hh:nn:ss"
    std::uint32_t TestSeconds = 0;
    int FunctionType = 0;
    // Every column of the detail row but Bianh, the hex texts included.
    TRowValues Detail;
};

// Bytes of the record that the writer reads.
std::size_t QV4750RecordSize(bool networkBlock);

// Decodes the record at the start of its slot; graph slot k of the graphs holds
// its captured message bytes. Throws TParseError when the record did not all
// arrive, its times are impossible or its template or captured byte count
// exceeds the bytes there are.
TStr_4750_data_store DecodeQV4750Record(const TRecordReader& slot, bool networkBlock,
                                        const TGraphSlots& graphs, std::size_t k);

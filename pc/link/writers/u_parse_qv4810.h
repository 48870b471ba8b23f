#pragma once
// Records of the QV4810 family (E1 testers, codes 9, 19, 28, 29, 31, 32, 38)
// and of the QV4820 family (E1 and datacom testers, codes 13, 25, 26), and their
// one row of Detail_QV4830_Struct each.
//
// Both record shapes start with an optional eight-character name: a record
// whose byte 0 is the character "0" or above carries one, any other record
// starts with its settings and every offset is 8 lower. After the same E1
// settings and error totals the QV4810 record ends with its alarm counters
// (code 38 adds a pulse-mask, jitter and level block), the QV4820 record with
// block counts, clock-loss and octet-loss counters and its datacom settings.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// One record decoded, with the family's conversions applied.
struct TStr_4810_data_store {
    // Windows-1251 up to the first zero byte; a nameless record's name is its
    // stop time's day, hour, minute and second ("07140509").
    QString Name;
    bool Nameless = false;
    QString StartTime;
    QString StopTime; // "yyyy-mm-dd hh:nn:ss"
    std::uint32_t TestSeconds = 0;
    int FunctionType = 0; // as stored (the QV4820 family renumbers codes above 7)
    // Also the event period code of the record (0 1 min, 1 15 min, 2 60 min).
    std::uint8_t StatisticsInterval = 0;
    // Every column of the detail row but Bianh.
    TRowValues Detail;
};
// The QV4820 family's record has the same decoded shape.
using TStr_4820_data_store = TStr_4810_data_store;

// Bytes of the record that the writer reads.
std::size_t QV4810RecordSize(std::uint8_t machineType, bool named);
std::size_t QV4820RecordSize(bool named);

// Decode a record of the model from the start of its slot. Throw
// qv::BoundsError when the view is shorter than the record, TParseError when
// its times are impossible.
TStr_4810_data_store DecodeQV4810Record(const TRecordReader& slot, std::uint8_t machineType);
TStr_4820_data_store DecodeQV4820Record(const TRecordReader& slot);

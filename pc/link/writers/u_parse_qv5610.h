#pragma once
// Records of the optical power meter QV5610, one reply at a time: the 40-byte
// record at offset 9 of the reply buffer, kept whole as the blob ray_result of
// Detail_QV5610_Struct, named by its record number.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

inline constexpr std::size_t kQV5610RecordAt = 9;
inline constexpr std::size_t kQV5610RecordSize = 40;

struct TStr_5610_data_store {
    QString Name; // the record number in decimal
    QString StartTime;
    QString StopTime;
    QByteArray Bytes; // the 40 bytes
};

// Decodes the record of a reply; TParseError when it did not all arrive.
TStr_5610_data_store DecodeQV5610Record(const TRecordReader& reply);

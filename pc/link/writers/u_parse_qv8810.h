#pragma once
// Records and pictures of the QV8810 (code 44): the record pass keeps each
// 908-byte record whole with its name and times; the picture pass stores one
// bitmap file per slot in Detail_QV8810_Picture.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

inline constexpr std::size_t kQV8810RecordSize = 908;

struct TStr_8810_data_store {
    QString Name;      // the 32 name bytes, each in decimal, joined
    QString StartTime; // the decimal text of the 64-bit value
    QString StopTime;
    QByteArray Bytes; // the whole record
};

// Throws TParseError when the record did not all arrive.
TStr_8810_data_store DecodeQV8810Record(const TRecordReader& slot);
// The picture's bytes as they arrived; TParseError unless it is a complete
// bitmap file ("BM", and the size its header gives has arrived).
QByteArray CheckQV8810Picture(const TRecordReader& slot);

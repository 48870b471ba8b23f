#pragma once
// Records of the PCM and VF channel tester QV4710 (codes 17 and 100) and their
// one row of Detail_QV4710_Struct each. A record is a kind byte and text
// fields: kind 0 a VF channel test of 51 fields, kind 1 an E1 test of 52.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

// The longest field the tester sends.
inline constexpr std::size_t kQV4710FieldSize = 6145;

struct TStr_4710_data_store {
    int Kind = 0;
    QString Name;
    QString StartTime; // as received
    QString StopTime;
    QString FunctionValue; // the Code_Def value of the function: field 19, or "8"
    // Every column of the detail row but Bianh.
    TRowValues Detail;
    // Fields that are no number; their columns stay empty.
    QStringList BadFields;
};

// Decodes the record at the start of its slot; nothing for a kind the tester
// does not define. Throws TParseError when a field runs past the record or its buffer.
std::optional<TStr_4710_data_store> DecodeQV4710Record(const TRecordReader& slot);

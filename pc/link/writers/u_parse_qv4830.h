#pragma once
// Records of the QV4830 family (E1, datacom, G.703, pulse-mask, jitter and
// level tests of one or two E1 channels) and their rows of Detail_QV4830_Struct.
//
// Two layouts share one field order: layout A, the 984-byte record package of
// the handheld analysers (codes 34, 35, 39, 40, 41), and layout B of the older
// instruments (codes 14, 15) with an 8-byte name and shorter channel blocks.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

enum class TQV4830Layout { A, B };

TQV4830Layout QV4830LayoutOf(std::uint8_t machineType);
// Bytes of a record of the layout that the writer reads (A: the whole package).
std::size_t QV4830RecordSize(TQV4830Layout layout);
// Width of the name field, which starts the record.
std::size_t QV4830NameWidth(TQV4830Layout layout);

// One record decoded, with the derived values already applied.
struct TQV4830Record {
    QString Name; // as read, up to the first zero byte
    QString StartTime;
    QString StopTime; // "yyyy-mm-dd hh:nn:ss"
    std::uint32_t TestSeconds = 0;
    int FunctionType = 0;
    // Also the event period code of the record (0 1 min, 1 15 min, 2 60 min).
    std::uint8_t StatisticsInterval = 0;
    bool TwoChannels = false;
    // Settings, jitter, pulse-mask and level columns: the same in both rows.
    TRowValues Settings;
    // Columns of the first row only (s_PRBS_Stand and layout A's jitter and pattern words).
    TRowValues MainOnly;
    // Result blocks of channel 1 and, for two-channel records, channel 2.
    TRowValues Channel1;
    TRowValues Channel2;
};

// Decodes a record of the model's layout. The record view must hold at least
// QV4830RecordSize bytes; throws qv::BoundsError or TParseError with the reason.
TQV4830Record DecodeQV4830Record(const TRecordReader& record, std::uint8_t machineType);
// The two Master_Result function texts of a decoded record of the model.
std::pair<QString, QString> QV4830FunctionTexts(TParse& parse, const TQV4830Record& record,
                                                std::uint8_t machineType);

#pragma once
// What the upload does differently per instrument model: which models wait
// longer for their first reply, which are slow throughout, which send event
// data after their records on each link, and which pass of the record parser
// the upload's slots go to.
#include "u_parse.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace upload {

// The TCP port every instrument serves the desktop program on.
inline constexpr quint16 kInstrumentPort = 10860;

// What the serial link does once a model's record pieces arrive.
enum class SerialRecordKind {
    Refused,           // the serial link does not upload this model
    RecordsOnly,       // records, then parsing
    RecordsThenEvents, // records, then their event data (command 34), then parsing
    TwoPass,           // 40, 41: E1 records with events, then Ethernet records
};

SerialRecordKind SerialKind(std::uint8_t model);
// The network link fetches event data (request 12) after the records.
bool NetHasEventStage(std::uint8_t model);
bool IsTwoPassModel(std::uint8_t model);
// Models whose replies take long enough that every time-out after the first is 40 s.
bool IsSlowModel(std::uint8_t model);

// Reply time-out of the first request: 5000 ms for the models that start slowly, else 2000 ms.
int FirstTimeoutMs(std::uint8_t model);
// A later time-out: its own value, or 40000 ms for the slow models.
int LaterTimeoutMs(std::uint8_t model, int ms);
inline constexpr int kSlowTimeoutMs = 40000;
inline constexpr int kNetTimeoutMs = 40000;

// The parser pass for the slots of the current upload state (TwoPassFlag,
// SecondPassDone, PicturesDone); none for a two-pass model in neither pass.
std::optional<TUploadPass> ParserPass(std::uint8_t model);

// "01Д01Ч01Минута01С": the parts that are not zero, two digits at least.
QString DurationText(std::int64_t seconds);

} // namespace upload

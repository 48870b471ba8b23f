#pragma once
// Which event kinds the event chart draws in which row, chosen from the
// record in the current-record view: the function, frame type, pattern,
// 8-bit timing, interface conversion, timing mode and, for two-channel
// records, the channel shown. Each function's rows are one table in
// event_rows.cpp; these only write the settings the event window reads.
#include "event_chart_logic.h"

#include <QString>

namespace event_rows {

// The only event table the E1 family stores.
inline constexpr const char* kEventTable = "Event_QV4830_Struct";

// Every slot off (row -1, no name or caption), both counts 0, mode "-1".
void ClearEventRows(TAncestorEventSettings& settings);
// The rows of a single-channel record from TSetInfo; a function without
// event rows leaves the slots cleared and both counts 0.
void ConfigureEventRows(TAncestorEventSettings& settings);
// The rows of one channel ("11" main, "10" second) of an RX HI-Z or THROUGH
// record; the mode becomes the channel.
void ConfigureChannelEventRows(TAncestorEventSettings& settings, const QString& channel);
// The table name (trimmed) and, for an E1-family record (TPublicInfo.machine_type),
// its rows.
void LoadRecordEvents(TAncestorEventSettings& settings, const QString& table, const QString& bianh);
// The table name (trimmed) and, for a two-channel E1 record, the rows of the channel.
void LoadChannelEvents(TAncestorEventSettings& settings, const QString& table, const QString& bianh,
                       const QString& channel);

} // namespace event_rows

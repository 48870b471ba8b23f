/*
 * Turns an E1 event list into Event_QV4830_Struct rows. DecodeEventList walks the list entry by
 * entry: the marker picks the channel, decodeEntry reads the end time, flags and masked counts,
 * and the start is that end minus the period's minutes. WriteEvents takes the list from graph slot
 * k and the period code from the same record slot. It gives every row the caller's bianh and
 * inserts it with only the columns its TEventVariant stores. The three family writers differ only
 * in the variant they pass.
 */
#include "u_parse_events.h"

#include "DataFunc.h"
#include "u_parse.h"
#include "u_record_reader.h"

#include <QCoreApplication>
#include <QDateTime>

#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kEventTable = "Event_QV4830_Struct";

// Bit n of the byte, with bit 0 the lowest.
bool bit(std::uint8_t byte, int n)
{
    return (byte >> n) & 1;
}

// The period's start: the end minus the period, as plain calendar arithmetic
// (instrument times carry no time zone).
QString periodStartText(const QString& stopText, int minutes)
{
    // The stop text as the writer normalised it, read by place; anything else
    // goes through the format parser below.
    const auto digits = [&stopText](int at, int n, int* value) {
        *value = 0;
        for (int i = at; i < at + n; ++i) {
            const char16_t c = stopText.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            *value = *value * 10 + (c - u'0');
        }
        return true;
    };
    int y, mo, d, h, mi, sec;
    // Fast path for exactly 19 characters laid out as yyyy-MM-dd HH:mm:ss, with digits in every
    // numeric place. With a 15 minute period, a stop of 00:05:00 gives 23:50:00 of the previous
    // day, since addSecs carries across midnight and UTC has no daylight shifts.
    if (stopText.size() == 19 && stopText.at(4) == u'-' && stopText.at(7) == u'-' && stopText.at(10) == u' ' &&
        stopText.at(13) == u':' && stopText.at(16) == u':' && digits(0, 4, &y) && digits(5, 2, &mo) &&
        digits(8, 2, &d) && digits(11, 2, &h) && digits(14, 2, &mi) && digits(17, 2, &sec))
        return TDataFunc::DateTimeToText(QDateTime(QDate(y, mo, d), QTime(h, mi, sec), Qt::UTC).addSecs(-60LL * minutes));
    // Any other text is split at fixed places and handed to Qt's format parsers.
    const QDate date = QDate::fromString(stopText.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(stopText.mid(11), QStringLiteral("HH:mm:ss"));
    const QDateTime start = QDateTime(date, time, Qt::UTC).addSecs(-60LL * minutes);
    return TDataFunc::DateTimeToText(start);
}

// One entry at `pos`; returns its length.
std::size_t decodeEntry(const TRecordReader& list, std::size_t pos, int minutes, T2m_event_table_data& row)
{
    const QString raw = list.DateTime(pos + 1);
    try {
        // The time occupies bytes 1 to 6 of the entry, after the marker. A normalisation failure
        // becomes a TParseError naming the entry's byte offset and the raw text.
        row.event_stop_time = TDataFunc::NormalizeDateTimeText(raw);
    } catch (const std::invalid_argument&) {
        throw TParseError(QCoreApplication::translate(
                              "TParse", "событие в байте %1 списка событий заканчивается в %2, а это "
                                        "неверные дата и время")
                              .arg(pos)
                              .arg(raw));
    }
    row.event_start_time = periodStartText(row.event_stop_time, minutes);

    const std::uint8_t alarms = list.Byte(pos + 7);
    row.signal_loss_event = bit(alarms, 0);
    row.ais_event = bit(alarms, 1);
    row.frame_ls_event = bit(alarms, 2);
    row.crc_mf_ls_event = bit(alarms, 3);
    row.cas_mf_ls_event = bit(alarms, 4);
    row.pattern_loss_event = bit(alarms, 5);
    row.rm_alm_event = bit(alarms, 6);
    row.rm_mf_alm_event = bit(alarms, 7);
    const std::uint8_t further = list.Byte(pos + 8);
    row.clock_slip_event = bit(further, 0);
    row.Octet_loss_event = bit(further, 1);
    row.Clock_loss_event = bit(further, 2);

    // Counts follow in mask bit order Fas, Crc4, E_bit, Cord, Error_count, each only when its bit
    // is set, and bits 5 to 7 are ignored. Mask 0x05 reads Fas at pos+10 and E_bit at pos+14, so
    // the entry is 18 bytes long.
    const std::uint8_t mask = list.Byte(pos + 9);
    std::uint32_t* counts[] = {&row.Fas_event, &row.Crc4_event, &row.E_bit_event, &row.Cord_event,
                               &row.Error_count_event};
    std::size_t next = pos + 10;
    for (int b = 0; b < 5; ++b)
        if (bit(mask, b)) {
            *counts[b] = list.DWord(next);
            next += 4;
        }
    return next - pos;
}

TRowValues eventRow(const T2m_event_table_data& e, const TEventVariant& variant)
{
    TRowValues r;
    r.Set("bianh", e.bianh);
    r.Set("event_start_time", e.event_start_time);
    r.Set("event_stop_time", e.event_stop_time);
    r.Set("signal_loss_event", e.signal_loss_event);
    r.Set("ais_event", e.ais_event);
    r.Set("frame_ls_event", e.frame_ls_event);
    r.Set("crc_mf_ls_event", e.crc_mf_ls_event);
    r.Set("cas_mf_ls_event", e.cas_mf_ls_event);
    r.Set("pattern_loss_event", e.pattern_loss_event);
    r.Set("rm_alm_event", e.rm_alm_event);
    r.Set("rm_mf_alm_event", e.rm_mf_alm_event);
    // Widened to qlonglong so counts above the signed 32-bit range stay positive.
    r.Set("Fas_event", qlonglong{e.Fas_event});
    r.Set("Cord_event", qlonglong{e.Cord_event});
    r.Set("Crc4_event", qlonglong{e.Crc4_event});
    r.Set("E_bit_event", qlonglong{e.E_bit_event});
    r.Set("Error_count_event", qlonglong{e.Error_count_event});
    r.Set("clock_slip_event", e.clock_slip_event);
    // clock_slip_event is written for every variant; the two later flags are written only when the
    // variant counts that many.
    if (variant.FurtherFlagsStored >= 2)
        r.Set("Octet_loss_event", e.Octet_loss_event);
    if (variant.FurtherFlagsStored >= 3)
        r.Set("Clock_loss_event", e.Clock_loss_event);
    if (variant.StoresChannel)
        r.Set("Is_reslut_main", e.Is_reslut_main);
    return r;
}

} // namespace

int EventPeriodMinutes(std::uint8_t periodCode)
{
    switch (periodCode) {
    case 0:
        return 1;
    case 1:
        return 15;
    case 2:
        return 60;
    default:
        throw TParseError(QCoreApplication::translate(
                              "TParse", "код периода событий %1 не равен ни 0 (1 минута), ни 1 (15 минут), "
                                        "ни 2 (60 минут)")
                              .arg(periodCode));
    }
}

std::vector<T2m_event_table_data> DecodeEventList(const qv::ByteReader& list, std::uint8_t periodCode,
                                                  const TEventVariant& variant)
{
    std::vector<T2m_event_table_data> rows;
    const TRecordReader r(list);
    T2m_event_table_data row;
    for (std::size_t pos = 0; pos < r.Size();) {
        // Needed because decodeEntry writes only the counts whose mask bits are set; without it, a
        // count of the previous entry would carry over.
        TParse::ClearEventFlags(row);
        const std::uint8_t marker = r.Byte(pos);
        // A channel-2 marker for a variant that refuses it, or any other byte, ends the list
        // without error and keeps the rows already read.
        if (marker == kChannel1Marker)
            row.Is_reslut_main = 11;
        else if (marker == kChannel2Marker && variant.AcceptsChannel2)
            row.Is_reslut_main = 10;
        else
            break;
        // The period code is checked per entry, so an unknown code throws only when at least one
        // entry is accepted.
        pos += decodeEntry(r, pos, EventPeriodMinutes(periodCode), row);
        rows.push_back(row);
    }
    return rows;
}

void TParse::ClearEventFlags(T2m_event_table_data& row)
{
    // Keeps bianh and both time strings, and resets every flag, every count and the channel to
    // zero.
    T2m_event_table_data cleared;
    cleared.bianh = std::move(row.bianh);
    cleared.event_start_time = std::move(row.event_start_time);
    cleared.event_stop_time = std::move(row.event_stop_time);
    row = std::move(cleared);
}

std::size_t TParse::WriteEvents(const TEventVariant& variant, const TGraphSlots& graphs,
                                const TRecordSlots& records, std::size_t k, const QString& bianh)
{
    const qv::ByteReader list = graphs.Graph(k);
    // An empty list writes nothing and never reads the slot's period code.
    if (list.size() == 0)
        return 0;
    std::vector<T2m_event_table_data> rows = DecodeEventList(list, records.EventPeriodCodes.at(k), variant);
    for (T2m_event_table_data& e : rows) {
        e.bianh = bianh;
        InsertRow(kEventTable, eventRow(e, variant));
    }
    // The number of event rows inserted.
    return rows.size();
}

std::size_t TParse::WriteQV4810Events(const TGraphSlots& graphs, const TRecordSlots& records, std::size_t k,
                                      const QString& bianh)
{
    return WriteEvents(kQV4810Events, graphs, records, k, bianh);
}

std::size_t TParse::WriteQV4820Events(const TGraphSlots& graphs, const TRecordSlots& records, std::size_t k,
                                      const QString& bianh)
{
    return WriteEvents(kQV4820Events, graphs, records, k, bianh);
}

std::size_t TParse::WriteQV4830Events(const TGraphSlots& graphs, const TRecordSlots& records, std::size_t k,
                                      const QString& bianh)
{
    return WriteEvents(kQV4830Events, graphs, records, k, bianh);
}

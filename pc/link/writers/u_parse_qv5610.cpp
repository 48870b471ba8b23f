/*
 * Decodes the one record in the last reply and stores it as a Master_Result row plus a
 * Detail_QV5610_Struct row that keeps the raw 40 bytes. DecodeQV5610Record cuts the record out of
 * the reply, names it by its 32-bit record number and reads two six-byte times. WriteQV5610Record
 * bounds the reply by RecvLen and runs a single slot through RunSlots. It skips a record already
 * stored and zeroes the global reply buffer on every exit, thrown or not.
 */
#include "u_parse_qv5610.h"

#include "link_globals.h"
#include "u_block_record.h"
#include "u_text_record.h"

#include <algorithm>

namespace {

constexpr const char* kQV5610DetailTable = "Detail_QV5610_Struct";

// Six bytes year - 2000, month, day, hour, minute, second, each at least two digits.
QString timeText(const TRecordReader& r, std::size_t offset)
{
    // Each byte is printed in decimal and padded to two digits, and a byte of 100 or more gives
    // three; bytes 24, 3, 7, 9, 5, 0 give "2024-03-07 09:05:00".
    const auto two = [&](std::size_t i) {
        return QStringLiteral("%1").arg(r.Byte(offset + i), 2, 10, QLatin1Char('0'));
    };
    return QStringLiteral("20%1-%2-%3 %4:%5:%6").arg(two(0), two(1), two(2), two(3), two(4), two(5));
}

// The caller's reply buffer is left empty, whatever happened to the record.
struct TClearReplyOnExit {
    // A destructor runs both on return and on a throw, so a refused record still leaves RecvBuf
    // zeroed and both lengths at 0.
    ~TClearReplyOnExit()
    {
        RecvBuf.fill(0);
        RecvRawLen = 0;
        RecvLen = 0;
    }
};

} // namespace

TStr_5610_data_store DecodeQV5610Record(const TRecordReader& reply)
{
    // A reply shorter than 9 + 40 = 49 bytes is refused here with TParseError.
    const TRecordReader r = reply.Sub(kQV5610RecordAt, kQV5610RecordSize);
    TStr_5610_data_store rec;
    // Bytes 0..3 are read little-endian; 2A 00 00 00 gives "42".
    rec.Name = QString::number(r.View().u32le(0));
    // The start time is at bytes 4..9 and the stop time at 10..15.
    rec.StartTime = timeText(r, 4);
    rec.StopTime = timeText(r, 10);
    rec.Bytes = BlockBytes(r);
    return rec;
}

TParseResult TParse::WriteQV5610Record()
{
    // Declared first, so the buffer is cleared only after the reader over it is finished.
    const TClearReplyOnExit clear;
    // Only the bytes the last reply decoded to.
    const auto length = static_cast<std::size_t>(std::clamp<int>(RecvLen, 0, int(RecvBuf.size())));
    const TRecordReader reply(qv::ByteReader(RecvBuf.data(), length, "reply"));
    return RunSlots(1, [&](std::size_t k) -> std::size_t {
        const TStr_5610_data_store rec = DecodeQV5610Record(reply);
        RecordNames[k] = rec.Name;
        // A duplicate stores nothing, so the slot counts 0 rows.
        if (IsAlreadyStored(rec.StartTime, rec.StopTime, &rec.Name))
            return 0;
        const std::optional<qint64> seconds = SecondsBetweenTexts(rec.StartTime, rec.StopTime);
        // A time pair that gives no duration only warns; the master row is still written with an
        // empty duration.
        if (!seconds)
            WarnSlot(NoTestSecondsText());
        TMasterResultRow row{rec.Name, rec.StartTime, rec.StopTime, seconds, {}, QString(QLatin1String(""))};
        row.WithoutFunctionText = true;
        // The returned Bianh is the key that ties the detail row to this master row.
        const QString bianh = AppendMasterResult(row);
        TRowValues detail;
        detail.Set("ray_result", rec.Bytes);
        detail.Set("r_record_Name", rec.Name);
        detail.Set("r_starttime", rec.StartTime);
        detail.Set("r_endtime", rec.StopTime);
        detail.Set("Bianh", bianh);
        InsertRow(kQV5610DetailTable, detail);
        // Counts the two rows appended: the master row and the detail row.
        return 2;
    });
}

/*
 * Runs two passes over uploaded slots, both first to last. The record pass reads each slot as a
 * 908-byte record and skips any already stored. It appends a master row and keeps the whole record
 * in Detail_QV8810_Struct, linked by Bianh. The picture pass accepts a slot only as a complete
 * bitmap file and gives it a name not yet in Detail_QV8810_Picture. It stores the bytes under that
 * name, and the lambda results count the rows written.
 */
#include "u_parse_qv8810.h"

#include "DataFunc.h"
#include "clock.h"
#include "sql_query.h"
#include "u_block_record.h"

#include <QCoreApplication>

namespace {

constexpr const char* kQV8810DetailTable = "Detail_QV8810_Struct";
constexpr const char* kPictureTable = "Detail_QV8810_Picture";
constexpr std::size_t kNameBytes = 32;
constexpr std::size_t kQV8810StartAt = 33;
constexpr std::size_t kQV8810StopAt = 41;
// Length of the bitmap file header; the checks below read only its signature and the file size at
// bytes 2..5.
constexpr std::size_t kBitmapHeader = 14;

// Runs one query per call and is true when a stored picture already has the name.
bool pictureNameTaken(const QString& name)
{
    qv::SqlQuery q(TParse::Db(),
                   QStringLiteral("select PictureName from Detail_QV8810_Picture where PictureName=:Name"));
    q.bind(QStringLiteral("Name"), name);
    q.open();
    return !q.eof();
}

} // namespace

TStr_8810_data_store DecodeQV8810Record(const TRecordReader& slot)
{
    // A slot shorter than 908 bytes is refused before any field is read.
    const TRecordReader r = slot.Layout(kQV8810RecordSize);
    TStr_8810_data_store rec;
    // Each of the 32 bytes is appended in decimal with no separator; bytes 65, 66 followed by
    // thirty zeros give "6566" and then thirty "0" characters.
    for (std::size_t i = 0; i < kNameBytes; ++i)
        rec.Name += QString::number(r.Byte(i));
    // Bytes 33..40 (start) and 41..48 (stop) are read as little-endian 64-bit values and kept as
    // signed decimal text.
    rec.StartTime = QString::number(static_cast<qint64>(r.View().u64(kQV8810StartAt, qv::Endian::Little)));
    rec.StopTime = QString::number(static_cast<qint64>(r.View().u64(kQV8810StopAt, qv::Endian::Little)));
    rec.Bytes = BlockBytes(r);
    return rec;
}

QByteArray CheckQV8810Picture(const TRecordReader& slot)
{
    const qv::ByteReader v = slot.View();
    // The length is checked first so that reading bytes 0, 1 and 2..5 stays inside the view.
    if (v.size() < kBitmapHeader || v.u8(0) != 'B' || v.u8(1) != 'M')
        throw TParseError(QCoreApplication::translate("TParse", "картинка не в формате BMP"));
    // The header's little-endian size must not exceed what arrived; a header of 1078 with 1000
    // bytes received is refused with "1000 байт из 1078".
    const std::uint32_t fileSize = v.u32le(2);
    if (fileSize > v.size())
        throw TParseError(QCoreApplication::translate("TParse", "картинка пришла не полностью: %1 байт из %2")
                              .arg(v.size())
                              .arg(fileSize));
    // The whole slot is returned, including any bytes past the size in the header.
    return BlockBytes(slot);
}

TParseResult TParse::WriteQV8810Record(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    // The slots are cleared when the pass ends, whether it returns or throws.
    const TClearSlotsOnExit clear{records};
    return RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const TRecordReader slot(records.Record(k));
            const TStr_8810_data_store rec = DecodeQV8810Record(slot);
            RecordNames[k] = rec.Name;
            if (IsAlreadyStored(rec.StartTime, rec.StopTime, &rec.Name))
                return 0;
            // The texts are looked up by the detail table's name with function type 0.
            const auto [text, englishText] = FunctionTypeTexts(QString::fromLatin1(kQV8810DetailTable), 0);
            // The times are counts of an encoding the tester does not name: no duration.
            const QString bianh =
                AppendMasterResult({rec.Name, rec.StartTime, rec.StopTime, std::nullopt, text, englishText});
            TRowValues detail;
            detail.Set("r_result", rec.Bytes);
            detail.Set("r_record_Name", rec.Name);
            detail.Set("r_starttime", rec.StartTime);
            detail.Set("r_endtime", rec.StopTime);
            detail.Set("Bianh", bianh);
            InsertRow(kQV8810DetailTable, detail);
            return 2;
        },
        TSlotOrder::FirstToLast);
}

TParseResult TParse::WriteQV8810Pictures(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    // One upload time for the whole pass; the slot number tells the pictures apart.
    const QString stamp = qv::clock().now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    TParseResult result = RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const QByteArray data = CheckQV8810Picture(TRecordReader(records.Record(k)));
            // Slot k = 0 gives "QV8810_<stamp>_01"; the number is padded to two digits.
            const QString stem =
                QStringLiteral("QV8810_%1_%2").arg(stamp).arg(k + 1, 2, 10, QLatin1Char('0'));
            QString name = stem + QStringLiteral(".bmp");
            // While the name is taken, suffixes _2, _3 and so on are tried, one query each, until
            // one is free.
            for (int n = 2; pictureNameTaken(name); ++n)
                name = stem + QStringLiteral("_%1.bmp").arg(n);
            RecordNames[k] = name;
            TRowValues row;
            row.Set("PictureName", name);
            row.Set("PictureData", data);
            InsertRow(kPictureTable, row);
            // One picture row per slot.
            return 1;
        },
        TSlotOrder::FirstToLast);
    // SavedRecordCount counts records, and pictures are none; the result
    // still counts the pictures stored.
    SavedRecordCount = 0;
    return result;
}

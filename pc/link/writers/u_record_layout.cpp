/*
 * Turns a TFieldKind into one read through TRecordReader, or straight from its view for the
 * fixed-order kinds. Each value is wrapped in a QVariant wide enough for it. PulseText and
 * RecordTimeText build the text columns. The ReadFields templates of the header call
 * ReadFieldValue once for each field of a layout table.
 */
#include "u_record_layout.h"

#include "DataFunc.h"
#include "single_decimal.h"
#include "u_record_fields.h"

#include <QCoreApplication>

#include <stdexcept>

QVariant ReadFieldValue(const TRecordReader& r, TFieldKind kind, std::size_t offset)
{
    switch (kind) {
    case TFieldKind::U8:
        return int{r.Byte(offset)};
    case TFieldKind::HighNibble:
        // 0xA7 gives 10.
        return int{r.Byte(offset) >> 4};
    case TFieldKind::U16:
        return int{r.Word(offset)};
    case TFieldKind::RawI16:
        return int{r.RawInt16(offset)};
    case TFieldKind::WordPair:
        // Kept as qlonglong because values above 2^31 - 1 do not fit an int.
        return qlonglong{r.WordPair(offset)};
    case TFieldKind::U32:
        return qlonglong{r.DWord(offset)};
    case TFieldKind::I32:
        return int{r.Int32(offset)};
    case TFieldKind::DivBy60:
        // Integer division drops the remainder, so 119 seconds give 1 minute.
        return qlonglong{r.DWord(offset) / 60};
    case TFieldKind::F32:
        return SingleAsDecimal(r.Float(offset));
    case TFieldKind::C64:
        return r.Counter64(offset);
    case TFieldKind::Address:
        return ReadIPField(r.View(), offset);
    case TFieldKind::BigU16:
        // These kinds read the view directly and ignore ByteOrder.
        return int{r.View().u16(offset, qv::Endian::Big)};
    case TFieldKind::BigF32:
        return SingleAsDecimal(r.View().f32(offset, qv::Endian::Big));
    case TFieldKind::BigI32:
        return int{r.View().i32(offset, qv::Endian::Big)};
    case TFieldKind::LittleI32:
        return int{r.View().i32(offset, qv::Endian::Little)};
    case TFieldKind::LittleF32:
        return SingleAsDecimal(r.View().f32(offset, qv::Endian::Little));
    }
    // Reached only for a value outside the enumeration; the column then gets a null QVariant.
    return {};
}

QString PulseText(const TRecordReader& r, std::size_t offset)
{
    // Four upper-case hex digits a word; written in place (400 characters a record).
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // Leaving the string uninitialized is fine because all 400 characters are written below.
    QString text(400, Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < 100; ++i) {
        // Words at offset..offset + 199 follow ByteOrder; 0x1A2B becomes "1A2B".
        const std::uint16_t w = r.Word(offset + 2 * i);
        *out++ = QChar(kHex[w >> 12]);
        *out++ = QChar(kHex[(w >> 8) & 0xF]);
        *out++ = QChar(kHex[(w >> 4) & 0xF]);
        *out++ = QChar(kHex[w & 0xF]);
    }
    return text;
}

QString RecordTimeText(const TRecordReader& r, std::size_t offset, const QString& which)
{
    const QString raw = r.DateTime(offset);
    try {
        return TDataFunc::NormalizeDateTimeText(raw);
    } catch (const std::invalid_argument&) {
        throw TParseError(
            QCoreApplication::translate("TParse", "время %1 %2 — неверные дата и время").arg(which, raw));
    }
}

#pragma once
// Records sent as text fields: a kind byte, then fields each of a 2-byte
// little-endian length n and n bytes of Windows-1251 text. The testers of this
// form send every value already formatted; the PC converts the numeric ones.
#include "u_record_reader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// Walks the fields of one record in order. A length that runs past what
// arrived, or a field longer than the caller's limit, refuses the record
// (TParseError naming the field); nothing past the record is read.
class TTextFieldReader {
  public:
    // Fields start at `position` of the record.
    TTextFieldReader(const TRecordReader& record, std::size_t position) : record_(record), position_(position)
    {
    }

    // The next field's bytes, all n of them. maxLength 0: no limit.
    QByteArray NextBytes(std::size_t maxLength);
    // The next field as text up to its first zero byte.
    QString NextText(std::size_t maxLength);
    // Fields read so far.
    int FieldsRead() const { return fields_; }

  private:
    TRecordReader record_;
    std::size_t position_;
    int fields_ = 0;
};

// Numbers of the text fields, "." as decimal separator whatever the locale.
// Strict: nothing when the text is not a number (an empty text included).
std::optional<std::int32_t> StrictIntText(const QString& text);
std::optional<double> StrictFloatText(const QString& text);
// Lenient: 0 for a text that is not a number.
std::int32_t LenientIntText(const QString& text);
double LenientFloatText(const QString& text);

// Whole seconds between two "yyyy-mm-dd hh:nn:ss" texts (absolute difference);
// nothing when either is no date-time.
std::optional<qint64> SecondsBetweenTexts(const QString& start, const QString& stop);
// The remark on a record whose times are no date-times.
QString NoTestSecondsText();

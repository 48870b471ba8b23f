#pragma once
// The template and item-name files of the desktop program are GBK (code page
// 936): Windows-1251 cannot carry their Chinese names, GBK carries them and
// Cyrillic too.
#include <QByteArray>
#include <QString>

#include <optional>

namespace qv {

// Bytes that are no GBK character come back as U+DC80..U+DCFF (one per
// byte), which toGbk writes back as the same byte: a file read and saved again
// keeps them as they were.
QString fromGbk(const QByteArray& bytes);
// Nothing when a character cannot be written in GBK.
std::optional<QByteArray> toGbk(const QString& text);

} // namespace qv

/*
 * SQL over Detail_QV8810_Picture through qv::SqlQuery, one statement per method, with names and
 * bytes bound as values and never spliced into the text. Data and Remove trim the name they match,
 * while Add stores it as given. Decoding accepts only bytes that begin with the bitmap signature.
 */
#include "qv8810_pictures.h"

#include "sql_query.h"

#include <QFileInfo>

namespace qv8810 {

QStringList PictureTable::Names() const
{
    qv::SqlQuery q(db_, QStringLiteral("select PictureName from Detail_QV8810_Picture order by rowid"));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.value(QStringLiteral("PictureName")).toString();
    return names;
}

// When a name has several rows, ordering by rowid makes the earliest stored row the one returned.
std::optional<QByteArray> PictureTable::Data(const QString& name) const
{
    qv::SqlQuery q(db_, QStringLiteral("select PictureData from Detail_QV8810_Picture "
                                       "where PictureName = :Name order by rowid"));
    q.bind(QStringLiteral("Name"), name.trimmed()).open();
    if (q.eof())
        return std::nullopt;
    return q.value(QStringLiteral("PictureData")).toByteArray();
}

void PictureTable::Add(const QString& name, const QByteArray& data)
{
    qv::SqlQuery q(db_, QStringLiteral("insert into Detail_QV8810_Picture(PictureName, PictureData) "
                                       "values (:Name, :Data)"));
    q.bind(QStringLiteral("Name"), name).bind(QStringLiteral("Data"), data).exec();
}

int PictureTable::Remove(const QString& name)
{
    qv::SqlQuery q(db_, QStringLiteral("delete from Detail_QV8810_Picture where PictureName = :Name"));
    return q.bind(QStringLiteral("Name"), name.trimmed()).exec();
}

QImage DecodeBitmap(const QByteArray& bytes)
{
    // Only a bitmap file is a picture here, whatever else the bytes might decode as.
    if (!bytes.startsWith("BM"))
        return {};
    return QImage::fromData(bytes, "BMP");
}

QString StoredName(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace qv8810

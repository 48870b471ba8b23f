#pragma once
// The QV8810's picture table, Detail_QV8810_Picture: bitmap files kept by
// name (PictureName, the file name without its folder; a name may stand on
// more than one row) with their bytes (PictureData). The pictures belong to
// the table, not to a record. Every name goes in as a bound value.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {
class Database;
}

namespace qv8810 {

class PictureTable {
  public:
    explicit PictureTable(qv::Database& db) : db_(db) {}

    // Every row's name, in table order.
    QStringList Names() const;
    // The bytes of the first row of that name; nothing when there is none.
    std::optional<QByteArray> Data(const QString& name) const;
    // Appends a row; an existing name gets a second row.
    void Add(const QString& name, const QByteArray& data);
    // Deletes every row of that name; the number deleted.
    int Remove(const QString& name);

  private:
    qv::Database& db_;
};

// The picture in a Windows bitmap file's bytes; a null image when they are
// not one.
QImage DecodeBitmap(const QByteArray& bytes);

// The name a picture file is stored under: its name without the folder.
QString StoredName(const QString& path);

} // namespace qv8810

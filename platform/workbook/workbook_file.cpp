/*
 * Reads and writes workbook files: a header line of three space-separated words (kMagic,
 * kFormatVersion, body length in bytes), then a JSON body. Loading goes readBounded → parseBook →
 * parseBody → parseSheet → parseCell. Each step validates every value it reads and throws Refused,
 * which parseBook alone catches and turns into an error string. Cell indices are checked against
 * the font, colour and image tables, so parseBody must fill those tables before it parses any
 * sheet. Saving lays the JSON out by hand in serializeBook, and saveBook writes it through
 * QSaveFile.
 */
#include "workbook_file.h"

#include "byte_reader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <stdexcept>

namespace qv::wb {

namespace {

// First header word; serializeBook writes it and parseBook refuses any file whose first word
// differs.
const QByteArray kMagic = "QVCELL";
// The newline ending the header must lie within this many bytes from the file's start, or the file
// is refused.
constexpr std::size_t kMaxHeader = 40;

// The reasons are the program's texts, in its language; `what` names a part
// of the file (marked with QT_TRANSLATE_NOOP where it is given).
QString named(const char* what)
{
    // Uses the same "TCell" context as the QT_TRANSLATE_NOOP marks, so a part name marked there is
    // translated only when a refusal message is built.
    return QCoreApplication::translate("TCell", what);
}

// A refusal with its reason; caught at the top of parseBook.
struct Refused : std::runtime_error {
    // The reason travels as a std::string from toStdString, and parseBook turns it back with
    // fromStdString.
    explicit Refused(const QString& why) : std::runtime_error(why.toStdString()) {}
};

// Accepts only a JSON number that is whole and lies in lo..hi inclusive; e.g. 2.0 gives 2, while
// 2.5, "2" or an absent key are refused. An absent key is refused too, so every intIn call makes
// its key required. If hi < lo, as with an empty table (lo 0, hi -1), every value is refused.
int intIn(const QJsonValue& v, int lo, int hi, const char* what)
{
    // A non-number yields NaN here, but the isDouble test rejects it before the NaN comparisons
    // matter.
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || d != std::floor(d) || d < lo || d > hi)
        throw Refused(QCoreApplication::translate("TCell", "%1: не число от %2 до %3")
                          .arg(named(what))
                          .arg(lo)
                          .arg(hi));
    // d is already known to be whole and within lo..hi, both ints, so the conversion is exact.
    return static_cast<int>(d);
}

// An absent key gives an empty string, so text fields are optional; a present value must be a
// string of at most max UTF-16 units.
QString textOf(const QJsonValue& v, int max, const char* what)
{
    if (v.isUndefined())
        return {};
    if (!v.isString() || v.toString().size() > max)
        throw Refused(QCoreApplication::translate("TCell", "%1: не текст длиной не более %2 знаков")
                          .arg(named(what))
                          .arg(max));
    return v.toString();
}

// An absent key gives an empty array; only an upper bound is enforced, so callers needing an exact
// count check it themselves.
QJsonArray arrayOf(const QJsonValue& v, qsizetype max, const char* what)
{
    if (v.isUndefined())
        return {};
    if (!v.isArray() || v.toArray().size() > max)
        throw Refused(QCoreApplication::translate("TCell", "%1: не список длиной не более %2 элементов")
                          .arg(named(what))
                          .arg(max));
    return v.toArray();
}

// Starts from a default Cell and overrides only the keys present, so absent keys keep Cell's
// defaults. Index ranges come from the book's current tables.
Cell parseCell(const QJsonObject& o, const Book& book)
{
    Cell c;
    const int fonts = static_cast<int>(book.fonts.size());
    const int colors = static_cast<int>(book.colors.size());
    const int images = static_cast<int>(book.images.size());
    c.text = textOf(o.value(QLatin1String("text")), kMaxText, QT_TRANSLATE_NOOP("TCell", "текст ячейки"));
    if (o.contains(QLatin1String("font")))
        c.font =
            intIn(o.value(QLatin1String("font")), 0, fonts - 1, QT_TRANSLATE_NOOP("TCell", "шрифт ячейки"));
    if (o.contains(QLatin1String("fontStyle")))
        c.fontStyle = intIn(o.value(QLatin1String("fontStyle")), 0, 63,
                            QT_TRANSLATE_NOOP("TCell", "начертание шрифта"));
    if (o.contains(QLatin1String("fontSize"))) {
        // A non-number reads as 0 and is refused by the range; the negated test also refuses NaN.
        const double size = o.value(QLatin1String("fontSize")).toDouble(0);
        if (!(size >= 1 && size <= 409))
            throw Refused(QCoreApplication::translate("TCell", "размер шрифта не от 1 до 409"));
        c.fontSize = size;
    }
    if (o.contains(QLatin1String("align")))
        c.alignment =
            intIn(o.value(QLatin1String("align")), 0, 63, QT_TRANSLATE_NOOP("TCell", "выравнивание"));
    if (o.contains(QLatin1String("type")))
        c.typeCode = intIn(o.value(QLatin1String("type")), 0, 63, QT_TRANSLATE_NOOP("TCell", "код типа"));
    if (o.contains(QLatin1String("style")))
        c.styleCode =
            intIn(o.value(QLatin1String("style")), 0, StyleReadOnly, QT_TRANSLATE_NOOP("TCell", "код стиля"));
    if (o.contains(QLatin1String("fg")))
        c.textColor =
            intIn(o.value(QLatin1String("fg")), 0, colors - 1, QT_TRANSLATE_NOOP("TCell", "цвет текста"));
    // Unlike fg, the background also accepts -1 besides table indices.
    if (o.contains(QLatin1String("bg")))
        c.backColor =
            intIn(o.value(QLatin1String("bg")), -1, colors - 1, QT_TRANSLATE_NOOP("TCell", "цвет фона"));
    if (o.contains(QLatin1String("border"))) {
        const QJsonArray b =
            arrayOf(o.value(QLatin1String("border")), 4, QT_TRANSLATE_NOOP("TCell", "рамка"));
        // arrayOf only caps the count at four, so exactly four edges are demanded here.
        if (b.size() != 4)
            throw Refused(QCoreApplication::translate("TCell", "рамка задана не четырьмя краями"));
        for (int i = 0; i < 4; ++i)
            c.border[static_cast<std::size_t>(i)] =
                intIn(b[i], 0, BorderThinGrey, QT_TRANSLATE_NOOP("TCell", "код края рамки"));
    }
    if (o.contains(QLatin1String("deco")))
        c.decoration = intIn(o.value(QLatin1String("deco")), 0, 63, QT_TRANSLATE_NOOP("TCell", "оформление"));
    c.note = textOf(o.value(QLatin1String("note")), kMaxText, QT_TRANSLATE_NOOP("TCell", "примечание"));
    c.dropList =
        textOf(o.value(QLatin1String("list")), kMaxText, QT_TRANSLATE_NOOP("TCell", "список выбора"));
    // "place" is read only when an image is given, and is then required, because intIn refuses an
    // absent value.
    if (o.contains(QLatin1String("image"))) {
        c.image = intIn(o.value(QLatin1String("image")), 0, images - 1,
                        QT_TRANSLATE_NOOP("TCell", "рисунок ячейки"));
        c.placement = intIn(o.value(QLatin1String("place")), PlaceFit, PlaceStretch,
                            QT_TRANSLATE_NOOP("TCell", "размещение"));
    }
    return c;
}

// cellBudget is shared by all sheets of a book: each sheet's cell array may hold at most the
// remaining budget, which is then reduced. E.g. a budget of 100 and a first sheet of 60 cells
// allow at most 40 cells on the next sheets together.
Sheet parseSheet(const QJsonObject& o, const Book& book, int* cellBudget)
{
    Sheet s;
    s.label = textOf(o.value(QLatin1String("label")), kMaxLabel, QT_TRANSLATE_NOOP("TCell", "имя листа"));
    const QJsonArray widths =
        arrayOf(o.value(QLatin1String("widths")), kMaxColumns, QT_TRANSLATE_NOOP("TCell", "ширины столбцов"));
    const QJsonArray heights =
        arrayOf(o.value(QLatin1String("heights")), kMaxRows, QT_TRANSLATE_NOOP("TCell", "высоты строк"));
    // Widths and heights are read before anything else, because the later checks take their ranges
    // from s.rows() and s.columns().
    if (widths.isEmpty() || heights.isEmpty())
        throw Refused(QCoreApplication::translate("TCell", "у листа нет столбцов или строк"));
    for (const QJsonValue& w : widths)
        s.widths.push_back(intIn(w, 0, kMaxExtent, QT_TRANSLATE_NOOP("TCell", "ширина столбца")));
    for (const QJsonValue& h : heights)
        s.heights.push_back(intIn(h, 0, kMaxExtent, QT_TRANSLATE_NOOP("TCell", "высота строки")));
    // Optional: files written before rows could be hidden have no such key.
    for (const QJsonValue& h :
         arrayOf(o.value(QLatin1String("hidden")), kMaxRows, QT_TRANSLATE_NOOP("TCell", "скрытые строки"))) {
        // A row listed twice is refused, because std::set::insert reports the duplicate.
        const int row = intIn(h, 0, s.rows() - 1, QT_TRANSLATE_NOOP("TCell", "скрытая строка"));
        if (!s.hiddenRows.insert(row).second)
            throw Refused(QCoreApplication::translate("TCell", "строка %1 скрыта дважды").arg(row));
    }
    const QJsonArray sw =
        arrayOf(o.value(QLatin1String("switches")), 3, QT_TRANSLATE_NOOP("TCell", "переключатели листа"));
    // Fewer than three switches are allowed; the rest keep the Sheet's defaults.
    for (qsizetype i = 0; i < sw.size(); ++i)
        s.switches[static_cast<std::size_t>(i)] =
            intIn(sw[i], -1000, 1000, QT_TRANSLATE_NOOP("TCell", "переключатель листа"));
    // The number of merges is capped at the per-book cell limit.
    const QJsonArray merges = arrayOf(o.value(QLatin1String("merges")), kMaxCellsPerBook,
                                      QT_TRANSLATE_NOOP("TCell", "объединения"));
    for (const QJsonValue& mv : merges) {
        const QJsonArray m = arrayOf(mv, 4, QT_TRANSLATE_NOOP("TCell", "объединение"));
        if (m.size() != 4)
            throw Refused(QCoreApplication::translate("TCell", "объединение задано не четырьмя числами"));
        // Each merge is [c1, r1, c2, r2]. c2 and r2 may not be below c1 and r1, so every block is
        // normalised. E.g. [1,2,3,2] spans columns 1 to 3 of row 2, with corners inclusive.
        const int c1 = intIn(m[0], 0, s.columns() - 1, QT_TRANSLATE_NOOP("TCell", "столбец объединения"));
        const int r1 = intIn(m[1], 0, s.rows() - 1, QT_TRANSLATE_NOOP("TCell", "строка объединения"));
        const int c2 = intIn(m[2], c1, s.columns() - 1, QT_TRANSLATE_NOOP("TCell", "столбец объединения"));
        const int r2 = intIn(m[3], r1, s.rows() - 1, QT_TRANSLATE_NOOP("TCell", "строка объединения"));
        const QRect block(QPoint(c1, r1), QPoint(c2, r2));
        // Each new block is compared with every block already accepted; any overlap, including
        // sharing one cell, is refused.
        for (const QRect& other : s.merges)
            if (other.intersects(block))
                throw Refused(QCoreApplication::translate("TCell", "объединения перекрываются"));
        s.merges.push_back(block);
    }
    const QJsonArray cells =
        arrayOf(o.value(QLatin1String("cells")), *cellBudget, QT_TRANSLATE_NOOP("TCell", "ячейки"));
    *cellBudget -= static_cast<int>(cells.size());
    for (const QJsonValue& cv : cells) {
        if (!cv.isObject())
            throw Refused(QCoreApplication::translate("TCell", "ячейка задана не объектом"));
        const QJsonObject co = cv.toObject();
        const int col = intIn(co.value(QLatin1String("c")), 0, s.columns() - 1,
                              QT_TRANSLATE_NOOP("TCell", "столбец ячейки"));
        const int row =
            intIn(co.value(QLatin1String("r")), 0, s.rows() - 1, QT_TRANSLATE_NOOP("TCell", "строка ячейки"));
        // Cells are keyed (row, col), but the message names them column first; the same position
        // given twice is refused.
        if (!s.cells.emplace(std::pair(row, col), parseCell(co, book)).second)
            throw Refused(
                QCoreApplication::translate("TCell", "ячейка %1,%2 задана дважды").arg(col).arg(row));
    }
    return s;
}

// Tables are parsed before sheets because parseCell checks its font, colour and image indices
// against them. Both fonts and colours must have at least one entry.
Book parseBody(const QJsonObject& root)
{
    Book book;
    for (const QJsonValue& f : arrayOf(root.value(QLatin1String("fonts")), kMaxTableEntries,
                                       QT_TRANSLATE_NOOP("TCell", "шрифты"))) {
        const QString name = textOf(f, kMaxLabel, QT_TRANSLATE_NOOP("TCell", "имя шрифта"));
        if (name.isEmpty())
            throw Refused(QCoreApplication::translate("TCell", "у шрифта нет имени"));
        book.fonts.append(name);
    }
    for (const QJsonValue& c :
         arrayOf(root.value(QLatin1String("colors")), kMaxTableEntries, QT_TRANSLATE_NOOP("TCell", "цвета")))
        book.colors.push_back(
            static_cast<unsigned>(intIn(c, 0, 0xFFFFFF, QT_TRANSLATE_NOOP("TCell", "цвет"))));
    if (book.fonts.isEmpty() || book.colors.empty())
        throw Refused(QCoreApplication::translate("TCell", "таблица шрифтов или цветов пуста"));
    int index = 0;
    for (const QJsonValue& i :
         arrayOf(root.value(QLatin1String("images")), kMaxImages, QT_TRANSLATE_NOOP("TCell", "рисунки"))) {
        // An image's base64 text is capped at the whole file's byte limit.
        const QString text =
            textOf(i, static_cast<int>(kMaxFileBytes), QT_TRANSLATE_NOOP("TCell", "рисунок"));
        const auto decoded =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QImage img;
        QString why;
        // Invalid base64 gets its own message; otherwise the reason comes from decodePicture,
        // which names the picture by its position in the list.
        if (!decoded ||
            !decodePicture(*decoded, QCoreApplication::translate("TCell", "рисунок %1").arg(index), &img,
                           &why))
            throw Refused(
                decoded
                    ? why
                    : QCoreApplication::translate("TCell", "рисунок %1 не в кодировке base64").arg(index));
        // Every stored image is converted to ARGB32, whatever format it was decoded from.
        book.images.push_back(img.convertToFormat(QImage::Format_ARGB32));
        ++index;
    }
    const QJsonArray sheets =
        arrayOf(root.value(QLatin1String("sheets")), kMaxSheets, QT_TRANSLATE_NOOP("TCell", "листы"));
    if (sheets.isEmpty())
        throw Refused(QCoreApplication::translate("TCell", "в книге нет ни одного листа"));
    int cellBudget = kMaxCellsPerBook;
    for (const QJsonValue& sv : sheets) {
        if (!sv.isObject())
            throw Refused(QCoreApplication::translate("TCell", "лист задан не объектом"));
        book.sheets.push_back(parseSheet(sv.toObject(), book, &cellBudget));
    }
    // "current" is required and must index an existing sheet; at least one sheet is guaranteed
    // above.
    book.currentSheet =
        intIn(root.value(QLatin1String("current")), 0, static_cast<int>(book.sheets.size()) - 1,
              QT_TRANSLATE_NOOP("TCell", "текущий лист"));
    const Sheet& cur = book.sheets[static_cast<std::size_t>(book.currentSheet)];
    const QJsonArray sel =
        arrayOf(root.value(QLatin1String("selected")), 2, QT_TRANSLATE_NOOP("TCell", "выбранная ячейка"));
    // The selection is optional. An absent or single-element array leaves the Book's defaults, and
    // two values are range-checked against the current sheet.
    if (sel.size() == 2) {
        book.selCol = intIn(sel[0], 0, cur.columns() - 1, QT_TRANSLATE_NOOP("TCell", "выбранный столбец"));
        book.selRow = intIn(sel[1], 0, cur.rows() - 1, QT_TRANSLATE_NOOP("TCell", "выбранная строка"));
    }
    return book;
}

// Writes only the fields that differ from a default Cell, the reverse of parseCell, which restores
// absent keys from the same defaults. "image" and "place" go together because parseCell requires
// "place" whenever "image" is present. The caller adds "c" and "r".
QJsonObject cellJson(const Cell& c)
{
    const Cell d;
    QJsonObject o;
    if (c.text != d.text)
        o.insert(QLatin1String("text"), c.text);
    if (c.font != d.font)
        o.insert(QLatin1String("font"), c.font);
    if (c.fontStyle != d.fontStyle)
        o.insert(QLatin1String("fontStyle"), c.fontStyle);
    if (c.fontSize != d.fontSize)
        o.insert(QLatin1String("fontSize"), c.fontSize);
    if (c.alignment != d.alignment)
        o.insert(QLatin1String("align"), c.alignment);
    if (c.typeCode != d.typeCode)
        o.insert(QLatin1String("type"), c.typeCode);
    if (c.styleCode != d.styleCode)
        o.insert(QLatin1String("style"), c.styleCode);
    if (c.textColor != d.textColor)
        o.insert(QLatin1String("fg"), c.textColor);
    if (c.backColor != d.backColor)
        o.insert(QLatin1String("bg"), c.backColor);
    if (c.border != d.border)
        o.insert(QLatin1String("border"), QJsonArray{c.border[0], c.border[1], c.border[2], c.border[3]});
    if (c.decoration != d.decoration)
        o.insert(QLatin1String("deco"), c.decoration);
    if (c.note != d.note)
        o.insert(QLatin1String("note"), c.note);
    if (c.dropList != d.dropList)
        o.insert(QLatin1String("list"), c.dropList);
    if (c.image >= 0) {
        o.insert(QLatin1String("image"), c.image);
        o.insert(QLatin1String("place"), c.placement);
    }
    return o;
}

} // namespace

// Takes the size from the image header before decoding, so an image with a side over kMaxImageSide
// is refused before its pixels are allocated.
bool decodePicture(const QByteArray& bytes, const QString& name, QImage* out, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A format that cannot report its size gives an invalid QSize, and the picture is refused.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) {
        *error = QCoreApplication::translate("TCell", "%1 не является рисунком").arg(name);
        return false;
    }
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        *error = QCoreApplication::translate("TCell", "%1: %2 x %3 пикселей, больше %4")
                     .arg(name)
                     .arg(size.width())
                     .arg(size.height())
                     .arg(kMaxImageSide);
        return false;
    }
    QImage img;
    // A decoded size differing from the announced one is refused as well.
    if (!reader.read(&img) || img.size() != size) {
        *error = QStringLiteral("%1: %2").arg(name, reader.errorString());
        return false;
    }
    *out = img;
    return true;
}

// Checks the size reported on open first, then reads in pieces and refuses once the running total
// would pass max, which also covers a file that grows while it is read. On failure, out may hold a
// partial prefix.
bool readBounded(const QString& path, qint64 max, QByteArray* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("TCell", "Не удалось открыть %1: %2").arg(path, f.errorString());
        return false;
    }
    if (f.size() > max) {
        *error =
            QCoreApplication::translate("TCell", "%1: %2 байт, больше %3").arg(path).arg(f.size()).arg(max);
        return false;
    }
    // Read in pieces: asking for max + 1 bytes at once would allocate (and
    // clear) the whole bound for every small file.
    out->clear();
    // 64 KiB buffer on the stack, reused for every piece.
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = f.read(piece, sizeof piece);
        if (n == 0)
            break;
        if (n < 0 || out->size() + n > max) {
            *error = QCoreApplication::translate("TCell", "Не удалось прочитать %1: %2")
                         .arg(path, f.errorString());
            return false;
        }
        out->append(piece, n);
    }
    return true;
}

bool readPictureFile(const QString& path, QImage* out, QString* error)
{
    QByteArray bytes;
    // Picture files have their own size bound, and errors name the picture by its path.
    return readBounded(path, kMaxPictureFileBytes, &bytes, error) && decodePicture(bytes, path, out, error);
}

// Expects "<kMagic> <kFormatVersion> <length>\n" followed by exactly length bytes of JSON whose
// root is an object. Any Refused or qv::BoundsError thrown on the way is reported as "name:
// reason", and false is returned.
bool parseBook(const QByteArray& bytes, const QString& name, Book* out, QString* error)
{
    try {
        const qv::ByteReader file(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                  name.toStdString());
        if (bytes.size() > kMaxFileBytes)
            throw Refused(QCoreApplication::translate("TCell", "%1 байт, больше %2")
                              .arg(bytes.size())
                              .arg(kMaxFileBytes));
        // The search covers the whole data, but a newline beyond kMaxHeader bytes is refused all
        // the same.
        const qsizetype eol = bytes.indexOf('\n');
        if (eol < 0 || static_cast<std::size_t>(eol) > kMaxHeader)
            throw Refused(QCoreApplication::translate("TCell", "нет заголовка книги"));
        const std::string_view head = file.bytes(0, static_cast<std::size_t>(eol));
        const QList<QByteArray> header =
            QByteArray(head.data(), static_cast<qsizetype>(head.size())).split(' ');
        // Splitting on single spaces means a doubled space yields an empty word, making the count
        // differ from three.
        if (header.size() != 3 || header[0] != kMagic)
            throw Refused(QCoreApplication::translate("TCell", "это не файл книги"));
        bool okVersion = false, okLength = false;
        const int version = header[1].toInt(&okVersion);
        const qint64 declared = header[2].toLongLong(&okLength);
        if (!okVersion || version != kFormatVersion)
            throw Refused(QCoreApplication::translate("TCell", "формат книги %1 неизвестен")
                              .arg(QString::fromLatin1(header[1])));
        // eol is an index inside the data, so bodyAt is at most file.size() and have cannot wrap.
        const std::size_t bodyAt = static_cast<std::size_t>(eol) + 1;
        const std::size_t have = file.size() - bodyAt;
        // The declared length must match exactly: trailing or missing bytes are refused, e.g. a
        // header saying 1234 before 1235 body bytes.
        if (!okLength || declared < 0 || static_cast<std::size_t>(declared) != have)
            throw Refused(QCoreApplication::translate("TCell", "длина %1, а по заголовку %2")
                              .arg(have)
                              .arg(QString::fromLatin1(header[2])));
        const std::string_view body = file.sub(bodyAt, have, "body").bytes(0, have);
        QJsonParseError perr;
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray(body.data(), static_cast<qsizetype>(body.size())), &perr);
        // perr.offset counts from the start of the body, not of the file.
        if (perr.error != QJsonParseError::NoError || !doc.isObject())
            throw Refused(QCoreApplication::translate("TCell", "ошибка формата в байте %1: %2")
                              .arg(perr.offset)
                              .arg(perr.errorString()));
        *out = parseBody(doc.object());
        return true;
    } catch (const Refused& e) {
        *error = QStringLiteral("%1: %2").arg(name, QString::fromStdString(e.what()));
    } catch (const qv::BoundsError& e) {
        *error = QStringLiteral("%1: %2").arg(name, QString::fromStdString(e.what()));
    }
    // Reached only through one of the catch blocks, after *error has been set.
    return false;
}

// Reads at most kMaxFileBytes, the same bound parseBook checks again.
bool loadBook(const QString& path, Book* out, QString* error)
{
    QByteArray bytes;
    return readBounded(path, kMaxFileBytes, &bytes, error) && parseBook(bytes, path, out, error);
}

namespace {

// Qt's JSON reader drops a raw U+FEFF inside a string (a byte-order mark in
// the middle of an imported cell, say); written escaped it loads back.
QByteArray escapeByteOrderMarks(QByteArray json)
{
    // Replaces every occurrence in the copy taken by value, then returns it.
    return json.replace("\xEF\xBB\xBF", "\\ufeff");
}

QByteArray compact(const QJsonArray& a)
{
    return escapeByteOrderMarks(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QByteArray compact(const QJsonObject& o)
{
    return escapeByteOrderMarks(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// "key":value for a hand-laid object.
QByteArray member(const char* key, const QByteArray& json)
{
    // No escaping is done; in the code shown, keys are only ever fixed literals.
    return '"' + QByteArray(key) + "\":" + json;
}

// The hidden rows' key, only where rows are hidden, so that a workbook
// without any is written as before.
QByteArray hiddenMember(const Sheet& s)
{
    // Returns nothing for no hidden rows. The leading ",\n" is part of the member, so the
    // surrounding layout stays valid JSON either way.
    if (s.hiddenRows.empty())
        return {};
    QJsonArray rows;
    for (int row : s.hiddenRows)
        rows.append(row);
    return ",\n" + member("hidden", compact(rows));
}

} // namespace

// JSON laid out a cell, a picture or a sheet's header per line, so that the
// files read and compare well as text.
QByteArray serializeBook(const Book& book)
{
    // Colours go through int because QJsonArray stores JSON numbers; parseBody only ever accepts
    // values up to 0xFFFFFF.
    QJsonArray colors;
    for (unsigned c : book.colors)
        colors.append(static_cast<int>(c));
    // Key order here differs from reading order; parseBody looks keys up by name, so the order
    // does not matter.
    QByteArray body = "{" + member("fonts", compact(QJsonArray::fromStringList(book.fonts))) + ",\n" +
                      member("colors", compact(colors)) + ",\n" +
                      member("current", QByteArray::number(book.currentSheet)) + ",\n" +
                      member("selected", compact(QJsonArray{book.selCol, book.selRow})) + ",\n" +
                      member("images", "[");
    for (std::size_t i = 0; i < book.images.size(); ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Every image is re-encoded as PNG and written as a base64 string, which parseBody decodes
        // back through decodePicture.
        book.images[i].save(&buffer, "PNG");
        // The first entry is preceded by a newline alone, each later one by a comma and a newline,
        // giving one picture per line.
        body += (i ? ",\n\"" : "\n\"") + png.toBase64() + '"';
    }
    body += "],\n" + member("sheets", "[");
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const Sheet& s = book.sheets[i];
        QJsonArray widths, heights, merges;
        for (int w : s.widths)
            widths.append(w);
        for (int h : s.heights)
            heights.append(h);
        for (const QRect& m : s.merges)
            merges.append(QJsonArray{m.left(), m.top(), m.right(), m.bottom()});
        // The label is made a JSON string literal by compacting a one-element array and cutting
        // off the brackets, so it is escaped like other values, byte-order marks included. E.g. ab
        // becomes ["ab"] and then "ab".
        body += (i ? ",\n{" : "\n{") + member("label", compact(QJsonArray{s.label}).mid(1).chopped(1)) +
                ",\n" + member("widths", compact(widths)) + ",\n" + member("heights", compact(heights)) +
                ",\n" + member("switches", compact(QJsonArray{s.switches[0], s.switches[1], s.switches[2]})) +
                hiddenMember(s) + ",\n" + member("merges", compact(merges)) + ",\n" + member("cells", "[");
        bool first = true;
        for (const auto& [key, c] : s.cells) {
            // Default cells are not written, so cells equal to a default Cell do not appear in the
            // file.
            if (c.isDefault())
                continue;
            QJsonObject co = cellJson(c);
            // "c" takes the key's column (second) and "r" its row (first), matching parseSheet's
            // (row, col) key.
            co.insert(QLatin1String("c"), key.second);
            co.insert(QLatin1String("r"), key.first);
            body += (first ? "\n" : ",\n") + compact(co);
            first = false;
        }
        body += "]}";
    }
    body += "]}\n";
    // The declared length is body.size() in bytes, including the final newline, which is exactly
    // what parseBook compares against the bytes after the header's newline.
    return kMagic + ' ' + QByteArray::number(kFormatVersion) + ' ' + QByteArray::number(body.size()) + '\n' +
           body;
}

// QSaveFile writes to a temporary file and replaces the target only on a successful commit, so a
// failed save leaves any existing file unchanged. commit also fails if an earlier write failed.
bool saveBook(const Book& book, const QString& path, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error =
            QCoreApplication::translate("TCell", "Не удалось записать %1: %2").arg(path, f.errorString());
        return false;
    }
    f.write(serializeBook(book));
    if (!f.commit()) {
        *error =
            QCoreApplication::translate("TCell", "Не удалось записать %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace qv::wb

#include "workbook_file.h"

#include "byte_reader.h"

#include <QBuffer>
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

const QByteArray kMagic = "QVCELL";
constexpr std::size_t kMaxHeader = 40;

// A refusal with its reason; caught at the top of parseBook.
struct Refused : std::runtime_error {
    explicit Refused(const QString& why) : std::runtime_error(why.toStdString()) {}
};

int intIn(const QJsonValue& v, int lo, int hi, const char* what)
{
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || d != std::floor(d) || d < lo || d > hi)
        throw Refused(
            QStringLiteral("%1 is not a number from %2 to %3").arg(QLatin1String(what)).arg(lo).arg(hi));
    return static_cast<int>(d);
}

QString textOf(const QJsonValue& v, int max, const char* what)
{
    if (v.isUndefined())
        return {};
    if (!v.isString() || v.toString().size() > max)
        throw Refused(
            QStringLiteral("%1 is not a text of at most %2 characters").arg(QLatin1String(what)).arg(max));
    return v.toString();
}

QJsonArray arrayOf(const QJsonValue& v, qsizetype max, const char* what)
{
    if (v.isUndefined())
        return {};
    if (!v.isArray() || v.toArray().size() > max)
        throw Refused(
            QStringLiteral("%1 is not a list of at most %2 entries").arg(QLatin1String(what)).arg(max));
    return v.toArray();
}

Cell parseCell(const QJsonObject& o, const Book& book)
{
    Cell c;
    const int fonts = static_cast<int>(book.fonts.size());
    const int colors = static_cast<int>(book.colors.size());
    const int images = static_cast<int>(book.images.size());
    c.text = textOf(o.value(QLatin1String("text")), kMaxText, "cell text");
    if (o.contains(QLatin1String("font")))
        c.font = intIn(o.value(QLatin1String("font")), 0, fonts - 1, "cell font");
    if (o.contains(QLatin1String("fontStyle")))
        c.fontStyle = intIn(o.value(QLatin1String("fontStyle")), 0, 63, "font style");
    if (o.contains(QLatin1String("fontSize"))) {
        const double size = o.value(QLatin1String("fontSize")).toDouble(0);
        if (!(size >= 1 && size <= 409))
            throw Refused(QStringLiteral("font size is not from 1 to 409"));
        c.fontSize = size;
    }
    if (o.contains(QLatin1String("align")))
        c.alignment = intIn(o.value(QLatin1String("align")), 0, 63, "alignment");
    if (o.contains(QLatin1String("type")))
        c.typeCode = intIn(o.value(QLatin1String("type")), 0, 63, "type code");
    if (o.contains(QLatin1String("style")))
        c.styleCode = intIn(o.value(QLatin1String("style")), 0, StyleReadOnly, "style code");
    if (o.contains(QLatin1String("fg")))
        c.textColor = intIn(o.value(QLatin1String("fg")), 0, colors - 1, "text colour");
    if (o.contains(QLatin1String("bg")))
        c.backColor = intIn(o.value(QLatin1String("bg")), -1, colors - 1, "back colour");
    if (o.contains(QLatin1String("border"))) {
        const QJsonArray b = arrayOf(o.value(QLatin1String("border")), 4, "borders");
        if (b.size() != 4)
            throw Refused(QStringLiteral("borders are not four edges"));
        for (int i = 0; i < 4; ++i)
            c.border[static_cast<std::size_t>(i)] = intIn(b[i], 0, BorderThinGrey, "border code");
    }
    if (o.contains(QLatin1String("deco")))
        c.decoration = intIn(o.value(QLatin1String("deco")), 0, 63, "decoration");
    c.note = textOf(o.value(QLatin1String("note")), kMaxText, "note");
    c.dropList = textOf(o.value(QLatin1String("list")), kMaxText, "drop list");
    if (o.contains(QLatin1String("image"))) {
        c.image = intIn(o.value(QLatin1String("image")), 0, images - 1, "cell picture");
        c.placement = intIn(o.value(QLatin1String("place")), PlaceFit, PlaceStretch, "placement");
    }
    return c;
}

Sheet parseSheet(const QJsonObject& o, const Book& book, int* cellBudget)
{
    Sheet s;
    s.label = textOf(o.value(QLatin1String("label")), kMaxLabel, "sheet label");
    const QJsonArray widths = arrayOf(o.value(QLatin1String("widths")), kMaxColumns, "column widths");
    const QJsonArray heights = arrayOf(o.value(QLatin1String("heights")), kMaxRows, "row heights");
    if (widths.isEmpty() || heights.isEmpty())
        throw Refused(QStringLiteral("a sheet has no columns or no rows"));
    for (const QJsonValue& w : widths)
        s.widths.push_back(intIn(w, 0, kMaxExtent, "column width"));
    for (const QJsonValue& h : heights)
        s.heights.push_back(intIn(h, 0, kMaxExtent, "row height"));
    const QJsonArray sw = arrayOf(o.value(QLatin1String("switches")), 3, "sheet switches");
    for (qsizetype i = 0; i < sw.size(); ++i)
        s.switches[static_cast<std::size_t>(i)] = intIn(sw[i], -1000, 1000, "sheet switch");
    const QJsonArray merges = arrayOf(o.value(QLatin1String("merges")), kMaxCellsPerBook, "merges");
    for (const QJsonValue& mv : merges) {
        const QJsonArray m = arrayOf(mv, 4, "merge");
        if (m.size() != 4)
            throw Refused(QStringLiteral("a merge is not four numbers"));
        const int c1 = intIn(m[0], 0, s.columns() - 1, "merge column");
        const int r1 = intIn(m[1], 0, s.rows() - 1, "merge row");
        const int c2 = intIn(m[2], c1, s.columns() - 1, "merge column");
        const int r2 = intIn(m[3], r1, s.rows() - 1, "merge row");
        const QRect block(QPoint(c1, r1), QPoint(c2, r2));
        for (const QRect& other : s.merges)
            if (other.intersects(block))
                throw Refused(QStringLiteral("merges overlap"));
        s.merges.push_back(block);
    }
    const QJsonArray cells = arrayOf(o.value(QLatin1String("cells")), *cellBudget, "cells");
    *cellBudget -= static_cast<int>(cells.size());
    for (const QJsonValue& cv : cells) {
        if (!cv.isObject())
            throw Refused(QStringLiteral("a cell is not an object"));
        const QJsonObject co = cv.toObject();
        const int col = intIn(co.value(QLatin1String("c")), 0, s.columns() - 1, "cell column");
        const int row = intIn(co.value(QLatin1String("r")), 0, s.rows() - 1, "cell row");
        if (!s.cells.emplace(std::pair(row, col), parseCell(co, book)).second)
            throw Refused(QStringLiteral("cell %1,%2 is given twice").arg(col).arg(row));
    }
    return s;
}

Book parseBody(const QJsonObject& root)
{
    Book book;
    for (const QJsonValue& f : arrayOf(root.value(QLatin1String("fonts")), kMaxTableEntries, "fonts")) {
        const QString name = textOf(f, kMaxLabel, "font name");
        if (name.isEmpty())
            throw Refused(QStringLiteral("a font has no name"));
        book.fonts.append(name);
    }
    for (const QJsonValue& c : arrayOf(root.value(QLatin1String("colors")), kMaxTableEntries, "colours"))
        book.colors.push_back(static_cast<unsigned>(intIn(c, 0, 0xFFFFFF, "colour")));
    if (book.fonts.isEmpty() || book.colors.empty())
        throw Refused(QStringLiteral("the font or colour table is empty"));
    int index = 0;
    for (const QJsonValue& i : arrayOf(root.value(QLatin1String("images")), kMaxImages, "pictures")) {
        const QString text = textOf(i, static_cast<int>(kMaxFileBytes), "picture");
        const auto decoded =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QImage img;
        QString why;
        if (!decoded || !decodePicture(*decoded, QStringLiteral("picture %1").arg(index), &img, &why))
            throw Refused(decoded ? why : QStringLiteral("picture %1 is not base64").arg(index));
        book.images.push_back(img.convertToFormat(QImage::Format_ARGB32));
        ++index;
    }
    const QJsonArray sheets = arrayOf(root.value(QLatin1String("sheets")), kMaxSheets, "sheets");
    if (sheets.isEmpty())
        throw Refused(QStringLiteral("the workbook has no sheet"));
    int cellBudget = kMaxCellsPerBook;
    for (const QJsonValue& sv : sheets) {
        if (!sv.isObject())
            throw Refused(QStringLiteral("a sheet is not an object"));
        book.sheets.push_back(parseSheet(sv.toObject(), book, &cellBudget));
    }
    book.currentSheet = intIn(root.value(QLatin1String("current")), 0,
                              static_cast<int>(book.sheets.size()) - 1, "current sheet");
    const Sheet& cur = book.sheets[static_cast<std::size_t>(book.currentSheet)];
    const QJsonArray sel = arrayOf(root.value(QLatin1String("selected")), 2, "selected cell");
    if (sel.size() == 2) {
        book.selCol = intIn(sel[0], 0, cur.columns() - 1, "selected column");
        book.selRow = intIn(sel[1], 0, cur.rows() - 1, "selected row");
    }
    return book;
}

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

bool decodePicture(const QByteArray& bytes, const QString& name, QImage* out, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) {
        *error = QStringLiteral("%1 is not a picture").arg(name);
        return false;
    }
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        *error = QStringLiteral("%1 is %2 x %3 pixels, more than %4")
                     .arg(name)
                     .arg(size.width())
                     .arg(size.height())
                     .arg(kMaxImageSide);
        return false;
    }
    QImage img;
    if (!reader.read(&img) || img.size() != size) {
        *error = QStringLiteral("%1: %2").arg(name, reader.errorString());
        return false;
    }
    *out = img;
    return true;
}

namespace {

bool readBounded(const QString& path, qint64 max, QByteArray* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open %1: %2").arg(path, f.errorString());
        return false;
    }
    if (f.size() > max) {
        *error = QStringLiteral("%1 is %2 bytes, more than %3").arg(path).arg(f.size()).arg(max);
        return false;
    }
    *out = f.read(max + 1);
    if (out->size() > max || f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace

bool readPictureFile(const QString& path, QImage* out, QString* error)
{
    QByteArray bytes;
    return readBounded(path, kMaxPictureFileBytes, &bytes, error) && decodePicture(bytes, path, out, error);
}

bool parseBook(const QByteArray& bytes, const QString& name, Book* out, QString* error)
{
    try {
        const qv::ByteReader file(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                  name.toStdString());
        if (bytes.size() > kMaxFileBytes)
            throw Refused(QStringLiteral("%1 bytes, more than %2").arg(bytes.size()).arg(kMaxFileBytes));
        const qsizetype eol = bytes.indexOf('\n');
        if (eol < 0 || static_cast<std::size_t>(eol) > kMaxHeader)
            throw Refused(QStringLiteral("no workbook header"));
        const std::string_view head = file.bytes(0, static_cast<std::size_t>(eol));
        const QList<QByteArray> header =
            QByteArray(head.data(), static_cast<qsizetype>(head.size())).split(' ');
        if (header.size() != 3 || header[0] != kMagic)
            throw Refused(QStringLiteral("not a workbook file"));
        bool okVersion = false, okLength = false;
        const int version = header[1].toInt(&okVersion);
        const qint64 declared = header[2].toLongLong(&okLength);
        if (!okVersion || version != kFormatVersion)
            throw Refused(
                QStringLiteral("workbook format %1 is not known").arg(QString::fromLatin1(header[1])));
        const std::size_t bodyAt = static_cast<std::size_t>(eol) + 1;
        const std::size_t have = file.size() - bodyAt;
        if (!okLength || declared < 0 || static_cast<std::size_t>(declared) != have)
            throw Refused(
                QStringLiteral("length %1, header says %2").arg(have).arg(QString::fromLatin1(header[2])));
        const std::string_view body = file.sub(bodyAt, have, "body").bytes(0, have);
        QJsonParseError perr;
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray(body.data(), static_cast<qsizetype>(body.size())), &perr);
        if (perr.error != QJsonParseError::NoError || !doc.isObject())
            throw Refused(
                QStringLiteral("malformed at byte %1: %2").arg(perr.offset).arg(perr.errorString()));
        *out = parseBody(doc.object());
        return true;
    } catch (const Refused& e) {
        *error = QStringLiteral("%1: %2").arg(name, QString::fromStdString(e.what()));
    } catch (const qv::BoundsError& e) {
        *error = QStringLiteral("%1: %2").arg(name, QString::fromStdString(e.what()));
    }
    return false;
}

bool loadBook(const QString& path, Book* out, QString* error)
{
    QByteArray bytes;
    return readBounded(path, kMaxFileBytes, &bytes, error) && parseBook(bytes, path, out, error);
}

namespace {

QByteArray compact(const QJsonArray& a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// "key":value for a hand-laid object.
QByteArray member(const char* key, const QByteArray& json)
{
    return '"' + QByteArray(key) + "\":" + json;
}

} // namespace

// JSON laid out a cell, a picture or a sheet's header per line, so that the
// files read and compare well as text.
QByteArray serializeBook(const Book& book)
{
    QJsonArray colors;
    for (unsigned c : book.colors)
        colors.append(static_cast<int>(c));
    QByteArray body = "{" + member("fonts", compact(QJsonArray::fromStringList(book.fonts))) + ",\n" +
                      member("colors", compact(colors)) + ",\n" +
                      member("current", QByteArray::number(book.currentSheet)) + ",\n" +
                      member("selected", compact(QJsonArray{book.selCol, book.selRow})) + ",\n" +
                      member("images", "[");
    for (std::size_t i = 0; i < book.images.size(); ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        book.images[i].save(&buffer, "PNG");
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
        body += (i ? ",\n{" : "\n{") + member("label", compact(QJsonArray{s.label}).mid(1).chopped(1)) +
                ",\n" + member("widths", compact(widths)) + ",\n" + member("heights", compact(heights)) +
                ",\n" + member("switches", compact(QJsonArray{s.switches[0], s.switches[1], s.switches[2]})) +
                ",\n" + member("merges", compact(merges)) + ",\n" + member("cells", "[");
        bool first = true;
        for (const auto& [key, c] : s.cells) {
            if (c.isDefault())
                continue;
            QJsonObject co = cellJson(c);
            co.insert(QLatin1String("c"), key.second);
            co.insert(QLatin1String("r"), key.first);
            body += (first ? "\n" : ",\n") + compact(co);
            first = false;
        }
        body += "]}";
    }
    body += "]}\n";
    return kMagic + ' ' + QByteArray::number(kFormatVersion) + ' ' + QByteArray::number(body.size()) + '\n' +
           body;
}

bool saveBook(const Book& book, const QString& path, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    f.write(serializeBook(book));
    if (!f.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace qv::wb

/*
 * Turns a QTextDocument into RTF bytes and saves them in one step. RichTextFromDocument walks
 * every block and fragment and asks a ColourTable for the index of each fragment's foreground
 * colour. It emits a \cf switch only when that index changes, and passes the text through
 * appendEscaped. The header, font table and colour table are assembled after the body, because the
 * table is complete only once every fragment has been seen. SaveRichText writes the result through
 * QSaveFile.
 */
#include "rich_text_writer.h"

#include <QColor>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace {

// Used when the default font reports no positive point size. RTF \fs counts half-points, so 9
// becomes \fs18.
constexpr int kDefaultPointSize = 9;

// Escapes text for RTF: control characters of RTF, line separators, and \u
// for everything past ASCII (UTF-16 units, signed, "?" as the fallback).
void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            // Control characters below 0x20 other than tab and newline match no branch and are
            // left out.
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
}

class ColourTable {
  public:
    // 0 is the default (automatic) colour.
    int indexOf(const QColor& colour)
    {
        // A colour that is not set maps to 0, the empty first entry of the table.
        if (!colour.isValid())
            return 0;
        const QRgb rgb = colour.rgb();
        // Indexes are one-based and found by linear search. Red, then blue, then red again give 1,
        // 2, 1.
        for (std::size_t i = 0; i < colours_.size(); ++i)
            if (colours_[i] == rgb)
                return int(i) + 1;
        colours_.push_back(rgb);
        return int(colours_.size());
    }
    QByteArray table() const
    {
        // The lone ';' is the empty entry 0 that \cf0 refers to.
        QByteArray out = "{\\colortbl ;";
        for (const QRgb rgb : colours_)
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
                   "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
        return out + '}';
    }

  private:
    std::vector<QRgb> colours_;
};

} // namespace

QByteArray RichTextFromDocument(const QTextDocument& document)
{
    ColourTable colours;
    QByteArray body;
    // current starts at the default colour, so uncoloured text emits no \cf until a coloured
    // fragment appears.
    int current = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par goes only between blocks, so the output never ends in an empty paragraph.
        if (block != document.begin())
            body += "\\par\r\n";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QColor colour =
                format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
            const int index = colours.indexOf(colour);
            if (index != current) {
                body += "\\cf" + QByteArray::number(index) + ' ';
                current = index;
            }
            appendEscaped(body, fragment.text());
        }
    }
    const QFont font = document.defaultFont();
    const int points = font.pointSize() > 0 ? font.pointSize() : kDefaultPointSize;
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fmodern\\fcharset134 ";
    appendEscaped(out, font.family());
    out += ";}}\r\n" + colours.table() + "\r\n\\f0\\fs" + QByteArray::number(points * 2) + ' ';
    return out + body + "}\r\n";
}

bool SaveRichText(const QTextDocument& document, const QString& path, QString* error)
{
    QSaveFile file(path);
    // Commit runs only after open and write succeed. On failure, QSaveFile leaves the target file
    // as it was, and its error string goes to error when error is given.
    if (!file.open(QIODevice::WriteOnly) || file.write(RichTextFromDocument(document)) < 0 ||
        !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

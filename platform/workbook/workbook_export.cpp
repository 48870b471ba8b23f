// Exports of all sheets: text, HTML and PDF (Excel in workbook_export_xlsx.cpp).
#include "cell_model.h"
#include "sheet_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace qv::wb {

namespace {

// QSaveFile replaces the target only on commit. A failed open, a short write or a failed commit
// leaves the old file and puts a message in *error.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *error =
            QCoreApplication::translate("TCell", "Не удалось записать %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// Gives #rrggbb padded to six hex digits, so 0xFF becomes #0000ff. An index outside the colour
// table gives an empty string.
QString cssColor(const TCell& book, int index)
{
    const auto& colors = book.book().colors;
    if (index < 0 || index >= static_cast<int>(colors.size()))
        return {};
    return QStringLiteral("#%1").arg(colors[static_cast<std::size_t>(index)], 6, 16, QLatin1Char('0'));
}

// Only the two thin edge codes draw a line; every other code gives none.
QString edgeCss(int code)
{
    switch (code) {
    case BorderThinBlack:
        return QStringLiteral("1px solid #000000");
    case BorderThinGrey:
        return QStringLiteral("1px solid #808080");
    default:
        return QStringLiteral("none");
    }
}

// The rows of a block that show (hidden rows are left out of the exports).
int shownRows(const Sheet& s, const QRect& block)
{
    // For a block over rows 2-4 with row 3 hidden this gives 2. That is the rowspan the HTML
    // needs, because hidden rows emit no row.
    int n = 0;
    for (int row = block.top(); row <= block.bottom(); ++row)
        n += s.isRowHidden(row) ? 0 : 1;
    return n;
}

// Whether (col, row) is where the exports put the content of its block: the
// block's first column in its first row that shows.
bool isShownAnchor(const TCell& book, const Sheet& s, int sheet, int col, int row)
{
    // A single cell is its own 1 x 1 block, so it is an anchor unless its row is hidden.
    const QRect block = book.blockAt(col, row, sheet);
    if (s.isRowHidden(row) || col != block.left())
        return false;
    // A shown row above this one in the block already carries the content. In block rows 2-4 with
    // row 2 hidden, row 3 is the anchor and row 4 is not.
    for (int r = block.top(); r < row; ++r)
        if (!s.isRowHidden(r))
            return false;
    return true;
}

// Builds one td. Its size comes from blockPixels, its spans from the block width and the shown
// rows, and its inline style from the cell format. The note becomes the title, and a picture is
// embedded as base64 PNG ahead of the text.
QString htmlCell(const TCell& book, int sheet, int col, int row, const Cell& c)
{
    const Sheet& s = *book.sheet(sheet);
    const QRect block = book.blockAt(col, row, sheet);
    const int rowSpan = shownRows(s, block);
    const QRect px = blockPixels(book, sheet, col, row);
    QString style = QStringLiteral("width:%1px;height:%2px;").arg(px.width()).arg(px.height());
    const QStringList& fonts = book.book().fonts;
    if (c.font >= 0 && c.font < fonts.size())
        style += QStringLiteral("font-family:'%1';").arg(QString(fonts[c.font]).remove(QLatin1Char('\'')));
    style += QStringLiteral("font-size:%1pt;").arg(c.fontSize);
    if (c.fontStyle & FontBold)
        style += QStringLiteral("font-weight:bold;");
    if (c.decoration == DecorationUnderline)
        style += QStringLiteral("text-decoration:underline;");
    // Centre wins over right and anything else is left; vertically, only middle or bottom is
    // written.
    style += (c.alignment & AlignCentre)  ? QStringLiteral("text-align:center;")
             : (c.alignment & AlignRight) ? QStringLiteral("text-align:right;")
                                          : QStringLiteral("text-align:left;");
    style += (c.alignment & AlignVCentre) ? QStringLiteral("vertical-align:middle;")
                                          : QStringLiteral("vertical-align:bottom;");
    style += QStringLiteral("color:%1;").arg(cssColor(book, c.textColor));
    // A negative back colour means none, so no background is written.
    if (c.backColor >= 0)
        style += QStringLiteral("background:%1;").arg(cssColor(book, c.backColor));
    static const char* const sides[] = {"left", "top", "right", "bottom"};
    // Edges follow the border array order: 0 left, 1 top, 2 right, 3 bottom.
    for (int e = 0; e < 4; ++e)
        style += QStringLiteral("border-%1:%2;")
                     .arg(QLatin1String(sides[e]), edgeCss(c.border[static_cast<std::size_t>(e)]));
    QString td = QStringLiteral("<td");
    if (block.width() > 1)
        td += QStringLiteral(" colspan=\"%1\"").arg(block.width());
    if (rowSpan > 1)
        td += QStringLiteral(" rowspan=\"%1\"").arg(rowSpan);
    // The whole style is escaped, so a quote in any value cannot end the attribute.
    td += QStringLiteral(" style=\"%1\"").arg(style.toHtmlEscaped());
    if (!c.note.isEmpty())
        td += QStringLiteral(" title=\"%1\"").arg(c.note.toHtmlEscaped());
    td += QLatin1Char('>');
    if (c.image >= 0 && c.image < static_cast<int>(book.book().images.size())) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        book.book().images[static_cast<std::size_t>(c.image)].save(&buffer, "PNG");
        // Stretch fills the cell. Other placements only cap the size, which keeps the picture's
        // proportions.
        const QString fit = c.placement == PlaceStretch ? QStringLiteral("width:100%;height:100%")
                                                        : QStringLiteral("max-width:100%;max-height:100%");
        td += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"data:image/png;base64,%2\">")
                  .arg(fit, QString::fromLatin1(png.toBase64()));
    }
    // The text is escaped before the br tags go in, so those tags are the only markup.
    td += c.text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    td += QLatin1String("</td>");
    return td;
}

} // namespace

// Writes one line per shown row with tab-separated fields and a blank line between sheets. A
// block's text appears only at its shown anchor. Its other cells give empty fields, so the columns
// stay aligned.
int TCell::ExportText(const QString& path)
{
    QString out;
    for (int sheet = 0; sheet < GetSheetCount(); ++sheet) {
        const Sheet& s = book_.sheets[static_cast<std::size_t>(sheet)];
        if (sheet > 0)
            out += QLatin1Char('\n');
        for (int row = 0; row < s.rows(); ++row) {
            if (s.isRowHidden(row))
                continue;
            QStringList fields;
            for (int col = 0; col < s.columns(); ++col) {
                // Tabs and line breaks inside a text would break the table.
                const QPoint first = blockAt(col, row, sheet).topLeft();
                // The text lives in the block's top-left cell, which can sit in a hidden row, so
                // it is read from there.
                QString t = isShownAnchor(*this, s, sheet, col, row) ? cellText(first.x(), first.y(), sheet)
                                                                     : QString();
                fields << t.replace(QLatin1Char('\t'), QLatin1Char(' '))
                              .replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            out += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    return writeWhole(path, out.toUtf8(), &error_) ? StatusDone : StatusFailed;
}

// Writes one table per sheet with a caption and the sheet's fixed column widths, and one tr per
// shown row. Only anchor cells emit a td, because their spans cover the rest of the block.
int TCell::ExportHtml(const QString& path)
{
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "</head>\n<body>\n")
            .arg(QFileInfo(path).completeBaseName().toHtmlEscaped());
    for (int sheet = 0; sheet < GetSheetCount(); ++sheet) {
        const Sheet& s = book_.sheets[static_cast<std::size_t>(sheet)];
        out += QStringLiteral(
                   "<table style=\"border-collapse:collapse;table-layout:fixed\">\n<caption>%1</caption>\n")
                   .arg(s.label.toHtmlEscaped());
        out += QLatin1String("<colgroup>");
        for (int w : s.widths)
            out += QStringLiteral("<col style=\"width:%1px\">").arg(w);
        out += QLatin1String("</colgroup>\n");
        for (int row = 0; row < s.rows(); ++row) {
            if (s.isRowHidden(row))
                continue;
            out += QStringLiteral("<tr style=\"height:%1px\">").arg(s.heights[static_cast<std::size_t>(row)]);
            for (int col = 0; col < s.columns(); ++col) {
                if (isShownAnchor(*this, s, sheet, col, row)) {
                    const QPoint first = blockAt(col, row, sheet).topLeft();
                    // The format and content come from the block's top-left cell, while the size
                    // and spans are worked out from (col, row).
                    out += htmlCell(*this, sheet, col, row, cell(first.x(), first.y(), sheet));
                }
            }
            out += QLatin1String("</tr>\n");
        }
        out += QLatin1String("</table>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    return writeWhole(path, out.toUtf8(), &error_) ? StatusDone : StatusFailed;
}

// A sheet index outside the workbook prints every sheet. The last two arguments are not used.
int TCell::ExportPdf(const QString& path, int sheet, int, int)
{
    std::vector<int> sheets;
    if (sheet >= 0 && sheet < GetSheetCount())
        sheets.push_back(sheet);
    else
        for (int i = 0; i < GetSheetCount(); ++i)
            sheets.push_back(i);
    // The PDF writer opens the file itself and reports no write error, so it
    // writes beside the target and the result is moved over it whole.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        error_ = QCoreApplication::translate("TCell", "Не удалось записать %1: %2")
                     .arg(path, target.errorString());
        return StatusFailed;
    }
    bool painted = false;
    {
        QPdfWriter pdf(&target);
        // The pages are A4 portrait at 300 dots per inch with 10 mm margins.
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("QuorvanePro"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        // The writer lives only inside this block, so nothing writes to target after commit. A
        // false result from paintPages fails the export just as a failed commit does.
        painted = paintPages(pdf, *this, sheets);
    }
    if (!painted || !target.commit()) {
        error_ = QCoreApplication::translate("TCell", "Не удалось записать %1: %2")
                     .arg(path, target.errorString());
        return StatusFailed;
    }
    return StatusDone;
}

} // namespace qv::wb

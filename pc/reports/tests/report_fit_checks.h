#pragma once
// Whether a finished workbook shows every text whole: each against the
// pixels of its cell or merged block, measured in the cell's own font at the
// sheet's 96 pixels per inch with the painter's 2-pixel sides, and each in the
// text of its PDF export (pdftotext, blanks taken out).
#include "cell_model.h"
#include "sheet_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <string>
#include <vector>

namespace reportfit {

// A text the sheet shows: not under a merge, not in a hidden row.
inline bool Shown(const qv::wb::TCell& cell, int sheet, int col, int row)
{
    return !cell.isCovered(col, row, sheet) && qv::wb::blockPixels(cell, sheet, col, row).height() > 0;
}

// "sheet S (col,row) text" of every shown text wider than its block.
inline std::vector<std::string> CutTexts(const qv::wb::TCell& cell)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    std::vector<std::string> cut;
    for (int sheet = 0; sheet < cell.GetSheetCount(); ++sheet)
        for (const auto& [key, c] : cell.sheet(sheet)->cells) {
            const auto [row, col] = key;
            if (c.text.isEmpty() || !Shown(cell, sheet, col, row))
                continue;
            const QFontMetricsF fm(qv::wb::cellFont(cell, c), &device);
            double need = 0;
            for (const QString& line : c.text.split(QLatin1Char('\n')))
                need = std::max(need, fm.horizontalAdvance(line) + 4);
            if (need > qv::wb::blockPixels(cell, sheet, col, row).width())
                cut.push_back("sheet " + std::to_string(sheet) + " (" + std::to_string(col) + "," +
                              std::to_string(row) + ") " + c.text.toStdString());
        }
    return cut;
}

inline bool HavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of the workbook exported to `pdf`, without blanks; empty when the
// export or pdftotext fails.
inline QString PdfText(qv::wb::TCell& cell, const QString& pdf)
{
    if (cell.ExportPdf(pdf) != qv::wb::StatusDone)
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

// The shown texts of the workbook that its PDF (text as PdfText gives it)
// lacks. A text spaced out with wide gaps ("日    期：") is looked for piece by
// piece: pdftotext may put other words between its pieces.
inline std::vector<std::string> TextsMissingFrom(const QString& pdfText, const qv::wb::TCell& cell)
{
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    static const QRegularExpression blank(QStringLiteral("\\s"));
    std::vector<std::string> missing;
    for (int sheet = 0; sheet < cell.GetSheetCount(); ++sheet)
        for (const auto& [key, c] : cell.sheet(sheet)->cells) {
            if (!Shown(cell, sheet, key.second, key.first))
                continue;
            for (QString piece : c.text.split(gap, Qt::SkipEmptyParts)) {
                piece.remove(blank);
                if (!piece.isEmpty() && !pdfText.contains(piece)) {
                    missing.push_back(c.text.toStdString());
                    break;
                }
            }
        }
    return missing;
}

} // namespace reportfit

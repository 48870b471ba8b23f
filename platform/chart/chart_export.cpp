/*
 * Writes a chart's picture to disk as a bitmap or a metafile, and prints it. Both savers encode
 * the whole picture into memory first and only then hand the bytes to writeFile, so a failed
 * encoding never touches the disk. Printing syncs the chart before it draws.
 */
#include "chart_export.h"

#include "chart.h"
#include "emf_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

namespace qv {

namespace {

// The file appears whole or not at all.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = path + ": " + file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool saveChartBitmap(Chart& chart, const QString& path, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chart.picture().save(&buffer, "BMP")) {
        if (error)
            *error = path + ": the picture could not be encoded";
        return false;
    }
    return writeFile(path, bytes, error);
}

bool saveChartMetafile(Chart& chart, const QString& path, QString* error)
{
    return writeFile(path, emfFromImage(chart.picture()), error);
}

bool printChart(Chart& chart, QPrinter& printer, QString* error)
{
    chart.sync();
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    bool ok = painter.begin(&printer);
    if (ok) {
        const QRect page = painter.viewport();
        QSize target = chart.size();
        // Scaled to the page at the chart's proportions: a 600 x 300 chart on a 1000 x 700 page
        // becomes 1000 x 500, drawn from the page's top-left corner.
        target.scale(page.size(), Qt::KeepAspectRatio);
        chart.render(&painter, QRectF(QPointF(0, 0), target), chart.viewport()->rect(), Qt::KeepAspectRatio);
        ok = painter.end();
    }
    // Restored whether or not painting succeeded.
    printer.setPageOrientation(before);
    if (!ok && error)
        *error = QStringLiteral("the printer could not print");
    return ok;
}

} // namespace qv

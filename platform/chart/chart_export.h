#pragma once
// Saving and printing a chart as the desktop windows do.
#include <QString>

class QPrinter;

namespace qv {

class Chart;

// The chart as a bitmap file: white background, the chart's own size.
bool saveChartBitmap(Chart& chart, const QString& path, QString* error = nullptr);
// The chart as an enhanced metafile holding the same picture.
bool saveChartMetafile(Chart& chart, const QString& path, QString* error = nullptr);
// Prints the chart on one landscape page of the printer, filling the page at
// the chart's proportions; the printer's orientation is as before afterwards.
bool printChart(Chart& chart, QPrinter& printer, QString* error = nullptr);

} // namespace qv

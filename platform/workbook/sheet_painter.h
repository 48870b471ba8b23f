#pragma once
// The one painter of a sheet, shared by the view, printing and the PDF export.
// Coordinates are the sheet's pixels (96 per inch); fonts keep their point size
// whatever the device and scale.
#include "cell_model.h"

#include <QFont>
#include <QSize>

class QPainter;

namespace qv::wb {

// An installed family for a workbook font name: the sans names go to one with
// Cyrillic and CJK glyphs, "Courier New" to a monospaced one.
QString installedFamily(const QString& name);
QFont cellFont(const TCell& book, const Cell& cell);
QSize sheetPixels(const TCell& book, int sheet);
// Left/top pixel of a column or row.
int columnX(const Sheet& s, int col);
int rowY(const Sheet& s, int row);
// The pixel rectangle of a cell's merged block.
QRect blockPixels(const TCell& book, int sheet, int col, int row);
void paintSheet(QPainter& painter, const TCell& book, int sheet);

// Pixels a cell's text needs across, in its own font on the sheet (the widest
// line, with the painter's side padding and room for the rounding of the
// printer's and the PDF's unhinted fonts).
int textPixels(const TCell& book, const Cell& cell);
// Widens columns so that every text is whole inside its cell or merged block:
// a block short of room gives the shortfall to its last column. Rows, merges
// and texts stay as they are; columns never narrow.
void fitColumnsToTexts(TCell& book, int sheet);

} // namespace qv::wb

class QPagedPaintDevice;

namespace qv::wb {

// Paints the sheets one per page, each scaled to fit the page's printable
// area (never enlarged past its size on paper at 96 pixels per inch).
// False when the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const TCell& book, const std::vector<int>& sheets);

} // namespace qv::wb

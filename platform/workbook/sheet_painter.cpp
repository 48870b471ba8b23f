/*
 * Drawing and measuring shared by the sheet view, printing and the exports. Font names map to an
 * installed family, and geometry comes from column widths and shown row heights, so hidden rows
 * take 0 pixels. paintSheet draws a sheet in sheet pixels: contents first, then edges. textPixels
 * and fitColumnsToTexts widen columns to fit texts. paintPages puts each listed sheet on its own
 * page, scaled to fit.
 */
#include "sheet_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <numeric>

namespace qv::wb {

namespace {

// The first listed family installed, case-insensitively, or else Qt's default family for the hint.
QString firstInstalled(std::initializer_list<const char*> names, QFont::StyleHint hint)
{
    const QStringList families = QFontDatabase::families();
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        if (families.contains(name, Qt::CaseInsensitive))
            return name;
    }
    QFont f;
    f.setStyleHint(hint);
    return f.defaultFamily();
}

} // namespace

// Results are cached per name in a function-static hash. A name containing Courier or Mono maps to
// a monospace family, and any other name, empty included, maps to a sans family.
QString installedFamily(const QString& name)
{
    static QHash<QString, QString> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QString family;
    if (name.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ||
        name.contains(QLatin1String("Mono"), Qt::CaseInsensitive))
        family = firstInstalled(
            {"DejaVu Sans Mono", "WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC", "Liberation Mono"},
            QFont::Monospace);
    else
        family = firstInstalled({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "DejaVu Sans"},
                                QFont::SansSerif);
    cache.insert(name, family);
    return family;
}

QFont cellFont(const TCell& book, const Cell& cell)
{
    const QStringList& fonts = book.book().fonts;
    // A font index outside the table gives an empty name, and so the sans family.
    QFont f(installedFamily(cell.font >= 0 && cell.font < fonts.size() ? fonts[cell.font] : QString()));
    f.setPointSizeF(cell.fontSize);
    // The bold bit is tested, so styles 2 and 3 are both bold.
    f.setBold(cell.fontStyle & FontBold);
    f.setUnderline(cell.decoration == DecorationUnderline);
    return f;
}

// Sum of the widths before col, with col clamped to [0, columns]. E.g. widths 64,80,64 and col 2
// give 144, and columnX(s, columns()) is the sheet's width.
int columnX(const Sheet& s, int col)
{
    return std::accumulate(s.widths.begin(), s.widths.begin() + std::clamp(col, 0, s.columns()), 0);
}

// Like columnX, but over shown heights, so hidden rows add nothing.
int rowY(const Sheet& s, int row)
{
    int y = 0;
    for (int r = 0; r < std::clamp(row, 0, s.rows()); ++r)
        y += s.shownHeight(r);
    return y;
}

QSize sheetPixels(const TCell& book, int sheet)
{
    const Sheet* s = book.sheet(sheet);
    return s ? QSize(columnX(*s, s->columns()), rowY(*s, s->rows())) : QSize();
}

// The block's inclusive right and bottom become exclusive edges by +1. E.g. columns 1-2 of widths
// 64,80,64 give x = 64 and width 208 - 64 = 144. A block of hidden rows comes out 0 pixels high.
QRect blockPixels(const TCell& book, int sheet, int col, int row)
{
    const Sheet* s = book.sheet(sheet);
    if (!s)
        return {};
    const QRect b = book.blockAt(col, row, sheet);
    const int x = columnX(*s, b.left()), y = rowY(*s, b.top());
    return QRect(x, y, columnX(*s, b.right() + 1) - x, rowY(*s, b.bottom() + 1) - y);
}

namespace {

QColor colorAt(const TCell& book, int index, QColor fallback)
{
    const auto& colors = book.book().colors;
    if (index < 0 || index >= static_cast<int>(colors.size()))
        return fallback;
    return QColor::fromRgb(colors[static_cast<std::size_t>(index)]);
}

// Codes other than 1 and 2 draw nothing. The non-cosmetic 1-unit pen scales with the painter's
// transform, so edges thicken with the sheet on paper.
void drawEdge(QPainter& p, int code, QPointF a, QPointF b)
{
    if (code != BorderThinBlack && code != BorderThinGrey)
        return;
    QPen pen(code == BorderThinBlack ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    pen.setWidthF(1);
    pen.setCosmetic(false);
    p.setPen(pen);
    p.drawLine(a, b);
}

// Centre wins over Right when both bits are set, e.g. code 6 centres.
Qt::Alignment qtAlignment(int code)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (code & AlignRight)
        a = Qt::AlignRight;
    if (code & AlignCentre)
        a = Qt::AlignHCenter;
    // Without +32 a text sits on the cell's bottom, as in a spreadsheet.
    return a | ((code & AlignVCentre) ? Qt::AlignVCenter : Qt::AlignBottom);
}

// Background, then picture, then text. Any placement other than PlaceFit stretches the picture
// over the block. PlaceFit centres a scaled copy, e.g. 200 x 100 in 64 x 20 gives 40 x 20. The
// text is clipped to the block and kept kSidePadding pixels off each side.
void drawCell(QPainter& p, const TCell& book, int sheet, int col, int row, const Cell& c, double fontFactor)
{
    const QRectF r = blockPixels(book, sheet, col, row);
    if (c.backColor >= 0)
        p.fillRect(r, colorAt(book, c.backColor, Qt::white));
    if (c.image >= 0 && c.image < static_cast<int>(book.book().images.size())) {
        const QImage& img = book.book().images[static_cast<std::size_t>(c.image)];
        QRectF target = r;
        if (c.placement == PlaceFit) {
            QSizeF sz = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.center() - QPointF(sz.width() / 2, sz.height() / 2), sz);
        }
        p.drawImage(target, img);
    }
    if (!c.text.isEmpty()) {
        QFont f = cellFont(book, c);
        f.setPointSizeF(c.fontSize * fontFactor);
        p.setFont(f);
        p.setPen(colorAt(book, c.textColor, Qt::black));
        p.save();
        p.setClipRect(r);
        p.drawText(r.adjusted(2, 0, -2, 0), static_cast<int>(qtAlignment(c.alignment)), c.text);
        p.restore();
    }
}

// Text left and right of the block's edges that drawCell keeps clear.
constexpr int kSidePadding = 2;

} // namespace

// Longest line width plus 2%, both side paddings and 2 more. E.g. a widest line of 100 gives
// ceil(102) + 4 + 2 = 108.
int textPixels(const TCell& book, const Cell& cell)
{
    if (cell.text.isEmpty())
        return 0;
    // The sheet's own resolution, hinted as on the screen, and the design
    // widths (a large size scaled down) that printers and the PDF use; the
    // wider of the two.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(3780); // 96 per inch
        img.setDotsPerMeterY(3780);
        return img;
    }();
    // The large font is measured at 16 times the size, and its advance is divided back by 16.
    constexpr double kDesignScale = 16;
    const QFont font = cellFont(book, cell);
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * kDesignScale);
    const QFontMetricsF hinted(font, &device);
    const QFontMetricsF design(large, &device);
    double widest = 0;
    for (const QString& line : cell.text.split(QLatin1Char('\n')))
        widest =
            std::max({widest, hinted.horizontalAdvance(line), design.horizontalAdvance(line) / kDesignScale});
    return static_cast<int>(std::ceil(widest * 1.02)) + 2 * kSidePadding + 2;
}

// For each first cell with text, the block's rightmost column grows by the shortfall. E.g. a block
// over two 64-pixel columns needing 150 gets its right column set to 64 + 22 = 86.
void fitColumnsToTexts(TCell& book, int sheet)
{
    const Sheet* s = book.sheet(sheet);
    if (!s)
        return;
    // Widths only grow, so a block made whole stays whole while later ones grow.
    for (const auto& [key, c] : s->cells) {
        const auto [row, col] = key;
        if (c.text.isEmpty() || book.isCovered(col, row, sheet))
            continue;
        const QRect block = book.blockAt(col, row, sheet);
        // A block reaching past the sheet is measured up to the last column only.
        const int right = std::min(block.right(), s->columns() - 1);
        if (right < block.left())
            continue;
        const int have = columnX(*s, right + 1) - columnX(*s, block.left());
        const int need = textPixels(book, c);
        if (need > have)
            book.SetColumnWidth(1, book.GetColumnWidth(right, sheet) + need - have, right, sheet);
    }
}

// fontFactor is 96/dpi. At 96 dpi it is 1, and on a 1200 dpi device it is 0.08, where the
// painter's scale brings sheet pixels back to size.
void paintSheet(QPainter& p, const TCell& book, int sheet)
{
    const Sheet* s = book.sheet(sheet);
    if (!s)
        return;
    // Point sizes resolve against the device's resolution in the painter's own
    // units; scale them so that a 9-point text is 12 sheet pixels on any device.
    const double dpi = p.device() && p.device()->logicalDpiY() > 0 ? p.device()->logicalDpiY() : 96;
    const double fontFactor = 96.0 / dpi;
    p.fillRect(QRect(QPoint(0, 0), sheetPixels(book, sheet)), Qt::white);
    // A block whose rows are all hidden takes no room and shows nothing.
    const auto shown = [&](int col, int row) {
        return !book.isCovered(col, row, sheet) && blockPixels(book, sheet, col, row).height() > 0;
    };
    // The map runs by (row, col), so blocks are drawn row by row.
    for (const auto& [key, c] : s->cells) {
        const auto [row, col] = key;
        if (shown(col, row))
            drawCell(p, book, sheet, col, row, c, fontFactor);
    }
    // Edges after contents, so a picture never hides them; a merged block draws
    // the edges of its first cell around the whole block.
    for (const auto& [key, c] : s->cells) {
        const auto [row, col] = key;
        if (!shown(col, row) || c.border == std::array<int, 4>{0, 0, 0, 0})
            continue;
        const QRectF r = blockPixels(book, sheet, col, row);
        drawEdge(p, c.border[0], r.topLeft(), r.bottomLeft());
        drawEdge(p, c.border[1], r.topLeft(), r.topRight());
        drawEdge(p, c.border[2], r.topRight(), r.bottomRight());
        drawEdge(p, c.border[3], r.bottomLeft(), r.bottomRight());
    }
}

} // namespace qv::wb

#include <QPagedPaintDevice>

namespace qv::wb {

// The page's paint area is in device pixels at the device's resolution. Every sheet after the
// first starts a new page, even one with nothing to draw, and a failed newPage ends painting with
// false.
bool paintPages(QPagedPaintDevice& device, const TCell& book, const std::vector<int>& sheets)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double dpi = device.logicalDpiX();
    const QRectF area = device.pageLayout().paintRectPixels(qRound(dpi));
    bool first = true;
    for (int sheet : sheets) {
        const QSize size = sheetPixels(book, sheet);
        if (!first && !device.newPage()) {
            p.end();
            return false;
        }
        first = false;
        if (size.isEmpty())
            continue;
        const double onPaper = dpi / 96.0;
        // Fits width and height, but is never larger than 96-dpi size on paper. E.g. at 1200 dpi a
        // 190 mm wide area is about 8976 pixels, so an 800 x 600 sheet gets min(11.2, about 21.8,
        // 12.5) = 11.2.
        const double scale = std::min({area.width() / size.width(), area.height() / size.height(), onPaper});
        p.save();
        p.resetTransform();
        p.scale(scale, scale);
        paintSheet(p, book, sheet);
        p.restore();
    }
    // The result of ending the painter is the overall result.
    return p.end();
}

} // namespace qv::wb

// Excel export of all sheets: texts, merges, fonts, sizes, edges, pictures as
// PNG, notes and drop lists.
#include "cell_model.h"
#include "sheet_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>

#include <xlsxwriter.h>

#include <list>
#include <memory>

namespace qv::wb {

namespace {

// Excel's sheet names: at most 31 characters, none of []:*?/\, unique.
QString sheetName(const QString& label, int index, QSet<QString>& used)
{
    // Forbidden characters become underscores, and the name is trimmed and cut to 31 characters.
    // An empty name becomes Sheet plus the 1-based index. On a clash, compared in lower case, the
    // name gets _2, _3 and so on. Two sheets labelled Data give Data and Data_2.
    QString name = label;
    for (QChar ch : QStringLiteral("[]:*?/\\"))
        name.replace(ch, QLatin1Char('_'));
    name = name.trimmed().left(31);
    if (name.isEmpty())
        name = QStringLiteral("Sheet%1").arg(index + 1);
    QString unique = name;
    // For n = 2 the base is cut to 31 - 1 - 1 = 29 characters, and _2 brings it back to 31.
    for (int n = 2; used.contains(unique.toLower()); ++n)
        unique = name.left(31 - QString::number(n).size() - 1) + QLatin1Char('_') + QString::number(n);
    used.insert(unique.toLower());
    return unique;
}

uint8_t lxwEdge(int code)
{
    // Both thin codes become a thin line; the grey colour is set separately in formatFor.
    return code == BorderThinBlack || code == BorderThinGrey ? LXW_BORDER_THIN : LXW_BORDER_NONE;
}

// Holds the state of one export into a libxlsxwriter workbook. It caches one format per distinct
// cell look and keeps UTF-8 buffers alive until the workbook closes. It also encodes each picture
// to PNG only once.
class XlsxWriter {
  public:
    XlsxWriter(const TCell& book, lxw_workbook* wb) : book_(book), wb_(wb) {}

    lxw_format* formatFor(const Cell& c)
    {
        // Cells whose format fields and style code are equal share one format. The workbook then
        // gets one format per distinct look, not one per cell. Text and note are not part of the
        // key.
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8%9%10%11|%12")
                                .arg(c.font)
                                .arg(c.fontStyle)
                                .arg(c.fontSize)
                                .arg(c.alignment)
                                .arg(c.textColor)
                                .arg(c.backColor)
                                .arg(c.decoration)
                                .arg(c.border[0])
                                .arg(c.border[1])
                                .arg(c.border[2])
                                .arg(c.border[3])
                                .arg(c.styleCode);
        if (lxw_format* f = formats_.value(key))
            return f;
        lxw_format* f = workbook_add_format(wb_);
        const QStringList& fonts = book_.book().fonts;
        if (c.font >= 0 && c.font < fonts.size())
            format_set_font_name(f, keep(fonts[c.font]));
        format_set_font_size(f, c.fontSize);
        if (c.fontStyle & FontBold)
            format_set_bold(f);
        if (c.decoration == DecorationUnderline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        // A colour index outside the table falls back to black text and a white fill.
        format_set_font_color(f, color(c.textColor, 0x000000));
        if (c.backColor >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, color(c.backColor, 0xFFFFFF));
        }
        format_set_align(f, (c.alignment & AlignCentre)  ? LXW_ALIGN_CENTER
                            : (c.alignment & AlignRight) ? LXW_ALIGN_RIGHT
                                                         : LXW_ALIGN_LEFT);
        format_set_align(f, (c.alignment & AlignVCentre) ? LXW_ALIGN_VERTICAL_CENTER
                                                         : LXW_ALIGN_VERTICAL_BOTTOM);
        // Grey edges use the same thin style as black ones and differ only in colour.
        const lxw_color_t grey = 0x808080;
        format_set_left(f, lxwEdge(c.border[0]));
        format_set_top(f, lxwEdge(c.border[1]));
        format_set_right(f, lxwEdge(c.border[2]));
        format_set_bottom(f, lxwEdge(c.border[3]));
        if (c.border[0] == BorderThinGrey)
            format_set_left_color(f, grey);
        if (c.border[1] == BorderThinGrey)
            format_set_top_color(f, grey);
        if (c.border[2] == BorderThinGrey)
            format_set_right_color(f, grey);
        if (c.border[3] == BorderThinGrey)
            format_set_bottom_color(f, grey);
        formats_.insert(key, f);
        return f;
    }

    // UTF-8 copies that live until the workbook is closed.
    const char* keep(const QString& text)
    {
        // A std::list never moves its elements when more are added, so pointers handed out earlier
        // stay valid.
        texts_.push_back(text.toUtf8());
        return texts_.back().constData();
    }

    // The index must lie inside the image table; writeSheet checks this before calling addPicture.
    const QByteArray& png(int image)
    {
        auto it = pngs_.find(image);
        if (it == pngs_.end()) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            book_.book().images[static_cast<std::size_t>(image)].save(&buffer, "PNG");
            it = pngs_.insert(image, bytes);
        }
        return *it;
    }

    // Sets the widths and heights, writes merged blocks with their top-left text and format, then
    // writes the other non-default, uncovered cells. It returns false on the first failed write of
    // a cell, merge or note. Drop lists and pictures report no result.
    bool writeSheet(lxw_worksheet* ws, int sheet)
    {
        const Sheet& s = *book_.sheet(sheet);
        for (int col = 0; col < s.columns(); ++col)
            worksheet_set_column_pixels(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                        static_cast<uint32_t>(s.widths[static_cast<std::size_t>(col)]),
                                        nullptr);
        // Hidden rows stay in the file, hidden as Excel hides rows.
        lxw_row_col_options hidden{};
        hidden.hidden = LXW_TRUE;
        // Every row gets its height, and hidden rows also get the hidden option.
        for (int row = 0; row < s.rows(); ++row)
            worksheet_set_row_pixels_opt(ws, static_cast<lxw_row_t>(row),
                                         static_cast<uint32_t>(s.heights[static_cast<std::size_t>(row)]),
                                         nullptr, s.isRowHidden(row) ? &hidden : nullptr);
        for (const QRect& m : s.merges) {
            const Cell& c = book_.cell(m.left(), m.top(), sheet);
            if (worksheet_merge_range(ws, static_cast<lxw_row_t>(m.top()), static_cast<lxw_col_t>(m.left()),
                                      static_cast<lxw_row_t>(m.bottom()), static_cast<lxw_col_t>(m.right()),
                                      keep(c.text), formatFor(c)) != LXW_NO_ERROR)
                return false;
        }
        for (const auto& [key, c] : s.cells) {
            // Cells are keyed by (row, col).
            const auto [row, col] = key;
            // Covered cells are skipped because the merge already wrote their block; default cells
            // add nothing.
            if (c.isDefault() || book_.isCovered(col, row, sheet))
                continue;
            const auto r = static_cast<lxw_row_t>(row);
            const auto k = static_cast<lxw_col_t>(col);
            // The top-left cell of a block was already written with its merge, so only its note,
            // drop list and picture follow.
            const bool merged = book_.blockAt(col, row, sheet).size() != QSize(1, 1);
            if (!merged) {
                const lxw_error e = c.text.isEmpty()
                                        ? worksheet_write_blank(ws, r, k, formatFor(c))
                                        : worksheet_write_string(ws, r, k, keep(c.text), formatFor(c));
                if (e != LXW_NO_ERROR)
                    return false;
            }
            if (!c.note.isEmpty() && worksheet_write_comment(ws, r, k, keep(c.note)) != LXW_NO_ERROR)
                return false;
            if (!c.dropList.isEmpty())
                addDropList(ws, r, k, c.dropList);
            if (c.image >= 0 && c.image < static_cast<int>(book_.book().images.size()))
                addPicture(ws, sheet, col, row, c);
        }
        return true;
    }

  private:
    lxw_color_t color(int index, lxw_color_t fallback) const
    {
        const auto& colors = book_.book().colors;
        return index >= 0 && index < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(index)]
                                                                     : fallback;
    }

    // Items with a comma are skipped too, since commas separate the entries of an Excel list.
    void addDropList(lxw_worksheet* ws, lxw_row_t r, lxw_col_t k, const QString& items)
    {
        // Excel keeps a list of at most 255 characters and no empty entry;
        // blank stays allowed through ignore_blank.
        std::vector<const char*> list;
        int length = 0;
        for (const QString& item : dropListItems(items)) {
            if (item.isEmpty() || item.contains(QLatin1Char(',')))
                continue;
            // Each item counts its length plus one separator: items of 7 and 8 characters give 8 +
            // 9 = 17. The list stops at the first item that would pass 255.
            length += static_cast<int>(item.size()) + 1;
            if (length > 255)
                break;
            list.push_back(keep(item));
        }
        if (list.empty())
            return;
        // value_list is read up to a null pointer.
        list.push_back(nullptr);
        lxw_data_validation v{};
        v.validate = LXW_VALIDATION_TYPE_LIST;
        v.ignore_blank = LXW_VALIDATION_ON;
        v.value_list = const_cast<char**>(list.data());
        worksheet_data_validation_cell(ws, r, k, &v);
    }

    // For fit, both axes take the smaller ratio and the picture is centred. A 16 x 16 picture in
    // an 80 x 20 block gets ratios 5 and 1.25, so both become 1.25. It becomes 20 x 20 with an x
    // offset of (80 - 20) / 2 = 30 and a y offset of 0. Stretch keeps both ratios, and the offsets
    // come out 0.
    void addPicture(lxw_worksheet* ws, int sheet, int col, int row, const Cell& c)
    {
        const QImage& img = book_.book().images[static_cast<std::size_t>(c.image)];
        const QRect block = blockPixels(book_, sheet, col, row);
        lxw_image_options opt{};
        double sx = double(block.width()) / img.width(), sy = double(block.height()) / img.height();
        if (c.placement != PlaceStretch)
            sx = sy = std::min(sx, sy);
        opt.x_scale = sx;
        opt.y_scale = sy;
        opt.x_offset = static_cast<int32_t>((block.width() - img.width() * sx) / 2);
        opt.y_offset = static_cast<int32_t>((block.height() - img.height() * sy) / 2);
        const QByteArray& bytes = png(c.image);
        worksheet_insert_image_buffer_opt(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                          reinterpret_cast<const unsigned char*>(bytes.constData()),
                                          static_cast<size_t>(bytes.size()), &opt);
    }

    const TCell& book_;
    lxw_workbook* wb_;
    QHash<QString, lxw_format*> formats_;
    std::list<QByteArray> texts_;
    QHash<int, QByteArray> pngs_;
};

} // namespace

// constant_memory is off because that mode needs rows written in order. writeSheet writes merges
// first and then cells by key.
int TCell::ExportExcel(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb) {
        error_ = QCoreApplication::translate("TCell", "Не удалось записать %1").arg(path);
        return StatusFailed;
    }
    XlsxWriter writer(*this, wb);
    QSet<QString> used;
    bool ok = true;
    for (int sheet = 0; sheet < GetSheetCount() && ok; ++sheet) {
        lxw_worksheet* ws =
            workbook_add_worksheet(wb, writer.keep(sheetName(GetSheetLabel(sheet), sheet, used)));
        ok = ws && writer.writeSheet(ws, sheet);
    }
    // The workbook is closed on every path; the file is complete only after this.
    const lxw_error closed = workbook_close(wb);
    if (!ok || closed != LXW_NO_ERROR) {
        if (closed == LXW_NO_ERROR)
            QFile::remove(path); // written without some of its contents
        // If a sheet failed but close succeeded, the message text comes from
        // LXW_ERROR_PARAMETER_VALIDATION; otherwise it comes from the close error.
        error_ =
            QCoreApplication::translate("TCell", "Не удалось записать %1: %2")
                .arg(path, QString::fromUtf8(lxw_strerror(ok ? closed : LXW_ERROR_PARAMETER_VALIDATION)));
        return StatusFailed;
    }
    return StatusDone;
}

} // namespace qv::wb

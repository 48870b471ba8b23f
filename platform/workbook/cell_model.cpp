/*
 * Holds a workbook in memory and edits it through TCell's index-based calls. The book keeps a list
 * of sheets, a font table, a colour table and images. Each sheet stores only the cells that were
 * written, in a map keyed by row then column, alongside per-column widths, per-row heights, merged
 * blocks and hidden rows. Cells refer to fonts, colours and images by index into the book's
 * tables, so setters check indexes and ranges, silently ignore bad input and end a change with
 * touch(). Files go through loadBook, parseBook and saveBook; a failed load leaves the current
 * book as it was, with the reason in error_.
 */
#include "cell_model.h"

#include "workbook_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTextStream>

#include <algorithm>

namespace qv::wb {

// Gives one item per line, and a single trailing newline adds no empty item: "a\nb\n" gives [a,
// b], and an empty text gives an empty list.
QStringList dropListItems(const QString& items)
{
    QStringList list = items.split(QLatin1Char('\n'));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

namespace {

// Returned by reference for any cell that is absent or out of range, so reads never insert into
// the map.
const Cell kDefaultCell{};

// A block of cells from two corners in any order; corners far outside any
// sheet are pulled in first so that no arithmetic on them can overflow.
QRect cellBlock(int col1, int row1, int col2, int row2)
{
    // Columns are clamped with the row limit too, since for a block the bound only needs to lie
    // past any sheet. Corners (3,5) and (1,2) yield left 1, top 2, right 3 and bottom 5, with the
    // corners included.
    const auto pull = [](int v) { return std::clamp(v, -1, kMaxRows + 1); };
    // Not QRect::normalized(): it moves swapped corners in by one cell.
    return QRect(QPoint(std::min(pull(col1), pull(col2)), std::min(pull(row1), pull(row2))),
                 QPoint(std::max(pull(col1), pull(col2)), std::max(pull(row1), pull(row2))));
}

// A new sheet has 10 columns and 20 rows of default size, and no cells.
Sheet newSheet(int number)
{
    Sheet s;
    s.label = QStringLiteral("Sheet%1").arg(number);
    s.widths.assign(10, kDefaultColumnWidth);
    s.heights.assign(20, kDefaultRowHeight);
    return s;
}

} // namespace

TCell::TCell(QObject* parent) : QObject(parent)
{
    Clear();
}

// A cleared book has one sheet and non-empty font and colour tables, so index 0 of each is valid:
// Arial, then black and white at colour indexes 0 and 1.
void TCell::Clear()
{
    book_ = Book{};
    book_.sheets.push_back(newSheet(1));
    book_.fonts = {QStringLiteral("Arial")};
    book_.colors = {0x000000, 0xFFFFFF};
    touch();
}

Sheet* TCell::sheetAt(int sheet)
{
    if (sheet < 0 || sheet >= GetSheetCount())
        return nullptr;
    return &book_.sheets[static_cast<std::size_t>(sheet)];
}

const Sheet* TCell::sheet(int sheet) const
{
    // Reuses sheetAt's bounds check; sheetAt itself changes nothing.
    return const_cast<TCell*>(this)->sheetAt(sheet);
}

// This is the accessor for writing: an in-range position with no cell gets a default one inserted
// by operator[], so setters check their value before calling it.
Cell* TCell::at(int col, int row, int sheet)
{
    Sheet* s = sheetAt(sheet);
    if (!s || col < 0 || row < 0 || col >= s->columns() || row >= s->rows())
        return nullptr;
    return &s->cells[{row, col}];
}

const Cell& TCell::cell(int col, int row, int sheetIndex) const
{
    const Sheet* s = sheet(sheetIndex);
    if (!s)
        return kDefaultCell;
    // Absent cells are not created here.
    const auto it = s->cells.find({row, col});
    return it == s->cells.end() ? kDefaultCell : it->second;
}

void TCell::SetColumnCount(int count, int sheet)
{
    Sheet* s = sheetAt(sheet);
    if (!s || count < 1 || count > kMaxColumns)
        return;
    // Shrinking drops the cells past the new last column, and drops whole every merge that reached
    // past it instead of trimming it. Growing adds columns of default width.
    s->widths.resize(static_cast<std::size_t>(count), kDefaultColumnWidth);
    std::erase_if(s->cells, [count](const auto& kv) { return kv.first.second >= count; });
    std::erase_if(s->merges, [count](const QRect& m) { return m.right() >= count; });
    touch();
}

void TCell::SetRowCount(int count, int sheet)
{
    Sheet* s = sheetAt(sheet);
    if (!s || count < 1 || count > kMaxRows)
        return;
    // Hidden rows are kept in an ordered set, so all rows from count on are cut in one erase.
    s->heights.resize(static_cast<std::size_t>(count), kDefaultRowHeight);
    std::erase_if(s->cells, [count](const auto& kv) { return kv.first.first >= count; });
    std::erase_if(s->merges, [count](const QRect& m) { return m.bottom() >= count; });
    s->hiddenRows.erase(s->hiddenRows.lower_bound(count), s->hiddenRows.end());
    touch();
}

int TCell::GetColumnCount(int sheet) const
{
    const Sheet* s = this->sheet(sheet);
    return s ? s->columns() : 0;
}

int TCell::GetRowCount(int sheet) const
{
    const Sheet* s = this->sheet(sheet);
    return s ? s->rows() : 0;
}

void TCell::InsertSheets(int index, int count)
{
    if (count < 1 || GetSheetCount() + count > kMaxSheets)
        return;
    // An index past the end appends. New labels number on from the present count whatever the
    // index, so with two sheets, inserting two gives Sheet3 and Sheet4.
    index = std::clamp(index, 0, GetSheetCount());
    std::vector<Sheet> added;
    for (int i = 0; i < count; ++i)
        added.push_back(newSheet(GetSheetCount() + i + 1));
    book_.sheets.insert(book_.sheets.begin() + index, added.begin(), added.end());
    // Keeps the same sheet current: with current 1, inserting two at index 0 makes it 3.
    if (book_.currentSheet >= index)
        book_.currentSheet += count;
    touch();
}

void TCell::DeleteSheets(int index, int count)
{
    if (index < 0 || index >= GetSheetCount() || count < 1)
        return;
    // The count is cut to the sheets from index on, then by one more if it would take them all;
    // with 3 sheets, DeleteSheets(0, 5) removes two.
    count = std::min(count, GetSheetCount() - index);
    if (count >= GetSheetCount())
        count = GetSheetCount() - 1; // the last sheet stays
    if (count < 1)
        return;
    book_.sheets.erase(book_.sheets.begin() + index, book_.sheets.begin() + index + count);
    // A current sheet after the range moves down with it, and one inside the range becomes the
    // sheet now at index, or the last sheet. With 4 sheets, current 2 and DeleteSheets(1, 2), the
    // current sheet becomes 1.
    if (book_.currentSheet >= index + count)
        book_.currentSheet -= count;
    else if (book_.currentSheet >= index)
        book_.currentSheet = std::min(index, GetSheetCount() - 1);
    touch();
}

// Each generated setter checks the code before calling at(), so a refused code neither creates the
// cell nor calls touch().
#define QV_CELL_SETTER(Name, field, valid)                                                                   \
    void TCell::Name(int col, int row, int sheet, int code)                                                  \
    {                                                                                                        \
        if (!(valid))                                                                                        \
            return;                                                                                          \
        if (Cell* c = at(col, row, sheet)) {                                                                 \
            c->field = code;                                                                                 \
            touch();                                                                                         \
        }                                                                                                    \
    }

QV_CELL_SETTER(SetCellAlignment, alignment, code >= 0 && code < 64)
QV_CELL_SETTER(SetCellTypeCode, typeCode, code >= 0 && code < 64)
QV_CELL_SETTER(SetCellDecoration, decoration, code >= 0 && code < 64)
QV_CELL_SETTER(SetCellTextColor, textColor, code >= 0 && code < static_cast<int>(book_.colors.size()))
QV_CELL_SETTER(SetCellBackColor, backColor, code >= -1 && code < static_cast<int>(book_.colors.size()))
QV_CELL_SETTER(SetCellFont, font, code >= 0 && code < book_.fonts.size())
QV_CELL_SETTER(SetCellFontStyle, fontStyle, code >= 0 && code < 64)
QV_CELL_SETTER(SetCellStyleCode, styleCode, code >= 0 && code <= StyleReadOnly)
#undef QV_CELL_SETTER

void TCell::SetCellFontSize(int col, int row, int sheet, double size)
{
    // Written as a negated range so that NaN is refused too.
    if (!(size >= 1 && size <= 409))
        return;
    if (Cell* c = at(col, row, sheet)) {
        c->fontSize = size;
        touch();
    }
}

void TCell::SetCellBorder(int col, int row, int sheet, int edge, int code)
{
    // edge indexes the four-entry border array.
    if (edge < 0 || edge > 3 || code < 0 || code > BorderThinGrey)
        return;
    if (Cell* c = at(col, row, sheet)) {
        c->border[static_cast<std::size_t>(edge)] = code;
        touch();
    }
}

void TCell::SetCellText(int col, int row, int sheet, const QString& text)
{
    if (Cell* c = at(col, row, sheet)) {
        // Texts, notes and drop lists are cut to kMaxText characters; the drop list's trailing
        // unnamed argument is ignored.
        c->text = text.left(kMaxText);
        touch();
    }
}

void TCell::SetCellNote(int col, int row, int sheet, const QString& text)
{
    if (Cell* c = at(col, row, sheet)) {
        c->note = text.left(kMaxText);
        touch();
    }
}

void TCell::SetCellDropList(int col, int row, int sheet, const QString& items, int)
{
    if (Cell* c = at(col, row, sheet)) {
        c->dropList = items.left(kMaxText);
        touch();
    }
}

void TCell::SetCellImage(int col, int row, int sheet, int image, int placement, int, int)
{
    // The image must already be in the book's table; any placement other than PlaceStretch is
    // stored as PlaceFit.
    if (image < 0 || image >= static_cast<int>(book_.images.size()))
        return;
    if (Cell* c = at(col, row, sheet)) {
        c->image = image;
        c->placement = placement == PlaceStretch ? PlaceStretch : PlaceFit;
        touch();
    }
}

void TCell::ResetRange(int col1, int row1, int col2, int row2, int sheet, int code)
{
    Sheet* s = sheetAt(sheet);
    // Only ResetAll and ResetTexts are acted on.
    if (!s || (code != ResetAll && code != ResetTexts))
        return;
    const QRect block = cellBlock(col1, row1, col2, row2);
    // Reports reset cell by cell over whole sheets: walk only the block's rows.
    for (int row = std::max(block.top(), 0); row <= block.bottom() && row < s->rows(); ++row) {
        // Because the key is row then column, lower_bound lands on the row's first stored cell
        // inside the block, and the walk stops at the row's end or at the block's right edge.
        auto it = s->cells.lower_bound({row, block.left()});
        while (it != s->cells.end() && it->first.first == row && it->first.second <= block.right()) {
            if (code == ResetAll) {
                it = s->cells.erase(it);
                continue;
            }
            // ResetTexts clears the text and drops cells left at their default, so the map stays
            // sparse.
            it->second.text.clear();
            it = it->second.isDefault() ? s->cells.erase(it) : std::next(it);
        }
    }
    if (code == ResetAll)
        std::erase_if(s->merges, [&](const QRect& m) { return m.intersects(block); });
    touch();
}

void TCell::HideRows(int row1, int row2, int sheet)
{
    Sheet* s = sheetAt(sheet);
    if (!s)
        return;
    // Only the rows matter, so the column is a dummy 0; rows outside the sheet are skipped.
    const QRect block = cellBlock(0, row1, 0, row2);
    for (int row = std::max(block.top(), 0); row <= block.bottom() && row < s->rows(); ++row)
        s->hiddenRows.insert(row);
    touch();
}

bool TCell::IsRowHidden(int row, int sheetIndex) const
{
    const Sheet* s = sheet(sheetIndex);
    return s && s->isRowHidden(row);
}

// The first argument is ignored, and sizes run from 0 to kMaxExtent.
void TCell::SetRowHeight(int, int size, int row, int sheet)
{
    Sheet* s = sheetAt(sheet);
    if (!s || row < 0 || row >= s->rows() || size < 0 || size > kMaxExtent)
        return;
    s->heights[static_cast<std::size_t>(row)] = size;
    touch();
}

void TCell::SetColumnWidth(int, int size, int col, int sheet)
{
    Sheet* s = sheetAt(sheet);
    if (!s || col < 0 || col >= s->columns() || size < 0 || size > kMaxExtent)
        return;
    s->widths[static_cast<std::size_t>(col)] = size;
    touch();
}

// Reads from the current sheet, whereas GetColumnWidth takes a sheet index.
int TCell::GetRowHeight(int row) const
{
    const Sheet* s = sheet(book_.currentSheet);
    return s && row >= 0 && row < s->rows() ? s->heights[static_cast<std::size_t>(row)] : 0;
}

int TCell::GetColumnWidth(int col, int sheetIndex) const
{
    const Sheet* s = sheet(sheetIndex);
    return s && col >= 0 && col < s->columns() ? s->widths[static_cast<std::size_t>(col)] : 0;
}

void TCell::SetSheetSwitches(int first, int second, int third, int sheet)
{
    if (Sheet* s = sheetAt(sheet)) {
        s->switches = {first, second, third};
        touch();
    }
}

void TCell::SetSheetLabel(int sheet, const QString& text)
{
    if (Sheet* s = sheetAt(sheet)) {
        s->label = text.left(kMaxLabel);
        touch();
    }
}

QString TCell::GetSheetLabel(int sheetIndex) const
{
    const Sheet* s = sheet(sheetIndex);
    return s ? s->label : QString();
}

void TCell::SelectCell(int col, int row)
{
    const Sheet* s = sheet(book_.currentSheet);
    if (!s || col < 0 || row < 0 || col >= s->columns() || row >= s->rows())
        return;
    book_.selCol = col;
    book_.selRow = row;
    touch();
}

void TCell::SetCurrentSheet(int sheet)
{
    if (!sheetAt(sheet))
        return;
    book_.currentSheet = sheet;
    const Sheet* s = this->sheet(sheet);
    // The selection is pulled into the new sheet: column 15 on a sheet of 10 columns becomes 9.
    book_.selCol = std::min(book_.selCol, s->columns() - 1);
    book_.selRow = std::min(book_.selRow, s->rows() - 1);
    touch();
}

void TCell::MergeCells(int col1, int row1, int col2, int row2)
{
    Sheet* s = sheetAt(book_.currentSheet);
    if (!s)
        return;
    const QRect block = cellBlock(col1, row1, col2, row2);
    // A block that reaches outside the current sheet is refused whole.
    if (block.left() < 0 || block.top() < 0 || block.right() >= s->columns() || block.bottom() >= s->rows())
        return;
    // Merges that overlap the new block are dropped first, so merges never overlap; a single-cell
    // block only undoes merges.
    std::erase_if(s->merges, [&](const QRect& m) { return m.intersects(block); });
    if (block.width() > 1 || block.height() > 1)
        s->merges.push_back(block);
    touch();
}

QRect TCell::blockAt(int col, int row, int sheetIndex) const
{
    if (const Sheet* s = sheet(sheetIndex)) {
        // This is a linear search, and since merges do not overlap, the first hit is the only one.
        // Unmerged cells get a 1 x 1 block.
        for (const QRect& m : s->merges)
            if (m.contains(col, row))
                return m;
    }
    return QRect(col, row, 1, 1);
}

bool TCell::isCovered(int col, int row, int sheet) const
{
    // True for every cell of a merge except its top-left one.
    return blockAt(col, row, sheet).topLeft() != QPoint(col, row);
}

int TCell::FindFontIndex(const QString& name, int add)
{
    const int i = static_cast<int>(book_.fonts.indexOf(name));
    // Adding needs a non-zero add, a non-empty name and room in the table; otherwise the result is
    // indexOf's, which is -1 when the name is absent.
    if (i >= 0 || !add || name.isEmpty() || book_.fonts.size() >= kMaxTableEntries)
        return i;
    book_.fonts.append(name.left(kMaxLabel));
    return static_cast<int>(book_.fonts.size() - 1);
}

int TCell::FindColorIndex(unsigned rgb, int add)
{
    // Only the 24 colour bits count, so 0xFF123456 is looked up as 0x123456.
    rgb &= 0xFFFFFF;
    const auto it = std::find(book_.colors.begin(), book_.colors.end(), rgb);
    if (it != book_.colors.end())
        return static_cast<int>(it - book_.colors.begin());
    if (!add || book_.colors.size() >= static_cast<std::size_t>(kMaxTableEntries))
        return -1;
    book_.colors.push_back(rgb);
    return static_cast<int>(book_.colors.size() - 1);
}

int TCell::addImage(const QImage& image)
{
    if (image.isNull() || book_.images.size() >= static_cast<std::size_t>(kMaxImages))
        return -1;
    // Converting on the way in gives every stored image the same format.
    book_.images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    return static_cast<int>(book_.images.size() - 1);
}

int TCell::AddImageFile(const QString& path)
{
    QImage image;
    if (!readPictureFile(path, &image, &error_))
        return -1;
    return addImage(image);
}

int TCell::OpenFile(const QString& path, const QString&)
{
    // Loading into a separate Book leaves the current one untouched on failure; the second
    // argument is ignored.
    Book loaded;
    if (!loadBook(path, &loaded, &error_))
        return StatusFailed;
    book_ = std::move(loaded);
    touch();
    return StatusDone;
}

int TCell::openBytes(const QByteArray& bytes, const QString& name)
{
    Book loaded;
    if (!parseBook(bytes, name, &loaded, &error_))
        return StatusFailed;
    book_ = std::move(loaded);
    touch();
    return StatusDone;
}

int TCell::SaveFile(const QString& path, int)
{
    return saveBook(book_, path, &error_) ? StatusDone : StatusFailed;
}

int TCell::AppendSheetsFromFile(const QString& path, const QString&, int)
{
    // Both limits are checked before anything changes.
    Book other;
    if (!loadBook(path, &other, &error_))
        return StatusFailed;
    if (GetSheetCount() + static_cast<int>(other.sheets.size()) > kMaxSheets ||
        book_.images.size() + other.images.size() > static_cast<std::size_t>(kMaxImages)) {
        error_ = QCoreApplication::translate("TCell", "%1: слишком много листов или рисунков для добавления")
                     .arg(path);
        return StatusFailed;
    }
    // The appended sheets' indexes are moved into this workbook's tables.
    std::vector<int> fontMap, colorMap, imageMap;
    // A scratch TCell holding copies of the tables lets FindFontIndex and FindColorIndex build the
    // index maps without touching this book until everything fits. With fonts [Arial] here and
    // [Times, Arial] in the file, fontMap is [1, 0].
    TCell tables;
    tables.book_.fonts = book_.fonts;
    tables.book_.colors = book_.colors;
    for (const QString& f : other.fonts)
        fontMap.push_back(tables.FindFontIndex(f));
    for (unsigned c : other.colors)
        colorMap.push_back(tables.FindColorIndex(c));
    // A -1 in either map means that an entry found no room in the table.
    if (std::count(fontMap.begin(), fontMap.end(), -1) || std::count(colorMap.begin(), colorMap.end(), -1)) {
        error_ = QCoreApplication::translate("TCell", "%1: слишком много шрифтов или цветов для добавления")
                     .arg(path);
        return StatusFailed;
    }
    // Nothing fails from here on, so the workbook is extended in place
    // (copying it would make a long report's appends quadratic).
    book_.fonts = std::move(tables.book_.fonts);
    book_.colors = std::move(tables.book_.colors);
    for (const QImage& img : other.images) {
        // Appended images follow the existing ones, so imageMap[i] is the old image count plus i.
        imageMap.push_back(static_cast<int>(book_.images.size()));
        book_.images.push_back(img);
    }
    for (Sheet& s : other.sheets) {
        for (auto& [key, c] : s.cells) {
            c.font = fontMap[static_cast<std::size_t>(c.font)];
            c.textColor = colorMap[static_cast<std::size_t>(c.textColor)];
            // A background or image of -1 means none and is kept as it is.
            if (c.backColor >= 0)
                c.backColor = colorMap[static_cast<std::size_t>(c.backColor)];
            if (c.image >= 0)
                c.image = imageMap[static_cast<std::size_t>(c.image)];
        }
        // Sheets are appended with their labels as loaded, and the current sheet and selection
        // stay as they were.
        book_.sheets.push_back(std::move(s));
    }
    touch();
    return StatusDone;
}

// Renders the whole book as text, one fact per line.
QString TCell::dump() const
{
    QString out;
    QTextStream ts(&out);
    ts << "fonts " << book_.fonts.join(QLatin1Char('|')) << '\n';
    ts << "colors";
    // Colours print as six hex digits, so 255 prints as 0000ff.
    for (unsigned c : book_.colors)
        ts << ' ' << QString::number(c, 16).rightJustified(6, QLatin1Char('0'));
    ts << '\n';
    for (std::size_t i = 0; i < book_.images.size(); ++i) {
        const QImage& img = book_.images[i];
        // Images are shown by their size and the first 16 hex digits of the SHA-1 of their pixel
        // bytes.
        const QByteArray bits(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        ts << "image " << i << ' ' << img.width() << 'x' << img.height() << ' '
           << QCryptographicHash::hash(bits, QCryptographicHash::Sha1).toHex().left(16) << '\n';
    }
    ts << "current " << book_.currentSheet << " selected " << book_.selCol << ',' << book_.selRow << '\n';
    for (std::size_t i = 0; i < book_.sheets.size(); ++i) {
        const Sheet& s = book_.sheets[i];
        ts << "sheet " << i << " \"" << s.label << "\" " << s.columns() << 'x' << s.rows() << " switches "
           << s.switches[0] << s.switches[1] << s.switches[2] << '\n';
        ts << " widths";
        for (int w : s.widths)
            ts << ' ' << w;
        ts << "\n heights";
        for (int h : s.heights)
            ts << ' ' << h;
        ts << '\n';
        if (!s.hiddenRows.empty()) {
            ts << " hidden";
            for (int row : s.hiddenRows)
                ts << ' ' << row;
            ts << '\n';
        }
        // Merges are printed sorted by top, then left, so the output does not depend on the order
        // in which they were made.
        std::vector<QRect> merges = s.merges;
        std::sort(merges.begin(), merges.end(), [](const QRect& a, const QRect& b) {
            return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
        });
        for (const QRect& m : merges)
            ts << " merge " << m.left() << ',' << m.top() << '-' << m.right() << ',' << m.bottom() << '\n';
        // Cells come in map order, row then column, but print column first. Default cells, such as
        // ones at() created without a change, are left out.
        for (const auto& [key, c] : s.cells) {
            if (c.isDefault())
                continue;
            ts << " cell " << key.second << ',' << key.first << " text=\"" << c.text << "\" font=" << c.font
               << " style=" << c.fontStyle << " size=" << c.fontSize << " align=" << c.alignment
               << " type=" << c.typeCode << " code=" << c.styleCode << " fg=" << c.textColor
               << " bg=" << c.backColor << " border=" << c.border[0] << c.border[1] << c.border[2]
               << c.border[3] << " deco=" << c.decoration << " note=\"" << c.note << "\" list=\""
               << QString(c.dropList).replace(QLatin1Char('\n'), QLatin1String("\\n"))
               << "\" image=" << c.image << '/' << c.placement << '\n';
        }
    }
    return out;
}

} // namespace qv::wb

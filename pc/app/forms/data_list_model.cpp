/*
 * A table model over a TListRows store. Rows come from addRow, or from a query read in one fill
 * whose cells are trimmed like SqlQuery::text and rolled back if reading throws. setText changes a
 * cell and removeRowsAt removes rows. Views learn of each change through the matching begin/end
 * pair or changed signal. shown_ counts the rows views know of. Captions and alignments are kept
 * per column, and captions grow with the column count.
 */
#include "data_list_model.h"

#include "sql_query.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// More separate runs of rows than this are removed by one reset, not run by run.
constexpr int kMostRunsRemovedOneByOne = 32;

bool isAsciiSpace(char c)
{
    // The space and the bytes 0x09..0x0D (tab, line feed, vertical tab, form feed, carriage
    // return) are the ASCII characters QChar::isSpace accepts.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The UTF-8 forms of the characters above ASCII that QString::trimmed takes
// for blanks (all of them lie in the first plane), and the bytes they begin with.
struct WideSpaces {
    std::vector<QByteArray> forms;
    std::array<bool, 256> lead{};
};

const WideSpaces& wideSpaces()
{
    // Built once on first use by testing every code point from 0x80 to 0xFFFF. lead then marks
    // each first byte of those forms, so most cells are turned away by one table lookup per end.
    static const WideSpaces spaces = [] {
        WideSpaces out;
        for (char32_t c = 0x80; c <= 0xFFFF; ++c)
            if (QChar::isSpace(c)) {
                out.forms.push_back(QString(QChar(c)).toUtf8());
                out.lead[static_cast<uchar>(out.forms.back().front())] = true;
            }
        return out;
    }();
    return spaces;
}

bool hasWideSpaceAtAnEnd(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return false;
    const WideSpaces& spaces = wideSpaces();
    // The last character begins at most three continuation bytes from the end.
    qsizetype last = utf8.size() - 1;
    // A cell ending in a three-byte character steps back over its two continuation bytes (top bits
    // 10) to its lead byte; last > 0 stops at the cell's first byte.
    for (int k = 0; k < 3 && last > 0 && (static_cast<uchar>(utf8[last]) & 0xC0) == 0x80; ++k)
        --last;
    const bool front = spaces.lead[static_cast<uchar>(utf8.front())];
    const bool back = spaces.lead[static_cast<uchar>(utf8[last])];
    // When neither end starts with a lead byte of a wide blank, the forms are not compared at all.
    if (!front && !back)
        return false;
    for (const QByteArray& space : spaces.forms)
        if ((front && utf8.startsWith(space)) || (back && utf8.endsWith(space)))
            return true;
    return false;
}

} // namespace

TDataListModel::TDataListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TDataListModel::rowCount(const QModelIndex& parent) const
{
    // Rows written into the store during a fill stay hidden until appendRows announces them.
    return parent.isValid() ? 0 : shown_;
}

int TDataListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant TDataListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // An alignment never set is zero and gives no value, so the view uses its own default.
        if (const Qt::Alignment a = columnAlignment(index.column()))
            return QVariant(static_cast<int>(a));
        return {};
    default:
        return {};
    }
}

QVariant TDataListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return {};
    if (role == Qt::DisplayRole)
        return captions_.value(section);
    if (role == Qt::TextAlignmentRole)
        if (const Qt::Alignment a = columnAlignment(section))
            return QVariant(static_cast<int>(a));
    return {};
}

void TDataListModel::setColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns == columns_)
        return;
    // Like a tree widget's, a new column is captioned with its number.
    if (columns > columns_) {
        beginInsertColumns({}, columns_, columns - 1);
        // Captions are only ever appended, so a column dropped by a shrink and added back gets its
        // number again, not its old caption.
        for (int c = static_cast<int>(captions_.size()); c < columns; ++c)
            captions_ << QString::number(c + 1);
        columns_ = columns;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, columns, columns_ - 1);
        captions_.resize(columns);
        columns_ = columns;
        endRemoveColumns();
    }
}

void TDataListModel::setHeaderLabels(const QStringList& labels)
{
    // Growing first gives the new columns numbered captions, which the labels then overwrite;
    // later columns keep their captions.
    if (labels.size() > columns_)
        setColumnCount(static_cast<int>(labels.size()));
    for (int c = 0; c < labels.size(); ++c)
        captions_[c] = labels[c];
    if (!labels.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(labels.size()) - 1);
}

QString TDataListModel::headerText(int column) const
{
    return column < columns_ ? captions_.value(column) : QString();
}

void TDataListModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0)
        return;
    // An alignment may be set before its column exists; it is stored and takes effect once the
    // column count reaches it.
    if (alignments_.size() <= column)
        alignments_.resize(column + 1);
    alignments_[column] = alignment;
    if (column < columns_) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        // With no rows, index(rowCount() - 1, column) would be invalid, so no dataChanged is sent.
        if (shown_ > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
    }
}

Qt::Alignment TDataListModel::columnAlignment(int column) const
{
    return alignments_.value(column);
}

void TDataListModel::clear()
{
    beginResetModel();
    rows_.clear();
    shown_ = 0;
    endResetModel();
}

// As SqlQuery::text trims: blanks in ASCII cut from the bytes, and the rare
// cell with another blank at an end trimmed as a QString.
void TDataListModel::addTrimmedCell(QByteArrayView utf8)
{
    qsizetype first = 0;
    qsizetype end = utf8.size();
    while (first < end && isAsciiSpace(utf8[first]))
        ++first;
    while (end > first && isAsciiSpace(utf8[end - 1]))
        --end;
    const QByteArrayView inner = utf8.sliced(first, end - first);
    // Example: "  abc\n" is cut to "abc" on the bytes alone. If a wide blank sits at an end, the
    // whole cell is decoded and trimmed as a QString, which also removes ASCII blanks lying beyond
    // that wide one.
    if (hasWideSpaceAtAnEnd(inner))
        rows_.addCell(QString::fromUtf8(inner).trimmed().toUtf8());
    else
        rows_.addCell(inner);
}

void TDataListModel::addRow(const QStringList& cells)
{
    for (const QString& cell : cells)
        rows_.addCell(cell.toUtf8());
    rows_.endRow();
    // The store already counts the row; shown_ catches up inside the insert, so views see the new
    // count at endInsertRows.
    beginInsertRows({}, shown_, shown_);
    ++shown_;
    endInsertRows();
}

int TDataListModel::appendRows(qv::SqlQuery& query)
{
    const data_list::TListRows::Mark before = rows_.mark();
    try {
        query.readRows([this](const qv::SqlRow& row) {
            for (int c = 0; c < row.size(); ++c) {
                // When the row gives no raw bytes for a field, the cell goes through the value's
                // text instead.
                if (const std::optional<QByteArrayView> bytes = row.bytes(c))
                    addTrimmedCell(*bytes);
                else
                    rows_.addCell(row.value(c).toString().trimmed().toUtf8());
            }
            rows_.endRow();
        });
    } catch (...) {
        // Rows written during this call vanish, a half-written row included. shown_ was never
        // raised, so views never knew of them.
        rows_.rollBack(before);
        throw;
    }
    // Example: with shown_ at 10 and 25 rows in the store after reading, rows 10..24 are announced
    // and 15 is returned.
    const int added = rows_.size() - shown_;
    if (added > 0) {
        beginInsertRows({}, shown_, rows_.size() - 1);
        shown_ = rows_.size();
        endInsertRows();
    }
    return added;
}

QString TDataListModel::text(int row, int column) const
{
    if (row < 0 || row >= shown_)
        return {};
    const QByteArrayView utf8 = rows_.cell(row, column);
    return QString::fromUtf8(utf8.data(), utf8.size());
}

void TDataListModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= shown_ || column < 0)
        return;
    rows_.setCell(row, column, text.toUtf8());
    // A cell beyond the shown columns is stored and readable through text, but no view shows it,
    // so nothing is signalled.
    if (column < columns_)
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole});
}

void TDataListModel::removeRowsAt(QList<int> rows)
{
    // Example: {5, 3, 3, -1, 4, 9} becomes {3, 4, 5, 9}, giving runs (3..5) and (9..9); row 9 goes
    // first, then rows 3..5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= shown_; }),
               rows.end());
    if (rows.isEmpty())
        return;
    // Runs of neighbouring rows, from the last one up, so that each run's
    // positions still hold when it goes.
    std::vector<std::pair<int, int>> runs;
    for (const int r : rows) {
        if (!runs.empty() && runs.back().second + 1 == r)
            runs.back().second = r;
        else
            runs.emplace_back(r, r);
    }
    // Past 32 runs, one reset replaces many remove signals, and the store drops the whole
    // ascending list in one pass.
    if (runs.size() > kMostRunsRemovedOneByOne) {
        beginResetModel();
        rows_.remove(std::vector<int>(rows.cbegin(), rows.cend()));
        shown_ = rows_.size();
        endResetModel();
        return;
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        rows_.removeRange(run->first, run->second);
        shown_ = rows_.size();
        endRemoveRows();
    }
}

#include "data_list_model.h"

#include "sql_query.h"

#include <algorithm>

namespace {

// More separate runs of rows than this are removed by one reset, not run by run.
constexpr int kMostRunsRemovedOneByOne = 32;

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The UTF-8 forms of the characters above ASCII that QString::trimmed takes
// for blanks (all of them lie in the first plane).
const std::vector<QByteArray>& wideSpaces()
{
    static const std::vector<QByteArray> spaces = [] {
        std::vector<QByteArray> out;
        for (char32_t c = 0x80; c <= 0xFFFF; ++c)
            if (QChar::isSpace(c))
                out.push_back(QString(QChar(c)).toUtf8());
        return out;
    }();
    return spaces;
}

bool hasWideSpaceAtAnEnd(QByteArrayView utf8)
{
    if (utf8.isEmpty() || (static_cast<uchar>(utf8.front()) < 0x80 && static_cast<uchar>(utf8.back()) < 0x80))
        return false;
    for (const QByteArray& space : wideSpaces())
        if (utf8.startsWith(space) || utf8.endsWith(space))
            return true;
    return false;
}

} // namespace

TDataListModel::TDataListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TDataListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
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
    if (alignments_.size() <= column)
        alignments_.resize(column + 1);
    alignments_[column] = alignment;
    if (column < columns_) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        if (!rows_.empty())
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
    rows_ = {};
    cells_ = {};
    bytes_ = {};
    endResetModel();
}

void TDataListModel::pushCell(QByteArrayView utf8)
{
    cells_.push_back({bytes_.size(), utf8.size()});
    bytes_.append(utf8);
}

// As SqlQuery::text trims: blanks in ASCII cut from the bytes, and the rare
// cell with another blank (or no UTF-8) at an end trimmed as a QString.
void TDataListModel::pushTrimmedCell(QByteArrayView utf8)
{
    qsizetype first = 0;
    qsizetype end = utf8.size();
    while (first < end && isAsciiSpace(utf8[first]))
        ++first;
    while (end > first && isAsciiSpace(utf8[end - 1]))
        --end;
    const QByteArrayView inner = utf8.sliced(first, end - first);
    if (hasWideSpaceAtAnEnd(inner))
        pushCell(QString::fromUtf8(inner).trimmed().toUtf8());
    else
        pushCell(inner);
}

void TDataListModel::addRow(const QStringList& cells)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    rows_.push_back({static_cast<qsizetype>(cells_.size()), static_cast<int>(cells.size())});
    for (const QString& cell : cells)
        pushCell(cell.toUtf8());
    endInsertRows();
}

int TDataListModel::appendRows(qv::SqlQuery& query)
{
    const std::size_t cellsBefore = cells_.size();
    const qsizetype bytesBefore = bytes_.size();
    std::vector<Row> added;
    try {
        query.readRows([&](const qv::SqlRow& row) {
            const int width = row.size();
            added.push_back({static_cast<qsizetype>(cells_.size()), width});
            for (int c = 0; c < width; ++c) {
                if (row.hasBytes(c))
                    pushTrimmedCell(row.bytes(c));
                else
                    pushCell(row.value(c).toString().trimmed().toUtf8());
            }
        });
    } catch (...) {
        cells_.resize(cellsBefore);
        bytes_.truncate(bytesBefore);
        throw;
    }
    if (added.empty())
        return 0;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
    if (rows_.empty())
        rows_.swap(added);
    else
        rows_.insert(rows_.end(), added.begin(), added.end());
    endInsertRows();
    return rowCount() - first;
}

QString TDataListModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (column >= r.width)
        return {};
    const Cell& cell = cells_[static_cast<std::size_t>(r.firstCell + column)];
    return QString::fromUtf8(bytes_.constData() + cell.offset, cell.size);
}

void TDataListModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    Row& r = rows_[static_cast<std::size_t>(row)];
    if (column >= r.width) {
        // The row's cells move to the end, widened; the old ones stay unused.
        const qsizetype first = static_cast<qsizetype>(cells_.size());
        for (int c = 0; c < r.width; ++c)
            cells_.push_back(cells_[static_cast<std::size_t>(r.firstCell + c)]);
        cells_.resize(cells_.size() + static_cast<std::size_t>(column + 1 - r.width), Cell{bytes_.size(), 0});
        r = {first, column + 1};
    }
    const QByteArray utf8 = text.toUtf8();
    cells_[static_cast<std::size_t>(r.firstCell + column)] = {bytes_.size(), utf8.size()};
    bytes_.append(utf8);
    if (column < columns_)
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole});
}

void TDataListModel::removeRowsAt(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= rowCount(); }),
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
    if (runs.size() > kMostRunsRemovedOneByOne) {
        beginResetModel();
        std::vector<Row> kept;
        kept.reserve(rows_.size() - static_cast<std::size_t>(rows.size()));
        auto doomed = rows.cbegin();
        for (int r = 0; r < rowCount(); ++r) {
            if (doomed != rows.cend() && *doomed == r)
                ++doomed;
            else
                kept.push_back(rows_[static_cast<std::size_t>(r)]);
        }
        rows_.swap(kept);
        endResetModel();
        return;
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        rows_.erase(rows_.begin() + run->first, rows_.begin() + run->second + 1);
        endRemoveRows();
    }
}

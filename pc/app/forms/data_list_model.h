#pragma once
// The rows of a report-style list: a table of texts read straight from a
// statement's rows or added one by one, with column captions and a text
// alignment per column. Rows are kept as their cells' UTF-8 bytes
// (data_list::TListRows), so that a list of 100,000 records costs about what
// reading them costs; a cell becomes a QString only when it is shown or read.
#include "data_list_rows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace qv {
class SqlQuery;
}

class TDataListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TDataListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shown columns; a row may hold more cells than are shown (they can be read).
    void setColumnCount(int columns);
    // Captions from column 0 on; the column count grows to hold them all.
    void setHeaderLabels(const QStringList& labels);
    QString headerText(int column) const;
    // Of the caption and of every cell of the column.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

    void clear();
    // A row of these texts, as they stand.
    void addRow(const QStringList& cells);
    // Adds the query's current row and every one after it: a cell per field,
    // its text trimmed as SqlQuery::text gives it. Returns how many rows. A
    // database error while reading adds none and is thrown on.
    int appendRows(qv::SqlQuery& query);
    // The cell's text; empty beyond the row's cells.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // Removes the rows at these positions (any order, repeats allowed).
    void removeRowsAt(QList<int> rows);

  private:
    void addTrimmedCell(QByteArrayView utf8);

    data_list::TListRows rows_;
    // The rows the views know of: a fill adds its rows to the store first.
    int shown_ = 0;
    QStringList captions_;
    QList<Qt::Alignment> alignments_;
    int columns_ = 0;
};

/*
 * Read-only, single-selection tree view used as a flat list over its own TDataListModel.
 * LoadFromQuery reopens a query and appends its rows to the model. The selection helpers turn the
 * selection model's ranges into sorted row numbers. SelectedText gathers every column header and,
 * for each selected row, its caption and n sub-items, then hands them to ListCopyText;
 * CopySelectedToClipboard puts that text on the clipboard. GridDelegate draws the cell lines.
 */
#include "u_data_list.h"

#include "sql_query.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws the cell borders of a report-style list.
class GridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The item is drawn first, then a light grey right and bottom edge, so neighbouring cells
        // share one line in each direction. save and restore keep the pen change out of the next
        // item's paint.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

TDataListView::TDataListView(QWidget* parent) : QTreeView(parent), model_(new TDataListModel(this))
{
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridDelegate(this));
    // Starts with the caption column alone until callers set more.
    model_->setColumnCount(1);
}

void TDataListView::LoadFromQuery(qv::SqlQuery& query)
{
    query.close();
    query.open();
    if (query.eof())
        return;
    model_->appendRows(query);
    CanCopy = true;
}

bool TDataListView::isRowSelected(int row) const
{
    // The empty parent index means top-level rows, which are the only rows this flat list has.
    return selectionModel()->isRowSelected(row, {});
}

void TDataListView::setRowSelected(int row, bool selected)
{
    const QModelIndex index = model_->index(row, 0);
    if (!index.isValid())
        return;
    // The Rows flag widens the column-0 index to the whole row, matching the SelectRows behaviour.
    selectionModel()->select(index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                        QItemSelectionModel::Rows);
}

QList<int> TDataListView::selectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows << r;
    // Ranges may overlap or come in any order, so rows are sorted and duplicates dropped. For
    // example, ranges 4–5 and 2–4 give 4, 5, 2, 3, 4, which becomes 2, 3, 4, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int TDataListView::firstSelectedRow() const
{
    int first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (range.isValid() && (first < 0 || range.top() < first))
            first = range.top();
    return first;
}

void TDataListView::setCurrentRow(int row)
{
    setCurrentIndex(model_->index(row, 0));
}

QString TDataListView::SelectedText(int n) const
{
    QStringList captions;
    for (int i = 0; i < model_->columnCount(); ++i)
        captions << model_->headerText(i);
    std::vector<TListRow> rows;
    for (const int r : selectedRows()) {
        TListRow row{model_->text(r, 0), {}};
        // With n 0 each row carries only its caption.
        for (int c = 1; c <= n; ++c)
            row.subItems << model_->text(r, c);
        rows.push_back(std::move(row));
    }
    return ListCopyText(captions, rows, n);
}

void TDataListView::CopySelectedToClipboard(int n) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(SelectedText(n));
}

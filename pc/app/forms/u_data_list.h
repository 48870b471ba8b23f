#pragma once
// A report-style list: whole-row selection, grid lines, read-only rows; fills
// itself from a query and copies its selected rows to the clipboard. Column 0
// holds the item caption, the further columns its sub-items. The rows live in
// a TDataListModel; the view only draws the part that is on screen.
#include "data_list_model.h"
#include "data_list_text.h"

#include <QTreeView>

namespace qv {
class SqlQuery;
}

class TDataListView : public QTreeView {
    Q_OBJECT
  public:
    explicit TDataListView(QWidget* parent = nullptr);

    // Reopens the query and adds one row per statement row: the first field
    // as caption, every further field as a sub-item, each trimmed; then sets
    // CanCopy. With no rows it adds nothing and leaves CanCopy as it was.
    void LoadFromQuery(qv::SqlQuery& query);
    // Puts the column captions and the selected items (caption and n
    // sub-items, in list order) on the clipboard; see ListCopyText.
    void CopySelectedToClipboard(int n) const;
    // The text CopySelectedToClipboard puts there.
    QString SelectedText(int n) const;

    bool CanCopy = false;

    // The model's, for the windows that build their lists row by row.
    int rowCount() const { return model_->rowCount(); }
    int columnCount() const { return model_->columnCount(); }
    void setColumnCount(int columns) { model_->setColumnCount(columns); }
    void setHeaderLabels(const QStringList& labels) { model_->setHeaderLabels(labels); }
    QString headerText(int column) const { return model_->headerText(column); }
    void setColumnAlignment(int column, Qt::Alignment a) { model_->setColumnAlignment(column, a); }
    void clear() { model_->clear(); }
    void addRow(const QStringList& cells) { model_->addRow(cells); }
    QString text(int row, int column) const { return model_->text(row, column); }
    void setText(int row, int column, const QString& text) { model_->setText(row, column, text); }

    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    // The selected rows in list order.
    QList<int> selectedRows() const;
    // The first selected row in list order; -1 when none is.
    int firstSelectedRow() const;
    // Makes the row current (and selects it as a click would); -1 for none.
    void setCurrentRow(int row);
    int currentRow() const { return currentIndex().row(); }
    // Removes the rows, keeping the selection of the others.
    void removeRowsAt(const QList<int>& rows) { model_->removeRowsAt(rows); }

  private:
    TDataListModel* model_;
};

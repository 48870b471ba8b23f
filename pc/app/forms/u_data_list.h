#pragma once
// A report-style list: whole-row selection, grid lines, read-only items; fills
// itself from a query and copies its selected rows to the clipboard. Column 0
// holds the item caption, the further columns its sub-items.
#include "data_list_text.h"

#include <QTreeWidget>

namespace qv {
class SqlQuery;
}

class TDataListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TDataListView(QWidget* parent = nullptr);

    // Reopens the query and adds one item per row: the first field as caption,
    // every further field as a sub-item, each trimmed; then sets CanCopy. With
    // no rows it adds nothing and leaves CanCopy as it was.
    void LoadFromQuery(qv::SqlQuery& query);
    // Puts the column captions and the selected items (caption and n
    // sub-items, in list order) on the clipboard; see ListCopyText.
    void CopySelectedToClipboard(int n) const;
    // The text CopySelectedToClipboard puts there.
    QString SelectedText(int n) const;

    bool CanCopy = false;
};

#include "u_data_list.h"

#include "sql_query.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws the cell borders of a report-style list.
class GridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

TDataListView::TDataListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridDelegate(this));
}

void TDataListView::LoadFromQuery(qv::SqlQuery& query)
{
    query.close();
    query.open();
    if (query.eof())
        return;
    const QStringList fields = query.fieldNames();
    for (; !query.eof(); query.next()) {
        auto* item = new QTreeWidgetItem(this);
        for (int i = 0; i < fields.size(); ++i)
            item->setText(i, query.text(fields[i]));
    }
    CanCopy = true;
}

QString TDataListView::SelectedText(int n) const
{
    QStringList captions;
    for (int i = 0; i < columnCount(); ++i)
        captions << headerItem()->text(i);
    std::vector<TListRow> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        if (!item->isSelected())
            continue;
        TListRow row{item->text(0), {}};
        for (int c = 1; c <= n; ++c)
            row.subItems << item->text(c);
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

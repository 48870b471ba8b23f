#include "list_row_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {
const QColor kSelection(229, 236, 248);
const QColor kOddRow(242, 242, 242);
// The list's grid lines, in the button-face grey of the same scheme.
const QColor kGrid(240, 240, 240);
// The view marks only the current cell as focused; the row is judged whole.
bool rowHasFocus(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (option.state & QStyle::State_HasFocus)
        return true;
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || !view->hasFocus())
        return false;
    const QModelIndex current = view->currentIndex();
    return current.row() == index.row() && current.parent() == index.parent();
}
} // namespace

QColor ListRowBackground(int row, bool selected, bool focused, const QColor& focusedSelection)
{
    if (selected)
        return focused ? focusedSelection : kSelection;
    return row % 2 == 0 ? QColor(Qt::white) : kOddRow;
}

// The view draws a row cell by cell: each cell fills its share of the row
// rectangle, which is the row narrowed by 1 pixel at both ends, and draws its
// grid lines (the view has none of its own).
TListRowDelegate::TListRowDelegate(const QColor& focusedSelection, QObject* parent)
    : QStyledItemDelegate(parent), focusedSelection_(focusedSelection)
{
}

void TListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QAbstractItemModel* model = index.model();
    const int column = index.column();
    QRect cell = option.rect;
    if (column == 0)
        cell.setLeft(cell.left() + 1);
    if (column == model->columnCount(index.parent()) - 1)
        cell.setRight(cell.right() - 1);
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = rowHasFocus(option, index);
    painter->save();
    painter->fillRect(cell, ListRowBackground(index.row(), selected, focused, focusedSelection_));
    painter->setPen(kGrid);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());

    const int margin = column == 0 ? 2 : 5;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const QVariant align = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment horizontal =
        align.isValid() ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       textRect.width());
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::ButtonText));
    painter->drawText(textRect, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), text);
    painter->restore();
}

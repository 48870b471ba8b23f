/*
 * Implements HhListCtrl on a QTreeWidget that holds only top-level items: each row is one item and
 * each column is one header section. A row's state lives partly in Qt and partly in item data
 * roles: focus is the view's current index, selection is the item's own flag, and overlay and
 * state-image bits are stored data. One FittingDelegate paints every cell and also answers
 * DisplayedText and CellWhole, so the reported text is the drawn text; it is replaced whenever the
 * row height changes. Rectangles come from visualRect, so GetItemRect and HitTest share viewport
 * coordinates. SetScrollOnly adds a RowDragScroll filter on the viewport, while selectionCommand
 * and focusInEvent trim Qt's default selection and focus behaviour.
 */
#include "list_ctrl.h"

#include "ui_fonts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Overlay and state-image bits of a row live in this role of column 0.
constexpr int kStateBitsRole = Qt::UserRole + 1;
// The alignment of a column is kept on the header item.
constexpr int kFormatRole = Qt::UserRole + 2;
// The number a caller keeps with a row, in column 0.
constexpr int kItemDataRole = Qt::UserRole + 3;

// Only the low two bits of a format choose the alignment; 3, like LVCFMT_LEFT, falls to the
// default and aligns left. Every case centres vertically.
Qt::Alignment alignmentOf(int format)
{
    switch (format & 3) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Rows of one height, whatever their texts (0: the height the font gives),
// and each cell's text fitted to its cell: onto a second line where the row
// is high enough, then in a smaller font, cut in the middle only when even
// that is too wide.
class FittingDelegate : public QStyledItemDelegate {
  public:
    // height is the fixed row height in pixels; 0 or less keeps the style's own height.
    FittingDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is forced and the width stays the style's, so with height_ 25 every row
        // is 25 px high whatever its font or text.
        return height_ > 0 ? QSize(natural.width(), height_) : natural;
    }
    struct CellText {
        FittedText fitted;
        bool wrapped = false;
    };
    // The font and text the cell of index is drawn with in option's rectangle.
    CellText Fit(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        // Fit fills a copy of the option exactly as paint does, so DisplayedText and CellWhole see
        // the same font, text and rectangle the painter uses.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        return fit(opt);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const CellText cell = fit(opt);
        // The fitted font and text replace the item's own for this paint only; the item keeps its
        // full text for GetItemText.
        opt.font = cell.fitted.font;
        opt.fontMetrics = QFontMetrics(cell.fitted.font);
        opt.text = cell.fitted.text;
        // Middle elision is the style's last resort if the single-line fitted text still runs
        // over.
        opt.textElideMode = Qt::ElideMiddle;
        if (cell.wrapped) {
            opt.features |= QStyleOptionViewItem::WrapText;
            // A text that fits on wrapped lines must not also be elided, so elision is turned off
            // for it.
            opt.textElideMode = Qt::ElideNone;
        }
        const QWidget* widget = opt.widget;
        // An option with no widget is drawn with the application style.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

  private:
    static CellText fit(const QStyleOptionViewItem& opt)
    {
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // The style draws a cell's text this far inside the text rectangle on either side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // A column that runs past the list's right edge has only its visible part.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            text.setRight(std::min(text.right(), view->viewport()->rect().right()));
        // Example: a visible text rectangle 60 px wide with a margin of m leaves 60 - 2m pixels
        // for the text.
        const int width = text.width() - 2 * margin;
        const int height = opt.rect.height();
        // Wrapping within the row's height is tried first; only when the wrapped text is still cut
        // does the single-line fit decide the text, and that result is marked as not wrapped.
        const FittedText wrapped = FitText(opt.font, opt.text, width, Qt::TextWordWrap, height);
        if (!wrapped.cut)
            return {wrapped, true};
        return {FitText(opt.font, opt.text, width, Qt::TextSingleLine, height), false};
    }

    int height_;
};

// The rows follow a finger drawn up or down over them, a row at a time; a
// tap stays a tap.
class RowDragScroll : public QObject {
  public:
    // The filter is a child of the list, so it is destroyed with it; list_ gives the scroll bar,
    // scroll mode and row height.
    explicit RowDragScroll(HhListCtrl* list) : QObject(list), list_(list) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(e);
            // Only a left press starts a drag; the press is passed on (false) so the view still
            // sees a tap.
            dragging_ = m->button() == Qt::LeftButton;
            startY_ = m->position().y();
            // Each move is measured from the scroll value at the press, so rounding errors do not
            // add up over moves.
            startValue_ = list_->verticalScrollBar()->value();
            return false;
        }
        case QEvent::MouseMove: {
            if (!dragging_)
                return false;
            const double moved = startY_ - static_cast<QMouseEvent*>(e)->position().y();
            const bool byRow = list_->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
            // In per-item mode the scroll bar counts rows: a finger moved 45 px up over 20 px rows
            // gives 45 / 20 = 2 rows. In per-pixel mode the moved pixels are used as they are.
            // max(1, ...) keeps a zero row height from dividing by zero.
            const int step =
                byRow ? static_cast<int>(moved / std::max(1, list_->RowHeight())) : static_cast<int>(moved);
            list_->verticalScrollBar()->setValue(startValue_ + step);
            // A move during a drag is consumed, so the view does not also act on the rows under
            // the finger.
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The release is passed on as well, so a press and release without movement reach the
            // view as a click.
            dragging_ = false;
            return false;
        default:
            return QObject::eventFilter(watched, e);
        }
    }

  private:
    HhListCtrl* list_;
    bool dragging_ = false;
    double startY_ = 0;
    int startValue_ = 0;
};

} // namespace

// Starts with no columns; columns come only from InsertColumn. Rows are flat (no root decoration,
// no expanding), all of one height and selected as whole rows, never edited, and never given a
// horizontal scroll bar. The last section does not stretch until SetColumnWidth asks for it.
HhListCtrl::HhListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // A delegate with height 0 keeps the style's row height until SetRowHeight is called.
    setItemDelegate(new FittingDelegate(0, this));
}

int HhListCtrl::InsertColumn(int col, const QString& heading, int format, int width)
{
    const int count = columnCount();
    // A col past the end is clamped to count, so the column is appended; a negative col becomes 0.
    col = std::clamp(col, 0, count);
    // The count grows first, so index count exists for the shift below.
    setColumnCount(count + 1);
    // Texts right of the new column move one column on.
    auto shift = [&](QTreeWidgetItem* item) {
        // Walks down from the new last index, so each value is copied before it is overwritten:
        // with 2 columns and col 0, column 2 takes column 1, then column 1 takes column 0.
        for (int c = count; c > col; --c) {
            item->setText(c, item->text(c - 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c - 1)));
            item->setData(c, kFormatRole, item->data(c - 1, kFormatRole));
        }
    };
    // The header item is shifted too, since it holds each column's heading and its kFormatRole
    // format.
    shift(headerItem());
    for (int r = 0; r < GetItemCount(); ++r) {
        shift(rowItem(r));
        // In every existing row the new cell starts empty and takes the new column's alignment.
        rowItem(r)->setText(col, QString());
        rowItem(r)->setTextAlignment(col, alignmentOf(format));
    }
    headerItem()->setText(col, heading);
    headerItem()->setTextAlignment(col, alignmentOf(format));
    headerItem()->setData(col, kFormatRole, format);
    // -1 (LVSCW_AUTOSIZE) keeps Qt's default section size; any other value,
    // LVSCW_AUTOSIZE_USEHEADER included, goes through SetColumnWidth.
    if (width != -1)
        SetColumnWidth(col, width);
    return col;
}

int HhListCtrl::GetColumnWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    return header()->sectionSize(col);
}

bool HhListCtrl::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= columnCount())
        return false;
    const bool last = col == columnCount() - 1;
    // The header can stretch only its last section, so LVSCW_AUTOSIZE_USEHEADER fills the rest of
    // the width only when the column is the last one.
    if (width == LVSCW_AUTOSIZE_USEHEADER && last) {
        header()->setStretchLastSection(true);
        return true;
    }
    // A fixed or content width on the last column turns off a stretch set earlier, which would
    // otherwise keep overriding the width.
    if (last)
        header()->setStretchLastSection(false);
    // Any other negative width, including LVSCW_AUTOSIZE_USEHEADER on a column that is not last,
    // sizes the column to its texts.
    if (width < 0)
        resizeColumnToContents(col);
    else
        setColumnWidth(col, width);
    return true;
}

int HhListCtrl::GetColumnFormat(int col) const
{
    // InsertColumn keeps the format on the header item; a column that does not exist counts as
    // left-aligned.
    return col >= 0 && col < columnCount() ? headerItem()->data(col, kFormatRole).toInt() : LVCFMT_LEFT;
}

void HhListCtrl::SetColumnHeaderVisible(bool visible)
{
    setHeaderHidden(!visible);
}

void HhListCtrl::SetRowHeight(int pixels)
{
    // A negative height is treated as 0, which means the height the font gives.
    fixedRowHeight_ = pixels > 0 ? pixels : 0;
    QAbstractItemDelegate* old = itemDelegate();
    // The height lives in the delegate's sizeHint, so a new delegate takes the old one's place.
    // The old one is deleted later through deleteLater, and only if this list owns it.
    setItemDelegate(new FittingDelegate(fixedRowHeight_, this));
    if (old && old->parent() == this)
        old->deleteLater();
    // The view caches its uniform row height; laying out the items again makes every row take the
    // new height.
    doItemsLayout();
}

void HhListCtrl::SetMultipleSelection(bool on)
{
    // Extended selection is what gives Ctrl and Shift taps their meaning; selectionCommand stops
    // plain slides from extending it.
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void HhListCtrl::SetDisplayOnly()
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEnabled(false);
    QPalette shown = palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText})
        shown.setColor(QPalette::Disabled, role, shown.color(QPalette::Active, role));
    setPalette(shown);
}

void HhListCtrl::SetScrollOnly()
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list stays enabled, so the viewport still gets the mouse events the drag filter reads.
    setEnabled(true);
    // The filter is installed only once; later calls keep the first one.
    if (!dragScroll_)
        viewport()->installEventFilter(new RowDragScroll(this));
    dragScroll_ = true;
}

void HhListCtrl::SetRowSpansColumns(int row, bool span)
{
    // A row that does not exist is ignored.
    if (rowItem(row))
        setFirstColumnSpanned(row, QModelIndex(), span);
}

int HhListCtrl::InsertItem(int row, const QString& text)
{
    // Clamped like InsertColumn: a row past the end appends, and a negative row inserts at the
    // top.
    row = std::clamp(row, 0, GetItemCount());
    auto* item = new QTreeWidgetItem;
    // Each cell of the new row takes its column's alignment from the header format, so texts set
    // later line up with their column.
    for (int c = 0; c < columnCount(); ++c)
        item->setTextAlignment(c, alignmentOf(GetColumnFormat(c)));
    item->setText(0, text);
    insertTopLevelItem(row, item);
    return row;
}

bool HhListCtrl::SetItemText(int row, int col, const QString& text)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || col < 0 || col >= columnCount())
        return false;
    item->setText(col, text);
    return true;
}

QString HhListCtrl::DisplayedText(int row, int col) const
{
    QTreeWidgetItem* item = rowItem(row);
    // Only a FittingDelegate can say what it draws; with any other delegate, or an invalid cell,
    // the full text is returned.
    const auto* delegate = dynamic_cast<const FittingDelegate*>(itemDelegate());
    if (!item || col < 0 || col >= columnCount() || !delegate)
        return GetItemText(row, col);
    const QModelIndex index = indexFromItem(item, col);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The fit is worked out for the cell's current rectangle, so the answer changes with column
    // width and scrolling.
    option.rect = visualRect(index);
    // The breaks a wrapped text takes are not shown.
    return delegate->Fit(option, index).fitted.text.remove(QChar(0x200B));
}

bool HhListCtrl::CellWhole(int row, int col) const
{
    QTreeWidgetItem* item = rowItem(row);
    const auto* delegate = dynamic_cast<const FittingDelegate*>(itemDelegate());
    if (!item || col < 0 || col >= columnCount() || !delegate)
        return true;
    const QModelIndex index = indexFromItem(item, col);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // cut is the delegate's flag that the drawn text lost characters; fit only wraps a text when
    // nothing was cut, so a wrapped text counts as whole.
    return !delegate->Fit(option, index).fitted.cut;
}

QString HhListCtrl::GetItemText(int row, int col) const
{
    const QTreeWidgetItem* item = rowItem(row);
    // A missing row or a negative column gives an empty string.
    return item && col >= 0 ? item->text(col) : QString();
}

bool HhListCtrl::SetItemData(int row, qintptr data)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item)
        return false;
    // Stored as a 64-bit integer in column 0's data, so a pointer-sized number fits.
    item->setData(0, kItemDataRole, QVariant::fromValue<qint64>(data));
    return true;
}

qintptr HhListCtrl::GetItemData(int row) const
{
    const QTreeWidgetItem* item = rowItem(row);
    // An unset role reads as 0, which is also the answer for a missing row.
    return item ? static_cast<qintptr>(item->data(0, kItemDataRole).toLongLong()) : 0;
}

int HhListCtrl::GetFirstSelectedItem() const
{
    // Scans from the top, so the lowest selected row index is returned.
    for (int r = 0; r < GetItemCount(); ++r)
        if (rowItem(r)->isSelected())
            return r;
    return -1;
}

int HhListCtrl::GetSelectedCount() const
{
    int count = 0;
    for (int r = 0; r < GetItemCount(); ++r)
        count += rowItem(r)->isSelected() ? 1 : 0;
    return count;
}

bool HhListCtrl::DeleteItem(int row)
{
    QTreeWidgetItem* item = rowItem(row);
    // Deleting a tree item takes it out of the list, and the rows below move up one index.
    // Deleting null does nothing, so the result only tells whether the row existed.
    delete item;
    return item != nullptr;
}

void HhListCtrl::DeleteAllItems()
{
    clear();
}

unsigned HhListCtrl::GetItemState(int row, unsigned mask) const
{
    const QTreeWidgetItem* item = rowItem(row);
    if (!item)
        return 0;
    // Only the overlay and state-image bits are stored; focused and selected are read live from
    // the view, so they match what is shown.
    unsigned state = item->data(0, kStateBitsRole).toUInt();
    // Focus is the view's single current index, so at most one row reports LVIS_FOCUSED.
    if (currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    if (item->isSelected())
        state |= LVIS_SELECTED;
    return state & mask;
}

bool HhListCtrl::SetItemState(int row, unsigned state, unsigned mask)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item)
        return false;
    if (mask & LVIS_FOCUSED) {
        const QModelIndex index = indexFromItem(item);
        if (state & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (currentIndex().row() == row)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_SELECTED)
        item->setSelected((state & LVIS_SELECTED) != 0);
    // Only the overlay and state-image bits named in mask are stored: state 0x0F03 with mask
    // 0x0F00 stores 0x0F00 and leaves the state-image bits as they were.
    const unsigned bitsMask = mask & (LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK);
    if (bitsMask) {
        const unsigned bits = item->data(0, kStateBitsRole).toUInt();
        item->setData(0, kStateBitsRole, (bits & ~bitsMask) | (state & bitsMask));
    }
    viewport()->update();
    return true;
}

QRect HhListCtrl::GetItemRect(int row, int code) const
{
    const QTreeWidgetItem* item = rowItem(row);
    // With no columns there is no cell to measure, so the rectangle is empty.
    if (!item || columnCount() == 0)
        return {};
    const QRect label = visualRect(indexFromItem(item, 0));
    switch (code) {
    case LVIR_ICON:
        // Rows carry no icons, so the icon part is a zero-width strip at the label's left edge.
        return QRect(label.topLeft(), QSize(0, label.height()));
    case LVIR_LABEL:
        return label;
    default: {
        QRect bounds = label;
        // The bounds join every column's cell, so with 60 px and 80 px columns a row is 140 px
        // wide, in viewport coordinates.
        for (int c = 1; c < columnCount(); ++c)
            bounds = bounds.united(visualRect(indexFromItem(item, c)));
        return bounds;
    }
    }
}

int HhListCtrl::HitTest(const QPoint& p) const
{
    // Starts at the top visible row and stops at the first row lying wholly below the point.
    for (int r = GetTopIndex(); r < GetItemCount(); ++r) {
        const QRect bounds = GetItemRect(r, LVIR_BOUNDS);
        if (bounds.top() > p.y())
            break;
        if (bounds.contains(p))
            return r;
    }
    return -1;
}

int HhListCtrl::GetTopIndex() const
{
    // This is the row under the viewport's top-left corner; an empty list, or blank space there,
    // gives 0.
    const QModelIndex top = indexAt(QPoint(0, 0));
    return top.isValid() ? top.row() : 0;
}

int HhListCtrl::GetCountPerPage() const
{
    // Never 0: an 80 px viewport with 22 px rows gives 3.
    return std::max(1, viewport()->height() / RowHeight());
}

void HhListCtrl::EnsureVisible(int row)
{
    if (QTreeWidgetItem* item = rowItem(row))
        scrollToItem(item);
}

int HhListCtrl::RowHeight() const
{
    // A fixed height wins. Otherwise the first row's laid-out height is used, and with uniform
    // rows that is every row's height. With no rows, or none laid out yet, it is the font's height
    // plus 2.
    if (fixedRowHeight_ > 0)
        return fixedRowHeight_;
    if (GetItemCount() > 0) {
        const int h = QTreeWidget::rowHeight(indexFromItem(rowItem(0)));
        if (h > 0)
            return h;
    }
    return fontMetrics().height() + 2;
}

QItemSelectionModel::SelectionFlags HhListCtrl::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const
{
    // In extended selection a mouse move without Shift or Ctrl changes nothing, so a finger
    // sliding over rows keeps the selection its press made. Presses, releases and modified moves
    // go to QTreeWidget as usual.
    if (selectionMode() == QAbstractItemView::ExtendedSelection && event &&
        event->type() == QEvent::MouseMove &&
        !(static_cast<const QMouseEvent*>(event)->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(index, event);
}

void HhListCtrl::focusInEvent(QFocusEvent* e)
{
    // If the base handler makes a row current where there was none, it is set back to none with
    // NoUpdate, so the selection is untouched.
    const bool hadCurrent = currentIndex().isValid();
    QTreeWidget::focusInEvent(e);
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

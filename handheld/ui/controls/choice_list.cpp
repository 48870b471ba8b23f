/*
 * Shows a one-column list of choices with its own painting. The chosen row is whichever row
 * carries the focused state. drawRow paints each row from the item rectangles; textRect derives
 * the cell boxes; FitText shortens text with "..." to fit. A tap on a row calls OnItemClicked,
 * then sends the row to the parent widget as kChoiceClickedMessage.
 */
#include "choice_list.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFocusRect>

CChoiceList::CChoiceList(QWidget* parent)
    : HhListCtrl(parent), selText_(GetSysColor(COLOR_HIGHLIGHTTEXT)), normText_(GetSysColor(COLOR_BTNTEXT)),
      normBk_(GetSysColor(COLOR_BTNFACE)), selBk_(GetSysColor(COLOR_HIGHLIGHT))
{
    // No column header, one row chosen at a time, one column filling the list.
    SetColumnHeaderVisible(false);
    // The column starts with width -1; the next call autosizes it to the list.
    InsertColumn(0, QStringLiteral("Column"), LVCFMT_LEFT, -1);
    SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    // Base and Window take the normal background, so space below the last row matches the
    // unselected rows.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(normBk_));
    pal.setColor(QPalette::Window, ToQColor(normBk_));
    setPalette(pal);
    connect(this, &QAbstractItemView::clicked, this, &CChoiceList::onClicked);
}

int CChoiceList::GetCurSel() const
{
    // Returns the first row in the focused state, or -1 when no row is focused or the list is
    // empty.
    for (int r = 0; r < GetItemCount(); ++r)
        if (GetItemState(r, LVIS_FOCUSED))
            return r;
    return -1;
}

void CChoiceList::SetCurSel(int row)
{
    // No scrolling, now or when the list is next shown (the view would
    // otherwise bring a new current row into view on its own).
    const bool autoScrolls = hasAutoScroll();
    // The previous auto-scroll setting is restored afterwards, so later keyboard moves scroll as
    // before.
    setAutoScroll(false);
    SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    setAutoScroll(autoScrolls);
}

void CChoiceList::OnItemClicked(int, qv::LRESULT*) {}

void CChoiceList::onClicked(const QModelIndex& index)
{
    // Only a row reports a tap; empty space below the rows gives no index.
    const int row = index.isValid() ? index.row() : -1;
    if (row < 0)
        return;
    // OnItemClicked is empty here and its result is not used; the parent gets the row as the
    // message's last argument.
    qv::LRESULT result = 0;
    OnItemClicked(row, &result);
    qv::sendMessage(parentWidget(), kChoiceClickedMessage, 0, row);
}

QString CChoiceList::FitText(const QFontMetrics& fm, const QString& text, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // Characters are dropped from the end one at a time. For "Settings", the first tries are
    // "Setting..." and then "Settin...", stopping at the first that fits.
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString shorter = text.left(n) + dots;
        if (fm.horizontalAdvance(shorter) <= width)
            return shorter;
    }
    // When even one character plus dots is too wide, the bare dots are returned, even if they too
    // are wider than width.
    return dots;
}

int CChoiceList::spaceOffset() const
{
    // Twice the width of a space in the list's font: with a 3-pixel space the offset is 6.
    return 2 * fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

QRect CChoiceList::textRect(int row, int col) const
{
    const int offset = spaceOffset();
    // With offset 6, a column-0 label from x 10 to 110 gives text from 13 to 104: half the offset
    // on the left, the whole on the right.
    if (col == 0)
        return GetItemRect(row, LVIR_LABEL).adjusted(offset / 2, 0, -offset, 0);
    const QRect bounds = GetItemRect(row, LVIR_BOUNDS);
    int left = GetItemRect(row, LVIR_LABEL).left() + GetColumnWidth(0);
    // A later column starts after the label's left plus the widths of all columns before it, inset
    // by the offset on both sides.
    for (int c = 1; c < col; ++c)
        left += GetColumnWidth(c);
    return QRect(left, bounds.top(), GetColumnWidth(col), bounds.height()).adjusted(offset, 0, -offset, 0);
}

QString CChoiceList::DisplayedText(int row, int col) const
{
    // The widget's own font metrics match the font drawRow sets, so the shortened text equals what
    // is painted.
    return FitText(fontMetrics(), GetItemText(row, col), textRect(row, col).width());
}

void CChoiceList::drawCellText(QPainter& p, const QString& text, QRect r, bool selected, int flags) const
{
    const QString shown = FitText(p.fontMetrics(), text, r.width());
    p.setPen(ToQColor(selected ? selText_ : normText_));
    p.fillRect(r, ToQColor(selected ? selBk_ : normBk_));
    // The height is measured with word wrap so that wrapped text is centred too.
    const QRect measured = p.fontMetrics().boundingRect(r, Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    r.translate(0, (r.height() - measured.height()) / 2);
    p.drawText(r, flags, shown);
}

void CChoiceList::drawRow(QPainter* p, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int row = index.row();
    p->save();
    p->setFont(font());
    const bool selected = GetItemState(row, LVIS_FOCUSED) != 0;
    const QRect bounds = GetItemRect(row, LVIR_BOUNDS);
    QRect highlight = bounds;
    // The highlight starts at the label's left edge, not at the row's left bound.
    highlight.setLeft(GetItemRect(row, LVIR_LABEL).left());
    p->fillRect(highlight, ToQColor(selected ? selBk_ : normBk_));

    // Column 0 stays inside its own width.
    p->setClipRect(QRect(bounds.left(), bounds.top(), GetColumnWidth(0), bounds.height()));
    // Column 0 text is drawn without clipping by drawText; the clip rectangle set just above holds
    // it to the column.
    drawCellText(*p, GetItemText(row, 0), textRect(row, 0), selected,
                 Qt::AlignLeft | Qt::TextDontClip | Qt::TextExpandTabs | Qt::TextWordWrap);
    p->setClipping(false);

    for (int c = 1; c < GetColumnCount(); ++c) {
        const QString text = GetItemText(row, c);
        // Empty cells are skipped; the highlight already painted shows there.
        if (text.isEmpty())
            continue;
        const int format = GetColumnFormat(c);
        // The column format picks the alignment; any format other than right or centre draws
        // left-aligned.
        const int align = format == LVCFMT_RIGHT    ? Qt::AlignRight
                          : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
        drawCellText(*p, text, textRect(row, c), selected, align | Qt::TextExpandTabs | Qt::TextWordWrap);
    }

    // The focus frame is drawn only on the chosen row, and only while the list has the keyboard
    // focus.
    if (selected && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = highlight;
        focus.backgroundColor = ToQColor(selBk_);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, this);
    }
    // Restoring undoes the font, clipping and pen changes, so the view's next row starts from a
    // clean painter state.
    p->restore();
}

#pragma once
// The report list of the handheld's dialogs, in place of the platform's list
// view: rows of texts in columns, a row state (focused, selected, overlay and
// state-image bits), row rectangles and hit tests. Rectangles and points are
// in the coordinates of the rows' area (below the column header).
#include <QTreeWidget>

// Row states.
constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;
constexpr unsigned LVIS_OVERLAYMASK = 0x0F00;
constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;
// Column alignment.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
// Column widths that size themselves: to the texts, or (last column) to the
// rest of the list's width.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
// Parts of a row for GetItemRect.
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;

class HhListCtrl : public QTreeWidget {
  public:
    explicit HhListCtrl(QWidget* parent = nullptr);

    // Inserts a column before col (at the end when col is past it); width -1
    // leaves the default width. Returns the new column's index.
    int InsertColumn(int col, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const { return columnCount(); }
    // 0 for a column that does not exist.
    int GetColumnWidth(int col) const;
    bool SetColumnWidth(int col, int width);
    int GetColumnFormat(int col) const;
    void SetColumnHeaderVisible(bool visible);
    // Every row this many pixels high (as a small image list of that height
    // sets it); 0 gives the rows back their height from the font.
    void SetRowHeight(int pixels);
    // Several rows may be selected, or one. Either way a plain tap selects its
    // row alone; with several, Ctrl+tap adds or removes a row and Shift+tap
    // selects the rows from the focused one to it.
    void SetMultipleSelection(bool on);
    // A list that only shows: disabled (no taps, no keys), no selection, no
    // scroll bars, its texts in the colours of an enabled list.
    void SetDisplayOnly();
    // A list that only shows but scrolls by touch: no selection, no keys, a
    // vertical scroll bar where the rows run past the list, and rows that
    // follow a finger drawn over them.
    void SetScrollOnly();

    // The text of column 0 of row takes the row's whole width (for a row
    // whose other cells stay empty).
    void SetRowSpansColumns(int row, bool span);

    // Inserts a row before row (at the end when row is past it); its index.
    int InsertItem(int row, const QString& text);
    bool SetItemText(int row, int col, const QString& text);
    QString GetItemText(int row, int col) const;
    // The text the cell shows: its whole text (perhaps on two lines), or
    // (when even a smaller font is too wide) its start and end around "…".
    QString DisplayedText(int row, int col) const;
    // The cell's text is drawn whole within the cell's visible part.
    virtual bool CellWhole(int row, int col) const;
    int GetItemCount() const { return topLevelItemCount(); }
    // A number kept with the row (0 until set).
    bool SetItemData(int row, qintptr data);
    qintptr GetItemData(int row) const;
    // The first selected row from the top, -1 for none.
    int GetFirstSelectedItem() const;
    int GetSelectedCount() const;
    bool DeleteItem(int row);
    void DeleteAllItems();

    // The state bits of row within mask.
    unsigned GetItemState(int row, unsigned mask) const;
    // Sets the bits of mask to those of state. Only one row is focused: focusing
    // a row takes the focus from the one that had it.
    bool SetItemState(int row, unsigned state, unsigned mask);

    // The whole row, its icon (empty: the lists carry none) or its label (column 0).
    QRect GetItemRect(int row, int code) const;
    // The row under the point, -1 for none.
    int HitTest(const QPoint& p) const;
    int GetTopIndex() const;
    // Rows that fit in the list's height.
    int GetCountPerPage() const;
    void EnsureVisible(int row);

  protected:
    // A list given the focus with no focused row keeps none.
    void focusInEvent(QFocusEvent* e) override;
    // A finger sliding over the rows of a multiple-selection list adds none of
    // them to the selection.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

    QTreeWidgetItem* rowItem(int row) const { return row >= 0 ? topLevelItem(row) : nullptr; }

  public:
    // Height of one row in pixels.
    int RowHeight() const;

  private:
    int fixedRowHeight_ = 0;
    bool dragScroll_ = false;
};

#pragma once
// Base of the E1 result pages that show one table: a child page holding the
// report list 1206, without column header, disabled (it takes no input),
// without scrolling, its rows of a fixed height and its columns in pixels.
// The page copies a ResultTable into the list; the creator decides when.
#include "hh_dialog.h"

#include <initializer_list>

class HhListCtrl;
class ResultTable;

class CResultListPage : public HhDialog {
  public:
    static constexpr int kListId = 1206;

    HhListCtrl* GetList() const { return list_; }

  protected:
    struct Column {
        int width;  // pixels
        int format; // LVCFMT_LEFT, LVCFMT_CENTER
    };

    // A page of w x h dialog units of its template font (Tahoma of
    // fontPoints) with its list at (0, 0) of listW x listH.
    CResultListPage(int templateId, int fontPoints, int w, int h, int listW, int listH, QWidget* parent);

    // A page placed in a smaller page area keeps its list within it.
    void resizeEvent(QResizeEvent* e) override;

    // Row height, columns (header "1", not shown), then the table's rows.
    void InitList(int rowHeight, std::initializer_list<Column> columns, const ResultTable& table);
    // The table's texts into the list's cells.
    void ShowTable(const ResultTable& table);

  private:
    HhListCtrl* list_;
    QRect listRect_;
};

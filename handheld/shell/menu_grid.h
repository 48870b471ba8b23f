#pragma once
// Key navigation over the visible buttons of a menu page, laid out in rows by
// their position: Left and Right step through the buttons in reading order
// (row by row, left before right) and wrap around; Up and Down move to the
// button of the same column one row up or down and wrap between the first and
// the last row.
#include <QPoint>

#include <vector>

class MenuGrid {
  public:
    struct Entry {
        int code;
        QPoint position; // top left on the page
    };
    explicit MenuGrid(std::vector<Entry> entries);

    // The code the key (8 up, 16 down, 24 left, 32 right) moves to from
    // `code`; `code` itself for any other key, or when it is not on the grid.
    int Move(int code, int key) const;
    // Codes row by row, left before right.
    std::vector<std::vector<int>> Rows() const;

  private:
    struct Cell {
        int code, row, column;
    };
    const Cell* find(int code) const;
    const Cell* at(int row, int column) const;

    std::vector<Cell> cells_; // in reading order
    int rows_ = 0;
};

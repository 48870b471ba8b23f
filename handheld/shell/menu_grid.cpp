/*
 * Builds a key-navigation grid from button positions. Entries are sorted into reading order; each
 * distinct y starts a new row, and each distinct x across all entries is a column, so buttons
 * sharing an x line up even across rows. Move answers arrow keys from these cells: Left and Right
 * walk the reading-order list, while Up and Down search the same column in other rows.
 */
#include "menu_grid.h"

#include "key_driver.h"

#include <algorithm>

MenuGrid::MenuGrid(std::vector<Entry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.position.y() != b.position.y() ? a.position.y() < b.position.y()
                                                : a.position.x() < b.position.x();
    });
    std::vector<int> columnsX;
    for (const Entry& e : entries)
        columnsX.push_back(e.position.x());
    std::sort(columnsX.begin(), columnsX.end());
    columnsX.erase(std::unique(columnsX.begin(), columnsX.end()), columnsX.end());
    int row = -1;
    int rowY = 0;
    for (const Entry& e : entries) {
        if (row < 0 || e.position.y() != rowY) {
            ++row;
            rowY = e.position.y();
        }
        // The column is the rank of x among all distinct x values. For x values 10, 60 and 110, a
        // button at 60 is column 1 in every row.
        const auto column = std::find(columnsX.begin(), columnsX.end(), e.position.x()) - columnsX.begin();
        cells_.push_back({e.code, row, static_cast<int>(column)});
    }
    rows_ = row + 1;
}

const MenuGrid::Cell* MenuGrid::find(int code) const
{
    for (const Cell& c : cells_)
        if (c.code == code)
            return &c;
    return nullptr;
}

const MenuGrid::Cell* MenuGrid::at(int row, int column) const
{
    for (const Cell& c : cells_)
        if (c.row == row && c.column == column)
            return &c;
    return nullptr;
}

int MenuGrid::Move(int code, int key) const
{
    const Cell* from = find(code);
    // An empty grid never finds a cell, so the modulo by a zero count or rows_ below is never
    // reached.
    if (!from)
        return code;
    const auto index = static_cast<int>(from - cells_.data());
    const int count = static_cast<int>(cells_.size());
    switch (key) {
    case qv::KeyLeft:
        // Adding count keeps the index non-negative. With 5 cells, Left from index 0 gives
        // (0+5-1)%5 = 4.
        return cells_[(index + count - 1) % count].code;
    case qv::KeyRight:
        return cells_[(index + 1) % count].code;
    case qv::KeyUp:
    case qv::KeyDown: {
        // rows_-1 acts as -1 modulo rows_. With 3 rows, Up from row 0 goes to row 2.
        const int step = key == qv::KeyUp ? rows_ - 1 : 1;
        // Rows without a button in this column are passed over.
        for (int row = (from->row + step) % rows_; row != from->row; row = (row + step) % rows_)
            if (const Cell* c = at(row, from->column))
                return c->code;
        // No other row has a button in this column, so the focus stays put.
        return code;
    }
    default:
        return code;
    }
}

std::vector<std::vector<int>> MenuGrid::Rows() const
{
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(rows_));
    for (const Cell& c : cells_)
        rows[static_cast<std::size_t>(c.row)].push_back(c.code);
    return rows;
}

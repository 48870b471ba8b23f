#pragma once
// The texts of a list's rows as UTF-8 bytes, row after row in large blocks,
// with an index of where each row starts. A list of 100,000 records holds some
// 15 MB of text. Memory first written costs a page fault for every 4 KB, which
// on a virtual machine costs more than reading the rows that fill it; so a
// cleared store keeps its blocks for its next rows, and the blocks of a store
// that goes are kept (up to a bound) for the next list.
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace data_list {

class TListRows {
  public:
    TListRows() = default;
    ~TListRows();
    TListRows(const TListRows&) = delete;
    TListRows& operator=(const TListRows&) = delete;

    int size() const { return static_cast<int>(index_.size()); }
    // Forgets every row; the blocks stay for the next rows.
    void clear();

    // A row is written cell by cell, then ended; until then it is not counted.
    void addCell(QByteArrayView utf8);
    void endRow() { index_.push_back(finishRow()); }
    // Where the store stands, to go back to when a fill fails.
    struct Mark {
        std::size_t rows = 0;
        std::size_t block = 0;
        std::size_t used = 0;
    };
    Mark mark() const;
    void rollBack(const Mark& mark);

    // The number of cells of a row, and one cell's bytes (empty beyond them).
    int width(int row) const;
    QByteArrayView cell(int row, int column) const;
    // Replaces a cell (the row widens to hold it): the row is written anew.
    void setCell(int row, int column, QByteArrayView utf8);
    // Removes the rows at these positions, given in ascending order.
    void remove(const std::vector<int>& ascending);
    // Removes the rows first..last.
    void removeRange(int first, int last);

  private:
    struct Block {
        char* data = nullptr;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    struct RowRef {
        std::uint32_t block;
        std::uint32_t offset;
    };
    const char* rowStart(int row) const;
    // Room for `bytes` more in the current block, the row begun there moved
    // to the next block when it lacks them.
    void makeRoom(std::size_t bytes);
    RowRef finishRow();

    std::vector<Block> blocks_;
    std::size_t current_ = 0; // the block being filled
    std::vector<RowRef> index_;
    // The row being written: where it begins in the current block, its cells.
    bool writing_ = false;
    std::size_t rowStart_ = 0;
    int rowCells_ = 0;
};

} // namespace data_list

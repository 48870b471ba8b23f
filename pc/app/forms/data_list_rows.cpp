#include "data_list_rows.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

namespace data_list {

namespace {

// Blocks double from the first size up to the largest; a longer row gets a
// block of its own size.
constexpr std::size_t kFirstBlock = 16 * 1024;
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;
// A row begins with its number of cells, two bytes, lowest first; each cell
// is its length (at most 10 bytes, see writeLength) and its bytes.
constexpr std::size_t kRowHead = 2;
constexpr std::size_t kMostLengthBytes = 10;
// The blocks kept for the next store: enough for the texts of some 200,000 records.
constexpr std::size_t kKeptBytes = 32 * 1024 * 1024;
// A short list takes no spare block more than this many times its need.
constexpr std::size_t kMostSpareFactor = 4;

// Lengths are written in 7-bit groups, lowest first, the top bit saying
// that another group follows: a cell shorter than 128 bytes costs one byte.
// Returns the number of bytes written (at most 10).
int writeLength(char* out, std::size_t n)
{
    int i = 0;
    while (n >= 0x80) {
        out[i++] = static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out[i++] = static_cast<char>(n);
    return i;
}

std::size_t readLength(const char*& p)
{
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

// Blocks of stores that are gone, for the next store; the one UI thread
// fills lists, but a lock keeps the list sound whatever thread does.
struct SpareBlocks {
    std::mutex lock;
    std::vector<std::pair<char*, std::size_t>> blocks;
    std::size_t bytes = 0;
};

// Never destroyed: a store that goes while the program ends still finds it.
SpareBlocks& spare()
{
    static auto* s = new SpareBlocks;
    return *s;
}

// A block of at least `capacity` bytes, the smallest spare one that will do
// unless it is far larger (its size in `capacity`).
char* takeBlock(std::size_t& capacity)
{
    {
        SpareBlocks& s = spare();
        const std::lock_guard<std::mutex> guard(s.lock);
        auto best = s.blocks.end();
        for (auto it = s.blocks.begin(); it != s.blocks.end(); ++it)
            if (it->second >= capacity && it->second <= kMostSpareFactor * capacity &&
                (best == s.blocks.end() || it->second < best->second))
                best = it;
        if (best != s.blocks.end()) {
            char* block = best->first;
            capacity = best->second;
            s.bytes -= best->second;
            s.blocks.erase(best);
            return block;
        }
    }
    return static_cast<char*>(::operator new(capacity));
}

void giveBackBlock(char* block, std::size_t capacity)
{
    SpareBlocks& s = spare();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (s.bytes + capacity <= kKeptBytes) {
        s.blocks.emplace_back(block, capacity);
        s.bytes += capacity;
        return;
    }
    ::operator delete(block);
}

} // namespace

TListRows::~TListRows()
{
    for (const Block& b : blocks_)
        giveBackBlock(b.data, b.capacity);
}

void TListRows::clear()
{
    index_.clear();
    for (Block& b : blocks_)
        b.used = 0;
    current_ = 0;
    writing_ = false;
}

void TListRows::makeRoom(std::size_t bytes)
{
    if (current_ < blocks_.size() && blocks_[current_].capacity - blocks_[current_].used >= bytes)
        return;
    const std::size_t begun = writing_ ? blocks_[current_].used - rowStart_ : 0;
    const std::size_t need = begun + bytes;
    // Blocks after the current one are empty (kept from an earlier fill).
    std::size_t next = blocks_.empty() ? 0 : current_ + 1;
    while (next < blocks_.size() && blocks_[next].capacity < need)
        ++next;
    if (next >= blocks_.size()) {
        std::size_t capacity =
            blocks_.empty() ? kFirstBlock : std::min(blocks_.back().capacity * 2, kLargestBlock);
        capacity = std::max(capacity, need);
        char* data = takeBlock(capacity);
        blocks_.push_back({data, capacity, 0});
        next = blocks_.size() - 1;
    }
    if (begun > 0) {
        Block& from = blocks_[current_];
        std::copy(from.data + rowStart_, from.data + from.used, blocks_[next].data);
        from.used = rowStart_;
    }
    // A block passed over holds nothing: the first blocks fill in order.
    for (std::size_t b = current_ + 1; b < next; ++b)
        blocks_[b].used = 0;
    current_ = next;
    blocks_[current_].used = begun;
    rowStart_ = 0;
}

void TListRows::addCell(QByteArrayView utf8)
{
    const auto n = static_cast<std::size_t>(utf8.size());
    if (!writing_) {
        makeRoom(kRowHead + kMostLengthBytes + n);
        rowStart_ = blocks_[current_].used;
        blocks_[current_].used += kRowHead;
        writing_ = true;
        rowCells_ = 0;
    } else {
        makeRoom(kMostLengthBytes + n);
    }
    Block& b = blocks_[current_];
    b.used += static_cast<std::size_t>(writeLength(b.data + b.used, n));
    std::copy(utf8.cbegin(), utf8.cend(), b.data + b.used);
    b.used += n;
    ++rowCells_;
}

TListRows::RowRef TListRows::finishRow()
{
    if (!writing_) {
        makeRoom(kRowHead);
        rowStart_ = blocks_[current_].used;
        blocks_[current_].used += kRowHead;
        rowCells_ = 0;
    }
    char* head = blocks_[current_].data + rowStart_;
    head[0] = static_cast<char>(rowCells_ & 0xFF);
    head[1] = static_cast<char>((rowCells_ >> 8) & 0xFF);
    writing_ = false;
    return {static_cast<std::uint32_t>(current_), static_cast<std::uint32_t>(rowStart_)};
}

TListRows::Mark TListRows::mark() const
{
    return {index_.size(), current_, blocks_.empty() ? 0 : blocks_[current_].used};
}

void TListRows::rollBack(const Mark& m)
{
    index_.resize(m.rows);
    for (std::size_t b = m.block + 1; b < blocks_.size(); ++b)
        blocks_[b].used = 0;
    if (!blocks_.empty())
        blocks_[m.block].used = m.used;
    current_ = m.block;
    writing_ = false;
}

const char* TListRows::rowStart(int row) const
{
    const RowRef& r = index_[static_cast<std::size_t>(row)];
    return blocks_[r.block].data + r.offset;
}

int TListRows::width(int row) const
{
    const auto* head = reinterpret_cast<const unsigned char*>(rowStart(row));
    return head[0] | (head[1] << 8);
}

QByteArrayView TListRows::cell(int row, int column) const
{
    if (column < 0 || column >= width(row))
        return {};
    const char* p = rowStart(row) + kRowHead;
    for (int c = 0;; ++c) {
        const std::size_t n = readLength(p);
        if (c == column)
            return {p, static_cast<qsizetype>(n)};
        p += n;
    }
}

void TListRows::setCell(int row, int column, QByteArrayView utf8)
{
    const int cells = std::max(width(row), column + 1);
    // The row is written anew after the others; its old bytes stay unused.
    for (int c = 0; c < cells; ++c)
        addCell(c == column ? utf8 : cell(row, c));
    index_[static_cast<std::size_t>(row)] = finishRow();
}

void TListRows::remove(const std::vector<int>& ascending)
{
    std::size_t kept = 0;
    auto doomed = ascending.cbegin();
    for (std::size_t r = 0; r < index_.size(); ++r) {
        if (doomed != ascending.cend() && static_cast<std::size_t>(*doomed) == r)
            ++doomed;
        else
            index_[kept++] = index_[r];
    }
    index_.resize(kept);
}

void TListRows::removeRange(int first, int last)
{
    index_.erase(index_.begin() + first, index_.begin() + last + 1);
}

} // namespace data_list

#pragma once
// The board of an instrument: each block is one 4 KB window of physical memory
// mapped through a memory device (normally /dev/mem), accessed uncached, byte by
// byte in the page and 32 bits at a time in the processor's blocks.
#include "board.h"

#include <QString>

#include <array>
#include <memory>

namespace qv {

struct DevMemLayout {
    QString device = QStringLiteral("/dev/mem");
    // Physical address of each block, indexed by BusBlock.
    std::array<quint64, kBusBlockCount> base{};
};

class DevMemBoard final : public Board {
  public:
    // Maps every block; nullptr with a plain reason when one cannot be mapped.
    static std::unique_ptr<DevMemBoard> open(const DevMemLayout& layout, QString* error = nullptr);
    ~DevMemBoard() override;
    DevMemBoard(const DevMemBoard&) = delete;
    DevMemBoard& operator=(const DevMemBoard&) = delete;

    PageBus& page() override;
    RegisterBus& block(BusBlock which) override;

  private:
    class Page;
    class Block;
    struct Mapping {
        void* start = nullptr; // what mmap returned
        std::size_t length = 0;
        volatile std::uint8_t* window = nullptr; // the block's first register
    };
    DevMemBoard() = default;

    int fd_ = -1;
    std::array<Mapping, kBusBlockCount> maps_{};
    std::unique_ptr<Page> page_;
    std::array<std::unique_ptr<Block>, kBusBlockCount> blocks_;
};

} // namespace qv

/*
 * Maps each bus block's window of physical memory through the memory device and wraps it in a bus
 * object. open fills one mapping per BusBlock in index order, and only then builds the byte-wide
 * page and the 32-bit blocks over those windows. The board owns the descriptor and every mapping,
 * and the destructor releases them. Accesses outside a window read as 0, and writes there are
 * dropped.
 */
#include "devmem_board.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace qv {

class DevMemBoard::Page final : public PageBus {
  public:
    explicit Page(volatile std::uint8_t* window) : window_(window) {}
    std::uint8_t read8(std::uint32_t offset) override { return offset < kBusBlockSize ? window_[offset] : 0; }
    void write8(std::uint32_t offset, std::uint8_t value) override
    {
        if (offset < kBusBlockSize)
            window_[offset] = value;
    }

  private:
    volatile std::uint8_t* window_;
};

class DevMemBoard::Block final : public RegisterBus {
  public:
    explicit Block(volatile std::uint8_t* window) : window_(window) {}
    std::uint32_t read32(std::uint32_t offset) override { return valid(offset) ? *reg(offset) : 0; }
    void write32(std::uint32_t offset, std::uint32_t value) override
    {
        if (valid(offset))
            *reg(offset) = value;
    }

  private:
    // A 32-bit access must fall inside the window on a 4-byte boundary; offset 6, for one, reads 0
    // and its writes are ignored.
    static bool valid(std::uint32_t offset) { return offset < kBusBlockSize && offset % 4 == 0; }
    volatile std::uint32_t* reg(std::uint32_t offset) const
    {
        return reinterpret_cast<volatile std::uint32_t*>(window_ + offset);
    }
    volatile std::uint8_t* window_;
};

std::unique_ptr<DevMemBoard> DevMemBoard::open(const DevMemLayout& layout, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return nullptr;
    };
    // If a step below fails, returning destroys b, and its destructor unmaps the blocks already
    // mapped and closes the descriptor.
    std::unique_ptr<DevMemBoard> b(new DevMemBoard);
    const QByteArray device = layout.device.toLocal8Bit();
    b->fd_ = ::open(device.constData(), O_RDWR | O_SYNC | O_CLOEXEC);
    if (b->fd_ < 0)
        return fail(QStringLiteral("Cannot open %1: %2")
                        .arg(layout.device, QString::fromLocal8Bit(std::strerror(errno))));
    const auto pageSize = static_cast<quint64>(::sysconf(_SC_PAGESIZE));
    for (int i = 0; i < kBusBlockCount; ++i) {
        const quint64 base = layout.base[i];
        const char* name = busBlockName(static_cast<BusBlock>(i));
        if (base == 0)
            return fail(
                QStringLiteral("No physical address is set for the %1 block").arg(QLatin1String(name)));
        // The window may start inside a larger memory page.
        const quint64 mapBase = base & ~(pageSize - 1);
        // With 4 KB pages, a base of 0x48001800 gives a mapBase of 0x48001000, so the mapping
        // spans 0x800 bytes of lead-in plus the block's 0x1000.
        const std::size_t length = static_cast<std::size_t>(base - mapBase) + kBusBlockSize;
        void* p =
            ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, b->fd_, static_cast<off_t>(mapBase));
        if (p == MAP_FAILED)
            return fail(QStringLiteral("Cannot map the %1 block at 0x%2 of %3: %4")
                            .arg(QLatin1String(name))
                            .arg(base, 0, 16)
                            .arg(layout.device, QString::fromLocal8Bit(std::strerror(errno))));
        // start and length are kept for munmap, while window skips the lead-in to point at the
        // block itself.
        b->maps_[i] = {p, length, static_cast<volatile std::uint8_t*>(p) + (base - mapBase)};
    }
    // The page block's window also gets a 32-bit Block below, so both views reach the same
    // registers.
    b->page_ = std::make_unique<Page>(b->maps_[static_cast<int>(BusBlock::Page)].window);
    for (int i = 0; i < kBusBlockCount; ++i)
        b->blocks_[i] = std::make_unique<Block>(b->maps_[i].window);
    return b;
}

DevMemBoard::~DevMemBoard()
{
    // Entries with no start were never mapped, as when open failed partway.
    for (const Mapping& m : maps_)
        if (m.start)
            ::munmap(m.start, m.length);
    if (fd_ >= 0)
        ::close(fd_);
}

PageBus& DevMemBoard::page()
{
    return *page_;
}

RegisterBus& DevMemBoard::block(BusBlock which)
{
    return *blocks_[static_cast<int>(which)];
}

} // namespace qv

#pragma once
// The analyser's hardware as the handheld program reaches it: the 4 KB page of
// byte registers shared by the FPGA and the DSP host port, and the processor's
// blocks of 32-bit registers (GPIO, ADC, IIC controller, external bus
// configuration). The program runs over a simulated board by default and over
// /dev/mem on an instrument; code above this interface cannot tell them apart.
//
// A single access takes no lock, as on the hardware. A read-modify-write of a
// register that threads share goes through modify32, one step against every
// other modify32 of the same block.
#include <cstdint>
#include <mutex>
#include <span>

namespace qv {

// Byte registers of the FPGA/DSP page, offsets 0 to 0xFFF.
class PageBus {
  public:
    virtual ~PageBus() = default;
    virtual std::uint8_t read8(std::uint32_t offset) = 0;
    virtual void write8(std::uint32_t offset, std::uint8_t value) = 0;
};

// 32-bit registers of one processor block, offsets 0 to 0xFFC, 4-aligned.
// An offset outside the block, or not aligned, reads 0 and writes nothing.
class RegisterBus {
  public:
    virtual ~RegisterBus() = default;
    virtual std::uint32_t read32(std::uint32_t offset) = 0;
    virtual void write32(std::uint32_t offset, std::uint32_t value) = 0;

    // Read, AND with andMask, OR with orMask, write back; returns the value
    // written. No other modify32 of this block runs in between.
    std::uint32_t modify32(std::uint32_t offset, std::uint32_t andMask, std::uint32_t orMask)
    {
        const std::lock_guard lock(modifyMutex_);
        const std::uint32_t value = (read32(offset) & andMask) | orMask;
        write32(offset, value);
        return value;
    }
    void setBits(std::uint32_t offset, std::uint32_t mask) { modify32(offset, ~0u, mask); }
    void clearBits(std::uint32_t offset, std::uint32_t mask) { modify32(offset, ~mask, 0); }

    // A run of read-modify-writes of one register, in order: each reads,
    // ANDs, ORs and writes back as modify32 does, and no other modify32 of
    // this block runs in between. A board may carry the run in one step.
    struct Modify {
        std::uint32_t andMask;
        std::uint32_t orMask;
    };
    void modifyRun(std::uint32_t offset, std::span<const Modify> run)
    {
        const std::lock_guard lock(modifyMutex_);
        modifyRunLocked(offset, run);
    }

  protected:
    virtual void modifyRunLocked(std::uint32_t offset, std::span<const Modify> run)
    {
        for (const Modify& m : run)
            write32(offset, (read32(offset) & m.andMask) | m.orMask);
    }

  private:
    std::mutex modifyMutex_;
};

// The blocks of the board. On the original platform the processor blocks sat
// at fixed virtual addresses: GPIO 0xB1600000, ADC 0xB1800000, IIC
// 0xB1400000, bus configuration 0xB0800000.
enum class BusBlock : std::uint8_t { Page, Gpio, Adc, Iic, BusConfig };
inline constexpr int kBusBlockCount = 5;
const char* busBlockName(BusBlock block);

// Every block is one 4 KB page.
inline constexpr std::uint32_t kBusBlockSize = 0x1000;

class Board {
  public:
    virtual ~Board() = default;
    virtual PageBus& page() = 0;
    // One of the processor blocks (not BusBlock::Page).
    virtual RegisterBus& block(BusBlock which) = 0;

    RegisterBus& gpio() { return block(BusBlock::Gpio); }
    RegisterBus& adc() { return block(BusBlock::Adc); }
    RegisterBus& iic() { return block(BusBlock::Iic); }
    RegisterBus& busConfig() { return block(BusBlock::BusConfig); }
};

// The program's board: the one installed with setBoard, else a simulated
// board of the process's own.
Board& board();
// Installs a board for the process; nullptr goes back to the default. The
// caller keeps ownership and keeps it alive while it is installed.
void setBoard(Board* board);

} // namespace qv

#pragma once
// The FPGA's byte registers at offsets 0x500-0xB07 of the FPGA/DSP page. Every
// write goes through a shadow byte of its register, so bits are set or cleared
// without reading the register back: the shadows start at 0 and build on what
// the program wrote, never on the register's power-up content. Reads return
// the register itself.
//
// A shadow's read-modify-write and the register write that follows are one
// step against other threads (the UI thread and the timer threads share
// these registers).
#include "CGpioRegs.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace qv {
class PageBus;
}

class CFpgaRegs {
  public:
    static CFpgaRegs& GetInstance();
    virtual ~CFpgaRegs() = default;
    CFpgaRegs(const CFpgaRegs&) = delete;
    CFpgaRegs& operator=(const CFpgaRegs&) = delete;

    // Writable registers (value, write mode: 0 write, 2 OR, other AND).
    void Write500(std::uint8_t value, int mode);
    void Write600(std::uint8_t value, int mode);
    void Write800(std::uint8_t value, int mode);
    void Write801(std::uint8_t value, int mode);
    void Write802(std::uint8_t value, int mode);
    void Write803(std::uint8_t value, int mode);
    void Write804(std::uint8_t value, int mode);
    void Write805(std::uint8_t value, int mode);
    void Write806(std::uint8_t value, int mode);
    // 0x806 once more, through a shadow of its own.
    void Write806Second(std::uint8_t value, int mode);
    void Write807(std::uint8_t value, int mode);
    void Write900(std::uint8_t value, int mode);
    void Write901(std::uint8_t value, int mode);
    void Write902(std::uint8_t value, int mode);
    void Write903(std::uint8_t value, int mode);
    void Write906(std::uint8_t value, int mode);
    void WriteB01(std::uint8_t value, int mode);
    void WriteB02(std::uint8_t value, int mode);
    void WriteB03(std::uint8_t value, int mode);
    void WriteB04(std::uint8_t value, int mode);

    // Readable registers.
    std::uint8_t Read803();
    std::uint8_t Read804();
    std::uint8_t Read805();
    std::uint8_t Read904();
    std::uint8_t Read905();
    std::uint8_t Read907();
    std::uint8_t ReadB00();
    std::uint8_t ReadB05();
    std::uint8_t ReadB06();
    std::uint8_t ReadB07();

  private:
    // One shadow byte per writable register accessor, in this order.
    enum Shadow {
        S600,
        S500,
        S900,
        S901,
        S902,
        S903,
        S906,
        SB01,
        SB02,
        SB03,
        SB04,
        S800,
        S801,
        S802,
        S806,
        S803,
        S804,
        S805,
        S806Second,
        S807,
        kShadowCount
    };
    CFpgaRegs();
    void Write(std::uint32_t reg, Shadow shadow, std::uint8_t value, int mode);
    std::uint8_t Read(std::uint32_t reg);

    qv::PageBus* page_;
    std::mutex mutex_;
    std::array<std::uint8_t, kShadowCount> shadow_{};
};

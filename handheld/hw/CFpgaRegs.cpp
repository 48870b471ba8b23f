/*
 * Maps each named accessor to one call of Write or Read with its register offset. Each WriteNNN
 * also passes its own shadow slot, which Write updates by the mode under the mutex before writing
 * the whole byte. Each ReadNNN reads the page directly, with no lock and no shadow.
 */
#include "CFpgaRegs.h"

#include "board.h"
#include "hw_instances.h"

CFpgaRegs& CFpgaRegs::GetInstance()
{
    return HwInstance<CFpgaRegs>::get([] { return std::unique_ptr<CFpgaRegs>(new CFpgaRegs); });
}

// shadow_ starts all zeros, so the first OR or AND builds on 0.
CFpgaRegs::CFpgaRegs() : page_(&qv::board().page()) {}

void CFpgaRegs::Write(std::uint32_t reg, Shadow shadow, std::uint8_t value, int mode)
{
    const std::lock_guard lock(mutex_);
    std::uint8_t& s = shadow_[shadow];
    // Example: shadow 0x0F with OR 0xF0 writes 0xFF, and a following AND 0xFE writes 0xFE. Mode 0
    // replaces the shadow, and any mode other than 0 or 2 takes the AND branch.
    if (mode == kWriteModeWrite)
        s = value;
    else if (mode == kWriteModeOr)
        s |= value;
    else
        s &= value;
    // The full shadow byte goes out, so the register ends up holding what the program last wrote
    // through this shadow.
    page_->write8(reg, s);
}

std::uint8_t CFpgaRegs::Read(std::uint32_t reg)
{
    // A read never updates a shadow, so a value read here is not part of later ORs or ANDs.
    return page_->read8(reg);
}

void CFpgaRegs::Write500(std::uint8_t value, int mode)
{
    Write(0x500, S500, value, mode);
}
void CFpgaRegs::Write600(std::uint8_t value, int mode)
{
    Write(0x600, S600, value, mode);
}
void CFpgaRegs::Write800(std::uint8_t value, int mode)
{
    Write(0x800, S800, value, mode);
}
void CFpgaRegs::Write801(std::uint8_t value, int mode)
{
    Write(0x801, S801, value, mode);
}
void CFpgaRegs::Write802(std::uint8_t value, int mode)
{
    Write(0x802, S802, value, mode);
}
void CFpgaRegs::Write803(std::uint8_t value, int mode)
{
    Write(0x803, S803, value, mode);
}
void CFpgaRegs::Write804(std::uint8_t value, int mode)
{
    Write(0x804, S804, value, mode);
}
void CFpgaRegs::Write805(std::uint8_t value, int mode)
{
    Write(0x805, S805, value, mode);
}
void CFpgaRegs::Write806(std::uint8_t value, int mode)
{
    Write(0x806, S806, value, mode);
}
// Same offset as Write806 but a separate shadow: each write puts that shadow's byte in the
// register, replacing bits set through the other.
void CFpgaRegs::Write806Second(std::uint8_t value, int mode)
{
    Write(0x806, S806Second, value, mode);
}
void CFpgaRegs::Write807(std::uint8_t value, int mode)
{
    Write(0x807, S807, value, mode);
}
void CFpgaRegs::Write900(std::uint8_t value, int mode)
{
    Write(0x900, S900, value, mode);
}
void CFpgaRegs::Write901(std::uint8_t value, int mode)
{
    Write(0x901, S901, value, mode);
}
void CFpgaRegs::Write902(std::uint8_t value, int mode)
{
    Write(0x902, S902, value, mode);
}
void CFpgaRegs::Write903(std::uint8_t value, int mode)
{
    Write(0x903, S903, value, mode);
}
void CFpgaRegs::Write906(std::uint8_t value, int mode)
{
    Write(0x906, S906, value, mode);
}
void CFpgaRegs::WriteB01(std::uint8_t value, int mode)
{
    Write(0xB01, SB01, value, mode);
}
void CFpgaRegs::WriteB02(std::uint8_t value, int mode)
{
    Write(0xB02, SB02, value, mode);
}
void CFpgaRegs::WriteB03(std::uint8_t value, int mode)
{
    Write(0xB03, SB03, value, mode);
}
void CFpgaRegs::WriteB04(std::uint8_t value, int mode)
{
    Write(0xB04, SB04, value, mode);
}

std::uint8_t CFpgaRegs::Read803()
{
    return Read(0x803);
}
std::uint8_t CFpgaRegs::Read804()
{
    return Read(0x804);
}
std::uint8_t CFpgaRegs::Read805()
{
    return Read(0x805);
}
std::uint8_t CFpgaRegs::Read904()
{
    return Read(0x904);
}
std::uint8_t CFpgaRegs::Read905()
{
    return Read(0x905);
}
std::uint8_t CFpgaRegs::Read907()
{
    return Read(0x907);
}
std::uint8_t CFpgaRegs::ReadB00()
{
    return Read(0xB00);
}
std::uint8_t CFpgaRegs::ReadB05()
{
    return Read(0xB05);
}
std::uint8_t CFpgaRegs::ReadB06()
{
    return Read(0xB06);
}
std::uint8_t CFpgaRegs::ReadB07()
{
    return Read(0xB07);
}

/*
 * Turns single-purpose calls into read-modify-write steps on the FPGA registers reached through
 * CFpgaRegs, and adds a bit-serial read of the frequency counter and one GPIO port G bit. Most
 * setters go through SetBit, which ORs a one-bit mask in or ANDs its complement, or through
 * SetField, which ANDs with a keep mask and then ORs the new value, so each field change reaches
 * the register as two writes. Readers return the raw byte, a masked bit or a 1-when-clear test.
 * The counter read uses g_boardVariant to pick its input pin. The single instance is built on the
 * first GetInstance call and keeps the CFpgaRegs instance for all later calls.
 */
#include "CBoardControl.h"

#include "CFpgaRegs.h"
#include "CGpioRegs.h"
#include "globals.h"
#include "hw_instances.h"

#include <array>
#include <memory>

namespace {

// Bits 4-6 of 0x900 for datacom interface codes 0-8.
constexpr std::array<std::uint8_t, 9> kInterfaceTypeBits{0x60, 0x40, 0x50, 0x30, 0x50,
                                                         0x30, 0x20, 0x10, 0x70};

// The counter shifts out 24 bits, most significant first, so a full read is 24 reads of 0xB00 and
// 24 GPIO samples.
constexpr int kCounterBits = 24;
constexpr std::uint32_t kCounterPinVariant0 = 1u << 7; // GPE7
constexpr std::uint32_t kCounterPinOther = 1u << 4;    // GPH4

} // namespace

// The constructor is private, so this lazy HwInstance path is the only way to get an object.
CBoardControl& CBoardControl::GetInstance()
{
    return HwInstance<CBoardControl>::get([] { return std::unique_ptr<CBoardControl>(new CBoardControl); });
}

// Clearing bit 3 of 0xB03 is the first register write, made when the instance is first requested.
CBoardControl::CBoardControl() : regs_(&CFpgaRegs::GetInstance())
{
    SetB03Bit3(0);
}

// Any non-zero flag sets the bit. For example, bit 3 with flag 5 ORs 0x08, and with flag 0 ANDs
// 0xF7, leaving the other seven bits as they were.
void CBoardControl::SetBit(Writer write, int bit, int flag)
{
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    if (flag)
        (regs_->*write)(mask, kWriteModeOr);
    else
        (regs_->*write)(static_cast<std::uint8_t>(~mask), kWriteModeAnd);
}

// The value is ORed unmasked, so callers keep it inside the bits that keep clears. Otherwise the
// extra bits are also set in the register. Between the two writes the field reads as zero.
void CBoardControl::SetField(Writer write, std::uint8_t keep, std::uint8_t value)
{
    (regs_->*write)(keep, kWriteModeAnd);
    (regs_->*write)(value, kWriteModeOr);
}

void CBoardControl::Set500Bit3(int flag)
{
    SetBit(&CFpgaRegs::Write500, 3, flag);
}
// Keep 0xCF clears bits 4 and 5 first. For example, a=1, b=0 leaves bit 4 set and bit 5 clear.
void CBoardControl::Set500Bits4And5(int a, int b)
{
    SetField(&CFpgaRegs::Write500, 0xCF, static_cast<std::uint8_t>((a ? 0x10 : 0) | (b ? 0x20 : 0)));
}
void CBoardControl::SelectCounterInput(int flag)
{
    SetBit(&CFpgaRegs::Write500, 6, flag);
}
void CBoardControl::Set500Bit7(int flag)
{
    SetBit(&CFpgaRegs::Write500, 7, flag);
}
void CBoardControl::Write600(std::uint8_t value)
{
    regs_->Write600(value, kWriteModeWrite);
}

void CBoardControl::Set800Low3Bits(std::uint8_t value)
{
    SetField(&CFpgaRegs::Write800, 0xF8, value);
}
void CBoardControl::Set800Bit3(int flag)
{
    SetBit(&CFpgaRegs::Write800, 3, flag);
}
// Sets bit 4 and clears it again at once, so the register ends with bit 4 clear whatever it was
// before.
void CBoardControl::Pulse800Bit4()
{
    regs_->Write800(0x10, kWriteModeOr);
    regs_->Write800(0xEF, kWriteModeAnd);
}
void CBoardControl::Set800Bit5(int flag)
{
    SetBit(&CFpgaRegs::Write800, 5, flag);
}
void CBoardControl::Write801(std::uint8_t value)
{
    regs_->Write801(value, kWriteModeWrite);
}
void CBoardControl::Write802(std::uint8_t value)
{
    regs_->Write802(value, kWriteModeWrite);
}
std::uint8_t CBoardControl::Read803()
{
    return regs_->Read803();
}
void CBoardControl::Write803(std::uint8_t value)
{
    regs_->Write803(value, kWriteModeWrite);
}
void CBoardControl::Write804(std::uint8_t value)
{
    regs_->Write804(value, kWriteModeWrite);
}
void CBoardControl::Write805(std::uint8_t value)
{
    regs_->Write805(value, kWriteModeWrite);
}
// 0x805 is read before 0x804. For example, high 0x12 and low 0x34 give 0x1234, and masking with
// 0x7FF keeps 0x234.
std::uint32_t CBoardControl::ReadRxCount()
{
    const std::uint32_t high = regs_->Read805();
    const std::uint32_t low = regs_->Read804();
    return (high * 256 + low) & 0x7FF;
}
// Drops the low three bits and keeps five. For example, 0xF8 / 8 = 31, and AND 0x1F still gives
// 31.
std::uint32_t CBoardControl::ReadRxFrameCount()
{
    return (regs_->Read805() / 8u) & 0x1F;
}
void CBoardControl::Write806(std::uint8_t value)
{
    regs_->Write806(value, kWriteModeWrite);
}
void CBoardControl::Set807Bit0(int flag)
{
    SetBit(&CFpgaRegs::Write807, 0, flag);
}
void CBoardControl::Set807Bit1(int flag)
{
    SetBit(&CFpgaRegs::Write807, 1, flag);
}

void CBoardControl::Set900LowNibble(std::uint8_t value)
{
    SetField(&CFpgaRegs::Write900, 0xF0, value);
}
// Negative or too large codes return before any write. Code 3 ANDs 0x8F and ORs 0x30. Codes 2 and
// 4 write the same bits, and so do codes 3 and 5.
void CBoardControl::Set900InterfaceType(int code)
{
    if (code < 0 || code >= static_cast<int>(kInterfaceTypeBits.size()))
        return;
    SetField(&CFpgaRegs::Write900, 0x8F, kInterfaceTypeBits[static_cast<std::size_t>(code)]);
}
void CBoardControl::Set900Bit7(int flag)
{
    SetBit(&CFpgaRegs::Write900, 7, flag);
}

// Each non-zero argument sets one low-nibble bit, b0 in bit 0 up to b3 in bit 3, after keep 0xF0
// has cleared all four.
void CBoardControl::Set901ClockBits(int b0, int b1, int b2, int b3)
{
    SetField(&CFpgaRegs::Write901, 0xF0,
             static_cast<std::uint8_t>((b0 ? 1 : 0) | (b1 ? 2 : 0) | (b2 ? 4 : 0) | (b3 ? 8 : 0)));
}
void CBoardControl::Set901Bit4(int flag)
{
    SetBit(&CFpgaRegs::Write901, 4, flag);
}
void CBoardControl::Set901Bit5(int flag)
{
    SetBit(&CFpgaRegs::Write901, 5, flag);
}
// Inverted: flag 1 clears bit 6 and flag 0 sets it.
void CBoardControl::Set901Bit6(int flag)
{
    SetBit(&CFpgaRegs::Write901, 6, !flag);
}
void CBoardControl::Set901Bit7(int flag)
{
    SetBit(&CFpgaRegs::Write901, 7, flag);
}

void CBoardControl::Set902Bit2(int flag)
{
    SetBit(&CFpgaRegs::Write902, 2, flag);
}
void CBoardControl::Set902Bit3(int flag)
{
    SetBit(&CFpgaRegs::Write902, 3, flag);
}
void CBoardControl::Set902Bit4(int flag)
{
    SetBit(&CFpgaRegs::Write902, 4, flag);
}
// Inverted: flag 1 clears bit 5 and flag 0 sets it.
void CBoardControl::Set902Bit5(int flag)
{
    SetBit(&CFpgaRegs::Write902, 5, !flag);
}
void CBoardControl::Set902Bits6And7(int a, int b)
{
    SetField(&CFpgaRegs::Write902, 0x3F, static_cast<std::uint8_t>((a ? 0x40 : 0) | (b ? 0x80 : 0)));
}

void CBoardControl::Set903Bit0(int flag)
{
    SetBit(&CFpgaRegs::Write903, 0, flag);
}
// Keep 0xE5 clears only bits 1, 3 and 4, so the value should carry no other bits.
void CBoardControl::Set903Bits(std::uint8_t value)
{
    SetField(&CFpgaRegs::Write903, 0xE5, value);
}
void CBoardControl::Set903Bit2(int flag)
{
    SetBit(&CFpgaRegs::Write903, 2, flag);
}
void CBoardControl::Set903Bit5(int flag)
{
    SetBit(&CFpgaRegs::Write903, 5, flag);
}
void CBoardControl::Set903Bit6(int flag)
{
    SetBit(&CFpgaRegs::Write903, 6, flag);
}
void CBoardControl::Set903Bit7(int flag)
{
    SetBit(&CFpgaRegs::Write903, 7, flag);
}

// Returns 0 or 4, not 0 or 1. The other GetXXXBitN readers likewise return the bit's own weight,
// such as 0x80 for bit 7, so callers test for non-zero.
int CBoardControl::Get904Bit2()
{
    return regs_->Read904() & 0x04;
}
// Returns 1 when bit 3 reads 0, and 0 otherwise.
int CBoardControl::Is904Bit3Clear()
{
    return (regs_->Read904() & 0x08) == 0 ? 1 : 0;
}
int CBoardControl::Get904Bit4()
{
    return regs_->Read904() & 0x10;
}
int CBoardControl::Get904Bit5()
{
    return regs_->Read904() & 0x20;
}
int CBoardControl::Get904Bit6()
{
    return regs_->Read904() & 0x40;
}
int CBoardControl::Get904Bit7()
{
    return regs_->Read904() & 0x80;
}
int CBoardControl::Get905Bit0()
{
    return regs_->Read905() & 0x01;
}
int CBoardControl::Get905Bit1()
{
    return regs_->Read905() & 0x02;
}
int CBoardControl::Get905Bit2()
{
    return regs_->Read905() & 0x04;
}

void CBoardControl::Set906Bit0(int flag)
{
    SetBit(&CFpgaRegs::Write906, 0, flag);
}
void CBoardControl::Set906Bit1(int flag)
{
    SetBit(&CFpgaRegs::Write906, 1, flag);
}
void CBoardControl::Set906Bit2(int flag)
{
    SetBit(&CFpgaRegs::Write906, 2, flag);
}
void CBoardControl::Set906Bit3(int flag)
{
    SetBit(&CFpgaRegs::Write906, 3, flag);
}
void CBoardControl::Set906Bit4(int flag)
{
    SetBit(&CFpgaRegs::Write906, 4, flag);
}
void CBoardControl::Set906Bit6(int flag)
{
    SetBit(&CFpgaRegs::Write906, 6, flag);
}
void CBoardControl::Set906Bit7(int flag)
{
    SetBit(&CFpgaRegs::Write906, 7, flag);
}
std::uint8_t CBoardControl::Read907()
{
    return regs_->Read907();
}

// Each pass reads 0xB00 once and then samples the pin. A high sample sets the bit whose turn it
// is, from bit 23 down to bit 0, so the first sample is the most significant.
std::uint32_t CBoardControl::ReadFrequencyCounter()
{
    CGpioRegs& gpio = CGpioRegs::GetInstance();
    std::uint32_t count = 0;
    for (int bit = kCounterBits - 1; bit >= 0; --bit) {
        regs_->ReadB00(); // clocks the next bit onto the pin
        // The variant is checked on every bit. Variant 0 samples port E bit 7, and every other
        // variant samples port H bit 4.
        const bool high = g_boardVariant == 0 ? (gpio.ReadGpE() & kCounterPinVariant0) != 0
                                              : (gpio.ReadGpH() & kCounterPinOther) != 0;
        if (high)
            count |= 1u << bit;
    }
    return count;
}

// Always writes 0xB01 before 0xB02, whole bytes with no read-modify-write.
void CBoardControl::WriteB01B02(std::uint8_t a, std::uint8_t b)
{
    regs_->WriteB01(a, kWriteModeWrite);
    regs_->WriteB02(b, kWriteModeWrite);
}
void CBoardControl::SetB03Bit0(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 0, flag);
}
void CBoardControl::SetB03Bit1(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 1, flag);
}
void CBoardControl::SetB03Bit2(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 2, flag);
}
void CBoardControl::SetB03Bit3(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 3, flag);
}
void CBoardControl::SetB03Bit4(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 4, flag);
}
void CBoardControl::SetB03Bit5(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 5, flag);
}
void CBoardControl::SetB03Bit6(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 6, flag);
}
void CBoardControl::SetB03Bit7(int flag)
{
    SetBit(&CFpgaRegs::WriteB03, 7, flag);
}
void CBoardControl::SetB04Low2Bits(std::uint8_t value)
{
    SetField(&CFpgaRegs::WriteB04, 0xFC, value);
}
// Multiplying by 4 moves the value into bits 2 to 4. For example, 5 becomes 0x14 after keep 0xE3
// has cleared those bits. Values above 7 reach bits 5 and up.
void CBoardControl::SetB04Bits2To4(std::uint8_t value)
{
    SetField(&CFpgaRegs::WriteB04, 0xE3, static_cast<std::uint8_t>(value * 4));
}
void CBoardControl::SetB04Bit5(int flag)
{
    SetBit(&CFpgaRegs::WriteB04, 5, flag);
}
std::uint8_t CBoardControl::GetB05()
{
    return regs_->ReadB05();
}
std::uint8_t CBoardControl::GetB06()
{
    return regs_->ReadB06();
}
int CBoardControl::GetB07Bit0()
{
    return regs_->ReadB07() & 0x01;
}
// Returns 1 when bit 1 of 0xB07 reads 0.
int CBoardControl::IsB07Bit1Clear()
{
    return (regs_->ReadB07() & 0x02) == 0 ? 1 : 0;
}
int CBoardControl::IsB07Bit3Clear()
{
    return (regs_->ReadB07() & 0x08) == 0 ? 1 : 0;
}

// Writes GPIO port G, not an FPGA register: OR 0x80 to set bit 7, AND with its complement to clear
// it.
void CBoardControl::SetGpioG7(int flag)
{
    CGpioRegs& gpio = CGpioRegs::GetInstance();
    if (flag)
        gpio.WriteGpG(0x80, kWriteModeOr);
    else
        gpio.WriteGpG(~0x80u, kWriteModeAnd);
}

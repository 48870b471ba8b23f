#pragma once
// Every bit and field of the FPGA registers that the handheld uses, one
// operation each, named by register and bit. A set-or-clear operation ORs the
// bit in for a non-zero flag and ANDs it away for zero (those marked inverted
// do the opposite); a field write ANDs the field away and then ORs the new
// value, both steps reaching the register. Also the 24-bit frequency counter,
// which shifts its count out on a GPIO pin.
#include <cstdint>

class CFpgaRegs;

class CBoardControl {
  public:
    static CBoardControl& GetInstance();
    virtual ~CBoardControl() = default;
    CBoardControl(const CBoardControl&) = delete;
    CBoardControl& operator=(const CBoardControl&) = delete;

    // 0x500
    void Set500Bit3(int flag);
    void Set500Bits4And5(int a, int b);
    // Frequency counter input (bit 6): 1 line B, 0 line A.
    void SelectCounterInput(int flag);
    void Set500Bit7(int flag);
    // 0x600: the next byte of the VF tone table.
    void Write600(std::uint8_t value);
    // 0x800-0x807
    void Set800Low3Bits(std::uint8_t value);
    void Set800Bit3(int flag);
    void Pulse800Bit4();
    void Set800Bit5(int flag);
    void Write801(std::uint8_t value);
    void Write802(std::uint8_t value);
    std::uint8_t Read803();
    void Write803(std::uint8_t value);
    void Write804(std::uint8_t value);
    void Write805(std::uint8_t value);
    // (0x805 × 256 + 0x804) AND 0x7FF.
    std::uint32_t ReadRxCount();
    // (0x805 ÷ 8) AND 0x1F.
    std::uint32_t ReadRxFrameCount();
    void Write806(std::uint8_t value);
    void Set807Bit0(int flag);
    void Set807Bit1(int flag);
    // 0x900
    void Set900LowNibble(std::uint8_t value);
    // Datacom interface type, code 0-8, into bits 4-6; another code writes nothing.
    void Set900InterfaceType(int code);
    void Set900Bit7(int flag);
    // 0x901
    void Set901ClockBits(int b0, int b1, int b2, int b3);
    void Set901Bit4(int flag);
    void Set901Bit5(int flag);
    void Set901Bit6(int flag); // inverted
    void Set901Bit7(int flag);
    // 0x902
    void Set902Bit2(int flag);
    void Set902Bit3(int flag);
    void Set902Bit4(int flag);
    void Set902Bit5(int flag); // inverted
    void Set902Bits6And7(int a, int b);
    // 0x903
    void Set903Bit0(int flag);
    // AND 0xE5, OR value.
    void Set903Bits(std::uint8_t value);
    void Set903Bit2(int flag);
    void Set903Bit5(int flag);
    void Set903Bit6(int flag);
    void Set903Bit7(int flag);
    // 0x904, 0x905 status inputs: the masked bit (0 or the bit's value), or 1 when clear.
    int Get904Bit2();
    int Is904Bit3Clear();
    int Get904Bit4();
    int Get904Bit5();
    int Get904Bit6();
    int Get904Bit7();
    int Get905Bit0();
    int Get905Bit1();
    int Get905Bit2();
    // 0x906
    void Set906Bit0(int flag);
    void Set906Bit1(int flag);
    void Set906Bit2(int flag);
    void Set906Bit3(int flag);
    void Set906Bit4(int flag);
    void Set906Bit6(int flag);
    void Set906Bit7(int flag);
    std::uint8_t Read907();
    // The 24-bit count of the selected input, read bit by bit through 0xB00.
    std::uint32_t ReadFrequencyCounter();
    // 0xB01-0xB07
    void WriteB01B02(std::uint8_t a, std::uint8_t b);
    void SetB03Bit0(int flag);
    void SetB03Bit1(int flag);
    void SetB03Bit2(int flag);
    void SetB03Bit3(int flag);
    void SetB03Bit4(int flag);
    void SetB03Bit5(int flag);
    void SetB03Bit6(int flag);
    void SetB03Bit7(int flag);
    void SetB04Low2Bits(std::uint8_t value);
    void SetB04Bits2To4(std::uint8_t value);
    void SetB04Bit5(int flag);
    std::uint8_t GetB05();
    std::uint8_t GetB06();
    int GetB07Bit0();
    int IsB07Bit1Clear();
    int IsB07Bit3Clear();
    // Port G data bit 7 (an input on boards of a non-zero variant word).
    void SetGpioG7(int flag);

  private:
    using Writer = void (CFpgaRegs::*)(std::uint8_t, int);
    CBoardControl();
    void SetBit(Writer write, int bit, int flag);
    void SetField(Writer write, std::uint8_t keep, std::uint8_t value);

    CFpgaRegs* regs_;
};

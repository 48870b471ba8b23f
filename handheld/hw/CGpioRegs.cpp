/*
 * Sets up the GPIO directions and external-bus words once for the board variant, then writes each
 * port's data register by write, OR or AND through the board's GPIO bus. A port's offsets follow
 * from its letter: port E has control 0x40 and data 0x44. CGpioSerialWriter builds its serial
 * transfers from single OR and AND steps on ports B and G, made through CGpioRegs.
 */
#include "CGpioRegs.h"

#include "board.h"
#include "clock.h"
#include "globals.h"
#include "hw_instances.h"

#include <chrono>

namespace {

// Port n: control register at 16n, data register at 16n + 4.
constexpr std::uint32_t control(int port)
{
    return 16u * static_cast<std::uint32_t>(port);
}
constexpr std::uint32_t data(int port)
{
    return control(port) + 4;
}
enum Port { A, B, C, D, E, F, G, H };

// Ports B-H: two control bits per pin, 00 input, 01 output.
constexpr std::uint32_t pinField(std::initializer_list<int> pins)
{
    // Example: pins {5, 7, 8} give the mask 0x3CC00, and outputBits gives 0x14400, which puts 01
    // in each field.
    std::uint32_t mask = 0;
    for (int p : pins)
        mask |= 3u << (2 * p);
    return mask;
}
constexpr std::uint32_t outputBits(std::initializer_list<int> pins)
{
    std::uint32_t bits = 0;
    for (int p : pins)
        bits |= 1u << (2 * p);
    return bits;
}

// External bus configuration block: the control word and the words the set-up ORs into.
constexpr std::uint32_t kBusControl = 0x00;
constexpr std::uint32_t kBusWordVariant0 = 0x08;
constexpr std::uint32_t kBusWordOther = 0x0C;
constexpr std::uint32_t kBusTimingBits = 0x18C0;

constexpr std::uint32_t kDspInterruptVariant0 = 1u << 13; // GPA13
constexpr std::uint32_t kDspInterruptOther = 1u << 4;     // GPF4
constexpr std::uint32_t kSerialClock = 1u << 7;           // GPB7
constexpr std::uint32_t kSerialData = 1u << 8;            // GPB8
constexpr std::uint32_t kSerialSelect = 1u << 5;          // GPG5

} // namespace

CGpioRegs& CGpioRegs::GetInstance()
{
    return HwInstance<CGpioRegs>::get([] {
        // SetUpPins runs inside the factory, before the instance reaches any caller.
        std::unique_ptr<CGpioRegs> regs(new CGpioRegs);
        regs->SetUpPins();
        return regs;
    });
}

CGpioRegs::CGpioRegs() : gpio_(&qv::board().gpio()), busConfig_(&qv::board().busConfig()) {}

void CGpioRegs::SetUpPins()
{
    qv::RegisterBus& gpio = *gpio_;
    auto makeOutputs = [&gpio](int port, std::initializer_list<int> pins) {
        // Clears each pin's two-bit field and sets 01 in it, so the pin ends as an output whatever
        // mode it had.
        gpio.modify32(control(port), ~pinField(pins), outputBits(pins));
    };
    // Every board.
    gpio.setBits(control(A), 1u << 0);
    makeOutputs(B, {5, 7, 8});
    makeOutputs(C, {6, 7});
    makeOutputs(G, {5, 7});
    // The data bit is set first so the pin drives high from the moment it turns output, since
    // PROGRAM low would clear the FPGA.
    gpio.setBits(data(E), 1u << 5); // FPGA PROGRAM high before it becomes an output
    makeOutputs(E, {5, 9});
    makeOutputs(H, {5});
    makeOutputs(F, {1});
    // The variants differ in the pins of the FPGA data, INIT and DONE lines, the DSP interrupt
    // pin, the bus-control bits cleared, and which bus word gets the timing bits.
    if (g_boardVariant == 0) {
        makeOutputs(H, {4});
        makeOutputs(G, {2});
        gpio.modify32(control(E), ~pinField({6, 7, 8}), outputBits({8})); // GPE6, GPE7 inputs
        gpio.clearBits(control(A), kDspInterruptVariant0);
        busConfig_->clearBits(kBusControl, 0x30);
        busConfig_->setBits(kBusWordVariant0, kBusTimingBits);
    } else {
        makeOutputs(E, {11});
        makeOutputs(F, {4});
        gpio.clearBits(control(G), pinField({7})); // GPG7, GPH4 inputs
        gpio.clearBits(control(H), pinField({4}));
        gpio.setBits(control(A), kDspInterruptVariant0);
        busConfig_->clearBits(kBusControl, 0x300);
        busConfig_->setBits(kBusWordOther, kBusTimingBits);
    }
    gpio.setBits(data(A), kDspInterruptVariant0); // the DSP interrupt line idles high
    gpio.setBits(data(B), 1u << 5);
}

void CGpioRegs::WritePort(int port, std::uint32_t value, int mode)
{
    // Mode 0 replaces the whole data register, including bits other users set. OR and AND are
    // single modify32 steps that leave other bits as they are.
    if (mode == kWriteModeWrite)
        gpio_->write32(data(port), value);
    else if (mode == kWriteModeOr)
        gpio_->modify32(data(port), ~0u, value);
    else
        gpio_->modify32(data(port), value, 0);
}

void CGpioRegs::WriteGpA(std::uint32_t value, int mode)
{
    WritePort(A, value, mode);
}
void CGpioRegs::WriteGpB(std::uint32_t value, int mode)
{
    WritePort(B, value, mode);
}
void CGpioRegs::WriteGpC(std::uint32_t value, int mode)
{
    WritePort(C, value, mode);
}
void CGpioRegs::WriteGpD(std::uint32_t value, int mode)
{
    WritePort(D, value, mode);
}
void CGpioRegs::WriteGpE(std::uint32_t value, int mode)
{
    WritePort(E, value, mode);
}
void CGpioRegs::WriteGpF(std::uint32_t value, int mode)
{
    WritePort(F, value, mode);
}
void CGpioRegs::WriteGpG(std::uint32_t value, int mode)
{
    WritePort(G, value, mode);
}
void CGpioRegs::WriteGpH(std::uint32_t value, int mode)
{
    WritePort(H, value, mode);
}

void CGpioRegs::WriteGpERun(std::span<const qv::RegisterBus::Modify> run)
{
    // The whole run goes to modifyRun at port E's data offset.
    gpio_->modifyRun(data(E), run);
}

std::uint32_t CGpioRegs::ReadGpE()
{
    return gpio_->read32(data(E));
}
std::uint32_t CGpioRegs::ReadGpG()
{
    return gpio_->read32(data(G));
}
std::uint32_t CGpioRegs::ReadGpH()
{
    return gpio_->read32(data(H));
}

void CGpioRegs::StrobeDspInterrupt()
{
    // Example: on variant 0 the line is bit 13 of port A, otherwise bit 4 of port F. It stays low
    // for the 1 ms sleep.
    const int port = g_boardVariant == 0 ? A : F;
    const std::uint32_t line = g_boardVariant == 0 ? kDspInterruptVariant0 : kDspInterruptOther;
    WritePort(port, ~line, kWriteModeAnd);
    qv::clock().sleepFor(std::chrono::milliseconds(1));
    WritePort(port, line, kWriteModeOr);
}

CGpioSerialWriter& CGpioSerialWriter::GetInstance()
{
    return HwInstance<CGpioSerialWriter>::get(
        [] { return std::unique_ptr<CGpioSerialWriter>(new CGpioSerialWriter); });
}

CGpioSerialWriter::CGpioSerialWriter() : gpio_(&CGpioRegs::GetInstance()) {}

void CGpioSerialWriter::WritePair(std::uint8_t reg, std::uint8_t value)
{
    // The clock goes low before select, so the device's first rising edge carries the first data
    // bit.
    gpio_->WriteGpB(~kSerialClock, kWriteModeAnd);
    gpio_->WriteGpG(~kSerialSelect, kWriteModeAnd);
    // A pair takes 51 port steps: two framing ANDs, 48 bit steps and the closing OR.
    WriteByte(reg);
    WriteByte(value);
    gpio_->WriteGpG(kSerialSelect, kWriteModeOr);
}

void CGpioSerialWriter::WriteByte(std::uint8_t byte)
{
    for (int bit = 0; bit < 8; ++bit) {
        // Data is set before the clock rises, and the clock returns low after each bit, so it
        // idles low.
        if ((byte >> bit) & 1u)
            gpio_->WriteGpB(kSerialData, kWriteModeOr);
        else
            gpio_->WriteGpB(~kSerialData, kWriteModeAnd);
        gpio_->WriteGpB(kSerialClock, kWriteModeOr);
        gpio_->WriteGpB(~kSerialClock, kWriteModeAnd);
    }
}

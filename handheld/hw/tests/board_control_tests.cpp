/*
 * Tests CBoardControl against the simulated board by comparing each operation's traced writes to
 * page-block registers with expected byte sequences. Register setters build on a shadow of what
 * was last written, so power-up content never shows in a written value. Field setters often write
 * twice: the old shadow first, then the new value. Status getters read the live register on every
 * call. The frequency counter reads the selected input on both board variants.
 */
#include "CBoardControl.h"
#include "CFpgaRegs.h"
#include "hw_fixture.h"

#include <functional>

namespace {

using qv::BusBlock;
using BoardControlTest = HwTest;

// Turns a braced list into a vector so expected writes can be compared directly with writesTo
// results.
std::vector<std::uint32_t> bytes(std::initializer_list<std::uint32_t> values)
{
    return values;
}

TEST_F(BoardControlTest, ShadowsBuildOnWhatWasWrittenNotOnThePowerUpContent)
{
    // With 0xFF at power-up, a read-modify-write of the register would write 0xFF. The expected
    // 0x04 and then 0x14 show the shadow starts at zero: 0x00|0x04, then 0x04|0x10.
    board().setFpgaPowerUp(0x906, 0xFF);
    CBoardControl& control = CBoardControl::GetInstance();
    control.Set906Bit2(1);
    control.Set906Bit4(1);
    EXPECT_EQ(board().page().read8(0x906), 0x14);
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0x906), bytes({0x04, 0x14}));

    // A set and a clear of one bit leave the register at its earlier shadow.
    control.Set906Bit6(1);
    // The set writes 0x54 and the clear writes 0x14 again, so a clear only drops its own bit from
    // the shadow.
    control.Set906Bit6(0);
    EXPECT_EQ(board().page().read8(0x906), 0x14);
}

TEST_F(BoardControlTest, FieldWritesAndTheirIntermediateValues)
{
    CBoardControl& control = CBoardControl::GetInstance();
    control.Set903Bit0(1); // after a DSP download
    board().clearTrace();
    // The trace shows two writes, the current shadow 0x01 and then the whole new value 0xE5.
    control.Set903Bits(0xE5);
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0x903), bytes({0x01, 0xE5}));

    control.Set900LowNibble(0x0E);
    control.Set900Bit7(1);
    board().clearTrace();
    // The shadow is 0x8E after the nibble and bit 7. Type 8 writes that shadow first, then 0xFE,
    // which is 0x8E|0x70.
    control.Set900InterfaceType(8);
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0x900), bytes({0x8E, 0xFE}));
    control.Set900InterfaceType(0);
    // Type 0 gives 0xEE, which is 0x8E|0x60, so switching type replaces the earlier field value
    // rather than adding to it.
    EXPECT_EQ(board().page().read8(0x900), 0xEE);
    board().clearTrace();
    // Values outside the supported types are dropped before any bus write, so the trace stays
    // empty.
    control.Set900InterfaceType(9); // no such interface
    control.Set900InterfaceType(-1);
    EXPECT_TRUE(board().trace().empty()) << traceText();
}

// Each operation from fresh shadows: the writes it makes, register by register.
TEST_F(BoardControlTest, EveryOperationWritesItsBitsInItsRegister)
{
    // One row per operation: its label, the call to make, the register to inspect, and the exact
    // writes expected there.
    struct Case {
        const char* name;
        std::function<void(CBoardControl&)> op;
        std::uint32_t reg;
        std::vector<std::uint32_t> writes;
    };
    const Case cases[] = {
        {"Set500Bit3", [](CBoardControl& c) { c.Set500Bit3(1); }, 0x500, {0x08}},
        {"Set500Bits4And5", [](CBoardControl& c) { c.Set500Bits4And5(0, 1); }, 0x500, {0x00, 0x20}},
        {"SelectCounterInput", [](CBoardControl& c) { c.SelectCounterInput(1); }, 0x500, {0x40}},
        {"Set500Bit7", [](CBoardControl& c) { c.Set500Bit7(1); }, 0x500, {0x80}},
        {"Write600", [](CBoardControl& c) { c.Write600(0x9C); }, 0x600, {0x9C}},
        {"Set800Low3Bits", [](CBoardControl& c) { c.Set800Low3Bits(1); }, 0x800, {0x00, 0x01}},
        {"Set800Bit3", [](CBoardControl& c) { c.Set800Bit3(1); }, 0x800, {0x08}},
        {"Pulse800Bit4", [](CBoardControl& c) { c.Pulse800Bit4(); }, 0x800, {0x10, 0x00}},
        {"Set800Bit5", [](CBoardControl& c) { c.Set800Bit5(1); }, 0x800, {0x20}},
        {"Write801", [](CBoardControl& c) { c.Write801(0x33); }, 0x801, {0x33}},
        {"Write802", [](CBoardControl& c) { c.Write802(0x44); }, 0x802, {0x44}},
        {"Write803", [](CBoardControl& c) { c.Write803(0x55); }, 0x803, {0x55}},
        {"Write804", [](CBoardControl& c) { c.Write804(0xFF); }, 0x804, {0xFF}},
        {"Write805", [](CBoardControl& c) { c.Write805(0x07); }, 0x805, {0x07}},
        {"Write806", [](CBoardControl& c) { c.Write806(0x7E); }, 0x806, {0x7E}},
        {"Set807Bit0", [](CBoardControl& c) { c.Set807Bit0(1); }, 0x807, {0x01}},
        {"Set807Bit1", [](CBoardControl& c) { c.Set807Bit1(1); }, 0x807, {0x02}},
        {"Set900LowNibble", [](CBoardControl& c) { c.Set900LowNibble(14); }, 0x900, {0x00, 0x0E}},
        {"Set901ClockBits", [](CBoardControl& c) { c.Set901ClockBits(1, 0, 1, 1); }, 0x901, {0x00, 0x0D}},
        {"Set901Bit4", [](CBoardControl& c) { c.Set901Bit4(1); }, 0x901, {0x10}},
        {"Set901Bit5", [](CBoardControl& c) { c.Set901Bit5(1); }, 0x901, {0x20}},
        {"Set901Bit6 inverted", [](CBoardControl& c) { c.Set901Bit6(0); }, 0x901, {0x40}},
        {"Set901Bit6 inverted, on", [](CBoardControl& c) { c.Set901Bit6(1); }, 0x901, {0x00}},
        {"Set901Bit7", [](CBoardControl& c) { c.Set901Bit7(1); }, 0x901, {0x80}},
        {"Set902Bit2", [](CBoardControl& c) { c.Set902Bit2(1); }, 0x902, {0x04}},
        {"Set902Bit3", [](CBoardControl& c) { c.Set902Bit3(1); }, 0x902, {0x08}},
        {"Set902Bit4", [](CBoardControl& c) { c.Set902Bit4(1); }, 0x902, {0x10}},
        {"Set902Bit5 inverted", [](CBoardControl& c) { c.Set902Bit5(0); }, 0x902, {0x20}},
        {"Set902Bits6And7", [](CBoardControl& c) { c.Set902Bits6And7(1, 1); }, 0x902, {0x00, 0xC0}},
        {"Set903Bit2", [](CBoardControl& c) { c.Set903Bit2(1); }, 0x903, {0x04}},
        {"Set903Bit5", [](CBoardControl& c) { c.Set903Bit5(1); }, 0x903, {0x20}},
        {"Set903Bit6", [](CBoardControl& c) { c.Set903Bit6(1); }, 0x903, {0x40}},
        {"Set903Bit7", [](CBoardControl& c) { c.Set903Bit7(1); }, 0x903, {0x80}},
        {"Set906Bit0", [](CBoardControl& c) { c.Set906Bit0(1); }, 0x906, {0x01}},
        {"Set906Bit1", [](CBoardControl& c) { c.Set906Bit1(1); }, 0x906, {0x02}},
        {"Set906Bit3", [](CBoardControl& c) { c.Set906Bit3(1); }, 0x906, {0x08}},
        {"Set906Bit7", [](CBoardControl& c) { c.Set906Bit7(1); }, 0x906, {0x80}},
        {"WriteB01B02", [](CBoardControl& c) { c.WriteB01B02(7, 0); }, 0xB01, {0x07}},
        {"WriteB01B02", [](CBoardControl& c) { c.WriteB01B02(7, 0); }, 0xB02, {0x00}},
        {"SetB03Bit0", [](CBoardControl& c) { c.SetB03Bit0(1); }, 0xB03, {0x01}},
        {"SetB03Bit5", [](CBoardControl& c) { c.SetB03Bit5(1); }, 0xB03, {0x20}},
        {"SetB03Bit7", [](CBoardControl& c) { c.SetB03Bit7(1); }, 0xB03, {0x80}},
        {"SetB04Low2Bits", [](CBoardControl& c) { c.SetB04Low2Bits(2); }, 0xB04, {0x00, 0x02}},
        {"SetB04Bits2To4", [](CBoardControl& c) { c.SetB04Bits2To4(3); }, 0xB04, {0x00, 0x0C}},
        {"SetB04Bit5", [](CBoardControl& c) { c.SetB04Bit5(1); }, 0xB04, {0x20}},
    };
    for (const Case& c : cases) {
        // Fresh hardware for each row means every row starts from zero shadows, so one row's bits
        // cannot leak into the next row's expected writes.
        start(0);
        CBoardControl& control = CBoardControl::GetInstance();
        board().clearTrace();
        c.op(control);
        EXPECT_EQ(board().writesTo(BusBlock::Page, c.reg), c.writes) << c.name << "\n" << traceText();
    }
}

// Getting the instance on fresh hardware builds it, and that alone writes 0x00 to 0xB03 over the
// 0xFF power-up content.
TEST_F(BoardControlTest, BoardControlClearsTheDelayGateWhenMade)
{
    board().setFpgaPowerUp(0xB03, 0xFF);
    CBoardControl::GetInstance();
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0xB03), bytes({0x00}));
}

TEST_F(BoardControlTest, StatusReadsReturnTheRegisterNotTheShadow)
{
    board().setFpgaInput(0x904, 0xFC);
    board().setFpgaInput(0x905, 0x05);
    board().setFpgaPowerUp(0x804, 0x34);
    board().setFpgaPowerUp(0x805, 0xFD);
    CBoardControl& c = CBoardControl::GetInstance();
    // A millisecond of capture leaves 8 bytes waiting: bit 1 only.
    c.SetB03Bit1(1);
    clock().advance(std::chrono::milliseconds(1));
    // Bit getters return the masked bit in place, not 0 or 1: bit 2 of 0xFC reads as 4, and bit 2
    // of 0x905 (0x05) also reads as 4.
    EXPECT_EQ(c.Get904Bit2(), 4);
    EXPECT_EQ(c.Is904Bit3Clear(), 0);
    EXPECT_EQ(c.Get904Bit4(), 0x10);
    EXPECT_EQ(c.Get904Bit7(), 0x80);
    EXPECT_EQ(c.Get905Bit0(), 1);
    EXPECT_EQ(c.Get905Bit1(), 0);
    EXPECT_EQ(c.Get905Bit2(), 4);
    // 0x534 takes 0x804's 0x34 as its low byte and 5 from 0x805 (0xFD & 0x07) above it. The frame
    // count of 31 is 0xFD >> 3.
    EXPECT_EQ(c.ReadRxCount(), 0x534u);
    EXPECT_EQ(c.ReadRxFrameCount(), 31u);
    EXPECT_EQ(c.GetB07Bit0(), 0);
    EXPECT_EQ(c.IsB07Bit1Clear(), 0);
    EXPECT_EQ(c.IsB07Bit3Clear(), 1);
    // Changing the input after the earlier reads is seen at once, which shows the getters do not
    // cache.
    board().setFpgaInput(0x904, 0x00);
    EXPECT_EQ(c.Is904Bit3Clear(), 1);
    EXPECT_EQ(c.Get904Bit7(), 0);
}

TEST_F(BoardControlTest, TheFrequencyCounterReadsTheSelectedInputOnBothVariants)
{
    for (std::uint16_t variant : {0, 1}) {
        // start resets the trace, so the 48 reads of 0xB00 are the cost of the two counter reads
        // on each variant.
        start(variant);
        board().setFrequencyCount(0, 2048000);
        board().setFrequencyCount(1, 1544000);
        CBoardControl& c = CBoardControl::GetInstance();
        c.SelectCounterInput(0);
        EXPECT_EQ(c.ReadFrequencyCounter(), 2048000u) << "variant " << variant;
        c.SelectCounterInput(1);
        EXPECT_EQ(c.ReadFrequencyCounter(), 1544000u) << "variant " << variant;
        EXPECT_EQ(board().readCount(BusBlock::Page, 0xB00), 48u);
    }
}

} // namespace

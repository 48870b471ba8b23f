/*
 * Tests the simulated board's register model, the choice of which board the program uses, and the
 * board that maps memory through a device file. Each SimBoardTest installs a virtual clock before
 * any access and removes it afterwards, so trace times and conversion delays come only from
 * explicit clock_.advance calls. The simulated tests check stored values, the typed trace and its
 * limit, bad-access counting, input pins, the converter, the power and beeper pins, key delivery,
 * and devices added with addDevice, including a run of read-modify-writes. The DevMemBoard tests
 * map a temporary file and check where each block's bytes land and why open fails.
 */
#include "board.h"
#include "clock.h"
#include "devmem_board.h"
#include "simulated_board.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv;

namespace {

class SimBoardTest : public ::testing::Test {
  protected:
    // The clock is installed before any access so every traced write takes its time from it.
    // TearDown removes it so no pointer to this fixture's clock outlives the fixture.
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }

    // One conversion the way the program runs it: channel in bits 3-5, start.
    std::uint32_t convert(int channel)
    {
        // Channel 3 gives the control word 3 << 3 | 1 = 0x19. Reading data straight after relies
        // on the conversion having ended by the next read, as it does on a board whose conversion
        // time was never set.
        board_.adc().write32(sim::kAdcControl, static_cast<std::uint32_t>(channel) << 3 | sim::kAdcStart);
        return board_.adc().read32(sim::kAdcData);
    }

    // Members are built in declaration order, so clock_ exists before board_ and is destroyed
    // after it.
    VirtualClock clock_;
    SimulatedBoard board_;
};

TEST_F(SimBoardTest, RegistersKeepWhatWasWrittenAndTheTraceKeepsTheWritesWithTheirTime)
{
    // Written at virtual time 0, so this entry carries 0 ms. The 250 ms advance below stamps both
    // later GPIO writes.
    board_.page().write8(0x903, 0xE5);
    clock_.advance(std::chrono::milliseconds(250));
    board_.gpio().write32(0x40, 0x12345678);
    // setBits is a read-modify-write: 0x12345678 | 0x80000000 = 0x92345678, traced as a second
    // full write of the new value.
    board_.gpio().setBits(0x40, 0x80000000);
    EXPECT_EQ(board_.page().read8(0x903), 0xE5);
    EXPECT_EQ(board_.gpio().read32(0x40), 0x92345678u);
    // A register never written reads 0.
    EXPECT_EQ(board_.iic().read32(0x10), 0u);
    const std::vector<BusWrite> expected{{BusBlock::Page, 0x903, 0xE5, 0},
                                         {BusBlock::Gpio, 0x40, 0x12345678, 250},
                                         {BusBlock::Gpio, 0x40, 0x92345678, 250}};
    // Reads are not traced: only the three writes appear, each with its block, offset, value and
    // milliseconds.
    EXPECT_EQ(board_.trace(), expected);
    EXPECT_EQ(board_.writesTo(BusBlock::Gpio, 0x40), (std::vector<std::uint32_t>{0x12345678, 0x92345678}));
    board_.clearTrace();
    EXPECT_TRUE(board_.trace().empty());
}

TEST_F(SimBoardTest, AccessesOutsideABlockOrNotAlignedChangeNothing)
{
    // Offset 0x1000 is one past a block's 4096 offsets.
    board_.page().write8(0x1000, 1);
    board_.gpio().write32(0x42, 1);
    board_.gpio().write32(0x1000, 1);
    EXPECT_EQ(board_.gpio().read32(0x1000), 0u);
    // Four bad accesses: the page write, the write to the unaligned offset 0x42, and the
    // out-of-range write and read (which returned 0). None of them is traced.
    EXPECT_EQ(board_.badAccessCount(), 4);
    EXPECT_TRUE(board_.trace().empty());
    // The unaligned write to 0x42 did not reach the register at 0x40 either.
    EXPECT_EQ(board_.stored(BusBlock::Gpio, 0x40), 0u);
}

TEST_F(SimBoardTest, TheTraceKeepsTheNewestWritesUpToItsLimit)
{
    // With a limit of 3, values 1 and 2 are dropped, oldest first, as 4 and 5 arrive.
    board_.setTraceLimit(3);
    for (std::uint32_t v = 1; v <= 5; ++v)
        board_.iic().write32(0, v);
    EXPECT_EQ(board_.writesTo(BusBlock::Iic, 0), (std::vector<std::uint32_t>{3, 4, 5}));
    // A limit of 0 keeps no entries, yet the register still takes the write: the limit bounds only
    // the trace.
    board_.setTraceLimit(0);
    board_.iic().write32(0, 6);
    EXPECT_TRUE(board_.trace().empty());
    EXPECT_EQ(board_.iic().read32(0), 6u);
}

TEST_F(SimBoardTest, InputPinsReadAsSetWhateverWasWritten)
{
    // No input is set on port H yet, so all written bits read back.
    board_.gpio().write32(sim::kGpioPortHData, 0x0F);
    EXPECT_EQ(board_.gpio().read32(sim::kGpioPortHData), 0x0Fu);
    // Mains presence forces bit 7 (kMainsPresentBit) high whatever is written, so 0x0F reads 0x8F.
    board_.setMainsPresent(true);
    EXPECT_EQ(board_.gpio().read32(sim::kGpioPortHData), 0x8Fu);
    board_.gpio().write32(sim::kGpioPortHData, 0);
    EXPECT_EQ(board_.gpio().read32(sim::kGpioPortHData), 0x80u);
    // Absent mains forces bit 7 low, so writing 0xFF reads 0x7F: the input overrides in both
    // directions.
    board_.setMainsPresent(false);
    board_.gpio().write32(sim::kGpioPortHData, 0xFF);
    EXPECT_EQ(board_.gpio().read32(sim::kGpioPortHData), 0x7Fu);
}

TEST_F(SimBoardTest, TheConverterReadsTheSelectedChannel)
{
    board_.setBatteryReading(617);
    // 0x7FF has 11 bits; the data register keeps bits 0-9 and gives 0x3FF.
    board_.setAdcInput(2, 0x7FF); // only 10 bits reach the data register
    EXPECT_EQ(convert(sim::kBatteryAdcChannel), 617u);
    const std::uint32_t control = board_.adc().read32(sim::kAdcControl);
    // After the conversion the start bit reads cleared and the read-only bit 15 reads set.
    EXPECT_EQ(control & sim::kAdcStart, 0u);
    EXPECT_NE(control & sim::kAdcEndOfConversion, 0u);
    EXPECT_EQ(convert(2), 0x3FFu);
    // Channel 5 was never set and reads 0.
    EXPECT_EQ(convert(5), 0u);
}

TEST_F(SimBoardTest, AConversionEndsOnlyWhenTheClockHasMovedOnAndNeverWhenStuck)
{
    // Conversions now take 2 ms of clock time, so the end bit stays clear until the clock moves.
    board_.setAdcConversionMs(2);
    board_.setBatteryReading(600);
    board_.adc().write32(sim::kAdcControl, 3u << 3 | sim::kAdcStart);
    EXPECT_NE(board_.adc().read32(sim::kAdcControl) & sim::kAdcStart, 0u);
    EXPECT_EQ(board_.adc().read32(sim::kAdcControl) & sim::kAdcEndOfConversion, 0u);
    // Once the clock has moved 2 ms, the next access sees the conversion done.
    clock_.advance(std::chrono::milliseconds(2));
    EXPECT_NE(board_.adc().read32(sim::kAdcControl) & sim::kAdcEndOfConversion, 0u);
    EXPECT_EQ(board_.adc().read32(sim::kAdcData), 600u);

    // A stuck converter keeps the start bit set for good, however far the clock advances.
    board_.setAdcStuck(true);
    board_.setBatteryReading(610);
    board_.adc().write32(sim::kAdcControl, 3u << 3 | sim::kAdcStart);
    clock_.advance(std::chrono::seconds(10));
    EXPECT_NE(board_.adc().read32(sim::kAdcControl) & sim::kAdcStart, 0u);
    EXPECT_EQ(board_.adc().read32(sim::kAdcControl) & sim::kAdcEndOfConversion, 0u);
    // The data register still holds 600 from the earlier conversion; 610 never arrives.
    EXPECT_EQ(board_.adc().read32(sim::kAdcData), 600u);
}

TEST_F(SimBoardTest, PowerAndBeeperFollowTheirPins)
{
    EXPECT_FALSE(board_.poweredOff());
    // Pin 12 of port E: control bits 24-25 = 01, data bit 12 low.
    board_.gpio().write32(sim::kGpioPortEData, 0xFFFFFFFF);
    // Data was set all high first, so making pin 12 an output does not switch power off. Only
    // clearing the bit does, so the order of these writes matters.
    board_.gpio().write32(sim::kGpioPortEControl, 0x01000000);
    EXPECT_FALSE(board_.poweredOff());
    board_.gpio().clearBits(sim::kGpioPortEData, 1u << 12);
    EXPECT_TRUE(board_.poweredOff());

    // Data bit 2 is low, but the pin is still an input, so the beeper does not sound.
    board_.gpio().write32(sim::kGpioPortBData, 0);
    EXPECT_FALSE(board_.beeperSounding()); // still an input
    // 0x10 sets control bits 4-5 to 01, making GPB2 an output. The low bit it already held now
    // sounds the beeper, which is active low.
    board_.gpio().write32(sim::kGpioPortBControl, 0x10);
    EXPECT_TRUE(board_.beeperSounding());
    board_.gpio().setBits(sim::kGpioPortBData, 1u << 2);
    EXPECT_FALSE(board_.beeperSounding());
}

TEST_F(SimBoardTest, KeysGoToTheListener)
{
    std::vector<int> keys;
    // The key is not queued: it never reaches the listener set afterwards.
    board_.pressKey(7); // no listener: dropped
    board_.setKeyListener([&](int code) { keys.push_back(code); });
    board_.pressKey(8);
    board_.pressKey(23);
    EXPECT_EQ(keys, (std::vector<int>{8, 23}));
}

// A device that owns one register of the IIC block and counts its writes.
class Counter final : public SimDevice {
  public:
    // Owns only IIC register 8; other IIC registers read back the board's stored value.
    bool owns(BusBlock b, std::uint32_t offset) const override { return b == BusBlock::Iic && offset == 8; }
    std::uint32_t read(BusBlock, std::uint32_t) override
    {
        // Combines the write count and the time the board last gave it: 2 writes at 7 ms read 2 *
        // 100 + 7 = 207.
        return writes * 100 + static_cast<std::uint32_t>(now);
    }
    void write(BusBlock, std::uint32_t, std::uint32_t) override { ++writes; }
    // The expected 207 below depends on the board handing the access time to this method.
    void advanceTo(std::int64_t nowMs) override { now = nowMs; }
    std::uint32_t writes = 0;
    std::int64_t now = 0;
};

TEST_F(SimBoardTest, DevicesAnswerTheRegistersTheyOwn)
{
    board_.addDevice(std::make_unique<Counter>());
    board_.iic().write32(8, 5);
    board_.iic().write32(8, 5);
    // Register 12 has no owner, so it is stored and read back plainly.
    board_.iic().write32(12, 5);
    clock_.advance(std::chrono::milliseconds(7));
    EXPECT_EQ(board_.iic().read32(8), 207u);
    EXPECT_EQ(board_.iic().read32(12), 5u);
    // Writes to an owned register still enter the trace.
    EXPECT_EQ(board_.writesTo(BusBlock::Iic, 8).size(), 2u); // traced all the same
}

// Keeps every pin change the board tells its devices, and the reads and writes
// of the one IIC register it owns.
class Listener final : public SimDevice {
  public:
    // Asks to hear pin changes, so the board reports GPIO level changes to pinChanged.
    unsigned hears() const override { return HearsPins; }
    bool owns(BusBlock b, std::uint32_t offset) const override { return b == BusBlock::Iic && offset == 8; }
    // The XOR with 0x100 makes a read differ from the last write, so each step of a run must read
    // the device's answer before applying its masks.
    std::uint32_t read(BusBlock, std::uint32_t) override { return value ^ 0x100; }
    void write(BusBlock, std::uint32_t, std::uint32_t v) override { value = v; }
    // The time is left at 0, so only pin and level are compared.
    void pinChanged(Pin pin, bool level) override { changes.push_back(PinChange{pin, level, 0}); }
    std::uint32_t value = 0;
    std::vector<PinChange> changes;
};

TEST_F(SimBoardTest, ARunOfReadModifyWritesIsTheSameAccessesAsModify32OneByOne)
{
    // Each entry is {andMask, orMask}: set bit 8, set 9, clear 9, clear 8, set 9, then keep
    // 0x0F0F0F0F and OR in 0x30.
    const std::vector<RegisterBus::Modify> run{{~0u, 1u << 8},  {~0u, 1u << 9}, {~(1u << 9), 0},
                                               {~(1u << 8), 0}, {~0u, 1u << 9}, {0x0F0F0F0Fu, 0x30}};
    // This second board reads the same installed clock, so times in both traces match.
    SimulatedBoard oneByOne;
    // Raw pointers are kept to inspect the devices after the boards take ownership.
    auto* mine = new Listener;
    auto* theirs = new Listener;
    board_.addDevice(std::unique_ptr<SimDevice>(mine));
    oneByOne.addDevice(std::unique_ptr<SimDevice>(theirs));
    // Both boards go through the same setup, so the changes cleared next come only from it.
    for (SimulatedBoard* b : {&board_, &oneByOne})
        b->gpio().write32(sim::kGpioPortEControl, 1u << 16 | 1u << 18); // GPE8 and GPE9 outputs
    mine->changes.clear();
    theirs->changes.clear();
    clock_.advance(std::chrono::milliseconds(3));
    // One run here against six separate modify32 calls on oneByOne; the checks below find no
    // difference.
    board_.gpio().modifyRun(sim::kGpioPortEData, run);
    board_.iic().modifyRun(8, run);
    for (const RegisterBus::Modify& m : run)
        oneByOne.gpio().modify32(sim::kGpioPortEData, m.andMask, m.orMask);
    for (const RegisterBus::Modify& m : run)
        oneByOne.iic().modify32(8, m.andMask, m.orMask);

    EXPECT_EQ(board_.events(), oneByOne.events());
    EXPECT_EQ(mine->changes, theirs->changes);
    // Five changes: bit 8 up, 9 up, 9 down, 8 down, 9 up. The last step keeps bits 8-11, so bit 9
    // stays; 0x30 touches only bits 4-5, which are not outputs.
    EXPECT_EQ(mine->changes.size(), 5u);
    EXPECT_EQ(board_.stored(BusBlock::Gpio, sim::kGpioPortEData),
              oneByOne.stored(BusBlock::Gpio, sim::kGpioPortEData));
    EXPECT_EQ(mine->value, theirs->value) << "each step read what the one before wrote";
    // Each of the six steps reads once, in the run as with modify32.
    EXPECT_EQ(board_.readCount(BusBlock::Gpio, sim::kGpioPortEData), 6u);
    EXPECT_EQ(board_.readCount(BusBlock::Iic, 8), 6u);

    // Outside the block: each read and write of the run counts, nothing changes.
    board_.clearTrace();
    // Outside the block, each of the six steps makes a bad read and a bad write, 12 in all,
    // starting from a count of 0.
    board_.gpio().modifyRun(0x1000, run);
    EXPECT_EQ(board_.badAccessCount(), 12);
    EXPECT_TRUE(board_.trace().empty());
}

TEST(BoardSelection, TheInstalledBoardIsUsedUntilItIsRemoved)
{
    // board() returns a fallback while none is installed; setBoard(nullptr) brings it back.
    Board& fallback = board();
    SimulatedBoard mine;
    setBoard(&mine);
    EXPECT_EQ(&board(), &mine);
    setBoard(nullptr);
    EXPECT_EQ(&board(), &fallback);
}

TEST(DevMemBoard, MapsEachBlockAtItsAddress)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mem"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Six 4096-byte pages of zeros, so each base from 0x1000 to 0x5000 maps a whole page
        // inside the file.
        f.write(QByteArray(6 * 0x1000, '\0'));
    }
    DevMemLayout layout;
    layout.device = path;
    layout.base = {0x1000, 0x2000, 0x3000, 0x4000, 0x5000}; // page, gpio, adc, iic, bus
    QString error;
    auto b = DevMemBoard::open(layout, &error);
    ASSERT_TRUE(b) << qPrintable(error);
    b->page().write8(0x903, 0xE5);
    b->gpio().write32(0x44, 0x11223344);
    b->busConfig().write32(0xFFC, 0xA5A5A5A5);
    b->gpio().write32(0x1000, 1); // outside: nothing
    EXPECT_EQ(b->gpio().read32(0x44), 0x11223344u);
    const RegisterBus::Modify run[] = {{~0u, 0x80000000u}, {0x0FFFFFFFu, 0}};
    // 0x11223344 | 0x80000000 = 0x91223344, then & 0x0FFFFFFF = 0x01223344.
    b->gpio().modifyRun(0x44, run);
    EXPECT_EQ(b->gpio().read32(0x44), 0x01223344u);
    b.reset();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray mem = f.readAll();
    EXPECT_EQ(static_cast<std::uint8_t>(mem[0x1000 + 0x903]), 0xE5);
    // The bytes are little-endian: 0x01223344 lies in the file as 44 33 22 01.
    EXPECT_EQ(mem.mid(0x2000 + 0x44, 4), QByteArray("\x44\x33\x22\x01", 4));
    EXPECT_EQ(mem.mid(0x5000 + 0xFFC, 4), QByteArray("\xA5\xA5\xA5\xA5", 4));
    // The adc block was never written, so its page stays all zero.
    EXPECT_EQ(mem.mid(0x3000, 0x1000), QByteArray(0x1000, '\0'));
}

TEST(DevMemBoard, SaysWhyItCannotStart)
{
    DevMemLayout layout;
    layout.device = QStringLiteral("/nonexistent/mem");
    QString error;
    // open returns an empty pointer and fills error, here with the path it could not open.
    EXPECT_FALSE(DevMemBoard::open(layout, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open /nonexistent/mem"))) << qPrintable(error);

    QTemporaryDir dir;
    layout.device = dir.filePath(QStringLiteral("mem"));
    QFile f(layout.device);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file opens, but a base of 0 for the gpio block is refused, and the error names the
    // block.
    layout.base = {0x1000, 0, 0x3000, 0x4000, 0x5000};
    EXPECT_FALSE(DevMemBoard::open(layout, &error));
    EXPECT_EQ(error, QStringLiteral("No physical address is set for the gpio block"));
}

} // namespace

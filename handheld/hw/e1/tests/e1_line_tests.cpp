// The E1 line interfaces, their frame words and TS16 settings: the exact
// mailbox traffic of each operation, and the behaviour against the simulated
// lines (looped, external generator, no signal, impairments).
#include "CBoardControl.h"
#include "CE1FrameWords.h"
#include "CE1Line.h"
#include "CGpioRegs.h"
#include "CRegisterMaps.h"
#include "hw_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

using qv::DspCommand;
using qv::sim::E1Impairments;
using qv::sim::E1Source;

namespace {

// Fixture helpers turn the board trace into mailbox text, so each test compares plain strings in
// the order they were issued; clearTrace() between steps limits a check to the commands sent after
// it.
class E1LineTest : public HwTest {
  protected:
    // Only DspCommand events are kept, each rendered by qv::mailboxText; GPIO and other bus writes
    // are dropped.
    std::vector<std::string> commands()
    {
        std::vector<std::string> out;
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            out.push_back(qv::mailboxText(c));
        return out;
    }
    // Register writes of 0x74 (port H data) and mailbox commands, in order.
    std::vector<std::string> portHAndCommands()
    {
        std::vector<std::string> out;
        // Commands and port H writes share one list in trace order. A port H write shows only bit
        // 0x20 (GPH5), so other bits in the same write never appear, including line B's GPH4.
        for (const qv::TraceEntry& e : board().events()) {
            if (const auto* c = std::get_if<DspCommand>(&e))
                out.push_back(qv::mailboxText(*c));
            else if (const auto* w = std::get_if<qv::BusWrite>(&e);
                     w && w->block == qv::BusBlock::Gpio && w->offset == 0x74)
                out.push_back(w->value & 0x20 ? "GPH5=1" : "GPH5=0");
        }
        return out;
    }
    // Moves the fixture clock, letting simulated seconds pass so the simulated line produces
    // counts before ReadStatus.
    void advanceMs(std::int64_t ms) { clock().sleepFor(std::chrono::milliseconds(ms)); }
};

// Takes a by value, appends b and returns it; used to build "overhead then steps" expectations.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// CAS-mode default batch: register 80 gets 0B, 81-95 get AA, and registers 8-11 get FF.
const std::string kTs16CasDefaults = "W1 80=0B 81=AA 82=AA 83=AA 84=AA 85=AA 86=AA 87=AA 88=AA 89=AA 90=AA "
                                     "91=AA 92=AA 93=AA 94=AA 95=AA 8=FF 9=FF 10=FF 11=FF";
// Data-mode default batch: 80-95 all AA, and registers 8-11 are 00 because the registers 8-11 flag
// starts clear.
const std::string kTs16DataDefaults = "W1 80=AA 81=AA 82=AA 83=AA 84=AA 85=AA 86=AA 87=AA 88=AA 89=AA 90=AA "
                                      "91=AA 92=AA 93=AA 94=AA 95=AA 8=00 9=00 10=00 11=00";
// Frame words with the CRC4 flag set write 210-217 first, then 208, 209 and 218, with 218 at FF
// where the plain form has 00.
const std::string kFrameWordsCrc4 =
    "W1 210=00 211=2F 212=00 213=FF 214=FF 215=FF 216=FF 217=FF 208=9B 209=DF 218=FF";

} // namespace

// Before the first Apply the FAS word reads 0. Apply(0) sends a single three-register batch to
// framer 1; the digit after the command letter is the framer, so line B's batch starts "W2".
// Setting the CRC4 flag sends two commands: the longer batch that adds registers 210-217 and sets
// 218 to FF, then an OR of 05 into register 54.
TEST_F(E1LineTest, FrameWordsWriteTheirRegistersByTheCrc4Flag)
{
    CE1FrameWords& words = CE1Line::GetLineA().GetFrameWords();
    EXPECT_EQ(words.GetFasWord(), 0) << "nothing is loaded before the first Apply";
    words.Apply(0);
    EXPECT_EQ(commands(), std::vector<std::string>{"W1 208=9B 209=DF 218=00"});

    board().clearTrace();
    words.SetCrc4Flag(1);
    EXPECT_EQ(commands(), (std::vector<std::string>{kFrameWordsCrc4, "O1 54=05"}));

    // Line B writes its own framer.
    board().clearTrace();
    CE1Line::GetLineB().GetFrameWords().Apply(0);
    EXPECT_EQ(commands(), std::vector<std::string>{"W2 208=9B 209=DF 218=00"});
}

// Each NFAS word i takes Si bit (7-i) into bit 7 and A bit (7-i) into bit 5, always has bit 6 set,
// and keeps its low five bits from the input. For word 4: input 0x10, Si 0xA5 bit 3 = 0, A 0x0F
// bit 3 = 1, giving 0x40|0x20|0x10 = 0x70. None of these setters sends anything to the DSP.
TEST_F(E1LineTest, NfasWordsAreBuiltFromTheSiABitsAndSaPatterns)
{
    CE1FrameWords& words = CE1Line::GetLineA().GetFrameWords();
    words.Apply(0);
    std::uint8_t nfas[8] = {};
    words.GetNfasWords(nfas);
    EXPECT_EQ(std::vector<std::uint8_t>(nfas, nfas + 8),
              (std::vector<std::uint8_t>{0x5F, 0x5F, 0xDF, 0x5F, 0xDF, 0xDF, 0xDF, 0xDF}));

    // Sa bits from words; Si 0xA5 and A 0x0F supply bits 7 and 5.
    const std::uint8_t in[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x1F, 0x00, 0xF5};
    words.SetSiBits(0xA5);
    words.SetABits(0x0F);
    board().clearTrace();
    words.SetSaFromNfasWords(in);
    words.GetNfasWords(nfas);
    const std::uint8_t expected[8] = {0xC1, 0x42, 0xC4, 0x48, 0x70, 0xFF, 0x60, 0xF5};
    EXPECT_EQ(std::vector<std::uint8_t>(nfas, nfas + 8), std::vector<std::uint8_t>(expected, expected + 8));
    // Sa4 collects bit 4 of word i into bit (7-i). Words 4, 5 and 7 give bits 3, 2 and 0, so the
    // result is 0x0D. Sa8 works the same way from bit 0.
    EXPECT_EQ(words.GetSa4Bits(), 0x0D) << "bit 4 of words 4, 5 and 7";
    EXPECT_EQ(words.GetSa8Bits(), 0x85) << "bit 0 of words 0, 5 and 7";
    EXPECT_TRUE(commands().empty());

    // The 11-byte record: mode first, stored without a write.
    const std::uint8_t record[11] = {3, 0x1B, 0x40, 0x11, 0x22, 0x33, 1, 2, 3, 4, 5};
    // The record round-trips byte for byte. Byte 0 is the mode and byte 4 the Si bits. Storing it
    // issues no command.
    words.SetFromBytes(record);
    std::uint8_t back[11] = {};
    words.GetBytes(back);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 11), std::vector<std::uint8_t>(record, record + 11));
    EXPECT_EQ(words.GetMode(), 3);
    EXPECT_EQ(words.GetSiBits(), 0x22);
    EXPECT_TRUE(commands().empty());
}

// Switching to CAS sends the CAS defaults, then ANDs 64 with FD and FB and 51 with BF. These are
// the complements of the 02, 04 and 40 that data mode ORs in.
TEST_F(E1LineTest, Ts16SettingsWriteCasOrDataWithTheirControlBits)
{
    CE1Ts16Settings& ts16 = CE1Line::GetLineA().GetTs16Settings();
    ts16.SetCasFlag(1);
    EXPECT_EQ(commands(), (std::vector<std::string>{kTs16CasDefaults, "A1 64=FD 64=FB 51=BF"}));

    std::uint8_t table[32];
    ts16.GetSignallingTable(table);
    table[2] = 0x1F;
    table[0] = 0x05;
    table[16] = 0x06;
    ts16.SetSignallingTable(table);
    EXPECT_EQ(ts16.IsSignallingUniform(), 0);
    board().clearTrace();
    // Register 81 holds the low nibble of the TS2 entry in its high half and TS1's low nibble in
    // its low half. With TS2 = 0x1F and TS1 = 0xAA it reads FA; swapping the entries gives AF.
    // Register 80 stays 0B, so the entries for timeslots 0 and 16 are not sent.
    ts16.Apply(1);
    ASSERT_EQ(commands().size(), 2u);
    EXPECT_EQ(commands()[0].substr(0, 17), "W1 80=0B 81=FA 82") << "the TS2 entry shifted into a byte";
    table[2] = 0xAA;
    table[1] = 0x1F;
    ts16.SetSignallingTable(table);
    board().clearTrace();
    ts16.Apply(1);
    EXPECT_EQ(commands()[0].substr(0, 17), "W1 80=0B 81=AF 82");
    // Timeslots 0 and 16 are not transmitted and do not break uniformity.
    for (int t = 1; t < 32; ++t)
        table[t] = t == 16 ? 0x01 : 0x07;
    ts16.SetSignallingTable(table);
    // Uniformity compares timeslots 1-31 except 16. Entry 0 is still 0x05 from above and entry 16
    // is 0x01, and the result is still 1.
    EXPECT_EQ(ts16.IsSignallingUniform(), 1);

    // Data mode: the three ORs, and registers 8-11 by their flag.
    ts16.Apply(0);
    board().clearTrace();
    ts16.SetCasFlag(0);
    ts16.SetRegs8To11Flag(1);
    std::string withFlag = kTs16DataDefaults;
    withFlag.replace(withFlag.find("8=00 9=00 10=00 11=00"), 21, "8=FF 9=FF 10=FF 11=FF");
    EXPECT_EQ(commands(), (std::vector<std::string>{kTs16DataDefaults, "O1 64=02 64=04 51=40", withFlag,
                                                    "O1 64=02 64=04 51=40"}));
}

// Record layout used here: byte 0 mode, bytes 1-2, byte 3 the registers 8-11 flag, bytes 7-38 the
// 32-entry signalling table, and bytes 39-55 seventeen further bytes. SetFromRecord sends one
// apply that uses the new flag (8-11 at FF) but the old tables (81 still AA), then stores the
// tables so GetRecord returns the input unchanged.
TEST_F(E1LineTest, ATs16RecordAppliesOnceWithTheOldTablesThenStoresTheNewOnes)
{
    CE1Ts16Settings& ts16 = CE1Line::GetLineB().GetTs16Settings();
    ts16.Apply(0); // data mode, defaults
    std::uint8_t record[CE1Ts16Settings::kRecordBytes] = {};
    record[0] = 2;
    record[1] = 0x0A;
    record[2] = 0x05;
    record[3] = 1; // registers 8-11 flag
    for (int i = 0; i < 32; ++i)
        record[7 + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 17; ++i)
        record[7 + 32 + i] = static_cast<std::uint8_t>(0x40 + i);
    board().clearTrace();
    ts16.SetFromRecord(record);
    ASSERT_EQ(commands().size(), 2u);
    EXPECT_EQ(commands()[0].substr(0, 14), "W2 80=AA 81=AA") << "applied with the tables it had";
    EXPECT_NE(commands()[0].find("8=FF 9=FF 10=FF 11=FF"), std::string::npos);
    std::uint8_t back[CE1Ts16Settings::kRecordBytes] = {};
    ts16.GetRecord(back);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + sizeof back),
              std::vector<std::uint8_t>(record, record + sizeof record));
    EXPECT_EQ(ts16.IsDataUniform(), 0);
}

// Overhead comes first: TS16 in CAS mode for codes 1 and 2 and data mode otherwise, then the frame
// words, with the CRC4 form for codes 2 and 3. Each framing step follows as its own single-command
// batch; code 0 also clears 128-135.
TEST_F(E1LineTest, SetFramingSendsOneBatchPerStepAfterTheOverheadSettings)
{
    struct Case {
        std::uint8_t code;
        std::vector<std::string> overhead;
        std::vector<std::string> steps;
    };
    const std::string dataOrs = "O1 64=02 64=04 51=40";
    const std::string casAnds = "A1 64=FD 64=FB 51=BF";
    const std::string plainWords = "W1 208=9B 209=DF 218=00";
    const Case cases[] = {
        {0,
         {kTs16DataDefaults, dataOrs, plainWords},
         {"A1 51=F7", "A1 53=FE", "A1 53=EF", "A1 53=BF", "O1 53=80", "W1 54=00", "A1 52=FE",
          "W1 128=00 129=00 130=00 131=00 132=00 133=00 134=00 135=00"}},
        {1,
         {kTs16CasDefaults, casAnds, plainWords},
         {"A1 51=F7", "A1 53=FE", "O1 53=10", "O1 53=40", "A1 53=7F", "W1 54=00", "O1 52=01"}},
        {2,
         {kTs16CasDefaults, casAnds, kFrameWordsCrc4, "O1 54=05"},
         {"O1 51=08", "O1 53=01", "O1 53=10", "O1 53=40", "A1 53=7F", "W1 54=05", "O1 52=01"}},
        {3,
         {kTs16DataDefaults, dataOrs, kFrameWordsCrc4, "O1 54=05"},
         {"O1 51=08", "O1 53=01", "O1 53=10", "A1 53=BF", "A1 53=7F", "W1 54=05", "O1 52=01"}},
        {4,
         {kTs16DataDefaults, dataOrs, plainWords},
         {"A1 51=F7", "A1 53=FE", "O1 53=10", "A1 53=BF", "A1 53=7F", "W1 54=00", "O1 52=01"}},
    };
    for (const Case& c : cases) {
        // start(0) resets the board each iteration, so each case sees only its own traffic from a
        // fresh line.
        start(0);
        CE1Line& line = CE1Line::GetLineA();
        line.SetFraming(c.code);
        EXPECT_EQ(commands(), join(c.overhead, c.steps)) << "framing " << int(c.code);
        EXPECT_EQ(line.GetFraming(), c.code);
        EXPECT_FALSE(CDspHostPort::GetInstance().InConfig()) << "the configuration section is closed";
    }
    // An unknown code re-applies the overhead only.
    start(0);
    // Code 7 matches no case: the data-mode and plain-word overhead is sent with no steps after
    // it.
    CE1Line::GetLineA().SetFraming(7);
    EXPECT_EQ(commands(), (std::vector<std::string>{kTs16DataDefaults, dataOrs, plainWords}));
}

TEST_F(E1LineTest, LineCodeChangesRegisters51And53BeforeRegister65)
{
    CE1Line& line = CE1Line::GetLineB();
    // Code 1 ANDs 51 with DF and 53 with FB before writing 65=10. Code 0 ORs in the complementary
    // bits 20 and 04 and writes 65=18.
    line.SetLineCode(1);
    EXPECT_EQ(commands(), (std::vector<std::string>{"A2 51=DF", "A2 53=FB", "W2 65=10"}));
    board().clearTrace();
    line.SetLineCodeByte(0);
    EXPECT_EQ(commands(), (std::vector<std::string>{"O2 51=20", "O2 53=04", "W2 65=18"}));
    EXPECT_EQ(line.GetLineCode(), 0);
}

// Every sequence opens with 74=00. Code 0 clears bit 5 of 120 and code 1 sets it; the GPH5 write
// follows. Register 123 then gets 05, 0F or 00 by code. Code 2 sets GPH5 and instead clears bit 0
// of 120 and sets bit 2 of 115.
TEST_F(E1LineTest, TerminationSetsTheHighImpedanceSwitchAroundItsBatches)
{
    struct Case {
        std::uint8_t code;
        int use;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, 0, {"W1 74=00", "A1 120=DF", "GPH5=0", "W1 123=05", "A1 115=FB", "O1 120=01 120=10"}},
        {1, 0, {"W1 74=00", "O1 120=20", "GPH5=0", "W1 123=0F", "A1 115=FB", "O1 120=01 120=10"}},
        {2, 0, {"W1 74=00", "GPH5=1", "W1 123=00", "A1 120=FE", "O1 115=04"}},
        // A monitoring channel keeps its switch: set, never cleared.
        {0,
         1,
         {"W1 74=00", "A1 120=DF", "W1 123=05", "A1 115=FB", "O1 120=01 120=10", "GPH5=1", "W1 123=00",
          "A1 120=FE 120=EF", "O1 115=04"}},
        {1,
         2,
         {"W1 74=00", "O1 120=20", "GPH5=0", "W1 123=0F", "A1 115=FB", "O1 120=01 120=10", "A1 120=FE 120=EF",
          "O1 120=01 74=04"}},
    };
    // For use 1 the code-0 batches run without clearing GPH5, then a code-2-like tail sets it. Use
    // 2 clears bits 0 and 4 of 120, then sets bit 0 of 120 and bit 2 of 74; the register checks
    // below read this last case.
    for (const Case& c : cases) {
        start(0);
        CGpioRegs::GetInstance(); // its pin set-up is not part of the sequence
        board().clearTrace();
        CE1Line::GetLineA().SetTermination(c.code, c.use);
        EXPECT_EQ(portHAndCommands(), c.expected) << "code " << int(c.code) << " use " << c.use;
    }
    // Through channel: transmitter on, bit 4 off, register 74 bit 2 set.
    EXPECT_EQ(board().dspRegister(1, 120) & 0x11, 0x01);
    EXPECT_EQ(board().dspRegister(1, 74) & 0x04, 0x04);

    // Line B's switch is GPH4.
    start(0);
    // On line B code 2 sets only bit 0x10 of port H and code 0 clears it, leaving bit 0x20 (line
    // A's switch) at 0.
    CE1Line::GetLineB().SetTermination(2, 0);
    EXPECT_EQ(board().stored(qv::BusBlock::Gpio, 0x74) & 0x30, 0x10u);
    CE1Line::GetLineB().SetTermination(0, 0);
    EXPECT_EQ(board().stored(qv::BusBlock::Gpio, 0x74) & 0x30, 0x00u);

    start(0);
    CGpioRegs::GetInstance();
    board().clearTrace();
    // The basic form follows code 1, but splits the final 120 update: OR 01, AND F7, then OR 10,
    // 04 and 02 in one batch.
    CE1Line::GetLineA().SetTerminationBasic(1);
    EXPECT_EQ(portHAndCommands(),
              (std::vector<std::string>{"W1 74=00", "O1 120=20", "GPH5=0", "W1 123=0F", "A1 115=FB",
                                        "O1 120=01", "A1 120=F7", "O1 120=10 120=04 120=02"}));
}

// Registers 22 and 24 are each written FF and then read, before and after the counter read.
// Registers 66 and 67 are read twice within one multi-read. CRC framings add the same step for 26
// and read 48 and 70-73, making eleven commands instead of nine.
TEST_F(E1LineTest, ReadStatusReadsWhatTheFramingNeedsInElevenOrNineCommands)
{
    CE1Line& line = CE1Line::GetLineA();
    line.SetFramingValue(CE1Line::kUnframed);
    EXPECT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(commands(),
              (std::vector<std::string>{"W1 22=FF", "R1 22", "W1 24=FF", "R1 24", "R1 17 120 66 67 66 67",
                                        "W1 22=FF", "R1 22", "W1 24=FF", "R1 24"}));

    board().clearTrace();
    line.SetFramingValue(CE1Line::kPcm30Crc);
    EXPECT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(commands(), (std::vector<std::string>{"W1 22=FF", "R1 22", "W1 24=FF", "R1 24", "W1 26=FF",
                                                    "R1 26", "R1 17 120 66 67 66 67 48 70 71 68 69 72 73",
                                                    "W1 22=FF", "R1 22", "W1 24=FF", "R1 24"}));
}

TEST_F(E1LineTest, ReadStatusKeepsTheSmallerCodeCountAndAlarmsSeenInBothReads)
{
    CE1Line& line = CE1Line::GetLineA();
    line.SetFramingValue(CE1Line::kPcm30Crc);
    // The queued values feed successive reads. The two 66/67 pairs form 0x0201 (513) and 0x0101
    // (257), and the smaller, 257, is kept as the code-error count.
    board().queueFramerReads(1, 66, {0x01, 0x01});
    board().queueFramerReads(1, 67, {0x02, 0x01});
    // 0x08 appears only in the first read of 22, so it is not reported. 0x04 is read twice from 24
    // and is kept.
    board().queueFramerReads(1, 22, {0x08, 0x00}); // gone by the second read
    board().queueFramerReads(1, 24, {0x04, 0x04});
    board().queueFramerReads(1, 48, {0x07});
    board().queueFramerReads(1, 26, {0x03});
    board().queueFramerReads(1, 70, {0x00});
    board().queueFramerReads(1, 71, {0x03});
    board().queueFramerReads(1, 17, {0x30});
    board().queueFramerReads(1, 120, {0x01});
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.GetCodeErrors(), 257);
    EXPECT_EQ(line.GetFasErrors(), 3);
    EXPECT_EQ(line.HasCounterErrors(), 1);
    EXPECT_EQ(line.IsSignalLoss(), 0);
    // Alarm getters return bit values rather than 0/1, e.g. 4 and 2.
    EXPECT_EQ(line.IsAis(), 4);
    EXPECT_EQ(line.IsFrameLoss(), 0) << "AIS hides the frame loss";
    EXPECT_EQ(line.IsRemoteAlarm(), 1);
    EXPECT_EQ(line.IsRemoteMfAlarm(), 2);
    EXPECT_EQ(line.IsCasMfLoss(), 2);
    EXPECT_EQ(line.IsCrcMfLoss(), 1);
    EXPECT_EQ(line.GetRxState(), 2);

    // PCM31CRC has no CAS: its multiframe loss and MF remote alarm read 0.
    line.SetFramingValue(CE1Line::kPcm31Crc);
    board().queueFramerReads(1, 24, {0x04, 0x04});
    board().queueFramerReads(1, 48, {0x07});
    board().queueFramerReads(1, 26, {0x03});
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.IsCasMfLoss(), 0);
    EXPECT_EQ(line.IsRemoteMfAlarm(), 0);
    EXPECT_EQ(line.IsCrcMfLoss(), 1);

    // Frame loss without AIS hides the remote alarms.
    line.SetFramingValue(CE1Line::kPcm30);
    board().queueFramerReads(1, 48, {0x04});
    board().queueFramerReads(1, 26, {0x03});
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.IsFrameLoss(), 4);
    EXPECT_EQ(line.IsRemoteAlarm(), 0);
    EXPECT_EQ(line.IsRemoteMfAlarm(), 0);
}

TEST_F(E1LineTest, AReadStatusWithoutTheDspIsNotACleanSecond)
{
    CE1Line& line = CE1Line::GetLineB();
    line.SetFramingValue(CE1Line::kPcm31);
    // No signal: the first second is read whole.
    board().setE1Source(1, E1Source{});
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.IsSignalLoss(), 8);
    // With the DSP status stuck, ReadStatus returns 0 without sending any command, and every
    // reading drops to zero instead of keeping the previous second's values.
    board().setDspStatusStuck(3);
    board().clearTrace();
    EXPECT_EQ(line.ReadStatus(), 0);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(line.IsSignalLoss(), 0) << "the readings are the zeros of a skipped second";
    EXPECT_EQ(line.HasCounterErrors(), 0);
}

TEST_F(E1LineTest, TestTimeslotsWriteComplementedMasksIdleBytesAndIdleBits)
{
    CE1Line& line = CE1Line::GetLineA();
    line.SetFramingValue(CE1Line::kPcm30);
    // Masks are transmit low and high words (TS 0-15, 16-31), then receive low and high. In PCM30,
    // TS16 (bit 0 of each high word) is removed, and its idle byte is written through 126/127.
    // Registers 140-143 (transmit) and 136-139 (receive) get the complemented masks low byte
    // first: ~0xFFFE gives 142=01.
    line.SetTestTimeslots(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
    EXPECT_EQ(commands(), (std::vector<std::string>{"W1 126=10 127=00", "W1 128=00", "A1 128=FE", "W1 130=01",
                                                    "A1 130=FE",
                                                    "W1 140=00 141=00 142=01 143=00 136=00 137=00 138=01 "
                                                    "139=00 129=00 131=00"}));
    std::uint16_t masks[4];
    line.GetTimeslotMasks(masks);
    EXPECT_EQ(std::vector<std::uint16_t>(masks, masks + 4),
              (std::vector<std::uint16_t>{0xFFFF, 0xFFFE, 0xFFFF, 0xFFFE}));

    // Unframed: the selection registers are cleared, nothing else but TS16's data mode.
    board().clearTrace();
    line.SetFramingValue(CE1Line::kUnframed);
    // Unframed clears all eight selection registers and re-applies TS16 data mode. No idle bytes
    // are written.
    line.SetTestTimeslots(0x0002, 0, 0x0002, 0);
    EXPECT_EQ(commands(),
              (std::vector<std::string>{kTs16DataDefaults, "O1 64=02 64=04 51=40",
                                        "W1 140=00 141=00 142=00 143=00 136=00 137=00 138=00 139=00"}));

    // PCM masks go uncomplemented; the idle bytes the same.
    board().clearTrace();
    line.SetFramingValue(CE1Line::kPcm31);
    line.SetTxIdleWordValue(0x7E);
    // PCM31 writes the masks as given: transmit 0xFFFE, 0x7FFF gives 140=FE 141=FF 142=FF 143=7F.
    // Idle bytes go to the transmit timeslots left out of the selection, here TS0 and TS31.
    line.SetPcmTimeslots(0xFFFE, 0x7FFF, 0x00FF, 0x0000);
    EXPECT_EQ(commands(), (std::vector<std::string>{"W1 126=00 127=7E", "W1 126=1F 127=7E", "W1 128=01",
                                                    "A1 128=FE", "W1 130=00",
                                                    "W1 140=FE 141=FF 142=FF 143=7F 136=FF 137=00 138=00 "
                                                    "139=00 129=00 131=80"}));
}

TEST_F(E1LineTest, IdleWordAndEnsureTimeslotSelectedRewriteTheSelection)
{
    CE1Line& line = CE1Line::GetLineA();
    line.SetFramingValue(CE1Line::kPcm30Crc);
    // The transmit selection covers TS1-7 only, so SetTxIdleWord rewrites the idle byte for TS0
    // and for TS8-31, including 16.
    line.SetTimeslotMaskValues(0x00FE, 0x0000, 0x00FE, 0x0000);
    line.SetTxIdleWord(0x55);
    std::vector<std::string> idle;
    for (const std::string& c : commands())
        if (c.rfind("W1 126=", 0) == 0)
            idle.push_back(c);
    std::vector<std::string> expected;
    for (int t :
         {0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}) {
        char item[32];
        std::snprintf(item, sizeof item, "W1 126=%02X 127=55", t);
        expected.push_back(item);
    }
    EXPECT_EQ(idle, expected);
    EXPECT_EQ(line.GetTxIdleWord(), 0x55);

    // Empty transmit masks: timeslot 1 on the transmit side only, applied once.
    line.SetTimeslotMaskValues(0x0000, 0x0000, 0x0010, 0x0000);
    board().clearTrace();
    std::uint8_t tx = 9, rx = 9;
    // The transmit side is empty, so TS1 is selected there (0x0002) and the masks are written
    // once. The receive mask is left as it was. The out values are the counts of selected
    // timeslots on each side: 1 and 1.
    line.EnsureTimeslotSelected(&tx, &rx);
    EXPECT_EQ(tx, 1);
    EXPECT_EQ(rx, 1);
    std::uint16_t masks[4];
    line.GetTimeslotMasks(masks);
    EXPECT_EQ(std::vector<std::uint16_t>(masks, masks + 4),
              (std::vector<std::uint16_t>{0x0002, 0, 0x0010, 0}));
    int selections = 0;
    for (const std::string& c : commands())
        selections += c.rfind("W1 140=", 0) == 0;
    EXPECT_EQ(selections, 1);

    // Both sides selected: nothing is written.
    board().clearTrace();
    line.SetTimeslotMaskValues(0, 0x0003, 0x0100, 0);
    // With 0x0003 in the transmit high word and 0x0100 receive, both sides are non-empty. The
    // counts come back as 2 and 1 and no command is sent.
    line.EnsureTimeslotSelected(&tx, &rx);
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(rx, 1);
    EXPECT_TRUE(commands().empty());
}

TEST_F(E1LineTest, ALoopedLineIsCleanAndImpairmentsShowInItsCounts)
{
    CE1Line& line = CE1Line::GetLineA();
    line.SetTermination(CE1Line::kTerm75Ohm, CE1Line::kUseTest);
    line.SetFraming(CE1Line::kPcm31Crc);
    // 1.5 s of looped traffic lets the line align before the first status read. The counter then
    // shows exactly 2048000 Hz.
    advanceMs(1500);
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.IsSignalLoss() | line.IsAis() | line.IsFrameLoss() | line.IsCrcMfLoss() |
                  line.IsRemoteAlarm() | line.HasCounterErrors(),
              0);
    EXPECT_EQ(line.GetRxState(), 2);
    CBoardControl& board_control = CBoardControl::GetInstance();
    board_control.SelectCounterInput(0);
    EXPECT_EQ(board_control.ReadFrequencyCounter(), 2048000u);

    E1Impairments imp;
    imp.fasErrors = 3;
    imp.codeErrors = 0.5;
    imp.crc4Errors = 1;
    imp.ebitErrors = 2.25;
    board().setE1Impairments(0, imp);
    std::uint32_t code = 0, ebit = 0;
    // Each second reports 3 FAS and 1 CRC4 error. The fractional rates add up over four seconds:
    // 0.5 × 4 = 2 code errors and 2.25 × 4 = 9 E-bit errors.
    for (int s = 0; s < 4; ++s) {
        advanceMs(1000);
        ASSERT_EQ(line.ReadStatus(), 1);
        EXPECT_EQ(line.GetFasErrors(), 3);
        EXPECT_EQ(line.GetCrc4Errors(), 1);
        code += line.GetCodeErrors();
        ebit += line.GetEbitErrors();
    }
    EXPECT_EQ(code, 2u) << "half an error a second, carried over";
    EXPECT_EQ(ebit, 9u);

    // Remote alarm from the far end's A bits; AIS from the transmitter.
    board().setE1Impairments(0, {});
    // Setting all A bits and applying with the flag 1 makes the looped receiver report a remote
    // alarm. Apply(0) then restores the frame words.
    line.GetFrameWords().SetABits(0xFF);
    line.GetFrameWords().Apply(1);
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.IsRemoteAlarm(), 1);
    line.GetFrameWords().Apply(0);
    {
        // Clearing bit 4 of 121 is sent in its own batch, whose scope ends before the next read.
        // The receiver then sees AIS, which masks frame loss and remote alarm.
        CCommandBatch batch(1);
        CE1FramerRegs::GetInstance().WriteReg121(batch, 0xEF, kWriteModeAnd);
    }
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.IsAis(), 4);
    EXPECT_EQ(line.IsFrameLoss(), 0);
    EXPECT_EQ(line.IsRemoteAlarm(), 0);
}

TEST_F(E1LineTest, AutoDetectFramingKeepsTheFirstFramingThatAligns)
{
    CE1Line& line = CE1Line::GetLineA();
    E1Source generator;
    generator.kind = E1Source::Kind::External;
    generator.framing = CE1Line::kPcm31Crc;
    board().setE1Source(0, generator);
    line.SetFramingValue(CE1Line::kUnframed);
    std::int64_t t0 = now();
    // From unframed, a PCM31CRC source is found after two 2 s waits. The case counts below show
    // the order tried: PCM30CRC, PCM31CRC, PCM30, PCM31.
    EXPECT_EQ(line.AutoDetectFraming(), 1);
    EXPECT_EQ(line.GetFraming(), CE1Line::kPcm31Crc);
    EXPECT_GE(now() - t0, 4000);
    EXPECT_LT(now() - t0, 4200) << "two waits of 2 s";

    struct Case {
        std::uint8_t source;
        std::int64_t waits;
    };
    for (const Case c : {Case{CE1Line::kPcm30Crc, 1}, Case{CE1Line::kPcm30, 3}, Case{CE1Line::kPcm31, 4},
                         Case{CE1Line::kUnframed, 4}}) {
        generator.framing = c.source;
        board().setE1Source(0, generator);
        t0 = now();
        line.AutoDetectFraming();
        EXPECT_EQ(line.GetFraming(), c.source);
        EXPECT_GE(now() - t0, 2000 * c.waits) << "source framing " << int(c.source);
        EXPECT_LT(now() - t0, 2000 * c.waits + 200);
    }

    // No signal at all: every candidate fails.
    board().setE1Source(0, E1Source{});
    t0 = now();
    line.AutoDetectFraming();
    EXPECT_EQ(line.GetFraming(), CE1Line::kUnframed);
    EXPECT_GE(now() - t0, 8000);
    EXPECT_LT(now() - t0, 8200);
}

TEST_F(E1LineTest, TheFrequencyCounterMeasuresTheReceivedClock)
{
    E1Source generator;
    generator.kind = E1Source::Kind::External;
    generator.offsetPpm = 50;
    board().setE1Source(1, generator);
    CBoardControl& c = CBoardControl::GetInstance();
    c.SelectCounterInput(1);
    // Offsets scale the 2048000 Hz rate: +50 ppm adds 102.4, read as 2048102, and -12.5 ppm
    // removes 25.6, read as 2047974.
    EXPECT_EQ(c.ReadFrequencyCounter(), 2048102u);
    generator.offsetPpm = -12.5;
    board().setE1Source(1, generator);
    EXPECT_EQ(c.ReadFrequencyCounter(), 2047974u);
    // Line A's receiver hears its own transmitter, which is off.
    c.SelectCounterInput(0);
    EXPECT_EQ(c.ReadFrequencyCounter(), 0u);
    // Setting bit 0 of 120 turns on line A's transmitter, so its looped receiver measures the
    // nominal rate.
    CE1Line::GetLineA().SetReg120Bit0(1);
    EXPECT_EQ(c.ReadFrequencyCounter(), 2048000u);
}

TEST_F(E1LineTest, DetectActiveTimeslotsSelectsTheTimeslotsWhoseBytesChange)
{
    CE1Line& line = CE1Line::GetLineA();
    E1Source generator;
    generator.kind = E1Source::Kind::External;
    generator.framing = CE1Line::kPcm31;
    generator.payload = 0x0000001E; // TS 1-4
    generator.idle = 0x7F;
    board().setE1Source(0, generator);
    line.SetFramingValue(CE1Line::kPcm31);
    line.SetTimeslotMaskValues(0x0F0F, 0x0101, 0x00F0, 0x1000);
    // Only TS1-4 carry changing bytes. Both transmit and receive masks are replaced by 0x001E and
    // the high words are cleared.
    EXPECT_EQ(line.DetectActiveTimeslots(), 1);
    std::uint16_t masks[4];
    line.GetTimeslotMasks(masks);
    EXPECT_EQ(std::vector<std::uint16_t>(masks, masks + 4),
              (std::vector<std::uint16_t>{0x001E, 0, 0x001E, 0}));

    // All idle: nothing found, the masks stay, only 118 is written.
    generator.payload = 0;
    board().setE1Source(0, generator);
    line.SetTimeslotMaskValues(0x0F0F, 0x0101, 0x00F0, 0x1000);
    board().clearTrace();
    const std::int64_t t0 = now();
    EXPECT_EQ(line.DetectActiveTimeslots(), 0);
    line.GetTimeslotMasks(masks);
    EXPECT_EQ(std::vector<std::uint16_t>(masks, masks + 4),
              (std::vector<std::uint16_t>{0x0F0F, 0x0101, 0x00F0, 0x1000}));
    int selects = 0, reads = 0;
    for (const DspCommand& c : board().eventsOf<DspCommand>()) {
        if (c.kind == 1) {
            ++reads;
            EXPECT_EQ(c.results.at(0), 0x7F);
            continue;
        }
        ++selects;
        EXPECT_EQ(qv::mailboxText(c).substr(0, 7), "W1 118=") << qv::mailboxText(c);
    }
    // In PCM31 each of timeslots 1-31 is selected once through 118 and read three times. Every
    // read returns the idle 0x7F, and each timeslot takes at least 15 ms.
    EXPECT_EQ(selects, 31);
    EXPECT_EQ(reads, 93);
    EXPECT_GE(now() - t0, 31 * 15);

    // In PCM30 timeslot 16 is not tried.
    line.SetFramingValue(CE1Line::kPcm30);
    board().clearTrace();
    line.DetectActiveTimeslots();
    for (const DspCommand& c : board().eventsOf<DspCommand>())
        EXPECT_NE(qv::mailboxText(c), "W1 118=10");
}

TEST_F(E1LineTest, LineBFindsTheTimeslotsLineATransmitsThePatternIn)
{
    E1Source fromA;
    fromA.kind = E1Source::Kind::LineA;
    board().setE1Source(1, fromA);
    CE1Line& a = CE1Line::GetLineA();
    CE1Line& b = CE1Line::GetLineB();
    // Line B receives line A's output. After matching framings, B reports no losses and its
    // detected masks equal A's test selection.
    a.SetTermination(CE1Line::kTerm120Ohm, CE1Line::kUseTest);
    a.SetFraming(CE1Line::kPcm30Crc);
    a.SetTxIdleWord(0xD5);
    a.SetTestTimeslots(0x0006, 0x0100, 0x0006, 0x0100); // TS 1, 2 and 24
    b.SetFraming(CE1Line::kPcm30Crc);
    ASSERT_EQ(b.ReadStatus(), 1);
    EXPECT_EQ(b.IsFrameLoss() | b.IsCasMfLoss() | b.IsCrcMfLoss() | b.IsSignalLoss(), 0);
    EXPECT_EQ(b.DetectActiveTimeslots(), 1);
    std::uint16_t masks[4];
    b.GetTimeslotMasks(masks);
    EXPECT_EQ(std::vector<std::uint16_t>(masks, masks + 4),
              (std::vector<std::uint16_t>{0x0006, 0x0100, 0x0006, 0x0100}));
}

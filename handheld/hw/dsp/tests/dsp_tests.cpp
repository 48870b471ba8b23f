// The DSP host port, program download, mailbox batches and reads, the
// register maps and the DSP words and commands, against the simulated DSP.
#include "CBoardControl.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CDspMailbox.h"
#include "CGpioRegs.h"
#include "CRegisterMaps.h"
#include "hw_fixture.h"

#include <thread>

namespace {

using qv::BusBlock;
using qv::BusWrite;
using qv::DspCommand;
using qv::DspDownload;
using qv::DspProtocolError;
using DspTest = HwTest;

// What the handheld did to the DSP, in order: words stored through the host
// port (as the port's address counter places them) and strobes of the
// interrupt line.
struct Step {
    bool strobe;
    std::uint16_t address;
    std::uint16_t word;
    friend bool operator==(const Step&, const Step&) = default;
};
std::ostream& operator<<(std::ostream& out, const Step& s)
{
    if (s.strobe)
        return out << "strobe";
    return out << std::hex << "[" << s.address << "] = " << s.word << std::dec;
}
Step stored(std::uint16_t address, std::uint16_t word)
{
    return {false, address, word};
}
const Step kStrobe{true, 0, 0};

std::vector<Step> stepsOf(const std::vector<qv::TraceEntry>& trace)
{
    std::vector<Step> steps;
    std::uint16_t address = 0;
    std::uint8_t high = 0;
    for (const qv::TraceEntry& e : trace) {
        if (const auto* c = std::get_if<qv::PinChange>(&e)) {
            if (c->pin == qv::gpioPin('A', 13) && !c->level)
                steps.push_back(kStrobe);
            continue;
        }
        const auto* w = std::get_if<BusWrite>(&e);
        if (!w || w->block != BusBlock::Page || w->offset < 0xC00 || w->offset > 0xC0F)
            continue;
        if (w->offset % 2 == 0) {
            high = static_cast<std::uint8_t>(w->value);
            continue;
        }
        const auto word = static_cast<std::uint16_t>(high << 8 | w->value);
        if (w->offset == 0xC05)
            address = word;
        else if (w->offset == 0xC03)
            steps.push_back(stored(++address, word));
        else if (w->offset == 0xC07)
            steps.push_back(stored(address, word));
    }
    return steps;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>>
pageWritesTo(const std::vector<BusWrite>& writes, std::initializer_list<std::uint32_t> offsets)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const BusWrite& w : writes)
        for (std::uint32_t o : offsets)
            if (w.block == BusBlock::Page && w.offset == o)
                out.emplace_back(w.offset, w.value);
    return out;
}

// Bit 2 of 0x906 is set first so the download's writes to 0x906 show up. The first download then
// clears 0x906, pulses 0x903 around setting 0x906 to 0x10, and sets both bytes of the 0xC00/0xC01
// control word.
TEST_F(DspTest, TheFirstDownloadResetsTheDspAndWritesCodeTailAndEntry)
{
    CBoardControl::GetInstance().Set906Bit2(1); // so that its clearing shows
    CDspHostPort& port = CDspHostPort::GetInstance();
    // Variant 0 maps the host port page at 0x08000000. The variant 1 test below expects
    // 0x10000000.
    EXPECT_EQ(port.PhysicalPage(), 0x08000000u);
    // The trace is cleared just before t0 is taken, so only the download's own writes and events
    // are checked.
    board().clearTrace();
    const std::int64_t t0 = now();
    port.LoadProgram(0, 0);
    SCOPED_TRACE(traceText().substr(0, 4000));
    using P = std::pair<std::uint32_t, std::uint32_t>;
    // pageWritesTo keeps trace order across all four offsets, so this list also checks how writes
    // to different registers interleave.
    const auto resetAndControl = pageWritesTo(board().trace(), {0x903, 0x906, 0xC00, 0xC01});
    EXPECT_EQ(resetAndControl, (std::vector<P>{{0x906, 0x00},
                                               {0x903, 0x01},
                                               {0x906, 0x00},
                                               {0x906, 0x10},
                                               {0x903, 0x00},
                                               {0xC00, 0x08},
                                               {0xC01, 0x08},
                                               {0x903, 0x01}}));
    // The words follow 100 ms after the control register.
    for (const BusWrite& w : board().trace())
        if (w.block == BusBlock::Page && w.offset == 0xC04) {
            EXPECT_EQ(w.atMs, t0 + 100);
            break;
        }
    const auto downloads = board().eventsOf<DspDownload>();
    ASSERT_EQ(downloads.size(), 1u);
    // The event's time is also t0 + 100, the time of the first word write.
    EXPECT_EQ(downloads[0], (DspDownload{0, 0x0080, 4708, 0x0A5A, 26, 0x0080, t0 + 100}));
    EXPECT_EQ(board().dspProgram(), 0);
    // After the download, word 0x007F of DSP memory holds 0x0080.
    EXPECT_EQ(board().dspWord(0x007F), 0x0080);
    EXPECT_EQ(port.LoadedProgram(), 0);
}

TEST_F(DspTest, ADownloadRunsOnlyForAnotherProgramOrWhenForced)
{
    // The rows run in sequence on one port, so each row's outcome depends on what the rows before
    // it loaded.
    struct Case {
        int program, force;
        bool downloads;
        DspDownload expected;
    };
    // Row two repeats program 0 without force and downloads nothing. Rows with force 1 and force 2
    // reload a program that is already loaded, so any non-zero force counts.
    const Case cases[] = {
        {0, 0, true, {0, 0x0080, 4708, 0x0A5A, 26, 0x0080, 0}},
        {0, 0, false, {}},
        {0, 1, true, {0, 0x0080, 4708, 0x0A5A, 26, 0x0080, 0}},
        {1, 0, true, {1, 0x0080, 5431, 0x2982, 56, 0x0080, 0}},
        {2, 0, true, {2, 0x0080, 3998, 0x0A44, 26, 0x0080, 0}},
        {3, 0, true, {3, 0x0080, 4270, 0x0A5A, 26, 0x0080, 0}},
        {3, 0, false, {}},
        {3, 2, true, {3, 0x0080, 4270, 0x0A5A, 26, 0x0080, 0}},
    };
    CDspHostPort& port = CDspHostPort::GetInstance();
    for (const Case& c : cases) {
        board().clearTrace();
        port.LoadProgram(c.program, c.force);
        SCOPED_TRACE(testing::Message() << "program " << c.program << " force " << c.force);
        auto downloads = board().eventsOf<DspDownload>();
        if (!c.downloads) {
            // A skipped load writes nothing at all, not even the reset and control writes that
            // start a download.
            EXPECT_TRUE(board().trace().empty()) << "nothing is written";
            continue;
        }
        ASSERT_EQ(downloads.size(), 1u);
        // The time is zeroed because each case starts at a different clock.
        downloads[0].atMs = 0;
        EXPECT_EQ(downloads[0], c.expected);
        EXPECT_EQ(board().dspProgram(), c.program);
    }
}

TEST_F(DspTest, TheOtherVariantMapsItsOwnPageAndDownloadsTheSame)
{
    // Restarts the fixture on variant 1, which maps its own page.
    start(1);
    CDspHostPort& port = CDspHostPort::GetInstance();
    EXPECT_EQ(port.PhysicalPage(), 0x10000000u);
    port.LoadProgram(2, 0);
    EXPECT_EQ(board().dspProgram(), 2);
    // Its interrupt line is GPF4.
    CE1FramerRegs::GetInstance().SetReg115Bit0(1);
    // A record word holds the value in its high byte and the register in its low byte. OR 1 into
    // register 115 (0x73) gives 0x0173.
    const auto commands = board().eventsOf<DspCommand>();
    ASSERT_EQ(commands.size(), 1u) << traceText().substr(0, 3000);
    EXPECT_EQ(commands[0].kind, 2);
    EXPECT_EQ(commands[0].words, std::vector<std::uint16_t>{0x0173});
}

TEST_F(DspTest, BatchesSendWritesThenAndsThenOrsEachWithItsHeader)
{
    CE1FramerRegs& framer = CE1FramerRegs::GetInstance();
    framer.SetReg115Bit0(1);
    EXPECT_EQ(board().dspWord(0x3A03), 0x0101) << "one record for device 1";
    framer.SetReg115Bit0(0);
    {
        // The device 2 batch adds an OR and an AND to register 51, writes to 65 and 2, and an AND
        // to 53. The commands come out grouped by mode: writes first, then ANDs, then ORs, each
        // group in the order its records were added.
        CCommandBatch batch(2);
        framer.WriteReg51(batch, 0x20, kWriteModeOr);
        framer.WriteReg51(batch, 0xDF, kWriteModeAnd);
        framer.WriteReg65(batch, 0x18, kWriteModeWrite);
        framer.WriteReg53(batch, 0xFB, kWriteModeAnd);
        framer.WriteReg2(batch, 0x83, kWriteModeWrite);
        // A mode that is neither write, AND nor OR adds no record, so 0x55 appears in no command.
        framer.WriteReg2(batch, 0x55, 1); // not a mode
    }
    {
        // A batch with no records sends no command at all.
        CCommandBatch empty(1);
    }
    {
        CCommandBatch onlyAnd(1);
        framer.WriteReg112(onlyAnd, 0xF9, kWriteModeAnd);
    }
    {
        CCommandBatch pattern(0);
        CPatternRegs::GetInstance().WriteReg7(pattern, 0x30, kWriteModeOr);
    }
    auto commands = board().eventsOf<DspCommand>();
    for (DspCommand& c : commands)
        c.atMs = 0;
    // Kind 0 is a write, 2 an OR and 3 an AND. 0xDF33 is AND 0xDF into register 0x33 = 51. The
    // first two rows are the Reg115 set and clear on device 1.
    EXPECT_EQ(commands, (std::vector<DspCommand>{
                            {2, 1, {0x0173}, {}, 0},
                            {3, 1, {0xFE73}, {}, 0},
                            {0, 2, {0x1841, 0x8302}, {}, 0},
                            {3, 2, {0xDF33, 0xFB35}, {}, 0},
                            {2, 2, {0x2033}, {}, 0},
                            {3, 1, {0xF970}, {}, 0},
                            {2, 0, {0x3007}, {}, 0},
                        }))
        << traceText().substr(0, 6000);
    // The board applies the records. Register 65 of device 2 holds the written 0x18, and register
    // 115 of device 1 is back to 0 after OR 0x01 and then AND 0xFE.
    EXPECT_EQ(board().dspRegister(2, 65), 0x18);
    EXPECT_EQ(board().dspRegister(1, 115), 0x00);
    // Each command was written whole before its strobe: header, records, strobe.
    const auto steps = stepsOf(board().events());
    const std::vector<Step> first = {stored(0x3A02, 2), stored(0x3A03, 0x0101), stored(0x3A04, 0x0173),
                                     kStrobe};
    ASSERT_GE(steps.size(), first.size());
    EXPECT_EQ(std::vector<Step>(steps.begin(), steps.begin() + 4), first);
    EXPECT_TRUE(board().eventsOf<DspProtocolError>().empty());
}

TEST_F(DspTest, AListOfMoreThan255RecordsGoesAsSeveralCommandsInOrder)
{
    {
        // Adds 300 records on device 1. Record i writes register i mod 256 with value i*7 mod 256.
        CCommandBatch batch(1);
        for (int i = 0; i < 300; ++i)
            batch.Add(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7), kWriteModeWrite);
    }
    const auto commands = board().eventsOf<DspCommand>();
    // One command holds at most 255 records, so 300 records split into a command of 255 and one of
    // 45. Both are writes and stay in order.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, 0);
    EXPECT_EQ(commands[1].kind, 0);
    ASSERT_EQ(commands[0].words.size(), 255u);
    ASSERT_EQ(commands[1].words.size(), 45u);
    EXPECT_EQ(commands[0].words[0], 0x0000);
    // Record 254 has value 1778 mod 256 = 242, so its word is 0xF2FE.
    EXPECT_EQ(commands[0].words[254], (254 * 7 % 256) << 8 | 254);
    EXPECT_EQ(commands[1].words[0], (255 * 7 % 256) << 8 | 255);
    // Record 299 wraps to register 43, with value 2093 mod 256 = 45.
    EXPECT_EQ(commands[1].words[44], (299 * 7 % 256) << 8 | (299 % 256));
    // Register 43 was written twice (43 and 299): the later value stays.
    EXPECT_EQ(board().dspRegister(1, 43), 299 * 7 % 256);
}

TEST_F(DspTest, AReadSendsTheRegistersAndStoresTheLowBytesOfTheResults)
{
    board().setDspRegister(2, 22, 0x5A);
    board().setDspRegister(2, 24, 0xC3);
    // Register 22 on device 1 gets a different value, so a read from the wrong device would show.
    board().setDspRegister(1, 22, 0x11);
    std::uint8_t a = 0, b = 0;
    {
        // The reads queue in the request and go out as one command when its scope ends. The
        // destinations are filled only then.
        CRegReadRequest request(2);
        CE1FramerRegs::GetInstance().ReadReg22(request, &a);
        CE1FramerRegs::GetInstance().ReadReg24(request, &b);
        EXPECT_EQ(board().eventsOf<DspCommand>().size(), 0u) << "nothing goes before the request ends";
    }
    EXPECT_EQ(a, 0x5A);
    EXPECT_EQ(b, 0xC3);
    const auto commands = board().eventsOf<DspCommand>();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, 1);
    EXPECT_EQ(commands[0].device, 2);
    // A read record carries only the register, with zero in the value byte.
    EXPECT_EQ(commands[0].words, (std::vector<std::uint16_t>{0x0016, 0x0018}));
    // This is the header word for two records on device 2.
    EXPECT_EQ(board().dspWord(0x3A03), 0x0202);
    EXPECT_TRUE(CDspHostPort::GetInstance().IsFree());
}

TEST_F(DspTest, AnUnavailableDspGetsNoReadOutsideAConfigurationSectionAndNoBatchAtAll)
{
    CDspHostPort& port = CDspHostPort::GetInstance();
    board().setDspRegister(1, 17, 0x42);
    // The status is held at 3. Outside a configuration section, the read and the batch are both
    // dropped at once: no wait, no command and no fault counted.
    board().setDspStatusStuck(3);
    std::uint8_t value = 0x99;
    const std::int64_t t0 = now();
    {
        CRegReadRequest request(1);
        CE1FramerRegs::GetInstance().ReadReg17(request, &value);
    }
    {
        CCommandBatch batch(1);
        CE1FramerRegs::GetInstance().WriteReg2(batch, 0x83, kWriteModeWrite);
    }
    // A dropped read leaves its destination untouched.
    EXPECT_EQ(value, 0x99);
    EXPECT_EQ(now(), t0) << "nothing waited";
    EXPECT_TRUE(board().eventsOf<DspCommand>().empty());
    EXPECT_EQ(port.FaultCount(), 0);

    // Inside a configuration section the read waits for the DSP and is sent.
    board().setDspStatusStuck(3, 40);
    BeginHwConfig();
    {
        CRegReadRequest request(1);
        CE1FramerRegs::GetInstance().ReadReg17(request, &value);
    }
    EndHwConfig();
    EXPECT_EQ(value, 0x42);
    EXPECT_GE(now(), t0 + 40);
    EXPECT_LT(now(), t0 + 60);
    EXPECT_EQ(port.FaultCount(), 0);
}

TEST_F(DspTest, AClaimOrAResultPollGivesUpAfterOneSecondAndFreesThePort)
{
    CDspHostPort& port = CDspHostPort::GetInstance();
    board().setDspRegister(1, 48, 0x07);
    std::uint8_t value = 0x99;
    // Each call builds and ends its own request, so the read is sent when the lambda returns.
    auto read48 = [&] {
        CRegReadRequest request(1);
        CE1FramerRegs::GetInstance().ReadReg48(request, &value);
    };
    // Status stuck at 1: the claim gives up, nothing is sent.
    board().setDspStatusStuck(1);
    std::int64_t t0 = now();
    read48();
    // The claim polls for one second on the test clock. It must give up between 1000 and 1010 ms,
    // count one fault and leave the port free.
    EXPECT_GE(now(), t0 + 1000);
    EXPECT_LT(now(), t0 + 1010);
    EXPECT_EQ(value, 0x99);
    EXPECT_EQ(port.FaultCount(), 1);
    EXPECT_TRUE(port.IsFree());
    EXPECT_TRUE(board().eventsOf<DspCommand>().empty());
    // Once it clears, commands pass again.
    board().setDspStatusStuck(0);
    read48();
    EXPECT_EQ(value, 0x07);
    EXPECT_EQ(port.FaultCount(), 1);

    // A DSP that stays busy after the command: the result poll gives up.
    board().setDspRegister(1, 48, 0x08);
    // The DSP accepts the command but stays busy for 5 s, longer than the one-second result poll.
    board().setDspBusyMs(5000);
    t0 = now();
    read48();
    EXPECT_EQ(value, 0x07) << "the destination keeps its value";
    EXPECT_GE(now(), t0 + 1000);
    EXPECT_LT(now(), t0 + 1010);
    EXPECT_EQ(port.FaultCount(), 2);
    EXPECT_TRUE(port.IsFree());
    // Two commands in all: the successful read and this one. The first read, whose claim failed,
    // sent none.
    EXPECT_EQ(board().eventsOf<DspCommand>().size(), 2u);
}

TEST_F(DspTest, StartDelayWritesKindThenParameterThenStrobes)
{
    CDspDelayMeasure::GetInstance().StartDelay(3);
    const auto steps = stepsOf(board().events());
    // StartDelay writes kind 4 to 0x3A02 and its parameter to 0x3AFF before the strobe.
    EXPECT_EQ(steps, (std::vector<Step>{stored(0x3A02, 4), stored(0x3AFF, 3), kStrobe}));
    EXPECT_EQ(board().eventsOf<DspCommand>().at(0).words, std::vector<std::uint16_t>{3});

    // The delay count takes 0x3EF8 as the high word and 0x3EF7 as the low word: 0x0001 and 0x86A0
    // give 0x000186A0 = 100000.
    board().setDspWord(0x3EF8, 0x0001);
    board().setDspWord(0x3EF7, 0x86A0);
    EXPECT_EQ(CDspDelayMeasure::GetInstance().ReadDelayCount(), 100000u);
    board().setDspWord(0x3EF8, 0xFFFF);
    board().setDspWord(0x3EF7, 0xFFFF);
    // All ones come back as 0xFFFFFFFF, so the joined value keeps all 32 bits.
    EXPECT_EQ(CDspData::GetInstance().ReadDelayCount32(), 0xFFFFFFFFu);
}

TEST_F(DspTest, EachCommandSendsItsKindWithoutWaitingForTheDsp)
{
    struct Case {
        const char* name;
        void (*send)();
        std::uint16_t kind;
    };
    const Case cases[] = {
        {"switch time", [] { CDspDelayMeasure::GetInstance().StartSwitchTime(); }, 4},
        {"jitter start", [] { CDspJitterCmd::GetInstance().Start(); }, 6},
        {"jitter stop", [] { CDspJitterCmd::GetInstance().Stop(); }, 7},
        {"errors start", [] { CDspErrorInsertCmd::GetInstance().Start(); }, 8},
        {"errors stop", [] { CDspErrorInsertCmd::GetInstance().Stop(); }, 9},
        {"single error", [] { CDspSingleErrorCmd::GetInstance().Insert(); }, 10},
    };
    // The DSP stays busy 500 ms after each command. Advancing the clock 500 ms before each case
    // lets the previous command finish first.
    board().setDspBusyMs(500);
    for (const Case& c : cases) {
        board().clearTrace();
        clock().advance(std::chrono::milliseconds(500)); // the last one is done
        c.send();
        const auto steps = stepsOf(board().events());
        // Only the kind and the strobe appear. None of these commands stores a parameter word,
        // unlike StartDelay, which shares kind 4 with the switch time command.
        EXPECT_EQ(steps, (std::vector<Step>{stored(0x3A02, c.kind), kStrobe})) << c.name;
        EXPECT_FALSE(board().eventsOf<DspCommand>().empty()) << c.name;
    }
}

TEST_F(DspTest, DataWordsAreOneWordAccessEach)
{
    CDspData& data = CDspData::GetInstance();
    // Each setter is one word store: the function goes to 0x3A00 and error type, mode and rate to
    // 0x3AFA to 0x3AFC. After PresetApsResult, 0x3EFD holds 5.
    data.SetFunction(5);
    data.SetErrorType(1);
    data.SetErrorMode(2);
    data.SetErrorRate(3);
    data.PresetApsResult();
    EXPECT_EQ(board().dspWord(0x3A00), 5);
    EXPECT_EQ(board().dspWord(0x3AFA), 1);
    EXPECT_EQ(board().dspWord(0x3AFB), 2);
    EXPECT_EQ(board().dspWord(0x3AFC), 3);
    EXPECT_EQ(board().dspWord(0x3EFD), 5);
    board().setDspWord(0x3901, 0xFFF7);
    // GetFlagWordBit3 returns the masked bit, 8 rather than 1, and ignores every other bit: 0xFFF7
    // gives 0.
    EXPECT_EQ(data.GetFlagWordBit3(), 0);
    board().setDspWord(0x3901, 0x0008);
    EXPECT_EQ(data.GetFlagWordBit3(), 8);
    board().setDspWord(0x3AF9, 0x1251);
    // The pattern status is the low byte only: 0x1251 gives 0x51.
    EXPECT_EQ(data.GetPatternStatus(), 0x51);
    board().setDspWord(0x3EF9, 8000);
    board().setDspWord(0x3EFA, 12);
    board().setDspWord(0x3EFE, 2);
    board().setDspWord(0x3EFD, 0xBEEF);
    EXPECT_EQ(data.GetBlockCount(), 8000);
    EXPECT_EQ(data.GetErroredBlockCount(), 12);
    EXPECT_EQ(data.GetClockSlips(), 2);
    // ReadSwitchTime reads 0x3EFD, the same word PresetApsResult stored.
    EXPECT_EQ(CDspDelayMeasure::GetInstance().ReadSwitchTime(), 0xBEEF);
    EXPECT_TRUE(board().eventsOf<DspCommand>().empty()) << "no word access is a command";
}

TEST_F(DspTest, IsReadyReadsNoWordWhileThePortIsClaimed)
{
    CDspHostPort& port = CDspHostPort::GetInstance();
    EXPECT_EQ(port.IsReady(), 1);
    // WaitHostPortFree claims the port. IsReady then answers 0 from the claim alone, without
    // reading page offset 0xC0E.
    ASSERT_TRUE(WaitHostPortFree(port));
    const std::uint64_t reads = board().readCount(BusBlock::Page, 0xC0E);
    EXPECT_EQ(port.IsReady(), 0);
    EXPECT_EQ(board().readCount(BusBlock::Page, 0xC0E), reads);
    port.Release();
    EXPECT_TRUE(port.IsFree());
    // Status 2 (busy) or bit 2 alone.
    board().setDspWord(0x3A01, 0x0002);
    EXPECT_EQ(port.IsIdle(), 0);
    EXPECT_EQ(port.IsUnavailable(), 0);
    board().setDspWord(0x3A01, 0x0004);
    EXPECT_EQ(port.IsIdle(), 1);
    EXPECT_EQ(port.IsStatusBit2Clear(), 0);
}

TEST_F(DspTest, TwoThreadsOfMixedCommandsKeepTheProtocolAndGetTheirOwnValues)
{
    CDspHostPort& port = CDspHostPort::GetInstance();
    CE1FramerRegs& framer = CE1FramerRegs::GetInstance();
    CDspData& data = CDspData::GetInstance();
    // Creates the jitter command instance before the threads start, so neither thread is the first
    // to build it.
    CDspJitterCmd::GetInstance();
    board().setDspWord(0x3EF9, 8000);
    // The limit is raised so the trace keeps all 600 commands and their writes.
    board().setTraceLimit(1000000);
    std::atomic<int> wrong{0};
    auto run = [&](std::uint8_t device) {
        // 140 batches, 140 reads and 20 jitter starts: 300 commands.
        for (int i = 0; i < 140; ++i) {
            // The threads use registers 128-143, and at the same step their values differ by 50.
            // The largest value, 100 + 139 = 239, still fits a byte.
            const auto reg = static_cast<std::uint8_t>(128 + i % 16);
            const auto value = static_cast<std::uint8_t>(device * 50 + i);
            {
                CCommandBatch batch(device);
                framer.WriteReg2(batch, value, kWriteModeWrite);
                batch.Add(reg, value, kWriteModeWrite);
            }
            std::uint8_t back[2] = {0, 0};
            {
                CRegReadRequest request(device);
                request.Add(reg, &back[0]);
                request.Add(2, &back[1]);
            }
            // back[1] reads register 2, which WriteReg2 has just written with the same value.
            if (back[0] != value || back[1] != value)
                ++wrong;
            if (data.GetBlockCount() != 8000)
                ++wrong;
            // Jitter starts at i = 0, 7, ..., 133: 20 of them, making 140 + 140 + 20 = 300
            // commands per thread.
            if (i % 7 == 0)
                CDspJitterCmd::GetInstance().Start();
        }
    };
    std::thread a(run, 1);
    std::thread b(run, 2);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(port.IsFree());
    EXPECT_EQ(port.FaultCount(), 0);
    EXPECT_TRUE(board().eventsOf<DspProtocolError>().empty());
    // Two threads of 300 commands each.
    EXPECT_EQ(board().eventsOf<DspCommand>().size(), 2u * 300);
}

} // namespace

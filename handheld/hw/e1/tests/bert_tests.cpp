// The pattern unit, the error-rate statistics and the error and alarm
// insertion: the exact mailbox traffic of each operation, and what they
// measure and cause on the simulated lines, pattern bank and DSP program 0.
#include "CBertUnit.h"
#include "CDspData.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CErrorRateStat.h"
#include "CLineStatus.h"
#include "hw_fixture.h"
#include "hw_links.h"

#include <cstdio>
#include <string>
#include <vector>

using qv::DspCommand;
using qv::sim::E1Source;

namespace {

// Renders one captured DSP command as the short mailbox text, such as "R0 20", that the expected
// lists compare against.
std::string text(const DspCommand& c)
{
    return qv::mailboxText(c);
}

using Commands = std::vector<std::string>;

// Puts the previous link back when the test ends.
class PatternLinkScope {
  public:
    // Installs the test's link and keeps the one it replaced; the destructor puts that back, so a
    // test's callback never outlives the test.
    explicit PatternLinkScope(PatternSetUpLink link) : saved_(SetPatternSetUpLink(std::move(link))) {}
    ~PatternLinkScope() { SetPatternSetUpLink(std::move(saved_)); }

  private:
    PatternSetUpLink saved_;
};

class FrequencyLinkScope {
  public:
    // Same save-and-restore for the line frequency link, from which the code-error statistic takes
    // its units per second.
    explicit FrequencyLinkScope(LineFrequencyLink link) : saved_(SetLineFrequencyLink(std::move(link))) {}
    ~FrequencyLinkScope() { SetLineFrequencyLink(std::move(saved_)); }

  private:
    LineFrequencyLink saved_;
};

class BertTest : public HwTest {
  protected:
    // Only the DSP mailbox commands of the board trace since the last clearTrace, in the order
    // they were sent.
    Commands commands()
    {
        Commands out;
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            out.push_back(text(c));
        return out;
    }
    // Advances the fixture's clock by ms; the bits, errors and DSP counts that Refresh and
    // ReadStatus see depend on the time that passed.
    void advanceMs(std::int64_t ms) { clock().sleepFor(std::chrono::milliseconds(ms)); }
    // Line A looped with the given framing, its transmitter on.
    void loopLineA(std::uint8_t framing)
    {
        CE1Line& line = CE1Line::GetLineA();
        line.SetTermination(CE1Line::kTerm75Ohm, CE1Line::kUseTest);
        line.SetFraming(framing);
    }
    // Loads DSP program 0; the tests that need its status words, counts or inserted errors call
    // this first.
    void startProgram0() { CDspHostPort::GetInstance().LoadProgram(0, 1); }
};

// The one command SetE1Pattern(2, ...) sends; the user word does not appear in it, only FF bytes.
const char* const kPattern2 = "W0 5=0D 4=0E 0=FF 1=FF 2=FF 3=FF 6=A0 6=20";

} // namespace

TEST_F(BertTest, ProgrammingAPatternSendsItsRowInsideAConfigurationSection)
{
    CBertUnit& bert = CBertUnit::GetInstance();
    int links = 0;
    bool linkInConfig = false;
    // Counts link calls and records whether the last one ran while the host port was in a
    // configuration section.
    const PatternLinkScope scope([&] {
        ++links;
        linkInConfig = CDspHostPort::GetInstance().InConfig() != 0;
    });

    bert.SetE1Pattern(2, 0x12345678);
    // Pattern 2 sends just this one row, whatever user word is passed.
    EXPECT_EQ(commands(), Commands{kPattern2}) << traceText();
    EXPECT_EQ(links, 1);
    EXPECT_TRUE(linkInConfig);
    // The configuration section is closed again by the time SetE1Pattern returns.
    EXPECT_EQ(CDspHostPort::GetInstance().InConfig(), 0);
    // 0xB03 bit 4 is cleared before the pattern goes out.
    const auto events = board().events();
    // Both indexes start at size(), meaning not found; the loop keeps the first 0xB03 page write
    // and the first DSP command.
    std::size_t b03 = events.size(), first = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (const auto* w = std::get_if<qv::BusWrite>(&events[i]);
            w && w->block == qv::BusBlock::Page && w->offset == 0xB03 && b03 == events.size())
            b03 = i;
        if (std::holds_alternative<DspCommand>(events[i]) && first == events.size())
            first = i;
    }
    // The 0xB03 write must come before any mailbox command.
    ASSERT_LT(b03, first) << traceText();
    EXPECT_EQ(std::get<qv::BusWrite>(events[b03]).value & 0x10, 0u);
    EXPECT_EQ(bert.GetPattern(), 2);
    EXPECT_EQ(bert.GetUserWord(), 0x12345678u);

    struct Case {
        bool datacom;
        std::uint8_t code;
        std::uint32_t word;
        Commands expected;
    };
    // Codes 6, 7 and 8 and datacom 5 add the A0 and second W0 commands after the row, and code 8
    // puts its word EC F0 EC F0 in bytes 0-3. Datacom 9 sends nothing yet is still stored as the
    // pattern.
    const Case cases[] = {
        {false, 8, 0xECF0ECF0, {"W0 5=00 4=1F 0=EC 1=F0 2=EC 3=F0 6=80 6=00", "A0 7=CF", "W0 6=02 6=00"}},
        {false, 0, 0, {"W0 5=11 4=16 0=FF 1=FF 2=FF 3=FF 6=A0 6=20"}},
        {false, 1, 0, {"W0 5=02 4=13 0=FF 1=FF 2=FF 3=FF 6=A0 6=20"}},
        {false, 6, 0, {"W0 5=00 4=00 0=FF 1=FF 2=FF 3=FE 6=80 6=00", "A0 7=CF", "W0 6=02 6=00"}},
        {false, 7, 0, {"W0 5=00 4=01 0=FF 1=FF 2=FF 3=FE 6=80 6=00", "A0 7=CF", "W0 6=02 6=00"}},
        {true, 4, 0, {"W0 5=04 4=05 0=FF 1=FF 2=FF 3=FF 6=A0 6=20"}},
        {true, 0, 0, {"W0 5=02 4=13 0=FF 1=FF 2=FF 3=FF 6=A0 6=20"}},
        {true, 5, 0, {"W0 5=00 4=00 0=FF 1=FF 2=FF 3=FF 6=80 6=00", "A0 7=CF", "W0 6=02 6=00"}},
        {true, 9, 0, {}},
    };
    for (const Case& c : cases) {
        board().clearTrace();
        if (c.datacom)
            bert.SetDatacomPattern(c.code, c.word);
        else
            bert.SetE1Pattern(c.code, c.word);
        EXPECT_EQ(commands(), c.expected) << (c.datacom ? "datacom " : "E1 ") << int(c.code);
        EXPECT_EQ(bert.GetPattern(), c.code);
    }
    // The link runs once per call, including for datacom 9, which sent no command.
    EXPECT_EQ(links, 1 + static_cast<int>(std::size(cases)));
}

TEST_F(BertTest, FixedWordKindsHideTheirOwnLossBits)
{
    CBertUnit& bert = CBertUnit::GetInstance();
    struct Case {
        std::uint8_t code;
        std::uint32_t word;
        int zerosHidden;
        int onesHidden;
    };
    // Code 8 with an all-zeros or all-ones word, code 6 and code 5 each hide one loss bit; code 8
    // with another word and code 2 hide neither.
    for (const Case c : {Case{8, 0, 1, 0}, Case{8, 0xFFFFFFFF, 0, 1}, Case{8, 0x12345678, 0, 0},
                         Case{6, 1, 1, 0}, Case{5, 0, 0, 1}, Case{2, 0, 0, 0}}) {
        bert.SetE1Pattern(c.code, c.word);
        // 0x70 sets both loss bits, 0x20 for all zeros and 0x40 for all ones, together with 0x10.
        board().setDspRegister(0, 20, 0x70);
        ASSERT_EQ(bert.Refresh(), 1);
        EXPECT_EQ(bert.IsAllZerosLoss(), c.zerosHidden ? 0 : 0x20) << int(c.code) << " " << c.word;
        EXPECT_EQ(bert.IsAllOnesLoss(), c.onesHidden ? 0 : 0x40) << int(c.code) << " " << c.word;
    }
    // AIS is all ones received, or all zeros through an inverting analyser.
    board().setDspRegister(0, 20, 0x40);
    bert.Refresh();
    bert.SetInvertValue(0);
    EXPECT_EQ(bert.IsAisReceived(), 0x40);
    bert.SetInvertValue(1);
    // With inversion set, the same all-ones read is no longer AIS.
    EXPECT_EQ(bert.IsAisReceived(), 0);
}

TEST_F(BertTest, RefreshKeepsTheSmallerErrorReadAndRefusesImpossibleCounts)
{
    CBertUnit& bert = CBertUnit::GetInstance();
    struct Case {
        std::vector<std::uint8_t> bits;   // registers 8-11
        std::vector<std::uint8_t> first;  // 12-15
        std::vector<std::uint8_t> second; // 12-15
        std::uint32_t bitCount, errors;
        float ratio;
    };
    // Register 8 is the high byte, so 00 1F 40 00 is 2048000 bits. Reads of 4096 and 4095 keep
    // 4095 in either order. 204800 errors, a ratio of exactly 0.1, are kept, while 204801 are
    // dropped to 0. With no bits, 5 errors stay but the ratio is 0.
    const Case cases[] = {
        {{0, 0x1F, 0x40, 0}, {0, 0, 0x10, 0x00}, {0, 0, 0x0F, 0xFF}, 2048000, 4095, 4095.0f / 2048000.0f},
        {{0, 0x1F, 0x40, 0}, {0, 0, 0x0F, 0xFF}, {0, 0, 0x10, 0x00}, 2048000, 4095, 4095.0f / 2048000.0f},
        {{0, 0x1F, 0x40, 0}, {0, 3, 0x20, 0x01}, {0, 3, 0x20, 0x01}, 2048000, 0, 0},
        {{0, 0x1F, 0x40, 0}, {0, 3, 0x20, 0x00}, {0, 3, 0x20, 0x00}, 2048000, 204800, 0.1f},
        {{0, 0, 0, 0}, {0, 0, 0, 5}, {0, 0, 0, 5}, 0, 5, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            const auto reg = static_cast<std::uint8_t>(i);
            board().queueFramerReads(0, static_cast<std::uint8_t>(8 + reg), {c.bits[i]});
            board().queueFramerReads(0, static_cast<std::uint8_t>(12 + reg), {c.first[i], c.second[i]});
        }
        board().clearTrace();
        ASSERT_EQ(bert.Refresh(), 1);
        // Register 20 is read before and after the counts, and the error registers 12-15 are read
        // twice, once for each queued value.
        EXPECT_EQ(commands(), (Commands{"R0 20", "R0 11 10 9 8 15 14 13 12 15 14 13 12", "R0 20"}));
        EXPECT_EQ(bert.GetBitCount(), c.bitCount);
        EXPECT_EQ(bert.GetBitErrors(), c.errors);
        EXPECT_FLOAT_EQ(bert.GetErrorRatio(), c.ratio);
    }

    // Register mode: a loss counts only when both reads of the second saw it.
    struct Loss {
        std::uint8_t first, second;
        int loss;
    };
    for (const Loss l : {Loss{0x10, 0x00, 0}, Loss{0x00, 0x10, 0}, Loss{0x10, 0x10, 0x10}}) {
        board().queueFramerReads(0, 20, {l.first, l.second});
        bert.Refresh();
        EXPECT_EQ(bert.IsSyncLoss(), l.loss) << int(l.first) << "/" << int(l.second);
    }

    // An unavailable DSP answers nothing: a cleared second that says so.
    board().queueFramerReads(0, 20, {0x10, 0x10});
    // Even with 0x10 queued for both reads, the failed second reports no sync loss and no bits.
    board().setDspStatusStuck(3);
    EXPECT_EQ(bert.Refresh(), 0);
    EXPECT_EQ(bert.IsSyncLoss(), 0);
    EXPECT_EQ(bert.GetBitCount(), 0u);
}

TEST_F(BertTest, TheAnalyserCountsTheBitsOfALoopedLineAndItsSelectedTimeslots)
{
    CBertUnit& bert = CBertUnit::GetInstance();
    CE1Line& line = CE1Line::GetLineA();
    loopLineA(CE1Line::kUnframed);
    bert.SetE1Pattern(2, 0);
    // Two seconds pass before the first Refresh, yet the count is one second's 2048000 bits.
    advanceMs(2000);
    ASSERT_EQ(bert.Refresh(), 1);
    EXPECT_EQ(bert.GetBitCount(), 2048000u);
    EXPECT_EQ(bert.GetBitErrors(), 0u);
    EXPECT_EQ(bert.IsSyncLoss(), 0);
    EXPECT_EQ(bert.ReadSync(), 1);

    struct Case {
        std::uint8_t framing;
        std::uint32_t bits;
    };
    // PCM31 leaves 31 timeslots, 31 × 64000 = 1984000 bits; PCM30 leaves 30, 1920000.
    for (const Case c : {Case{CE1Line::kPcm31, 1984000}, Case{CE1Line::kPcm30, 1920000}}) {
        line.SetFraming(c.framing);
        line.SetTestTimeslots(0xFFFE, 0xFFFF, 0xFFFE, 0xFFFF);
        advanceMs(1000);
        ASSERT_EQ(bert.Refresh(), 1);
        EXPECT_EQ(bert.GetBitCount(), c.bits) << "framing " << int(c.framing);
        EXPECT_EQ(bert.IsSyncLoss(), 0);
    }
    // A single selected timeslot gives 64000 bits.
    line.SetTestTimeslots(0x0002, 0, 0x0002, 0);
    advanceMs(1000);
    bert.Refresh();
    EXPECT_EQ(bert.GetBitCount(), 64000u);

    // A looped line stays synchronised through an inversion; a plain generator
    // against an inverting analyser is a pattern loss, and so is a line
    // without signal, which counts no bits.
    bert.SetInvert(1);
    bert.Refresh();
    EXPECT_EQ(bert.IsSyncLoss(), 0);
    E1Source generator;
    generator.kind = E1Source::Kind::External;
    generator.pattern = 2;
    board().setE1Source(0, generator);
    bert.Refresh();
    EXPECT_EQ(bert.IsSyncLoss(), 0x10);
    // Inverting the generator too makes it match the inverting analyser again, so sync returns.
    generator.inverted = true;
    board().setE1Source(0, generator);
    bert.Refresh();
    EXPECT_EQ(bert.IsSyncLoss(), 0);
    // An empty source is a line without signal.
    board().setE1Source(0, E1Source{});
    advanceMs(1000);
    bert.Refresh();
    EXPECT_EQ(bert.IsSyncLoss(), 0x10);
    EXPECT_EQ(bert.GetBitCount(), 0u);

    // All ones sent: synchronised, and the all-ones bit is no loss of that pattern.
    board().setE1Source(0, E1Source{E1Source::Kind::LineA});
    // Line A's own transmitter is back, now sending code 5.
    bert.SetE1Pattern(5, 0);
    bert.Refresh();
    EXPECT_EQ(bert.IsSyncLoss(), 0);
    EXPECT_EQ(bert.IsAllOnesLoss(), 0);
    // All ones received while a sequence is expected.
    bert.SetE1Pattern(2, 0);
    E1Source ones;
    ones.kind = E1Source::Kind::External;
    ones.pattern = 5;
    board().setE1Source(0, ones);
    bert.Refresh();
    EXPECT_EQ(bert.IsAllOnesLoss(), 0x40);
    EXPECT_EQ(bert.IsSyncLoss(), 0x10);
}

TEST_F(BertTest, TheSearchFindsAnExternalPatternOrPutsThePreviousOneBack)
{
    CBertUnit& bert = CBertUnit::GetInstance();
    E1Source generator;
    generator.kind = E1Source::Kind::External;
    generator.pattern = 3; // 2^11-1
    generator.inverted = true;
    board().setE1Source(0, generator);
    bert.SetE1Pattern(0, 0x12345678);
    // Pattern 3 inverted is found after eight trials of about 500 ms each, 4000 ms to under 4100,
    // and the stored word is carried through them.
    std::int64_t t0 = now();
    EXPECT_EQ(bert.AutoDetectE1Pattern(), 1);
    EXPECT_EQ(bert.GetPattern(), 3);
    EXPECT_EQ(bert.GetInvert(), 1);
    EXPECT_EQ(bert.GetUserWord(), 0x12345678u) << "the trials carry the stored word";
    EXPECT_GE(now() - t0, 4000) << "eight trials";
    EXPECT_LT(now() - t0, 4100);

    // Nothing to find: ten trials, then the user's word pattern, inverted, again.
    board().setE1Source(0, E1Source{});
    bert.SetE1Pattern(8, 0x12345678);
    bert.SetInvert(1);
    board().clearTrace();
    t0 = now();
    // Ten trials at 500 ms take 5000 ms; each trial reads register 20 once, hence ten R0 20
    // commands.
    EXPECT_EQ(bert.AutoDetectE1Pattern(), 0);
    EXPECT_GE(now() - t0, 5000);
    EXPECT_LT(now() - t0, 5100);
    EXPECT_EQ(bert.GetPattern(), 8);
    EXPECT_EQ(bert.GetInvert(), 1);
    EXPECT_EQ(bert.GetUserWord(), 0x12345678u);
    const Commands c = commands();
    ASSERT_GE(c.size(), 4u);
    // The last four commands restore code 8 with its word 12 34 56 78 in bytes 0-3; O0 7=30 then
    // sets the 0x30 bits of register 7, the ones Reset(0) keeps as inversion below.
    EXPECT_EQ(Commands(c.end() - 4, c.end()),
              (Commands{"W0 5=00 4=1F 0=12 1=34 2=56 3=78 6=80 6=00", "A0 7=CF", "W0 6=02 6=00", "O0 7=30"}));
    EXPECT_EQ(std::count(c.begin(), c.end(), "R0 20"), 10);

    // The datacom list searches its own five sequences: 2^6-1 is its last.
    board().setE1Source(0, generator);
    board().clearTrace();
    EXPECT_EQ(bert.AutoDetectDatacomPattern(), 1);
    EXPECT_EQ(bert.GetPattern(), 2) << "2^11-1 is code 2 of the datacom list";
    EXPECT_EQ(bert.GetInvert(), 1);
}

TEST_F(BertTest, PatternCheckingInTheDspStartsAndStopsOnceAndMovesTheStatusTo3AF9)
{
    CBertUnit& bert = CBertUnit::GetInstance();
    loopLineA(CE1Line::kUnframed);
    bert.SetE1Pattern(2, 0);
    startProgram0();
    board().clearTrace();
    CDspPatternCmd& cmd = CDspPatternCmd::GetInstance();
    // Two Starts send a single K5; the second does nothing while DSP mode is already on.
    cmd.Start();
    cmd.Start();
    EXPECT_EQ(commands(), Commands{"K5"});
    EXPECT_EQ(bert.IsDspMode(), 1);
    EXPECT_EQ(board().dspWord(0x3AF9), 0x01) << "the DSP shows the analyser synchronised";

    board().clearTrace();
    // In DSP mode Refresh takes the sync state from DSP word 0x3AF9, so no R0 20 appears in the
    // traffic.
    board().setDspWord(0x3AF9, 0x10);
    ASSERT_EQ(bert.Refresh(), 1);
    EXPECT_EQ(bert.IsSyncLoss(), 0x10) << "one read decides in DSP mode";
    EXPECT_EQ(commands(), Commands{"R0 11 10 9 8 15 14 13 12 15 14 13 12"});

    // The DSP keeps its status word up to date once a second.
    board().setE1Source(0, E1Source{});
    advanceMs(1000);
    bert.Refresh();
    EXPECT_EQ(bert.IsSyncLoss(), 0x10);
    board().setE1Source(0, E1Source{E1Source::Kind::LineA});
    advanceMs(1000);
    bert.Refresh();
    EXPECT_EQ(bert.IsSyncLoss(), 0);

    board().clearTrace();
    // Two Stops likewise send a single K11.
    cmd.Stop();
    cmd.Stop();
    EXPECT_EQ(commands(), Commands{"K11"});
    EXPECT_EQ(bert.IsDspMode(), 0);
}

TEST_F(BertTest, ErrorInsertionSettingsReachRegister7AndTheDspWords)
{
    CErrorInsertion& ins = CErrorInsertion::GetInstance();
    // Register 7 starts at 0x3F, and Reset(0) keeps only its 0x30 bits.
    board().setDspRegister(0, 7, 0x3F);
    ins.Reset(0);
    EXPECT_EQ(board().dspRegister(0, 7), 0x30) << "insertion bits cleared, inversion kept";
    EXPECT_EQ(board().dspWord(0x3AFB), 2);
    EXPECT_EQ(board().dspWord(0x3AFC), 0);
    EXPECT_EQ(board().dspWord(0x3AFA), 0);
    // Reset sends the A0 7=F0 mask and K9 twice.
    EXPECT_EQ(commands(), (Commands{"A0 7=F0", "K9", "A0 7=F0", "K9"})) << traceText();

    ins.SetMode(1);
    board().clearTrace();
    // Type 0 in rate mode: A0 7=F8 clears the low bits of register 7 and O0 7=05 sets the rate,
    // giving 0x30 | 0x05 = 0x35. Rate 3 also goes to DSP word 0x3AFC.
    ins.SetRate(3);
    EXPECT_EQ(commands(), (Commands{"A0 7=F8", "O0 7=05"}));
    EXPECT_EQ(board().dspWord(0x3AFC), 3);
    EXPECT_EQ(board().dspRegister(0, 7), 0x35);

    ins.SetType(1);
    board().clearTrace();
    // For type 1 the rate reaches only DSP word 0x3AFC, with no mailbox command.
    ins.SetRate(2);
    EXPECT_EQ(commands(), Commands{});
    EXPECT_EQ(board().dspWord(0x3AFC), 2);

    ins.SetType(2);
    ins.SetMode(0);
    board().clearTrace();
    // For type 2, entering rate mode sends K8 and sets word 0x3AFB to 1.
    ins.SetMode(1);
    EXPECT_EQ(commands(), Commands{"K8"});
    EXPECT_EQ(board().dspWord(0x3AFB), 1);

    board().clearTrace();
    // InsertSingle sends nothing while mode 1 is on.
    ins.InsertSingle();
    EXPECT_EQ(commands(), Commands{}) << "rate mode";
    ins.SetType(1);
    ins.SetMode(0);
    board().clearTrace();
    // A single type 1 error sends O1 29=08 then K10; a single type 0 error sets the 0x08 bit of
    // register 7 and clears it again.
    ins.InsertSingle();
    EXPECT_EQ(commands(), (Commands{"O1 29=08", "K10"}));
    ins.SetType(0);
    board().clearTrace();
    ins.InsertSingle();
    EXPECT_EQ(commands(), (Commands{"O0 7=08", "A0 7=F7"}));

    // The board bits of the kinds the DSP makes.
    ins.SetType(2);
    // Type 2 sets bit 0 of page 0x906 and clears bit 3 of 0xB03; type 3 clears 0x906 bit 0 again.
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x906) & 0x01, 0x01u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0xB03) & 0x08, 0x00u);
    ins.SetType(3);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x906) & 0x01, 0x00u);
}

TEST_F(BertTest, InsertedErrorsReachTheReceiverOfTheLoopedLine)
{
    CBertUnit& bert = CBertUnit::GetInstance();
    CErrorInsertion& ins = CErrorInsertion::GetInstance();
    CE1Line& line = CE1Line::GetLineA();
    loopLineA(CE1Line::kUnframed);
    bert.SetE1Pattern(2, 0);
    ins.Reset(0);
    ins.SetMode(1);
    ins.SetRate(3); // 1E-5 of 2,048,000 bits: 20.48 a second
    std::uint32_t total = 0;
    for (int s = 0; s < 5; ++s) {
        advanceMs(1000);
        ASSERT_EQ(bert.Refresh(), 1);
        // 20.48 is not a whole number, so each second shows 20 or 21, and five seconds total 102
        // or 103 (5 × 20.48 = 102.4).
        EXPECT_GE(bert.GetBitErrors(), 20u);
        EXPECT_LE(bert.GetBitErrors(), 21u);
        total += bert.GetBitErrors();
    }
    EXPECT_GE(total, 102u);
    EXPECT_LE(total, 103u);
    // Mode 0 stops rate insertion, and the next Refresh counts no errors.
    ins.SetMode(0);
    advanceMs(2000);
    bert.Refresh();
    EXPECT_EQ(bert.GetBitErrors(), 0u);
    // One single insertion shows as exactly one error.
    ins.InsertSingle();
    advanceMs(1000);
    bert.Refresh();
    EXPECT_EQ(bert.GetBitErrors(), 1u);

    // The bit-error-rate knob adds to whatever is inserted.
    board().setBitErrorRate(1e-6);
    // The five seconds before the loop pass unread. The five read seconds at 1e-6 of 2048000 bits,
    // 2.048 a second, total 10.24, hence 10 or 11.
    advanceMs(5000);
    std::uint32_t knob = 0;
    for (int s = 0; s < 5; ++s) {
        advanceMs(1000);
        bert.Refresh();
        knob += bert.GetBitErrors();
    }
    EXPECT_GE(knob, 10u);
    EXPECT_LE(knob, 11u);
    board().setBitErrorRate(0);

    // DSP program 0: FAS errors at 1E-3 of 4000 words, and single CRC-4 errors.
    startProgram0();
    // FAS at 1E-3 of 4000 words is 4 a second. ReadStatus reports 4, one second's worth, although
    // two seconds passed.
    line.SetFraming(CE1Line::kPcm31Crc);
    ins.SetType(1);
    ins.SetRate(1);
    ins.SetMode(1);
    advanceMs(2000);
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_EQ(line.GetFasErrors(), 4);
    EXPECT_EQ(line.GetCrc4Errors(), 0);
    // In single mode for type 3, the two InsertSingle calls below show as two CRC-4 errors.
    ins.SetType(3);
    ins.SetMode(0);
    advanceMs(2000);
    line.ReadStatus();
    EXPECT_EQ(line.GetFasErrors(), 0);
    ins.InsertSingle();
    ins.InsertSingle();
    advanceMs(1000);
    line.ReadStatus();
    EXPECT_EQ(line.GetCrc4Errors(), 2);
    ins.SetType(2);
    ins.SetRate(5); // 1E-7 of the line rate: 0.2048 a second
    ins.SetMode(1);
    std::uint32_t code = 0;
    for (int s = 0; s < 10; ++s) {
        advanceMs(1000);
        line.ReadStatus();
        code += line.GetCodeErrors();
    }
    EXPECT_GE(code, 1u);
    // Ten seconds at 0.2048 give about 2.048 code errors, so the check allows 1 to 3.
    EXPECT_LE(code, 3u);

    // A DSP reset (a program download) ends what it inserted.
    ins.SetType(1);
    // Rate 0 for type 1 gives 40 FAS errors a second, 1E-2 of 4000 words.
    ins.SetRate(0);
    advanceMs(2000);
    line.ReadStatus();
    EXPECT_EQ(line.GetFasErrors(), 40);
    // Reloading program 0 resets the DSP, so the FAS errors stop though type, rate and mode are
    // unchanged.
    startProgram0();
    advanceMs(2000);
    line.ReadStatus();
    EXPECT_EQ(line.GetFasErrors(), 0);
}

TEST_F(BertTest, DspProgram0CountsBlocksErroredBlocksAndSlipsEverySecond)
{
    loopLineA(CE1Line::kUnframed);
    CBertUnit::GetInstance().SetE1Pattern(2, 0);
    // The three slips a second set on the board come back as the DSP's slip count.
    board().setClockSlips(3);
    board().setBitErrorRate(5e-6); // about ten errors a second
    startProgram0();
    advanceMs(2000);
    CDspData& dsp = CDspData::GetInstance();
    // Unframed, the DSP counts 1000 blocks a second. 5e-6 of 2048000 bits is 10.24 errors, and a
    // block holding several counts once, hence 8 to 11.
    EXPECT_EQ(dsp.GetBlockCount(), 1000);
    EXPECT_GE(dsp.GetErroredBlockCount(), 8);
    EXPECT_LE(dsp.GetErroredBlockCount(), 11);
    EXPECT_EQ(dsp.GetClockSlips(), 3);
    // Framed, the DSP counts no blocks of its own.
    CE1Line::GetLineA().SetFraming(CE1Line::kPcm31);
    advanceMs(1000);
    EXPECT_EQ(dsp.GetBlockCount(), 0);
    EXPECT_EQ(dsp.GetErroredBlockCount(), 0);
}

TEST_F(BertTest, ErroredBlocksFollowTheBoardsSeed)
{
    // Many errors a second, so that where they fall shows in the count.
    auto run = [this](std::uint32_t seed) {
        // Each run begins with start(0) and then the seed, so two runs with seed 7 must give the
        // same four counts.
        start(0);
        board().setRandomSeed(seed);
        loopLineA(CE1Line::kUnframed);
        CBertUnit::GetInstance().SetE1Pattern(2, 0);
        // 819.2 errors a second over 1000 blocks means some blocks take two or more, which keeps
        // the count below 819.
        board().setBitErrorRate(4e-4); // 819 errors a second
        startProgram0();
        std::vector<std::uint16_t> counts;
        for (int s = 0; s < 4; ++s) {
            advanceMs(1000);
            counts.push_back(CDspData::GetInstance().GetErroredBlockCount());
        }
        return counts;
    };
    const auto first = run(7);
    for (std::uint16_t c : first) {
        EXPECT_GT(c, 500) << "most of 819 errors hit a block of their own";
        EXPECT_LT(c, 819);
    }
    EXPECT_EQ(run(7), first);
    // A different seed moves where the errors fall, changing at least one of the four counts.
    EXPECT_NE(run(8), first);
}

TEST_F(BertTest, EachAlarmTypeShowsAtTheReceiverOfTheLoopedLine)
{
    CE1Line& line = CE1Line::GetLineA();
    loopLineA(CE1Line::kPcm30Crc);
    CAlarmInsertion& alarm = CAlarmInsertion::GetInstance();
    advanceMs(1000);
    ASSERT_EQ(line.ReadStatus(), 1);
    // Bitwise OR of the seven flags, 0 only when none of them is set.
    ASSERT_EQ(line.IsSignalLoss() | line.IsAis() | line.IsFrameLoss() | line.IsCrcMfLoss() |
                  line.IsCasMfLoss() | line.IsRemoteAlarm() | line.IsRemoteMfAlarm(),
              0);
    struct Case {
        std::uint32_t type;
        int (CE1Line::*flag)() const;
        const char* name;
    };
    // Types 1 to 7 each raise one receiver flag, and type 0 removes the alarm again.
    const Case cases[] = {
        {1, &CE1Line::IsSignalLoss, "loss of signal"},     {2, &CE1Line::IsAis, "AIS"},
        {3, &CE1Line::IsFrameLoss, "frame loss"},          {4, &CE1Line::IsCrcMfLoss, "CRC-4 MF loss"},
        {5, &CE1Line::IsCasMfLoss, "CAS MF loss"},         {6, &CE1Line::IsRemoteAlarm, "remote alarm"},
        {7, &CE1Line::IsRemoteMfAlarm, "MF remote alarm"},
    };
    for (const Case& c : cases) {
        alarm.SetAlarmType(c.type);
        EXPECT_EQ(alarm.GetAlarmType(), c.type);
        ASSERT_EQ(line.ReadStatus(), 1);
        EXPECT_NE((line.*c.flag)(), 0) << c.name;
        // Back to nothing: no defect of the type stays on the line.
        alarm.SetAlarmType(0);
        ASSERT_EQ(line.ReadStatus(), 1);
        EXPECT_EQ(line.IsSignalLoss() | line.IsAis() | line.IsFrameLoss() | line.IsCrcMfLoss() |
                      line.IsCasMfLoss() | line.IsRemoteAlarm() | line.IsRemoteMfAlarm(),
                  0)
            << "after " << c.name;
    }

    // The remote alarm of a CRC-4 line goes in the A bits of register 212.
    board().clearTrace();
    alarm.SetAlarmType(6);
    const Commands c = commands();
    ASSERT_GE(c.size(), 2u);
    // The order checked: registers 120 and 121 first, then 212 and 218 to FF, then the mask of
    // register 54 last, with no O1 209=20.
    EXPECT_EQ(c.back(), "A1 54=FC");
    EXPECT_EQ(c[c.size() - 2], "W1 212=FF 218=FF");
    EXPECT_EQ(std::count(c.begin(), c.end(), "O1 209=20"), 0);
    EXPECT_EQ(c[c.size() - 3], "O1 120=01 121=10");
    // Without CRC-4, the A bit of the NFAS word.
    line.SetFraming(CE1Line::kPcm30);
    board().clearTrace();
    alarm.SetAlarmType(6);
    // Without CRC-4 the sequence ends with O1 209=20, and the receiver shows the remote alarm.
    EXPECT_EQ(commands().back(), "O1 209=20");
    ASSERT_EQ(line.ReadStatus(), 1);
    EXPECT_NE(line.IsRemoteAlarm(), 0);
    // Type 4 pauses 100 ms between its two steps.
    const std::int64_t t0 = now();
    alarm.SetAlarmType(4);
    EXPECT_GE(now() - t0, 100);
}

TEST_F(BertTest, ErrorRateStatisticsCountUnitsErrorsAndErrorFreeSeconds)
{
    CLineStatus& status = CLineStatus::GetLineA();
    CE1Line& line = CE1Line::GetLineA();
    // Line A measures 2048000 Hz and line B 2047000; code-error units follow the channel's line.
    const FrequencyLinkScope scope([](int lineA) { return lineA ? 2048000u : 2047000u; });
    CFasErrorStat fas(&status, &line);
    CCodeErrorStat code(&status, &line);
    CCrc4ErrorStat crc4(&status, &line);
    CEbitErrorStat ebit(&status, &line);
    EXPECT_EQ(fas.GetErrorFreeRatio(), 0.0f) << "before the first second";

    // AIS: the units count, its masked errors do not, nor is the second error-free.
    status.Clear();
    status.SetAis(1);
    status.SetFasErrors(7);
    status.ApplyAlarmMasking();
    fas.OnSecond();
    // FAS units are 4000 a second. The seven FAS errors were masked by AIS, yet the AIS second is
    // still not error-free.
    EXPECT_EQ(fas.GetUnits(), 4000u);
    EXPECT_EQ(fas.GetErrors(), 0u);
    EXPECT_EQ(fas.GetElapsedSeconds(), 1u);
    EXPECT_EQ(fas.GetErrorFreeSeconds(), 0u);
    EXPECT_EQ(fas.GetErrorFreeRatio(), 0.0f);
    // A clean second, then signal loss: no units, not error-free, average untouched.
    status.Clear();
    fas.OnSecond();
    EXPECT_EQ(fas.GetErrorFreeSeconds(), 1u);
    // One error-free second out of two elapsed gives 0.5.
    EXPECT_FLOAT_EQ(fas.GetErrorFreeRatio(), 0.5f);
    status.SetSignalLoss(1);
    fas.OnSecond();
    EXPECT_EQ(fas.GetUnits(), 0u);
    // The signal-loss second adds no units, so the total stays at 2 × 4000.
    EXPECT_EQ(fas.GetTotalUnits(), 8000u);
    EXPECT_EQ(fas.GetAverageRatio(), 0.0f);
    EXPECT_EQ(fas.GetErrorFreeSeconds(), 1u);

    // Code errors over the measured frequency of the channel's line.
    status.Clear();
    status.SetCodeErrors(2);
    code.OnSecond();
    EXPECT_EQ(code.GetUnits(), 2048000u);
    // 2 errors over 2048000 bits is about 9.77e-7.
    EXPECT_NEAR(code.GetCurrentRatio(), 9.77e-7, 1e-9);
    EXPECT_EQ(code.GetErrorFreeSeconds(), 0u);
    // SetLineA(0) switches to line B's 2047000 Hz; the 2 code errors are still set, so the totals
    // are 4 errors over 2048000 + 2047000 = 4095000 units.
    code.SetLineA(0);
    code.OnSecond();
    EXPECT_EQ(code.GetUnits(), 2047000u);
    EXPECT_EQ(code.GetTotalErrors(), 4u);
    EXPECT_FLOAT_EQ(code.GetAverageRatio(), 4.0f / 4095000.0f);

    // The multiframe statistics: any multiframe loss spoils the second.
    struct Case {
        void (CLineStatus::*set)(std::uint32_t);
        bool fasFree, crcFree;
    };
    // CAS or CRC-4 multiframe loss spoils only the CRC-4 and E-bit seconds, frame loss spoils all
    // three, and a remote alarm spoils none.
    for (const Case c :
         {Case{&CLineStatus::SetCasMfLoss, true, false}, Case{&CLineStatus::SetCrcMfLoss, true, false},
          Case{&CLineStatus::SetFrameLoss, false, false}, Case{&CLineStatus::SetRemoteAlarm, true, true}}) {
        status.Clear();
        (status.*c.set)(1);
        const auto fasBefore = fas.GetErrorFreeSeconds(), crcBefore = crc4.GetErrorFreeSeconds(),
                   ebitBefore = ebit.GetErrorFreeSeconds();
        fas.OnSecond();
        crc4.OnSecond();
        ebit.OnSecond();
        // CRC-4 units are 1000 a second, even in a second of frame loss.
        EXPECT_EQ(crc4.GetUnits(), 1000u);
        EXPECT_EQ(fas.GetErrorFreeSeconds() - fasBefore, c.fasFree ? 1u : 0u);
        EXPECT_EQ(crc4.GetErrorFreeSeconds() - crcBefore, c.crcFree ? 1u : 0u);
        EXPECT_EQ(ebit.GetErrorFreeSeconds() - ebitBefore, c.crcFree ? 1u : 0u);
    }

    // Reset keeps the values of a loaded result.
    fas.SetStoredEfsRatio(0.25f);
    // A total of 1 << 40 shows that the totals hold more than 32 bits. Reset zeroes it, while
    // GetBasicEfs still returns the stored 0.25.
    fas.SetTotalErrors(1ull << 40);
    EXPECT_EQ(fas.GetTotalErrors(), 1ull << 40);
    fas.Reset();
    EXPECT_EQ(fas.GetTotalErrors(), 0u);
    EXPECT_EQ(fas.GetElapsedSeconds(), 0u);
    EXPECT_EQ(fas.GetBasicEfs(), 0.25f);
}

TEST_F(BertTest, BlockStatisticAddsBackgroundErrorsOnlyBelowThirtyPercent)
{
    CBlockErrorStat& blocks = CBlockErrorStat::GetInstance();
    CLineStatus& status = CLineStatus::GetLineA();
    status.Clear();
    struct Case {
        std::uint16_t blocks, errored;
        std::uint64_t background;
    };
    std::uint64_t totalErrored = 0;
    // 300 errored of 1000 blocks (30%) adds no background errors, and 299 adds 299. The later
    // seconds have no errored blocks and add nothing, so the total stays 299.
    for (const Case c : {Case{1000, 300, 0}, Case{1000, 299, 299}, Case{1000, 0, 299}, Case{0, 0, 299}}) {
        board().setDspWord(0x3EF9, c.blocks);
        board().setDspWord(0x3EFA, c.errored);
        blocks.OnSecond();
        totalErrored += c.errored;
        EXPECT_EQ(blocks.GetTotalBackgroundErrors(), c.background) << c.errored << " of " << c.blocks;
        EXPECT_EQ(blocks.GetTotalErroredBlocks(), totalErrored);
    }
    EXPECT_EQ(blocks.GetTotalBlocks(), 3000u);
    // 3000 blocks from the three cases with blocks; 300 + 299 + 0 + 0 = 599 errored.
    EXPECT_FLOAT_EQ(blocks.GetAverageBlockErrorRatio(), 599.0f / 3000.0f);
    // The current ratio comes from the last second, 0 of 0 blocks, and is 0.
    EXPECT_EQ(blocks.GetBlockErrorRatio(), 0.0f);

    // Signal loss: the errored blocks of the second go, nothing is added.
    board().setDspWord(0x3EF9, 1000);
    board().setDspWord(0x3EFA, 100);
    // A plain second adds 1000 blocks for 4000. The signal-loss second then reports its own 1000
    // blocks with 0 errored but adds none to the total.
    blocks.OnSecond();
    status.SetSignalLoss(1);
    blocks.OnSecond();
    EXPECT_EQ(blocks.GetBlocksThisSecond(), 1000u);
    EXPECT_EQ(blocks.GetErroredBlocksThisSecond(), 0u);
    EXPECT_EQ(blocks.GetTotalBlocks(), 4000u);
    blocks.Reset();
    EXPECT_EQ(blocks.GetTotalBlocks() + blocks.GetTotalErroredBlocks() + blocks.GetTotalBackgroundErrors(),
              0u);

    // Bit 7 (0x80) of page register 0x901 follows the argument.
    blocks.SetCtl901Bit7(1);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x901) & 0x80, 0x80u);
    blocks.SetCtl901Bit7(0);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x901) & 0x80, 0x00u);
}

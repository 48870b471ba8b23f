// The character pattern checker: its rows, the strobes of a pattern change,
// and the once-a-second hunt, compare and loss on characters that arrive in
// the simulated board's character FIFO.
#include "CBoardControl.h"
#include "CPatternChecker.h"
#include "engine_fixture.h"

#include <string>
#include <vector>

using qv::BusWrite;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes hex(const std::string& text)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes ascii(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes rowOf(int kind)
{
    const auto& row = CPatternChecker::PatternRows()[kind];
    return Bytes(row.begin(), row.begin() + CPatternChecker::PatternLength(kind));
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes repeat(std::uint8_t c, int n)
{
    return Bytes(static_cast<std::size_t>(n), c);
}

struct Second {
    std::uint32_t chars, errors;
    int loss;
};

class PatternCheckerTest : public EngineTest {
  protected:
    // Only what a test hands the FIFO arrives: the looped generator is off.
    void SetUp() override
    {
        EngineTest::SetUp();
        board().setCharacterLoop(false);
    }
    CPatternChecker& checker() { return CPatternChecker::GetInstance(); }
    // The bytes arrive, are drained over a second and checked.
    Second second(const Bytes& arriving)
    {
        board().receiveCharacters(arriving);
        run(1000);
        checker().OnSecond();
        return {checker().GetCharsThisSecond(), checker().GetErrorsThisSecond(), checker().IsPatternLost()};
    }
};

void expectSecond(const Second& got, Second want, const char* what)
{
    EXPECT_EQ(got.chars, want.chars) << what;
    EXPECT_EQ(got.errors, want.errors) << what;
    EXPECT_EQ(got.loss, want.loss) << what;
}

} // namespace

TEST(PatternRows, AreTheFoxSentenceInAsciiAndCodePage037)
{
    const std::string shortText = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890";
    const std::string longText = shortText + " DE ";
    // The code page 037 text as iconv -f ASCII -t IBM037 gives it.
    const Bytes longEbcdic =
        hex("e3c8c540d8e4c9c3d240c2d9d6e6d540c6d6e740d1e4d4d7e240d6e5c5d940e3c8c540d3c1e9e840"
            "c4d6c740f1f2f3f4f5f6f7f8f9f040c4c540");
    const Bytes shortEbcdic(longEbcdic.begin(), longEbcdic.begin() + 54);
    EXPECT_EQ(rowOf(0), hex("0a0d0a0d") + ascii(shortText));
    EXPECT_EQ(rowOf(1), hex("0d0a0302") + ascii(longText));
    EXPECT_EQ(rowOf(2), hex("250d250d") + shortEbcdic);
    EXPECT_EQ(rowOf(3), hex("0d250302") + longEbcdic);
}

TEST_F(PatternCheckerTest, SetPatternWritesTheKindAndStrobesAndStartsTheDrain)
{
    checker();
    board().clearTrace();
    checker().SetPattern(11);
    EXPECT_EQ(checker().GetKind(), 2);
    EXPECT_TRUE(checker().IsRunning());
    std::vector<BusWrite> b03;
    std::vector<BusWrite> b04;
    for (const BusWrite& w : board().trace()) {
        if (w.block == qv::BusBlock::Page && w.offset == 0xB03)
            b03.push_back(w);
        if (w.block == qv::BusBlock::Page && w.offset == 0xB04)
            b04.push_back(w);
    }
    ASSERT_FALSE(b04.empty()) << traceText();
    EXPECT_EQ(b04.back().value & 0x03, 2u);
    // Bit 4 first; bit 6 up and down; bit 5 up for 5 ms, then down; bit 1 last.
    ASSERT_GE(b03.size(), 5u) << traceText();
    EXPECT_NE(b03[0].value & 0x10, 0u);
    std::size_t i = 1;
    while (i < b03.size() && !(b03[i].value & 0x40))
        ++i;
    ASSERT_LT(i + 4, b03.size() + 1) << traceText();
    EXPECT_EQ(b03[i + 1].value & 0x40, 0u);
    EXPECT_NE(b03[i + 2].value & 0x20, 0u);
    EXPECT_EQ(b03[i + 3].value & 0x20, 0u);
    EXPECT_GE(b03[i + 3].atMs - b03[i + 2].atMs, 5);
    EXPECT_GE(b03[i + 2].atMs - b04.back().atMs, 5);
    EXPECT_NE(b03.back().value & 0x02, 0u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0xB03) & 0x12, 0x12u);

    // Another code keeps the kind and writes no kind.
    board().clearTrace();
    checker().SetPattern(7);
    EXPECT_EQ(checker().GetKind(), 2);
    for (const BusWrite& w : board().trace())
        EXPECT_FALSE(w.block == qv::BusBlock::Page && w.offset == 0xB04) << traceText();

    checker().Stop();
    EXPECT_FALSE(checker().IsRunning());
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0xB03) & 0x02, 0u);
}

TEST_F(PatternCheckerTest, HuntsComparesAndLosesThePatternSecondBySecond)
{
    checker().SetPattern(9);
    const Bytes row = rowOf(0);
    // Hunting with nothing arrived: loss with 0 characters.
    expectSecond(second({}), {0, 0, 1}, "nothing while hunting");
    // Junk, then the prefix: all hunted bytes are errors; "T" is next.
    expectSecond(second(hex("55") + hex("0a0d0a0d") + ascii("T")), {6, 5, 0}, "synchronised");
    expectSecond(second({}), {0, 0, 0}, "nothing while synchronised");
    // 15 wrong (in place of "HE QUICK BROWN ") and one right ("F"): 15 errors, no loss.
    expectSecond(second(repeat('x', 15) + ascii("F")), {16, 15, 0}, "15 wrong");
    // One right ("O"), then 16 wrong in a row: loss, those 16 not counted.
    expectSecond(second(ascii("O") + repeat('x', 16)), {17, 0, 1}, "16 wrong");
    // Hunting again: the full row synchronises and then checks clean.
    expectSecond(second(row + row), {116, 4, 0}, "resynchronised");
}

TEST_F(PatternCheckerTest, RowsWrapAtTheirLength)
{
    struct Case {
        int code, kind, length;
    };
    for (const Case c : {Case{9, 0, 58}, Case{10, 1, 62}, Case{11, 2, 58}, Case{12, 3, 62}}) {
        checker().SetPattern(c.code);
        const Bytes row = rowOf(c.kind);
        ASSERT_EQ(static_cast<int>(row.size()), c.length);
        // Three rows and the next one's start; the first prefix is hunted.
        expectSecond(second(row + row + row + Bytes(row.begin(), row.begin() + 10)),
                     {static_cast<std::uint32_t>(3 * c.length + 10), 4, 0}, "kind");
    }
    // Another code restarts hunting with the previous kind (3).
    checker().SetPattern(13);
    expectSecond(second(rowOf(3)), {62, 4, 0}, "restart with kind 3");
}

TEST_F(PatternCheckerTest, LossStraddlingTwoSecondsNeverCountsBelowZero)
{
    checker().SetPattern(9);
    expectSecond(second(hex("0a0d0a0d")), {4, 4, 0}, "synchronised");
    expectSecond(second(repeat('x', 10)), {10, 10, 0}, "10 wrong");
    expectSecond(second(repeat('x', 6)), {6, 0, 1}, "6 more wrong");
}

TEST_F(PatternCheckerTest, RingWrapsAt6120)
{
    checker().SetPattern(10);
    Bytes many;
    while (many.size() < 6000)
        many = many + rowOf(1);
    expectSecond(second(many), {static_cast<std::uint32_t>(many.size()), 4, 0}, "first");
    expectSecond(second(many), {static_cast<std::uint32_t>(many.size()), 0, 0}, "across the wrap");
}

namespace {

// The datacom line looped back: the FPGA's character generator sends the row
// the checker selected, at the rate and in the format the datacom port set.
class LoopedPatternCheckerTest : public EngineTest {
  protected:
    CPatternChecker& checker() { return CPatternChecker::GetInstance(); }
    // 9600 bit/s, 8 data bits, no parity, 1 stop bit: 960 characters a second.
    void selectAsync9600()
    {
        CBoardControl& board = CBoardControl::GetInstance();
        board.SetB04Bits2To4(3);
        board.Write802(0x03);
        board.SetB04Bits2To4(0);
        board.Write801(9);
    }
    Second nextSecond()
    {
        run(1000);
        checker().OnSecond();
        return {checker().GetCharsThisSecond(), checker().GetErrorsThisSecond(), checker().IsPatternLost()};
    }
};

} // namespace

TEST_F(LoopedPatternCheckerTest, Kind2At9600ChecksCleanThenCountsErrorsAndLoss)
{
    selectAsync9600();
    checker().SetPattern(11);
    // The first second hunts the four prefix bytes.
    expectSecond(nextSecond(), {960, 4, 0}, "synchronised");
    for (int s = 0; s < 5; ++s)
        expectSecond(nextSecond(), {960, 0, 0}, "clean");

    // One error on each pulse of 0xB03 bit 7.
    CBoardControl::GetInstance().SetB03Bit7(1);
    CBoardControl::GetInstance().SetB03Bit7(0);
    expectSecond(nextSecond(), {960, 1, 0}, "pulsed");

    // One character in a hundred wrong: counted, and too few in a row to lose it.
    board().setCharacterErrorRate(0.01);
    std::uint32_t errors = 0;
    for (int s = 0; s < 5; ++s) {
        const Second got = nextSecond();
        EXPECT_EQ(got.chars, 960u);
        EXPECT_EQ(got.loss, 0);
        errors += got.errors;
    }
    EXPECT_GT(errors, 10u);
    EXPECT_LT(errors, 100u);

    // Every character wrong: 16 in a row lose the pattern and are not
    // counted; the rest of the second is hunted, each an error.
    board().setCharacterErrorRate(1.0);
    expectSecond(nextSecond(), {960, 960 - 16, 1}, "lost");
    expectSecond(nextSecond(), {960, 960, 1}, "hunting");
    checker().Stop();
}

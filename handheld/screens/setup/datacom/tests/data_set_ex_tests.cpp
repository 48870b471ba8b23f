// The datacom pattern page without a window: pattern and standard captions,
// the inversion's enabling, error insertion, resolution, and the rate and
// character rules a character pattern brings to the asynchronous page.
#include "data_set_ex2_model.h"
#include "data_set_ex_model.h"
#include "datacom_fakes.h"
#include "terminal_fakes.h"

#include <gtest/gtest.h>

namespace {

using M = DataSetExModel;
using A = DataSetEx2Model;

class DataSetExTest : public SetupPageTest {
  protected:
    FakeDatacom engine;
    ScriptedPopups popups;

    // The helper takes the controls themselves, so the same reader serves both the pattern page
    // and the linked asynchronous page.
    static QString text(const EditorControls& c, int id) { return c.At(id).text; }
};

} // namespace

TEST_F(DataSetExTest, CaptionsByPatternAndInversion)
{
    // Patterns 0-4 are sequences: the inversion is enabled and reads off or on. They count as
    // ITU-T uninverted, except 2^15-1, which counts as ITU-T only when inverted. Codes 5 and above
    // show "Нет" for inversion and standard, and disable the inversion. Code 8 shows the user word
    // in hex with "(32BIT)". The error type reads BIT in every case.
    struct Case {
        std::uint8_t pattern, inversion;
        const char* caption;
        const char* inversionText;
        const char* standard;
    };
    const Case cases[] = {
        {0, 0, "2^20-1", "Выключена", "ITU-T"},
        {0, 1, "2^20-1", "Включена", "NON ITU-T"},
        {1, 0, "2^15-1", "Выключена", "NON ITU-T"},
        {1, 1, "2^15-1", "Включена", "ITU-T"},
        {2, 0, "2^11-1", "Выключена", "ITU-T"},
        {3, 1, "2^9-1", "Включена", "NON ITU-T"},
        {4, 0, "2^6-1", "Выключена", "ITU-T"},
        {5, 0, "1111", "Нет", "Нет"},
        {7, 1, "1010", "Нет", "Нет"},
        {8, 0, "ecf0ecf0(32BIT)", "Нет", "Нет"},
        {9, 0, "QBF1", "Нет", "Нет"},
        {12, 0, "QBF4", "Нет", "Нет"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pattern) << "/" << int(c.inversion));
        engine.pattern = c.pattern;
        engine.polarity = c.inversion;
        engine.userWord = 0xECF0ECF0;
        // The second argument reaches the pattern pop-up as its second value. It is 0 where the
        // character patterns are left out and 1 where they are offered.
        M m(engine, 1);
        m.Init();
        EXPECT_EQ(text(m.Controls(), M::kPattern), QString::fromUtf8(c.caption));
        EXPECT_EQ(text(m.Controls(), M::kInversion), QString::fromUtf8(c.inversionText));
        EXPECT_EQ(text(m.Controls(), M::kStandard), QString::fromUtf8(c.standard));
        EXPECT_EQ(m.Controls().At(M::kInversion).enabled, c.pattern <= 4);
        EXPECT_EQ(text(m.Controls(), M::kErrorType), QStringLiteral("BIT"));
    }
}

TEST_F(DataSetExTest, AFixedWordDisablesTheInversionUntilASequenceReturns)
{
    engine.pattern = 1;
    engine.polarity = 0;
    M m(engine, 0);
    m.Init();
    // The first inversion answer cancels, so the standard stays NON ITU-T. Answer 1 turns the
    // inversion on, which makes 2^15-1 ITU-T. Fixed word 5 then disables the inversion. Sequence 3
    // enables it again with the stored inversion still on. The 0x77 in the answers is never sent.
    popups.answers = {std::monostate{}, 1, E1PatternValue{5, 0x77}, E1PatternValue{3, 0x77}};
    m.OnCommand(M::kInversion, popups);
    EXPECT_EQ(text(m.Controls(), M::kStandard), QStringLiteral("NON ITU-T"));
    m.OnCommand(M::kInversion, popups);
    EXPECT_EQ(text(m.Controls(), M::kStandard), QStringLiteral("ITU-T"));
    m.OnCommand(M::kPattern, popups);
    EXPECT_EQ(text(m.Controls(), M::kPattern), QStringLiteral("1111"));
    EXPECT_EQ(text(m.Controls(), M::kInversion), QStringLiteral("Нет"));
    EXPECT_FALSE(m.Controls().At(M::kInversion).enabled);
    EXPECT_EQ(text(m.Controls(), M::kStandard), QStringLiteral("Нет"));
    m.OnCommand(M::kPattern, popups);
    EXPECT_EQ(text(m.Controls(), M::kPattern), QStringLiteral("2^9-1"));
    EXPECT_TRUE(m.Controls().At(M::kInversion).enabled);
    EXPECT_EQ(text(m.Controls(), M::kInversion), QStringLiteral("Включена"));
    EXPECT_EQ(text(m.Controls(), M::kStandard), QStringLiteral("NON ITU-T"));
    // Synchronous: the editor opens without the character patterns.
    ASSERT_EQ(popups.dataPatterns.size(), 2u);
    // The first pattern pop-up is preset with the current code 1 and the engine's word 0.
    EXPECT_EQ(popups.dataPatterns[0], (std::pair<E1PatternValue, int>{{1, 0}, 0}));
    EXPECT_EQ(engine.calls, QStringList({"SetPolarity(1)", "SetPattern(5,0x0)", "SetPattern(3,0x0)"}));
}

TEST_F(DataSetExTest, TheUserWordIsTakenWithCodeEightOnlyAndAlwaysSent)
{
    engine.pattern = 0;
    engine.userWord = 0x55;
    M m(engine, 1);
    m.Init();
    // For code 2, the engine's stored word 0x55 goes out rather than the 0x99 in the answer. Code
    // 8 takes the word from the answer. The cancel sends nothing.
    popups.answers = {E1PatternValue{2, 0x99}, E1PatternValue{8, 0x55}, E1PatternValue{8, 0xECF0ECF0},
                      std::monostate{}};
    for (int i = 0; i < 4; ++i)
        m.OnCommand(M::kPattern, popups);
    // The second pop-up is preset with the current code and the stored word, not with the word
    // last answered.
    EXPECT_EQ(popups.dataPatterns.at(1).first, (E1PatternValue{2, 0x55}));
    EXPECT_EQ(popups.dataPatterns.at(1).second, 1);
    EXPECT_EQ(text(m.Controls(), M::kPattern), QStringLiteral("ecf0ecf0(32BIT)"));
    EXPECT_EQ(engine.calls,
              QStringList({"SetPattern(2,0x55)", "SetPattern(8,0x55)", "SetPattern(8,0xecf0ecf0)"}));
}

TEST_F(DataSetExTest, ErrorInsertionRowsAndWhatEachSends)
{
    struct Case {
        std::uint8_t mode, ratio;
        int presetRow;
        int chosenRow;
        const char* caption;
        const char* calls;
    };
    // Row 0 is off and sends mode 2. Row 1 is single and sends mode 0. A row r of 2 or more is a
    // rate of 1E-r and sends mode 1 with ratio r-2; for example, row 7 sends ratio 5. The preset
    // is worked out the other way, so mode 1 with ratio 3 presets row 5. Off and single send the
    // stored ratio again.
    const Case cases[] = {
        {1, 3, 5, 0, "Выключено", "SetErrorMode(2),SetErrorRatio(3)"},
        {2, 4, 0, 1, "Одиночная", "SetErrorMode(0),SetErrorRatio(4)"},
        {0, 0, 1, 3, "1E-3", "SetErrorMode(1),SetErrorRatio(1)"},
        {2, 0, 0, 7, "1E-7", "SetErrorMode(1),SetErrorRatio(5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FakeDatacom e;
        e.errorMode = c.mode;
        e.errorRatio = c.ratio;
        ScriptedPopups p;
        M m(e, 0);
        m.Init();
        p.answers = {c.chosenRow};
        m.OnCommand(M::kErrorInsert, p);
        ASSERT_EQ(p.choices.size(), 1u);
        EXPECT_EQ(p.choices[0].popup, SetupChoice::ErrorInsert);
        EXPECT_EQ(p.choices[0].preset, c.presetRow);
        // arg1 and arg2 are 0 here. arg2 becomes 1 under a character pattern, which shortens the
        // list.
        EXPECT_EQ(p.choices[0].arg1, 0);
        EXPECT_EQ(p.choices[0].arg2, 0);
        EXPECT_EQ(text(m.Controls(), M::kErrorInsert), QString::fromUtf8(c.caption));
        EXPECT_EQ(e.calls.join(','), QString::fromLatin1(c.calls));
    }
    // Without Init, and with no answer in the script, the pop-up ends without OK and nothing
    // reaches the engine.
    M m(engine, 0);
    m.OnCommand(M::kErrorInsert, popups); // cancelled
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(DataSetExTest, ResolutionGoesToTheEventPeriod)
{
    // The pop-up is preset with the event-period code itself. Code 2 reads "1 Часы" and answer 1
    // reads "15 минут".
    engine.eventPeriod = 2;
    M m(engine, 0);
    m.Init();
    EXPECT_EQ(text(m.Controls(), M::kResolution), QStringLiteral("1 Часы"));
    popups.answers = {1};
    m.OnCommand(M::kResolution, popups);
    EXPECT_EQ(popups.choices.at(0).popup, SetupChoice::StatisticInternal);
    EXPECT_EQ(popups.choices.at(0).preset, 2);
    EXPECT_EQ(text(m.Controls(), M::kResolution), QStringLiteral("15 минут"));
    EXPECT_EQ(engine.calls, QStringList({"SetEventPeriod(1)"}));
}

// Asynchronous, 5-bit characters with 1.5 stop bits at 57.6 kb/s, errors at
// 1E-3: QBF2 brings the rate to 38.4 kb/s, 8-bit characters with one stop
// bit and single errors, on the engine and on the linked page.
TEST_F(DataSetExTest, ACharacterPatternMovesRateFormatAndErrorsOfTheLinkedPage)
{
    // Transmission mode 1 is asynchronous and mode 0 synchronous, as the cases further down show.
    engine.mode = 1;
    engine.pattern = 1;
    engine.userWord = 0xECF0ECF0;
    engine.dataLen = 0;
    engine.stopBit = 1;
    engine.txRate = 12;
    engine.errorMode = 1;
    engine.errorRatio = 1;
    M m(engine, 1);
    A async(engine);
    m.Init();
    async.Init();
    // Linking the asynchronous page makes it follow a pattern change at once, with no second Init.
    m.SetAsyncPage(&async);
    EXPECT_EQ(text(m.Controls(), M::kErrorInsert), QStringLiteral("1E-3"));
    EXPECT_EQ(text(async.Controls(), A::kRate), QStringLiteral("57.6kb/s"));
    EXPECT_EQ(text(async.Controls(), A::kCharacterLength), QStringLiteral("5"));

    // The answers are character pattern 10 for the pattern pop-up, then row 1 for the error
    // pop-up.
    popups.answers = {E1PatternValue{10, 0}, 1};
    m.OnCommand(M::kPattern, popups);
    // The calls go out in this order: the pattern with the stored user word, rate 12 (57.6) down
    // to 11 (38.4), 8-bit characters, one stop bit, then single errors in place of the 1E-3 rate.
    EXPECT_EQ(engine.calls, QStringList({"SetPattern(10,0xecf0ecf0)", "SetTxRate(11)", "SetDataLen(3)",
                                         "SetStopBit(0)", "SetErrorMode(0)"}));
    EXPECT_EQ(text(async.Controls(), A::kRate), QStringLiteral("38.4kb/s"));
    EXPECT_EQ(text(async.Controls(), A::kCharacterLength), QStringLiteral("8"));
    EXPECT_FALSE(async.Controls().At(A::kCharacterLength).enabled);
    EXPECT_EQ(text(async.Controls(), A::kStopBits), QStringLiteral("1"));
    EXPECT_EQ(text(m.Controls(), M::kErrorInsert), QStringLiteral("Одиночная"));
    EXPECT_EQ(text(m.Controls(), M::kInversion), QStringLiteral("Нет"));

    // Only "Выключено" and "Одиночная" are offered now.
    m.OnCommand(M::kErrorInsert, popups);
    // The preset is row 1, single. arg2 = 1 marks the shorter list a character pattern brings.
    EXPECT_EQ(popups.choices.back().preset, 1);
    EXPECT_EQ(popups.choices.back().arg2, 1);

    // A bit pattern gives the character length back.
    popups.answers = {E1PatternValue{0, 0}};
    // Going back to bit pattern 0 enables the length button again, and the 8 bits stay as they
    // were.
    m.OnCommand(M::kPattern, popups);
    EXPECT_TRUE(async.Controls().At(A::kCharacterLength).enabled);
    EXPECT_EQ(text(async.Controls(), A::kCharacterLength), QStringLiteral("8"));
}

TEST_F(DataSetExTest, RatesTheCharacterCheckerTakesAreKept)
{
    struct Case {
        std::uint8_t rate, errorMode, transmission;
        bool rateMoves, errorsMove;
    };
    // On an asynchronous engine, pattern 11 moves rates 0, 1 and 12 to 11 and keeps rates 2 and
    // 11. It turns an error rate (mode 1) into single errors. Modes 0 and 2 are not written again.
    const Case cases[] = {
        {0, 1, 1, true, true},
        {1, 0, 1, true, false},
        {12, 2, 1, true, false},
        {2, 1, 1, false, true},
        {11, 1, 1, false, true},
        // A synchronous engine under an asynchronous page keeps its error rate.
        {5, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.rate) << "/" << int(c.errorMode) << "/" << int(c.transmission));
        FakeDatacom e;
        e.txRate = c.rate;
        e.errorMode = c.errorMode;
        e.mode = c.transmission;
        ScriptedPopups p;
        M m(e, 1);
        m.Init();
        p.answers = {E1PatternValue{11, 0}};
        m.OnCommand(M::kPattern, p);
        EXPECT_EQ(e.calls.contains(QStringLiteral("SetTxRate(11)")), c.rateMoves);
        EXPECT_EQ(e.calls.contains(QStringLiteral("SetErrorMode(0)")), c.errorsMove);
    }
    // The synchronous page's pattern page applies neither rule.
    engine.txRate = 12;
    engine.errorMode = 1;
    engine.mode = 0;
    // With selector 0, only SetPattern is sent, even though the rate is 12 and the errors are set
    // to a rate.
    M m(engine, 0);
    popups.answers = {E1PatternValue{9, 0}};
    m.OnCommand(M::kPattern, popups);
    EXPECT_EQ(engine.calls, QStringList({"SetPattern(9,0x0)"}));
}

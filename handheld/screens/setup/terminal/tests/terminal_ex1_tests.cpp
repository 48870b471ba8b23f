// The first further setting page of the termination test without a window:
// captions, the standard and the inversion's enabling, and what each
// pop-up's OK or Cancel does to the engine.
#include "terminal_fakes.h"
#include "terminal_set_ex1_model.h"

#include <gtest/gtest.h>

namespace {

class TerminalEx1Test : public SetupPageTest {
  protected:
    FakeTerminal engine;
    ScriptedPopups popups;

    QString text(const TerminalSetEx1Model& m, int id) const { return m.Controls().At(id).text; }
};

} // namespace

// The standard caption depends on both pattern and inversion. With the inversion off, patterns 1,
// 3 and 4 read ITU-T and patterns 0 and 2 read NON ITU-T. Switching the inversion on swaps each of
// them.
TEST_F(TerminalEx1Test, StandardByPatternAndInversion)
{
    struct Case {
        std::uint32_t pattern, inversion;
        const char* caption;
        const char* standard;
    };
    // Example rows: pattern 0 reads "ITU-T" only with inversion 1, while pattern 1 reads "ITU-T"
    // only with inversion 0.
    const Case cases[] = {
        {0, 0, "2^23-1", "NON ITU-T"}, {0, 1, "2^23-1", "ITU-T"},     {1, 0, "2^20-1", "ITU-T"},
        {1, 1, "2^20-1", "NON ITU-T"}, {2, 0, "2^15-1", "NON ITU-T"}, {2, 1, "2^15-1", "ITU-T"},
        {3, 0, "2^11-1", "ITU-T"},     {3, 1, "2^11-1", "NON ITU-T"}, {4, 0, "2^9-1", "ITU-T"},
        {4, 1, "2^9-1", "NON ITU-T"},
    };
    for (const Case& c : cases) {
        // Tags any failure in the loop with the pattern/inversion pair, so the failing row can be
        // found.
        SCOPED_TRACE(testing::Message() << c.pattern << "/" << c.inversion);
        engine.pattern = c.pattern;
        engine.polarity = c.inversion;
        // A fresh model per row, built after the engine fields are set, so each row reads only its
        // own values.
        TerminalSetEx1Model m(engine);
        m.UpdateControls();
        EXPECT_EQ(text(m, TerminalSetEx1Model::kPattern), QString::fromUtf8(c.caption));
        EXPECT_EQ(text(m, TerminalSetEx1Model::kStandard), QString::fromUtf8(c.standard));
        EXPECT_EQ(text(m, TerminalSetEx1Model::kInversion),
                  c.inversion ? QStringLiteral("Включена") : QStringLiteral("Выключена"));
        // For every one of the pseudo-random patterns 0 to 4, the inversion button stays enabled
        // whatever the polarity.
        EXPECT_TRUE(m.Controls().At(TerminalSetEx1Model::kInversion).enabled);
    }
}

// The page keeps only the low byte of the pattern, polarity and event period. So 0x108 reads as 8,
// and 0x202 reads as 2, shown as "1 Часы".
TEST_F(TerminalEx1Test, InitialCaptionsAndTheLowByteOfTheEngineValues)
{
    engine.pattern = 0x108; // low byte 8: the user word
    engine.userWord = 0xABC;
    engine.polarity = 0x101;
    engine.eventPeriod = 0x202;
    TerminalSetEx1Model m(engine);
    m.UpdateControls();
    EXPECT_EQ(m.Pattern(), 8u);
    // The user word is shown in lower-case hex followed by "(32BIT)", so 0xABC becomes
    // "abc(32BIT)".
    EXPECT_EQ(text(m, TerminalSetEx1Model::kPattern), QStringLiteral("abc(32BIT)"));
    EXPECT_EQ(text(m, TerminalSetEx1Model::kResolution), QStringLiteral("1 Часы"));
    // Pattern 8 is a fixed word. The standard and inversion both read "Нет" and the inversion is
    // disabled, even though the polarity's low byte is 1.
    EXPECT_EQ(text(m, TerminalSetEx1Model::kStandard), QStringLiteral("Нет"));
    EXPECT_EQ(text(m, TerminalSetEx1Model::kInversion), QStringLiteral("Нет"));
    EXPECT_FALSE(m.Controls().At(TerminalSetEx1Model::kInversion).enabled);
    EXPECT_EQ(text(m, StartSettingsEditor::kStartTypeId), QStringLiteral("Вручную"));

    // Pattern 9 has no caption, and both the pattern and standard texts come out empty rather than
    // failing.
    engine.pattern = 9;
    TerminalSetEx1Model unknown(engine);
    unknown.UpdateControls();
    EXPECT_EQ(text(unknown, TerminalSetEx1Model::kPattern), QString());
    EXPECT_EQ(text(unknown, TerminalSetEx1Model::kStandard), QString());
}

// The scripted answers are used in press order: the first press gets pattern 7 and the second gets
// pattern 4.
TEST_F(TerminalEx1Test, FixedWordsDisableTheInversionUntilAPseudoRandomPatternReturns)
{
    engine.pattern = 2;
    engine.polarity = 1;
    TerminalSetEx1Model m(engine);
    m.UpdateControls();

    popups.answers = {E1PatternValue{7, 0}, E1PatternValue{4, 0}};
    m.OnCommand(TerminalSetEx1Model::kPattern, popups);
    // Pattern 7 is a fixed word ("1010"). As with pattern 8, the inversion and standard drop to
    // "Нет" and the inversion is disabled.
    EXPECT_EQ(text(m, TerminalSetEx1Model::kPattern), QStringLiteral("1010"));
    EXPECT_EQ(text(m, TerminalSetEx1Model::kInversion), QStringLiteral("Нет"));
    EXPECT_FALSE(m.Controls().At(TerminalSetEx1Model::kInversion).enabled);
    EXPECT_EQ(text(m, TerminalSetEx1Model::kStandard), QStringLiteral("Нет"));

    m.OnCommand(TerminalSetEx1Model::kPattern, popups);
    // The second pop-up opens on the pattern chosen by the first OK (7), not on the value the
    // engine held at construction.
    EXPECT_EQ(popups.patterns.at(1).code, 7);
    EXPECT_EQ(text(m, TerminalSetEx1Model::kPattern), QStringLiteral("2^9-1"));
    EXPECT_TRUE(m.Controls().At(TerminalSetEx1Model::kInversion).enabled);
    // The inversion returns as "Включена" because the fixed pattern never changed the polarity of
    // 1. Pattern 4 with inversion 1 gives NON ITU-T, as in the table.
    EXPECT_EQ(text(m, TerminalSetEx1Model::kInversion), QStringLiteral("Включена"));
    EXPECT_EQ(text(m, TerminalSetEx1Model::kStandard), QStringLiteral("NON ITU-T"));
    // Each OK sends exactly one SetPattern, with the code and the user word in hex.
    EXPECT_EQ(engine.calls, QStringList({"SetPattern(7,0x0)", "SetPattern(4,0x0)"}));
}

// The user word from an answer is taken only when the code is 8. For any other code the page's own
// word (0x55) is sent and kept, so the 0x99 in the first answer is dropped.
TEST_F(TerminalEx1Test, UserWordIsTakenOnlyWithPatternEight)
{
    engine.pattern = 0;
    engine.userWord = 0x55;
    TerminalSetEx1Model m(engine);
    m.UpdateControls();
    popups.answers = {E1PatternValue{3, 0x99}, E1PatternValue{8, 0x1A2B}, std::monostate{}};
    m.OnCommand(TerminalSetEx1Model::kPattern, popups);
    // The first pop-up opens on the engine's pattern and user word.
    EXPECT_EQ(popups.patterns.at(0), (E1PatternValue{0, 0x55}));
    m.OnCommand(TerminalSetEx1Model::kPattern, popups);
    EXPECT_EQ(popups.patterns.at(1), (E1PatternValue{3, 0x55}));
    EXPECT_EQ(text(m, TerminalSetEx1Model::kPattern), QStringLiteral("1a2b(32BIT)"));
    EXPECT_EQ(engine.calls, QStringList({"SetPattern(3,0x55)", "SetPattern(8,0x1a2b)"}));

    // A std::monostate answer is Cancel: no SetPattern is sent and the caption keeps the last
    // accepted value.
    m.OnCommand(TerminalSetEx1Model::kPattern, popups); // cancelled
    EXPECT_EQ(engine.calls.size(), 2);
    EXPECT_EQ(text(m, TerminalSetEx1Model::kPattern), QStringLiteral("1a2b(32BIT)"));
}

// The inversion pop-up is preset from the engine's polarity read again at the press, not from the
// value seen at construction.
TEST_F(TerminalEx1Test, InversionOpensOnTheEnginesValueAndRefreshesTheStandard)
{
    engine.pattern = 2;
    engine.polarity = 1;
    TerminalSetEx1Model m(engine);
    m.UpdateControls();
    EXPECT_EQ(text(m, TerminalSetEx1Model::kStandard), QStringLiteral("ITU-T"));

    engine.polarity = 0; // changed behind the page's back
    // Answers in press order: Cancel, then 1, then 0.
    popups.answers = {std::monostate{}, 1, 0};
    m.OnCommand(TerminalSetEx1Model::kInversion, popups);
    EXPECT_EQ(popups.choices.at(0).popup, SetupChoice::Polarity);
    EXPECT_EQ(popups.choices.at(0).preset, 0);
    // Cancel sends no SetPolarity, yet the pop-up was still recorded with its preset.
    EXPECT_TRUE(engine.calls.isEmpty());

    m.OnCommand(TerminalSetEx1Model::kInversion, popups);
    // Pattern 2 with polarity 1 keeps ITU-T.
    EXPECT_EQ(text(m, TerminalSetEx1Model::kStandard), QStringLiteral("ITU-T"));
    m.OnCommand(TerminalSetEx1Model::kInversion, popups);
    EXPECT_EQ(text(m, TerminalSetEx1Model::kInversion), QStringLiteral("Выключена"));
    // Pattern 2 with polarity 0 gives NON ITU-T. The standard is recomputed on each inversion OK.
    EXPECT_EQ(text(m, TerminalSetEx1Model::kStandard), QStringLiteral("NON ITU-T"));
    EXPECT_EQ(engine.calls, QStringList({"SetPolarity(1)", "SetPolarity(0)"}));
}

// The resolution button reads and writes the engine's event period: 1 shows "15 минут", and
// choosing 0 shows "1 минута".
TEST_F(TerminalEx1Test, ResolutionGoesToTheEventPeriod)
{
    engine.eventPeriod = 1;
    TerminalSetEx1Model m(engine);
    m.UpdateControls();
    EXPECT_EQ(text(m, TerminalSetEx1Model::kResolution), QStringLiteral("15 минут"));
    popups.answers = {std::monostate{}, 0};
    m.OnCommand(TerminalSetEx1Model::kResolution, popups);
    EXPECT_TRUE(engine.calls.isEmpty());
    m.OnCommand(TerminalSetEx1Model::kResolution, popups);
    // The choice is at index 1 because the cancelled first press is also recorded. Its preset is
    // still the engine's 1.
    EXPECT_EQ(popups.choices.at(1).popup, SetupChoice::StatisticInternal);
    EXPECT_EQ(popups.choices.at(1).preset, 1);
    EXPECT_EQ(text(m, TerminalSetEx1Model::kResolution), QStringLiteral("1 минута"));
    EXPECT_EQ(engine.calls, QStringList({"SetEventPeriod(0)"}));
}

// The start settings buttons write the TerminalStart* globals, never the engine, so the engine's
// call list stays empty.
TEST_F(TerminalEx1Test, StartSettingsButtonsReachTheTerminalStartSettings)
{
    TerminalSetEx1Model m(engine);
    m.UpdateControls();
    // The start time already holds this value before any pop-up is answered.
    EXPECT_EQ(TerminalStartTime, (TimeRecord{2024, 1, 2, 10, 5, 0}));
    // One answer per press, in order: start type 2, test length, start time.
    popups.answers = {2, TestLengthValue{0, 1, 0, 0}, TimeRecord{2024, 2, 3, 4, 5, 6}};
    m.OnCommand(StartSettingsEditor::kStartTypeId, popups);
    m.OnCommand(StartSettingsEditor::kTestLengthId, popups);
    m.OnCommand(StartSettingsEditor::kStartTimeId, popups);
    EXPECT_EQ(TerminalStartType, kScheduledStart);
    // A 1 in the second field of TestLengthValue becomes 3600 seconds.
    EXPECT_EQ(TerminalTestLength, 3600u);
    EXPECT_EQ(TerminalStartTime, (TimeRecord{2024, 2, 3, 4, 5, 6}));
    // The start time caption is the date, a line break with a leading space, then the time.
    EXPECT_EQ(text(m, StartSettingsEditor::kStartTimeId), QStringLiteral("2024-02-03\n 04:05:06"));
    EXPECT_TRUE(engine.calls.isEmpty());
}

// The start-settings part of the set-up pages: the captions and enabling by
// start type, the texts of test length and start time, the start time
// proposed on opening, and what OK and Cancel write into the settings.
#include "start_settings_editor.h"
#include "terminal_fakes.h"

#include <gtest/gtest.h>

namespace {

using S = StartSettingsEditor;

// Holds the captions of the three start controls and whether the length and time controls are
// enabled, so one expected value can be compared per start type.
struct Shown {
    QString type, length, time;
    bool lengthEnabled, timeEnabled;
};

Shown shown(const EditorControls& c)
{
    return {c.At(S::kStartTypeId).text, c.At(S::kTestLengthId).text, c.At(S::kStartTimeId).text,
            c.At(S::kTestLengthId).enabled, c.At(S::kStartTimeId).enabled};
}

class StartSettingsEditorTest : public SetupPageTest {};

} // namespace

// Starting from a manual start, each choice 0, 1 and 2 is checked. 0 disables both dependants and
// shows N/A. 1 enables only the length. 2 enables the length and the time.
TEST_F(StartSettingsEditorTest, EachStartTypeShowsAndEnablesItsDependants)
{
    struct Case {
        int type;
        Shown expected;
    };
    const QString n = QStringLiteral("N/A");
    const QString len = QStringLiteral("0D0H5M0S");
    // This is the virtual clock's 10:00:00 on 2024-01-02 plus five minutes, which is the time
    // proposed on opening.
    const QString time = QStringLiteral("2024-01-02\n 10:05:00");
    const Case cases[] = {
        {0, {QStringLiteral("Вручную"), n, n, false, false}},
        {1, {QStringLiteral("Автоматически"), len, n, true, false}},
        {2, {QStringLiteral("По таймеру"), len, time, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type is reset to manual for each case, so every editor opens with the same proposed
        // time and a start-type preset of 0.
        TerminalStartType = kManualStart;
        EditorControls controls;
        S editor(TerminalStartSettings(), controls);
        editor.ShowAll();
        ScriptedPopups popups;
        popups.answers = {c.type};
        editor.OnCommand(S::kStartTypeId, popups);
        const Shown s = shown(controls);
        EXPECT_EQ(s.type, c.expected.type);
        EXPECT_EQ(s.length, c.expected.length);
        EXPECT_EQ(s.time, c.expected.time);
        EXPECT_EQ(s.lengthEnabled, c.expected.lengthEnabled);
        EXPECT_EQ(s.timeEnabled, c.expected.timeEnabled);
        EXPECT_EQ(TerminalStartType, c.type);
        ASSERT_EQ(popups.choices.size(), 1u);
        // The start-type pop-up is asked as a Duration choice preset to the current type, which is
        // 0 here because the start is manual.
        EXPECT_EQ(popups.choices[0].popup, SetupChoice::Duration);
        EXPECT_EQ(popups.choices[0].preset, 0);
    }
}

TEST_F(StartSettingsEditorTest, OpeningProposesNowPlusFiveMinutesUnlessScheduled)
{
    TerminalStartTime = {2023, 5, 6, 7, 8, 9};
    for (std::uint8_t type : {kManualStart, kTimedStart}) {
        TerminalStartType = type;
        TerminalStartTime = {2023, 5, 6, 7, 8, 9};
        EditorControls controls;
        S editor(TerminalStartSettings(), controls);
        editor.ShowAll();
        // For both manual and timed starts, opening overwrites the stored 2023 time with the clock
        // plus five minutes, while the time control still shows N/A because neither type enables
        // it.
        EXPECT_EQ(TerminalStartTime, (TimeRecord{2024, 1, 2, 10, 5, 0})) << int(type);
        EXPECT_EQ(controls.At(S::kStartTimeId).text, QStringLiteral("N/A"));

        // Choosing a scheduled start then shows the proposed time.
        ScriptedPopups popups;
        popups.answers = {2};
        editor.OnCommand(S::kStartTypeId, popups);
        EXPECT_EQ(controls.At(S::kStartTimeId).text, QStringLiteral("2024-01-02\n 10:05:00"));
    }

    // A scheduled start keeps its stored time, even one that has passed.
    TerminalStartType = kScheduledStart;
    // Although this time is earlier than the 2024 clock, a scheduled start keeps it.
    TerminalStartTime = {2023, 5, 6, 7, 8, 9};
    EditorControls controls;
    S editor(TerminalStartSettings(), controls);
    editor.ShowAll();
    EXPECT_EQ(TerminalStartTime, (TimeRecord{2023, 5, 6, 7, 8, 9}));
    EXPECT_EQ(controls.At(S::kStartTimeId).text, QStringLiteral("2023-05-06\n 07:08:09"));
}

TEST_F(StartSettingsEditorTest, TestLengthIsSplitShownAndStoredInSeconds)
{
    TerminalStartType = kTimedStart;
    TerminalTestLength = 90061; // 1 d 1 h 1 m 1 s
    EditorControls controls;
    S editor(TerminalStartSettings(), controls);
    editor.ShowAll();
    EXPECT_EQ(controls.At(S::kTestLengthId).text, QStringLiteral("1D1H1M1S"));

    ScriptedPopups popups;
    // 1 d 2 h 3 m 4 s is 86400 + 7200 + 180 + 4 = 93784 seconds; the monostate answers the second
    // picker with Cancel.
    popups.answers = {TestLengthValue{1, 2, 3, 4}, std::monostate{}};
    editor.OnCommand(S::kTestLengthId, popups);
    // The picker opens on the stored 90061 seconds split into days, hours, minutes and seconds.
    EXPECT_EQ(popups.lengths.at(0), (TestLengthValue{1, 1, 1, 1}));
    EXPECT_EQ(TerminalTestLength, 93784u);
    EXPECT_EQ(controls.At(S::kTestLengthId).text, QStringLiteral("1D2H3M4S"));

    // Cancel keeps both.
    editor.OnCommand(S::kTestLengthId, popups);
    // The second picker opens on the length that was just stored, and cancelling it writes
    // nothing.
    EXPECT_EQ(popups.lengths.at(1), (TestLengthValue{1, 2, 3, 4}));
    EXPECT_EQ(TerminalTestLength, 93784u);
    EXPECT_EQ(controls.At(S::kTestLengthId).text, QStringLiteral("1D2H3M4S"));
}

TEST_F(StartSettingsEditorTest, StartTimeTakenOnOkOnlyAndCancelledStartTypeChangesNothing)
{
    TerminalStartType = kScheduledStart;
    TerminalStartTime = {2024, 3, 4, 5, 6, 7};
    EditorControls controls;
    S editor(TerminalStartSettings(), controls);
    editor.ShowAll();

    ScriptedPopups popups;
    // The script cancels the first time picker, accepts the second and cancels the later
    // start-type choice.
    popups.answers = {std::monostate{}, TimeRecord{2025, 12, 31, 23, 59, 58}, std::monostate{}};
    editor.OnCommand(S::kStartTimeId, popups);
    EXPECT_EQ(TerminalStartTime, (TimeRecord{2024, 3, 4, 5, 6, 7}));
    editor.OnCommand(S::kStartTimeId, popups);
    // The second picker still opens on the old time, so the cancelled first one wrote nothing.
    EXPECT_EQ(popups.times.at(1), (TimeRecord{2024, 3, 4, 5, 6, 7}));
    EXPECT_EQ(TerminalStartTime, (TimeRecord{2025, 12, 31, 23, 59, 58}));
    EXPECT_EQ(controls.At(S::kStartTimeId).text, QStringLiteral("2025-12-31\n 23:59:58"));

    editor.OnCommand(S::kStartTypeId, popups);
    // Preset 2 is the stored scheduled type, and cancelling the choice leaves both the type and
    // its caption as they were.
    EXPECT_EQ(popups.choices.at(0).preset, 2);
    EXPECT_EQ(TerminalStartType, kScheduledStart);
    EXPECT_EQ(controls.At(S::kStartTypeId).text, QStringLiteral("По таймеру"));
    // OnCommand reports false for id 1030, which it leaves unhandled.
    EXPECT_FALSE(editor.OnCommand(1030, popups));
}

// The monitoring and through page edits its own start settings with the same piece.
TEST_F(StartSettingsEditorTest, EditsTheStartSettingsItIsGiven)
{
    EditorControls controls;
    // No ShowAll is called here, yet the through start time still ends up at the clock plus five
    // minutes. The answer 1 stores a timed start, and {0, 0, 10, 0} gives 10 × 60 = 600 seconds.
    S editor(HizThroughStartSettings(), controls);
    ScriptedPopups popups;
    popups.answers = {1, TestLengthValue{0, 0, 10, 0}};
    editor.OnCommand(S::kStartTypeId, popups);
    editor.OnCommand(S::kTestLengthId, popups);
    EXPECT_EQ(HizThroughStartType, kTimedStart);
    EXPECT_EQ(HizThroughTestLength, 600u);
    EXPECT_EQ(HizThroughStartTime, (TimeRecord{2024, 1, 2, 10, 5, 0}));
    // The termination globals stay at their reset values, because the editor writes only into the
    // start settings it was given.
    EXPECT_EQ(TerminalStartType, kManualStart);
    EXPECT_EQ(TerminalTestLength, kDefaultTestLength);
    EXPECT_EQ(TerminalStartTime, TimeRecord{});
}

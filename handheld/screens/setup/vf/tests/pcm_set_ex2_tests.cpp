// The VF-channel clock and start page: the transmit clock's setters by
// source, and the VF-channel start settings.
#include "pcm_set_ex2_model.h"
#include "start_settings.h"
#include "vf_fakes.h"

#include <gtest/gtest.h>

namespace {

using S = StartSettingsEditor;

// Reads the caption that a control shows right now, so a check made after UpdateControls or
// OnCommand sees the text that call left on the page.
QString ex2Text(const PcmSetEx2Model& m, int id)
{
    return m.Controls().At(id).text;
}

} // namespace

TEST_F(VfSetupTest, TransmitClockCaptionsAndOnlyTheChosenSourcesSetting)
{
    struct Case {
        TxClockValue chosen;
        const char* caption;
        QStringList calls;
    };
    // Each case pairs a chosen TxClockValue of source, ppm offset and external input with its
    // caption and its engine writes. Only the chosen source's own setting is written: internal
    // writes the offset, external writes the input, and the receiver source writes neither, even
    // though the case carries 5 and 1.
    const Case cases[] = {
        {{0, -12, 1}, "Внутр.(-12 PPM)", {"SetTxClkType(0)", "SetTxClkDif(-12)"}},
        {{1, 5, 1}, "От приемника", {"SetTxClkType(1)"}},
        {{2, 5, 0}, "Внешний\\HDB3", {"SetTxClkType(2)", "SetTxExternClk(0)"}},
        {{2, 5, 1}, "Внешний\\TTL", {"SetTxClkType(2)", "SetTxExternClk(1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FakeVfEngine e;
        e.txClkDif = 3;
        PcmSetEx2Model m(e);
        m.UpdateControls();
        EXPECT_EQ(ex2Text(m, PcmSetEx2Model::kTxClock), QStringLiteral("Внутр.(3 PPM)"));
        ScriptedPopups p;
        // The first answer, a monostate, ends the first pop-up with no value, and the check after
        // it expects no engine write. The second answer is the case's choice.
        p.answers = {std::monostate{}, c.chosen};
        m.OnCommand(PcmSetEx2Model::kTxClock, p);
        EXPECT_TRUE(e.calls.isEmpty());
        m.OnCommand(PcmSetEx2Model::kTxClock, p);
        // The second pop-up opens on the engine's present values: internal source, offset 3 from
        // e.txClkDif, and input 0.
        EXPECT_EQ(p.clocks.at(1), (TxClockValue{0, 3, 0}));
        EXPECT_EQ(ex2Text(m, PcmSetEx2Model::kTxClock), QString::fromUtf8(c.caption));
        EXPECT_EQ(e.calls, c.calls);
    }
}

TEST_F(VfSetupTest, StartSettingsAreTheVfTestsOwn)
{
    // UpdateControls moves the past start time of 2023 to five minutes after this fixed now, 10:00
    // to 10:05. The start time shows N/A for both kinds, and only a timed start shows its length,
    // the 300-second default written as 0D0H5M0S.
    clock.setNow(QDateTime(QDate(2024, 5, 7), QTime(10, 0, 0)));
    for (std::uint8_t kind : {kManualStart, kTimedStart}) {
        SCOPED_TRACE(int(kind));
        ResetStartSettings();
        PcmStartType = kind;
        PcmStartTime = {2023, 1, 1, 0, 0, 0};
        PcmSetEx2Model m(engine);
        m.UpdateControls();
        EXPECT_EQ(PcmStartTime, (TimeRecord{2024, 5, 7, 10, 5, 0}));
        EXPECT_EQ(ex2Text(m, S::kStartTimeId), QStringLiteral("N/A"));
        EXPECT_EQ(ex2Text(m, S::kTestLengthId),
                  kind == kTimedStart ? QStringLiteral("0D0H5M0S") : QStringLiteral("N/A"));
    }
    // A scheduled start keeps its time; a new length goes to the VF test's value.
    PcmStartType = kScheduledStart;
    PcmStartTime = {2024, 6, 1, 8, 0, 0};
    PcmSetEx2Model m(engine);
    m.UpdateControls();
    EXPECT_EQ(ex2Text(m, S::kStartTimeId), QStringLiteral("2024-06-01\n 08:00:00"));
    // A length of 10 seconds is stored only in the VF test's PcmTestLength. The termination test's
    // length stays at its default, and the engine sees no call, because start settings are not
    // engine settings.
    popups.answers = {TestLengthValue{0, 0, 0, 10}};
    m.OnCommand(S::kTestLengthId, popups);
    EXPECT_EQ(PcmTestLength, 10u);
    EXPECT_EQ(TerminalTestLength, kDefaultTestLength);
    EXPECT_TRUE(engine.calls.isEmpty());
}

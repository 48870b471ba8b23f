// The second further setting page of the termination test without a window:
// transmit clock, error insertion and type, timeslots and their mode, idle
// code; the captions, the rows shown and the engine calls of each OK.
#include "modal_runner.h"
#include "terminal_fakes.h"
#include "terminal_set_ex2_model.h"

#include <gtest/gtest.h>

namespace {

// Each model is built from the engine and two numbers. A second argument of 0 hides the idle-code
// rows, and a third of 0 (unframed) hides the timeslot and idle-code rows. Init reads the engine.
class TerminalEx2Test : public SetupPageTest {
  protected:
    FakeTerminal engine;
    ScriptedPopups popups;

    QString text(const TerminalSetEx2Model& m, int id) const { return m.Controls().At(id).text; }
    bool enabled(const TerminalSetEx2Model& m, int id) const { return m.Controls().At(id).enabled; }
    bool visible(const TerminalSetEx2Model& m, int id) const { return m.Controls().At(id).visible; }
};

// These eight rows are shown only when the frame structure is not 0.
const int kFramedRows[] = {TerminalSetEx2Model::kSlotModeLabel, TerminalSetEx2Model::kTxSlotsLabel,
                           TerminalSetEx2Model::kRxSlotsLabel,  TerminalSetEx2Model::kSlotMode,
                           TerminalSetEx2Model::kTxSlots,       TerminalSetEx2Model::kRxSlots,
                           TerminalSetEx2Model::kIdleCodeLabel, TerminalSetEx2Model::kIdleCode};

} // namespace

TEST_F(TerminalEx2Test, UnframedHidesTheTimeslotAndIdleCodeRows)
{
    // Frames 1 and 3 show every framed row and frame 0 hides them all. The error type row is
    // visible in each case.
    for (int frame : {0, 1, 3}) {
        TerminalSetEx2Model m(engine, 1, frame);
        m.Init();
        for (int id : kFramedRows)
            EXPECT_EQ(visible(m, id), frame != 0) << frame << " " << id;
        EXPECT_TRUE(visible(m, TerminalSetEx2Model::kErrorType));
    }
    // A second argument of 0 hides only the idle-code row and its label; the timeslot rows stay.
    TerminalSetEx2Model noIdle(engine, 0, 2);
    noIdle.Init();
    EXPECT_FALSE(visible(noIdle, TerminalSetEx2Model::kIdleCode));
    EXPECT_FALSE(visible(noIdle, TerminalSetEx2Model::kIdleCodeLabel));
    EXPECT_TRUE(visible(noIdle, TerminalSetEx2Model::kTxSlots));
}

// The caption follows the clock source. Source 0 is internal with the offset in PPM, 1 is from the
// receiver, and 2 is external, reading HDB3 or TTL by externalInput. Every OK sends type, offset
// and external input, in that order.
TEST_F(TerminalEx2Test, TransmitClockCaptionsAndTheSettersInOrder)
{
    struct Case {
        TxClockValue clock;
        const char* caption;
    };
    const Case cases[] = {
        {{0, -12, 0}, "Внутр.(-12 PPM)"}, {{0, 50, 1}, "Внутр.(50 PPM)"}, {{1, 7, 0}, "От приемника"},
        {{2, 0, 0}, "Внешний\\HDB3"},     {{2, 0, 1}, "Внешний\\TTL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The call list is cleared per case so each case checks only its own three setters.
        engine.calls.clear();
        engine.txClkType = 1;
        TerminalSetEx2Model m(engine, 1, 2);
        m.Init();
        popups.answers = {c.clock};
        m.OnCommand(TerminalSetEx2Model::kTxClock, popups);
        EXPECT_EQ(text(m, TerminalSetEx2Model::kTxClock), QString::fromUtf8(c.caption));
        EXPECT_EQ(engine.calls,
                  QStringList({QStringLiteral("SetTxClkType(%1)").arg(c.clock.source),
                               QStringLiteral("SetTxClkDif(%1)").arg(c.clock.offset),
                               QStringLiteral("SetTxExternClk(%1)").arg(c.clock.externalInput)}));
    }

    // An unknown source leaves the caption; Cancel sets nothing.
    engine.calls.clear();
    // Source 3 has no caption. The text stays at the one built from the engine at Init (type 0,
    // offset 3), but the three setters are still sent with 3, 0, 0.
    engine.txClkType = 0;
    engine.txClkDif = 3;
    TerminalSetEx2Model m(engine, 1, 2);
    m.Init();
    popups.answers = {TxClockValue{3, 0, 0}, std::monostate{}};
    m.OnCommand(TerminalSetEx2Model::kTxClock, popups);
    EXPECT_EQ(text(m, TerminalSetEx2Model::kTxClock), QStringLiteral("Внутр.(3 PPM)"));
    // The second pop-up opens on the value accepted before. Its Cancel adds no calls, so the count
    // stays at the first OK's three.
    m.OnCommand(TerminalSetEx2Model::kTxClock, popups);
    EXPECT_EQ(popups.clocks.back(), (TxClockValue{3, 0, 0}));
    EXPECT_EQ(engine.calls.size(), 3);
}

// Preset: mode 2 gives 0, mode 0 gives 1, and mode 1 gives ratio+2 (ratio 3 gives 5). Choice: 0
// sets mode 2, 1 sets mode 0, and n≥2 sets mode 1 with ratio n-2, caption 1E-n. Choices 0 and 1
// resend the old ratio.
TEST_F(TerminalEx2Test, ErrorInsertionChoicesBecomeModeAndRate)
{
    struct Case {
        std::uint8_t mode, ratio; // before
        int preset;
        int choice;
        const char* caption;
        QStringList calls;
    };
    const Case cases[] = {
        {0, 3, 1, 4, "1E-4", {"SetErrorMode(1)", "SetErrorRatio(2)"}},
        {1, 3, 5, 1, "Одиночная", {"SetErrorMode(0)", "SetErrorRatio(3)"}},
        {2, 0, 0, 7, "1E-7", {"SetErrorMode(1)", "SetErrorRatio(5)"}},
        {1, 5, 7, 0, "Выключено", {"SetErrorMode(2)", "SetErrorRatio(5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        engine.calls.clear();
        // Error type 0 keeps the code-error ratio rule from interfering with these cases.
        engine.errorType = 0;
        engine.errorMode = c.mode;
        engine.errorRatio = c.ratio;
        // The record is cleared so index 0 is this case's pop-up.
        popups.choices.clear();
        TerminalSetEx2Model m(engine, 1, 2);
        m.Init();
        popups.answers = {c.choice};
        m.OnCommand(TerminalSetEx2Model::kErrorInsert, popups);
        ASSERT_EQ(popups.choices.size(), 1u);
        EXPECT_EQ(popups.choices[0].popup, SetupChoice::ErrorInsert);
        EXPECT_EQ(popups.choices[0].preset, c.preset);
        EXPECT_EQ(popups.choices[0].arg1, 0);
        EXPECT_EQ(popups.choices[0].arg2, 0);
        EXPECT_EQ(text(m, TerminalSetEx2Model::kErrorInsert), QString::fromUtf8(c.caption));
        EXPECT_EQ(engine.calls, c.calls);
    }
}

// Mode 0 ("single") keeps the error type enabled with its caption. Mode 2 ("off") shows "N/A" and
// disables it. Answers: 0 (off), then 1 (single).
TEST_F(TerminalEx2Test, ModeOffDisablesTheErrorType)
{
    engine.errorType = 3;
    engine.errorMode = 0;
    TerminalSetEx2Model m(engine, 1, 2);
    m.Init();
    EXPECT_EQ(text(m, TerminalSetEx2Model::kErrorType), QStringLiteral("CRC-4"));
    EXPECT_TRUE(enabled(m, TerminalSetEx2Model::kErrorType));

    popups.answers = {0, 1};
    m.OnCommand(TerminalSetEx2Model::kErrorInsert, popups);
    EXPECT_EQ(text(m, TerminalSetEx2Model::kErrorInsert), QStringLiteral("Выключено"));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kErrorType), QStringLiteral("N/A"));
    EXPECT_FALSE(enabled(m, TerminalSetEx2Model::kErrorType));

    // Going back to a single error restores the caption from the engine's error type, which the
    // off mode never changed.
    m.OnCommand(TerminalSetEx2Model::kErrorInsert, popups);
    EXPECT_EQ(text(m, TerminalSetEx2Model::kErrorType), QStringLiteral("CRC-4"));
    EXPECT_TRUE(enabled(m, TerminalSetEx2Model::kErrorType));
}

TEST_F(TerminalEx2Test, CodeErrorsNeverRunAtOneInAHundred)
{
    // Shown at opening: the engine's rate moves to 1E-3 at once.
    engine.errorType = 2;
    engine.errorMode = 1;
    engine.errorRatio = 0;
    TerminalSetEx2Model m(engine, 1, 2);
    m.Init();
    // Code errors (type 2) never run at ratio 0 (1E-2). Init itself lowers the engine to ratio 1
    // (1E-3) and sends SetErrorRatio(1).
    EXPECT_EQ(engine.calls, QStringList({"SetErrorRatio(1)"}));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kErrorInsert), QStringLiteral("1E-3"));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kErrorType), QStringLiteral("CODE"));

    // Chosen on the page.
    engine.calls.clear();
    engine.errorType = 0;
    engine.errorRatio = 0;
    engine.lineCode = 1;
    // With type 0 the ratio 0 stays and reads "1E-2".
    TerminalSetEx2Model chosen(engine, 1, 3);
    chosen.Init();
    EXPECT_EQ(text(chosen, TerminalSetEx2Model::kErrorInsert), QStringLiteral("1E-2"));
    popups.answers = {2};
    chosen.OnCommand(TerminalSetEx2Model::kErrorType, popups);
    EXPECT_EQ(popups.choices.at(0).popup, SetupChoice::ErrorTypeForTerminal);
    EXPECT_EQ(popups.choices.at(0).preset, 0);
    EXPECT_EQ(popups.choices.at(0).arg1, 1); // the engine's line code
    EXPECT_EQ(popups.choices.at(0).arg2, 3); // the page's frame structure
    // Choosing code errors sends the ratio change before the type, and the rate caption follows.
    EXPECT_EQ(engine.calls, QStringList({"SetErrorRatio(1)", "SetErrorType(2)"}));
    EXPECT_EQ(text(chosen, TerminalSetEx2Model::kErrorInsert), QStringLiteral("1E-3"));
    EXPECT_EQ(text(chosen, TerminalSetEx2Model::kErrorType), QStringLiteral("CODE"));
}

TEST_F(TerminalEx2Test, IdleCodeFromTheBitKeypad)
{
    // The idle code is shown as eight binary digits, most significant first: 0x55 becomes
    // "01010101".
    engine.idleWord = 0x55;
    TerminalSetEx2Model m(engine, 1, 2);
    m.Init();
    EXPECT_EQ(text(m, TerminalSetEx2Model::kIdleCode), QStringLiteral("01010101"));

    // The recorder's asked list fills when the idle-code button is pressed. A std::nullopt answer
    // is a cancelled keypad.
    KeypadRecorder keypad;
    keypad.answers = {QStringLiteral("11110000"), std::nullopt};
    m.OnCommand(TerminalSetEx2Model::kIdleCode, popups);
    ASSERT_EQ(keypad.asked.size(), 1u);
    EXPECT_EQ(keypad.asked[0].prompt, QStringLiteral("Код простоя"));
    EXPECT_EQ(keypad.asked[0].inputKind, 8);
    EXPECT_EQ(keypad.asked[0].initialText, QStringLiteral("01010101"));
    EXPECT_EQ(keypad.asked[0].keypad, Keypad::Bits);
    EXPECT_EQ(text(m, TerminalSetEx2Model::kIdleCode), QStringLiteral("11110000"));
    // The accepted bit text "11110000" is parsed as binary and sent as 0xF0.
    EXPECT_EQ(engine.calls, QStringList({"SetTxIdleWord(0xF0)"}));

    m.OnCommand(TerminalSetEx2Model::kIdleCode, popups); // cancelled
    // The cancelled keypad opened on the last accepted text, and no call was added.
    EXPECT_EQ(keypad.asked.at(1).initialText, QStringLiteral("11110000"));
    EXPECT_EQ(engine.calls.size(), 1);

    // Opened again, the page shows what the engine now holds.
    TerminalSetEx2Model again(engine, 1, 2);
    again.Init();
    // The fake engine keeps the word it was sent, and a new page shows it.
    EXPECT_EQ(text(again, TerminalSetEx2Model::kIdleCode), QStringLiteral("11110000"));
}

TEST_F(TerminalEx2Test, WordsAndFlags)
{
    SlotFlags flags{};
    // The low word maps bits 0–15 to slots 0–15 and the high word to slots 16–31. So 0x8003 gives
    // slots 0, 1 and 15, and 0x4001 gives 16 and 30.
    TerminalSetEx2Model::WordsToFlags(0x8003, 0x4001, flags);
    EXPECT_EQ(flags, slotFlags({0, 1, 15, 16, 30}));

    std::uint16_t low = 0x00F0, high = 0xFFFF;
    flags = slotFlags({1, 17});
    flags[4] = 7;  // neither 0 nor 1: bit 4 stays
    flags[18] = 2; // bit 2 of the second word stays
    // A flag of 1 sets its bit, 0 clears it, and any other value leaves it. Low: bit 1 is set, bit
    // 4 of 0xF0 is kept and bits 5–7 are cleared, giving 0x0012. High: bit 1 is set and bit 2 is
    // kept, giving 0x0006.
    TerminalSetEx2Model::FlagsToWords(flags, low, high);
    EXPECT_EQ(low, 0x0012);
    EXPECT_EQ(high, 0x0006);
}

TEST_F(TerminalEx2Test, MirroredTimeslotsFollowTheTransmitChoice)
{
    // The words are transmit low, transmit high, receive low, receive high. Equal transmit and
    // receive words open in mirrored mode.
    engine.slotWords = {0x0002, 0, 0x0002, 0};
    TerminalSetEx2Model m(engine, 1, 1);
    m.Init();
    EXPECT_EQ(m.SlotMode(), TerminalSetEx2Model::kMirrored);
    EXPECT_EQ(text(m, TerminalSetEx2Model::kSlotMode), QStringLiteral("Вход как выход"));
    // The caption counts the set slots times 64kb: 0x0002 has one slot.
    EXPECT_EQ(text(m, TerminalSetEx2Model::kTxSlots), QStringLiteral("1*64kb"));

    popups.answers = {slotFlags({1, 2, 3})};
    m.OnCommand(TerminalSetEx2Model::kTxSlots, popups);
    ASSERT_EQ(popups.slotPickers.size(), 1u);
    EXPECT_EQ(popups.slotPickers[0].first, 1);
    // The picker opens on the current transmit flags.
    EXPECT_EQ(popups.slotPickers[0].second, slotFlags({1}));
    // In mirrored mode the transmit choice is copied into the receive words and sent in one
    // SetSlots, as four 4-digit hex words. Slots 1, 2 and 3 give 0x000E.
    EXPECT_EQ(engine.slotWords, (SlotWords{0x000E, 0, 0x000E, 0}));
    EXPECT_EQ(engine.calls, QStringList({"SetSlots(000E,0000,000E,0000)"}));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kTxSlots), QStringLiteral("3*64kb"));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kRxSlots), QStringLiteral("Зеркально"));
    EXPECT_FALSE(enabled(m, TerminalSetEx2Model::kRxSlots));
}

TEST_F(TerminalEx2Test, SwitchingTheTimeslotMode)
{
    // Receive words that differ open in mode 1.
    engine.slotWords = {0x000E, 0x0001, 0x0030, 0x8000};
    TerminalSetEx2Model m(engine, 1, 2);
    m.Init();
    EXPECT_EQ(m.SlotMode(), TerminalSetEx2Model::kDifferent);
    EXPECT_EQ(text(m, TerminalSetEx2Model::kSlotMode), QStringLiteral("Различные"));
    // The receive words 0x0030 and 0x8000 hold slots 4, 5 and 31, which makes three.
    EXPECT_EQ(text(m, TerminalSetEx2Model::kRxSlots), QStringLiteral("3*64kb"));
    EXPECT_TRUE(enabled(m, TerminalSetEx2Model::kRxSlots));

    // Receive slotWords on their own.
    popups.answers = {slotFlags({5, 6, 20}), std::monostate{}, 0, 1};
    m.OnCommand(TerminalSetEx2Model::kRxSlots, popups);
    EXPECT_EQ(popups.slotPickers.at(0).second, slotFlags({4, 5, 31}));
    // In mode 1 only the receive words change: slots 5 and 6 give 0x0060, and slot 20 is bit 4 of
    // the high word, 0x0010.
    EXPECT_EQ(engine.calls, QStringList({"SetSlots(000E,0001,0060,0010)"}));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kRxSlots), QStringLiteral("3*64kb"));

    // A cancelled mode changes nothing; mode 0 mirrors the transmit map at once.
    engine.calls.clear();
    m.OnCommand(TerminalSetEx2Model::kSlotMode, popups);
    EXPECT_TRUE(engine.calls.isEmpty());
    m.OnCommand(TerminalSetEx2Model::kSlotMode, popups);
    // Index 0 is the cancelled mode pop-up. Both opened with the current mode, 1.
    EXPECT_EQ(popups.choices.at(1).preset, 1);
    // Choosing mode 0 copies the transmit words into the receive words at once.
    EXPECT_EQ(engine.calls, QStringList({"SetSlots(000E,0001,000E,0001)"}));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kRxSlots), QStringLiteral("Зеркально"));
    EXPECT_FALSE(enabled(m, TerminalSetEx2Model::kRxSlots));

    // Back to mode 1: no map changes, the receive count shows again.
    engine.calls.clear();
    m.OnCommand(TerminalSetEx2Model::kSlotMode, popups);
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_EQ(text(m, TerminalSetEx2Model::kSlotMode), QStringLiteral("Различные"));
    // Returning to mode 1 keeps the mirrored words, and 0x000E plus 0x0001 hold slots 1, 2, 3 and
    // 16, which makes four.
    EXPECT_EQ(text(m, TerminalSetEx2Model::kRxSlots), QStringLiteral("4*64kb"));
    EXPECT_TRUE(enabled(m, TerminalSetEx2Model::kRxSlots));
}

TEST_F(TerminalEx2Test, AnEmptyMapGetsTimeslotOneFromTheEngine)
{
    engine.slotWords = {0, 0, 0, 0};
    TerminalSetEx2Model m(engine, 1, 2);
    m.Init();
    // Init gives an all-zero map timeslot 1 (bit 1) in both directions, without a recorded call.
    EXPECT_EQ(engine.slotWords, (SlotWords{0x0002, 0, 0x0002, 0}));
    EXPECT_EQ(text(m, TerminalSetEx2Model::kTxSlots), QStringLiteral("1*64kb"));
    // The picker opens on the engine's map, read again.
    m.OnCommand(TerminalSetEx2Model::kTxSlots, popups);
    // No answer is left, so the press changes nothing and sends no SetSlots.
    EXPECT_EQ(popups.slotPickers.at(0).second, slotFlags({1}));
    EXPECT_TRUE(engine.calls.isEmpty());
}

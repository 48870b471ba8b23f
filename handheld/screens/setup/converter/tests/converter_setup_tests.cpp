// The converter settings wizard pages over a recording engine and scripted
// pop-ups: the direction pages' rate, clock and timeslot rules, the pattern
// and error page, the start page, and the wizard's page lists.
#include "CDataConverterFunction.h"
#include "CSkinButton.h"
#include "choice_list.h"
#include "setting_popups.h"
#include "converter_fakes.h"
#include "converter_set_pages.h"
#include "modal_runner.h"
#include "start_settings.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using M = ConverterLineModel;
using P = ConverterPatternModel;
using S = StartSettingsEditor;

// These read a model's control table by id with no window, so captions and enabling are checked on
// the model alone.
template <class Model> QString text(const Model& m, int id)
{
    return m.Controls().At(id).text;
}
template <class Model> bool enabled(const Model& m, int id)
{
    return m.Controls().At(id).enabled;
}

class ConverterPageTest : public SetupPageTest {
  protected:
    // The hook installed by keypadAnswers captures this, so it is cleared before the fixture goes
    // away.
    void TearDown() override
    {
        SetKeypadHook({});
        SetupPageTest::TearDown();
    }
    // The keypad answers text and keeps what it was asked.
    void keypadAnswers(const QString& answer)
    {
        // Each call replaces the previous hook. Every request is kept in keypads so a test can
        // check its prompt, input kind and initial text.
        SetKeypadHook([this, answer](const KeypadRequest& r) -> std::optional<QString> {
            keypads.push_back(r);
            return answer;
        });
    }

    FakeConverter engine;
    // Answers are taken in order, one per pop-up. Each ask is kept in the choices, kindedPickers,
    // oneSlotPickers and dataPatterns lists that the tests read.
    ScriptedPopups popups;
    std::vector<KeypadRequest> keypads;
};

// --- Data to E1 (267) ---

TEST_F(ConverterPageTest, DataToE1WholeE1RateUnframesAndLocksFrameAndTimeslots)
{
    engine.txType = 1; // V.35
    engine.frameType = 1;
    M m(engine, M::kDataToE1Page);
    m.Init();
    // Init's own calls are dropped so that only the command's calls are compared.
    engine.calls.clear();

    keypadAnswers(QStringLiteral("32"));
    // N = 32 is the whole E1, 32*64 = 2048 kb/s: the speed is sent, then frame type 0, and the
    // slot and frame buttons lock.
    m.OnCommand(M::kSpeedN, popups);
    EXPECT_EQ(engine.calls, (QStringList{"SetSpeedN(32)", "SetFrameType(0)"}));
    EXPECT_EQ(text(m, M::kSlots), "2048kb/s");
    EXPECT_FALSE(enabled(m, M::kSlots));
    EXPECT_FALSE(enabled(m, M::kFrameType));
    EXPECT_EQ(text(m, M::kFrameType), "Неструктурированный");
    EXPECT_EQ(text(m, M::kSpeedN), "32*64kb/s");
    EXPECT_EQ(text(m, M::kBandwidth), "2048kb/s");
    ASSERT_EQ(keypads.size(), 1u);
    EXPECT_EQ(keypads[0].prompt, "введите N[1,32]:(N*64kb/s)");
    // V.35 offers N in [1,32] with input kind 11; the initial text is the engine's speedN default
    // of 1.
    EXPECT_EQ(keypads[0].inputKind, 11);
    EXPECT_EQ(keypads[0].initialText, "1");

    // Below 31 both come back; the frame stays unframed until one is chosen.
    engine.calls.clear();
    keypadAnswers(QStringLiteral("30"));
    // N = 30 unlocks both buttons but sends no frame type; the slots caption shows the count of
    // map 2's default, one timeslot.
    m.OnCommand(M::kSpeedN, popups);
    EXPECT_EQ(engine.calls, (QStringList{"SetSpeedN(30)"}));
    EXPECT_TRUE(enabled(m, M::kSlots));
    EXPECT_TRUE(enabled(m, M::kFrameType));
    EXPECT_EQ(engine.frameType, 0u);
    EXPECT_EQ(text(m, M::kBandwidth), "1920kb/s");
    EXPECT_EQ(text(m, M::kSlots), "1*64kb/s");
}

TEST_F(ConverterPageTest, DataToE1ThirtyOneSlotsTakeOnlyThePcm31Framings)
{
    struct Case {
        std::uint32_t frame;
        QStringList calls;
        QString shown;
    };
    // At N = 31, frame 1 is replaced by 4 (shown as PCM31). Frame 3 (PCM31CRC) is already allowed
    // and is not re-sent.
    const Case cases[] = {
        {1, {"SetSpeedN(31)", "SetFrameType(4)"}, "PCM31"},
        {3, {"SetSpeedN(31)"}, "PCM31CRC"},
    };
    for (const Case& c : cases) {
        FakeConverter e;
        e.txType = 1;
        e.frameType = c.frame;
        M m(e, M::kDataToE1Page);
        m.Init();
        e.calls.clear();
        keypadAnswers(QStringLiteral("31"));
        m.OnCommand(M::kSpeedN, popups);
        EXPECT_EQ(e.calls, c.calls) << c.frame;
        EXPECT_EQ(text(m, M::kFrameType), c.shown);
        EXPECT_TRUE(m.ThirtyOneSlots());
        EXPECT_TRUE(enabled(m, M::kFrameType));

        ScriptedPopups p;
        p.answers = {4};
        // At 31 slots the frame pop-up is the PCM31 list. It is preset to the engine's frame when
        // that is 3, and to 4 otherwise.
        m.OnCommand(M::kFrameType, p);
        ASSERT_EQ(p.choices.size(), 1u);
        EXPECT_EQ(p.choices[0].popup, SetupChoice::FrameType31);
        EXPECT_EQ(p.choices[0].preset, static_cast<int>(c.frame == 3 ? 3 : 4));
        EXPECT_EQ(e.frameType, 4u);
    }
}

TEST_F(ConverterPageTest, DataToE1OnV24KeepsToTwoTimeslotsAndFramedStructures)
{
    engine.txType = 0; // V.24
    engine.frameType = 1;
    M m(engine, M::kDataToE1Page);
    m.Init();

    // V.24 offers N in [1,2] with input kind 18.
    keypadAnswers(QStringLiteral("2"));
    m.OnCommand(M::kSpeedN, popups);
    ASSERT_EQ(keypads.size(), 1u);
    EXPECT_EQ(keypads[0].prompt, "введите N[1,2]:(N*64kb/s)");
    EXPECT_EQ(keypads[0].inputKind, 18);

    // Both pop-ups are answered with std::monostate; only what each was offered is checked.
    popups.answers = {std::monostate{}, std::monostate{}};
    m.OnCommand(M::kFrameType, popups);
    m.OnCommand(M::kSlots, popups);
    ASSERT_EQ(popups.choices.size(), 1u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::FrameType);
    EXPECT_EQ(popups.choices[0].arg1, 1); // without the unframed structure
    ASSERT_EQ(popups.kindedPickers.size(), 1u);
    EXPECT_EQ(std::get<0>(popups.kindedPickers[0]), SlotPicker::SlotsTwo);
    // The receiving map: timeslot 1.
    EXPECT_EQ(std::get<2>(popups.kindedPickers[0]), slotFlags({1}));
}

TEST_F(ConverterPageTest, DataToE1TransmitClockIsForcedByInterfaceAndMode)
{
    struct Case {
        std::uint8_t txType, mode, engineClock;
        QStringList calls;
        QString shown;
    };
    // X.21 DTE forces the receiver clock (1); X.21 DCE and V.35 in either mode force internal (0).
    // Init sends SetTxClkMode only when the engine's value differs, so matching cases log nothing.
    const Case cases[] = {
        {3, 0, 0, {"SetTxClkMode(1)"}, "От приемника"}, // X.21 DTE
        {3, 0, 1, {}, "От приемника"},
        {3, 1, 1, {"SetTxClkMode(0)"}, "Внутр."}, // X.21 DCE
        {1, 0, 1, {"SetTxClkMode(0)"}, "Внутр."}, // V.35 DTE
        {1, 1, 0, {}, "Внутр."},
    };
    for (const Case& c : cases) {
        FakeConverter e;
        e.txType = c.txType;
        e.dteDce = c.mode;
        e.txClkMode = c.engineClock;
        e.frameType = 1;
        M m(e, M::kDataToE1Page);
        m.Init();
        EXPECT_EQ(e.calls, c.calls) << int(c.txType) << int(c.mode) << int(c.engineClock);
        EXPECT_EQ(text(m, M::kTxClk), c.shown);
    }
}

TEST_F(ConverterPageTest, DataToE1EdgeAndTimeslotsEditTheTransmitEdgeAndMapTwo)
{
    engine.frameType = 2;
    M m(engine, M::kDataToE1Page);
    m.Init();
    EXPECT_EQ(text(m, M::kClkEdge), "восходящий");
    engine.calls.clear();
    // Edge answer 1 shows нисходящий. Timeslots 3 and 20 land in map 2 as 0x0008 in its first word
    // and 0x0010 (20 = 16+4) in its second, while map 1 keeps 0002.
    popups.answers = {1, slotFlags({3, 20})};
    m.OnCommand(M::kClkEdge, popups);
    m.OnCommand(M::kSlots, popups);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::OutEdge);
    EXPECT_EQ(popups.choices[0].arg1, 0); // the transmit title
    EXPECT_EQ(std::get<0>(popups.kindedPickers[0]), SlotPicker::Slots);
    // The second element, 2, is the map the picker edits.
    EXPECT_EQ(std::get<1>(popups.kindedPickers[0]), 2);
    EXPECT_EQ(engine.calls, (QStringList{"SetTxClkEdge(1)", "SetSlots(0002,0000,0008,0010)"}));
    EXPECT_EQ(text(m, M::kClkEdge), "нисходящий");
    EXPECT_EQ(text(m, M::kSlots), "2*64kb/s");
}

// --- E1 to data (260) ---

TEST_F(ConverterPageTest, E1ToDataDteTakesTheReceiveClockFromTheLine)
{
    engine.txType = 8;
    engine.rxType = 1;
    engine.frameType = 1;
    M m(engine, M::kE1ToDataPage);
    m.Init();
    // A DTE takes the receive clock from the line: Init sends SetRxClkMode(1), the button is
    // disabled and clicking it opens nothing.
    EXPECT_EQ(engine.calls, (QStringList{"SetRxClkMode(1)"}));
    EXPECT_FALSE(enabled(m, M::kRxClk));
    EXPECT_EQ(text(m, M::kRxClk), "От приемника");
    EXPECT_EQ(text(m, M::kE1TxClk), "Внутр.");
    m.OnCommand(M::kRxClk, popups);
    EXPECT_TRUE(popups.choices.empty());

    // A DCE chooses it, under the receive title.
    FakeConverter dce;
    dce.txType = 8;
    dce.rxType = 1;
    dce.dteDce = 1;
    dce.frameType = 1;
    M d(dce, M::kE1ToDataPage);
    d.Init();
    EXPECT_TRUE(dce.calls.isEmpty());
    EXPECT_TRUE(enabled(d, M::kRxClk));
    // The DCE's Init sends nothing; answers 1 and 1 go to the receive side's setters, SetRxClkMode
    // and SetRxClkEdge.
    popups.answers = {1, 1};
    d.OnCommand(M::kRxClk, popups);
    d.OnCommand(M::kClkEdge, popups);
    ASSERT_EQ(popups.choices.size(), 2u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::TxClk);
    EXPECT_EQ(popups.choices[0].arg1, 1);
    EXPECT_EQ(popups.choices[1].popup, SetupChoice::OutEdge);
    EXPECT_EQ(popups.choices[1].arg1, 1);
    EXPECT_EQ(dce.calls, (QStringList{"SetRxClkMode(1)", "SetRxClkEdge(1)"}));
    EXPECT_EQ(text(d, M::kClkEdge), "нисходящий");
}

TEST_F(ConverterPageTest, E1ToDataTimeslotsEditMapOneOnly)
{
    engine.txType = 8;
    engine.rxType = 1;
    engine.frameType = 1;
    // Map 2 is preset to timeslots 4 and 31 (0x8000 is bit 15 of the second word, 16+15), so the
    // test can show that it survives a map 1 edit.
    engine.words[2] = 0x0010;
    engine.words[3] = 0x8000;
    M m(engine, M::kE1ToDataPage);
    m.Init();
    engine.calls.clear();
    // The set-up page changed the map meanwhile: the picker starts from the engine.
    engine.words[0] = 0x0008;
    // Timeslots 1, 2 and 17 give map 1 the words 0x0006 and 0x0002, since 17 is bit 1 of the
    // second word.
    popups.answers = {slotFlags({1, 2, 17})};
    m.OnCommand(M::kSlots, popups);
    ASSERT_EQ(popups.kindedPickers.size(), 1u);
    EXPECT_EQ(std::get<2>(popups.kindedPickers[0]), slotFlags({3}));
    EXPECT_EQ(engine.calls, (QStringList{"SetSlots(0006,0002,0010,8000)"}));
    EXPECT_EQ(text(m, M::kSlots), "3*64kb/s");
}

TEST_F(ConverterPageTest, E1ToDataUnframedShowsTheWholeE1)
{
    engine.txType = 8;
    engine.rxType = 2;
    engine.frameType = 0;
    M m(engine, M::kE1ToDataPage);
    m.Init();
    // Frame type 0 shows the whole E1 rate and locks the timeslot button.
    EXPECT_EQ(text(m, M::kSlots), "2048kb/s");
    EXPECT_FALSE(enabled(m, M::kSlots));

    engine.frameType = 1;
    M framed(engine, M::kE1ToDataPage);
    framed.Init();
    EXPECT_EQ(text(framed, M::kSlots), "1*64kb/s");
    // Choosing 0 on a framed page relocks the slots at once and sends SetFrameType(0).
    popups.answers = {0};
    framed.OnCommand(M::kFrameType, popups);
    EXPECT_EQ(popups.choices[0].arg1, 0); // the unframed structure offered
    EXPECT_EQ(text(framed, M::kSlots), "2048kb/s");
    EXPECT_FALSE(enabled(framed, M::kSlots));
    EXPECT_EQ(engine.calls.back(), "SetFrameType(0)");

    // V.24 receives at most two timeslots, always framed.
    engine.rxType = 0;
    // The same model, clicked again after rxType changes, offers the list for the new interface,
    // so the interface is read at each click.
    framed.OnCommand(M::kFrameType, popups);
    EXPECT_EQ(popups.choices[1].arg1, 1);
}

// --- The G.703 pages (268, 269) ---

TEST_F(ConverterPageTest, G703PagesPickOneTimeslotOnTheirMap)
{
    struct Case {
        int page;
        int slot;
        QString stored;
        int frameVariant;
    };
    // E1 to G.703 writes map 1, where slot 5 is 0x0020. G.703 to E1 writes map 2, where slot 20 is
    // 0x0010 in its second word. The other map keeps its default timeslot 1.
    const Case cases[] = {
        {M::kE1ToG703Page, 5, "SetSlots(0020,0000,0002,0000)", 0},
        {M::kG703ToE1Page, 20, "SetSlots(0002,0000,0000,0010)", 1},
    };
    for (const Case& c : cases) {
        FakeConverter e;
        e.frameType = 1;
        M m(e, c.page);
        m.Init();
        EXPECT_EQ(text(m, M::kSlots), "01*64kb/s");
        ScriptedPopups p;
        p.answers = {slotFlags({c.slot}), std::monostate{}};
        m.OnCommand(M::kSlots, p);
        m.OnCommand(M::kFrameType, p);
        EXPECT_EQ(e.calls, QStringList{c.stored}) << c.page;
        // The caption stays 01*64kb/s: one timeslot, shown with two digits.
        EXPECT_EQ(text(m, M::kSlots), "01*64kb/s");
        ASSERT_EQ(p.oneSlotPickers.size(), 1u);
        // The picker starts at timeslot 1, the fake's default map.
        EXPECT_EQ(p.oneSlotPickers[0].second, slotFlags({1}));
        EXPECT_EQ(p.choices.at(0).arg1, c.frameVariant) << c.page;
    }
}

TEST_F(ConverterPageTest, G703PagesShowTheirFixedTextsAndOctetTiming)
{
    // One engine serves both G.703 pages; the octet edit on the receive page is the only call
    // logged.
    engine.octet = 1;
    M tx(engine, M::kE1ToG703Page);
    tx.Init();
    EXPECT_EQ(text(tx, M::kG703E1TxClk), "Внутр.");
    EXPECT_EQ(text(tx, M::kG703BlockTx), "1000bit");
    EXPECT_EQ(text(tx, M::kOctet), "Включено");
    M rx(engine, M::kG703ToE1Page);
    rx.Init();
    EXPECT_EQ(text(rx, M::kG703Rate), "64kb/s");
    EXPECT_EQ(text(rx, M::kG703TxClk), "Внутр.");
    EXPECT_EQ(text(rx, M::kG703BlockRx), "2048bit");
    popups.answers = {0};
    rx.OnCommand(M::kOctet, popups);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::EightBit);
    EXPECT_EQ(engine.calls, QStringList{"SetOctet(0)"});
    EXPECT_EQ(text(rx, M::kOctet), "Выключено");
}

// --- The pattern and error page (265) ---

TEST_F(ConverterPageTest, StandardFollowsPatternAndInversion)
{
    struct Case {
        std::uint8_t pattern, polarity;
        QString standard;
    };
    // Pattern 1 counts as ITU-T only when inverted, and pattern 0 only when not; pattern 4
    // uninverted is ITU-T too.
    const Case cases[] = {
        {1, 0, "NON ITU-T"}, {1, 1, "ITU-T"}, {0, 0, "ITU-T"}, {0, 1, "NON ITU-T"}, {4, 0, "ITU-T"},
    };
    for (const Case& c : cases) {
        FakeConverter e;
        e.pattern = c.pattern;
        e.polarity = c.polarity;
        P m(e);
        m.Init();
        EXPECT_EQ(text(m, P::kStandard), c.standard) << int(c.pattern) << int(c.polarity);
        EXPECT_TRUE(enabled(m, P::kInversion));
    }
}

TEST_F(ConverterPageTest, FixedWordsHaveNoInversionUntilASequenceIsChosen)
{
    // Defaults: pattern 0 shows 2^20-1 and errors are BIT. The three answers are taken in order.
    // Fixed word 7 (1010) drops inversion and the standard to Нет, sequence 3 restores them, and
    // code 8 shows its user word in lower-case hex.
    P m(engine);
    m.Init();
    EXPECT_EQ(text(m, P::kPattern), "2^20-1");
    EXPECT_EQ(text(m, P::kErrorType), "BIT");
    popups.answers = {E1PatternValue{7, 0}, E1PatternValue{3, 0}, E1PatternValue{8, 0x1A2B}};
    m.OnCommand(P::kPattern, popups);
    EXPECT_EQ(text(m, P::kPattern), "1010");
    EXPECT_EQ(text(m, P::kInversion), "Нет");
    EXPECT_FALSE(enabled(m, P::kInversion));
    EXPECT_EQ(text(m, P::kStandard), "Нет");
    m.OnCommand(P::kPattern, popups);
    EXPECT_TRUE(enabled(m, P::kInversion));
    EXPECT_EQ(text(m, P::kInversion), "Выключена");
    EXPECT_EQ(text(m, P::kStandard), "ITU-T");
    m.OnCommand(P::kPattern, popups);
    EXPECT_EQ(text(m, P::kPattern), "1a2b(32BIT)");
    EXPECT_EQ(engine.calls, (QStringList{"SetPattern(7,0x0)", "SetPattern(3,0x0)", "SetPattern(8,0x1a2b)"}));
    // The pattern pop-up without the character patterns.
    EXPECT_EQ(popups.dataPatterns.at(0).second, 0);

    // Another code keeps the user word.
    popups.answers = {E1PatternValue{1, 0x55}};
    m.OnCommand(P::kPattern, popups);
    EXPECT_EQ(engine.calls.back(), "SetPattern(1,0x1a2b)");
}

TEST_F(ConverterPageTest, InversionIsReadBackForTheStandard)
{
    engine.pattern = 1;
    P m(engine);
    m.Init();
    // Inverting pattern 1 makes it ITU-T, the same pair as in the standard table.
    popups.answers = {1};
    m.OnCommand(P::kInversion, popups);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::Polarity);
    EXPECT_EQ(engine.calls, QStringList{"SetPolarity(1)"});
    EXPECT_EQ(text(m, P::kInversion), "Включена");
    EXPECT_EQ(text(m, P::kStandard), "ITU-T");
}

TEST_F(ConverterPageTest, ErrorInsertionAndPeriodReachTheEngine)
{
    P m(engine);
    m.Init();
    EXPECT_EQ(text(m, P::kErrorInsert), "Выключено");
    // Answer 5 gives 1E-5 (mode 1, ratio 3). Answer 1 gives single insertion (mode 0) and re-sends
    // ratio 3. Answer 2 is the event period. The second pop-up is preset to 5, the previous
    // choice.
    popups.answers = {5, 1, 2};
    m.OnCommand(P::kErrorInsert, popups);
    EXPECT_EQ(text(m, P::kErrorInsert), "1E-5");
    m.OnCommand(P::kErrorInsert, popups);
    EXPECT_EQ(text(m, P::kErrorInsert), "Одиночная");
    EXPECT_EQ(popups.choices[1].preset, 5);
    m.OnCommand(P::kResolution, popups);
    EXPECT_EQ(popups.choices[2].popup, SetupChoice::StatisticInternal);
    EXPECT_EQ(text(m, P::kResolution), "1 Часы");
    EXPECT_EQ(engine.calls, (QStringList{"SetErrorMode(1)", "SetErrorRatio(3)", "SetErrorMode(0)",
                                         "SetErrorRatio(3)", "SetEventPeriod(2)"}));
    // Cancel changes nothing.
    m.OnCommand(P::kErrorInsert, popups);
    EXPECT_EQ(engine.calls.size(), 5);
}

// --- The start page (266) ---

TEST_F(ConverterPageTest, StartPageEditsTheConverterStartSettings)
{
    ConverterStartModel m;
    // Start settings are kept outside the model, so a second model reads back what the first one
    // stored.
    m.Init();
    EXPECT_EQ(text(m, S::kStartTypeId), "Вручную");
    EXPECT_EQ(text(m, S::kTestLengthId), "N/A");
    EXPECT_EQ(text(m, S::kStartTimeId), "N/A");
    EXPECT_FALSE(enabled(m, S::kTestLengthId));
    EXPECT_FALSE(enabled(m, S::kStartTimeId));

    // Timed start (1) first shows the default length of 5 minutes. The length answer of 1 day 2 h
    // 3 min 4 s is stored as 86400+7200+180+4 = 93784 seconds.
    popups.answers = {1, TestLengthValue{1, 2, 3, 4}};
    m.OnCommand(S::kStartTypeId, popups);
    EXPECT_EQ(text(m, S::kTestLengthId), "0D0H5M0S");
    EXPECT_EQ(ConverterStartType, kTimedStart);
    m.OnCommand(S::kTestLengthId, popups);
    EXPECT_EQ(ConverterTestLength, 93784u);
    EXPECT_EQ(text(m, S::kTestLengthId), "1D2H3M4S");
    ConverterStartModel again;
    again.Init();
    EXPECT_EQ(text(again, S::kTestLengthId), "1D2H3M4S");
    // The other tests' settings are untouched.
    EXPECT_EQ(DatacomStartType, kManualStart);
    EXPECT_EQ(DatacomTestLength, kDefaultTestLength);
}

TEST_F(ConverterPageTest, TimerStartProposesFiveMinutesAheadAndKeepsAChosenTime)
{
    clock.setNow(QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10)));
    {
        ConverterStartModel m;
        m.Init();
        // Scheduled start (2) at 08:09:10 proposes five minutes ahead, 08:14:10. The block ends
        // the model, but the stored time stays.
        popups.answers = {2};
        m.OnCommand(S::kStartTypeId, popups);
        EXPECT_EQ(text(m, S::kStartTimeId), "2024-05-07\n 08:14:10");
        EXPECT_TRUE(enabled(m, S::kStartTimeId));
    }
    EXPECT_EQ(ConverterStartType, kScheduledStart);
    EXPECT_EQ(ConverterStartTime.minute, 14);
    EXPECT_EQ(ConverterStartTime.day, 7);

    // Reopened an hour later with the timer start: the stored time stays.
    clock.setNow(QDateTime(QDate(2024, 5, 7), QTime(9, 9, 10)));
    // At 09:09:10 the model does not propose 09:14:10; it shows the stored 08:14:10.
    ConverterStartModel reopened;
    reopened.Init();
    EXPECT_EQ(text(reopened, S::kStartTimeId), "2024-05-07\n 08:14:10");
    EXPECT_EQ(ConverterStartTime.hour, 8);
}

// --- The wizard's pages ---

TEST_F(ConverterPageTest, EachDirectionGetsItsPageThenPatternAndStart)
{
    struct Case {
        std::uint8_t direction;
        std::vector<int> templates;
    };
    // Each direction leads with its own template, then 265 for pattern and errors and 266 for
    // start. An unknown direction gives no pages and template 0.
    const Case cases[] = {
        {CDataConverterFunction::kE1ToData, {260, 265, 266}},
        {CDataConverterFunction::kDataToE1, {267, 265, 266}},
        {CDataConverterFunction::kE1ToG703, {268, 265, 266}},
        {CDataConverterFunction::kG703ToE1, {269, 265, 266}},
        {7, {}},
    };
    for (const Case& c : cases) {
        ConverterSettingPages pages(engine, c.direction, &popups);
        std::vector<int> templates;
        for (HhDialog* p : pages.InOrder())
            templates.push_back(p->TemplateId());
        EXPECT_EQ(templates, c.templates) << int(c.direction);
        EXPECT_EQ(ConverterSettingPages::DirectionTemplate(c.direction), c.templates.empty() ? 0 : c.templates[0]);
    }
}

TEST_F(ConverterPageTest, PagesShowTheirModelsAndOpenTheirPopUps)
{
    // speedN 32 on the real windows gives the same locked, whole-E1 captions as the model test
    // does.
    engine.speedN = 32;
    ConverterSettingPages pages(engine, CDataConverterFunction::kDataToE1, &popups);
    const QList<HhDialog*> list = pages.InOrder();
    for (HhDialog* p : list)
        p->Create();
    EXPECT_EQ(list[0]->GetDlgItemText(M::kSlots), "2048kb/s");
    EXPECT_FALSE(list[0]->Item<CSkinButton>(M::kFrameType)->isEnabled());
    EXPECT_EQ(list[0]->GetDlgItemText(M::kBandwidth), "2048kb/s");
    EXPECT_EQ(list[1]->GetDlgItemText(P::kErrorType), "BIT");
    EXPECT_EQ(list[2]->GetDlgItemText(S::kStartTypeId), "Вручную");

    // Answer 3 is 1E-3, stored as mode 1, ratio 1.
    popups.answers = {3};
    list[1]->Item<CSkinButton>(P::kErrorInsert)->click();
    EXPECT_EQ(list[1]->GetDlgItemText(P::kErrorInsert), "1E-3");
    EXPECT_EQ(engine.errorMode, 1);
    EXPECT_EQ(engine.errorRatio, 1);
}

TEST_F(ConverterPageTest, ThePagesChoicesOpenTheirDialogs)
{
    struct Case {
        ChoiceAsk ask;
        QString title;
        QStringList rows;
        int lastCode;
    };
    // The FrameType31 list is PCM31CRC then PCM31, so its last row is code 4. The edge list has
    // the same two rows whichever preset it is opened with, and its last row is 1.
    const Case cases[] = {
        {{SetupChoice::FrameType31, 4}, QStringLiteral("Структура цикла"), {"PCM31CRC", "PCM31"}, 4},
        {{SetupChoice::OutEdge, 0, 1}, QStringLiteral("Фронт синхроимпульса"), {"восходящий", "нисходящий"}, 1},
        {{SetupChoice::OutEdge, 0, 0}, QStringLiteral("Фронт синхроимпульса"), {"восходящий", "нисходящий"}, 1},
    };
    DialogSetupPopups dialogs(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QStringList rows;
        QString title;
        // Queued before Choose, which blocks in the pop-up's modal loop. The zero-delay timer then
        // runs inside that loop, reads the list, selects the last row and presses OK, so Choose
        // returns that row's code.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no pop-up";
                return;
            }
            rows = d->Choices().RowTexts();
            title = d->Choices().title;
            d->Item<CChoiceList>(CSettingPopupDlg::kListId)->SetCurSel(static_cast<int>(c.rows.size()) - 1);
            QTest::mouseClick(d->Item<CSkinButton>(IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(dialogs.Choose(c.ask), std::optional<int>(c.lastCode));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(rows, c.rows);
    }
}

} // namespace

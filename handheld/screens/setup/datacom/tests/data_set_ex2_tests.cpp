// The datacom asynchronous page without a window: character format with the
// stop-bit rules, the rate lists, and the datacom start settings.
#include "data_set_ex2_model.h"
#include "datacom_fakes.h"
#include "terminal_fakes.h"

#include <gtest/gtest.h>

namespace {

using A = DataSetEx2Model;
using S = StartSettingsEditor;

// Each test owns its engine and a scripted set of pop-up answers. The text helper reads a
// control's caption by id, so the checks compare what the page shows, not the engine codes. The
// clock used for proposed start times comes from the SetupPageTest base.
class DataSetEx2Test : public SetupPageTest {
  protected:
    FakeDatacom engine;
    ScriptedPopups popups;

    static QString text(const A& m, int id) { return m.Controls().At(id).text; }
};

} // namespace

TEST_F(DataSetEx2Test, OpeningCaptions)
{
    // These are engine codes. Data length 1 reads as 6 bits, stop bit 2 as "2", parity 0 as the
    // odd-parity caption and rate 0 as 50b/s.
    engine.pattern = 3;
    engine.dataLen = 1;
    engine.stopBit = 2;
    engine.parity = 0;
    engine.txRate = 0;
    A m(engine);
    m.Init();
    EXPECT_EQ(text(m, A::kCharacterLength), QStringLiteral("6"));
    EXPECT_TRUE(m.Controls().At(A::kCharacterLength).enabled);
    EXPECT_EQ(text(m, A::kStartBit), QStringLiteral("1"));
    EXPECT_EQ(text(m, A::kStopBits), QStringLiteral("2"));
    EXPECT_EQ(text(m, A::kParity), QStringLiteral("Нечетное число единиц"));
    EXPECT_EQ(text(m, A::kRate), QStringLiteral("50b/s"));
    // With a bit pattern, opening the page only reads from the engine and writes nothing to it.
    EXPECT_TRUE(engine.calls.isEmpty());

    // A character pattern already chosen: 8 bits, and no 1.5 stop bits.
    FakeDatacom qbf;
    // Pattern 12 is a character pattern, captioned QBF4 on the pattern page. Init forces 8-bit
    // characters (code 3), greys the length button and turns 1.5 stop bits (code 1) into 1 stop
    // bit (code 0). It writes both values to the engine.
    qbf.pattern = 12;
    qbf.dataLen = 0;
    qbf.stopBit = 1;
    A q(qbf);
    q.Init();
    EXPECT_EQ(text(q, A::kCharacterLength), QStringLiteral("8"));
    EXPECT_FALSE(q.Controls().At(A::kCharacterLength).enabled);
    EXPECT_EQ(text(q, A::kStopBits), QStringLiteral("1"));
    EXPECT_EQ(qbf.calls, QStringList({"SetDataLen(3)", "SetStopBit(0)"}));
}

TEST_F(DataSetEx2Test, CharacterLengthFitsTheStopBits)
{
    // The page starts at 8 bits (code 3) with 2 stop bits, so the length pop-up is preset with 3.
    engine.dataLen = 3;
    engine.stopBit = 2;
    A m(engine);
    m.Init();
    // Each pop-up takes the next answer in order. A std::monostate answer acts as a cancelled
    // pop-up.
    popups.answers = {0, 1, 2, std::monostate{}};
    // Choosing 5 bits (code 0) while 2 stop bits are set moves the stop bits to 1.5 (code 1). The
    // engine gets SetDataLen(0) and then SetStopBit(1).
    m.OnCommand(A::kCharacterLength, popups); // 5 bits with 2 stop bits
    EXPECT_EQ(text(m, A::kStopBits), QStringLiteral("1.5"));
    // Leaving 5 bits with 1.5 stop bits set gives 2 stop bits back. The engine gets SetDataLen(1)
    // and then SetStopBit(2).
    m.OnCommand(A::kCharacterLength, popups); // then 6 bits
    EXPECT_EQ(text(m, A::kStopBits), QStringLiteral("2"));
    EXPECT_EQ(popups.choices.at(0).popup, SetupChoice::CharacterLength);
    EXPECT_EQ(popups.choices.at(0).preset, 3);
    EXPECT_EQ(engine.calls,
              QStringList({"SetDataLen(0)", "SetStopBit(1)", "SetDataLen(1)", "SetStopBit(2)"}));

    engine.calls.clear();
    // With one stop bit (code 0), a length change leaves the stop bits alone, so only SetDataLen
    // reaches the engine.
    engine.stopBit = 0;
    A one(engine);
    one.Init();
    one.OnCommand(A::kCharacterLength, popups); // 7 bits with 1 stop bit
    EXPECT_EQ(text(one, A::kCharacterLength), QStringLiteral("7"));
    EXPECT_EQ(text(one, A::kStopBits), QStringLiteral("1"));
    EXPECT_EQ(engine.calls, QStringList({"SetDataLen(2)"}));
    one.OnCommand(A::kCharacterLength, popups); // cancelled
    EXPECT_EQ(engine.calls.size(), 1);
}

TEST_F(DataSetEx2Test, StopBitsAndParityPopups)
{
    engine.dataLen = 0;
    engine.stopBit = 0;
    A m(engine);
    m.Init();
    // Stop-bit answer 1 shows "1.5". Parity answer 3 shows "1" and is sent unchanged as
    // SetParity(3).
    popups.answers = {1, 3};
    m.OnCommand(A::kStopBits, popups);
    m.OnCommand(A::kParity, popups);
    EXPECT_EQ(popups.choices.at(0).popup, SetupChoice::StopBit);
    EXPECT_EQ(popups.choices.at(0).arg1, 0); // the list variant: the character length
    EXPECT_EQ(popups.choices.at(1).popup, SetupChoice::ParityCheckBit);
    EXPECT_EQ(popups.choices.at(1).preset, 4);
    EXPECT_EQ(text(m, A::kStopBits), QStringLiteral("1.5"));
    EXPECT_EQ(text(m, A::kParity), QStringLiteral("1"));
    EXPECT_EQ(engine.calls, QStringList({"SetStopBit(1)", "SetParity(3)"}));
}

TEST_F(DataSetEx2Test, RateListShortWithACharacterPattern)
{
    // The rate pop-up is preset with the engine's rate code. Its arg1 selects the list: 0 under
    // bit pattern 2 and 1 under character pattern 10. In the full list answer 12 reads 57.6kb/s;
    // in the other list answer 2 reads 150b/s.
    engine.txRate = 9;
    engine.pattern = 2;
    A m(engine);
    m.Init();
    popups.answers = {12, 2};
    m.OnCommand(A::kRate, popups);
    EXPECT_EQ(popups.choices.at(0).popup, SetupChoice::TxDataRate);
    EXPECT_EQ(popups.choices.at(0).preset, 9);
    EXPECT_EQ(popups.choices.at(0).arg1, 0);
    EXPECT_EQ(text(m, A::kRate), QStringLiteral("57.6kb/s"));
    // The pattern changes on the engine without a new Init, and arg1 still follows it. So the
    // pattern is read each time the rate pop-up opens.
    engine.pattern = 10;
    m.OnCommand(A::kRate, popups);
    EXPECT_EQ(popups.choices.at(1).arg1, 1);
    EXPECT_EQ(text(m, A::kRate), QStringLiteral("150b/s"));
    EXPECT_EQ(engine.calls, QStringList({"SetTxRate(12)", "SetTxRate(2)"}));
}

TEST_F(DataSetEx2Test, StartTypeEnablesTheTimeButtons)
{
    // With the start settings at their defaults (a manual start), test length and start time show
    // "N/A" and are disabled.
    A m(engine);
    m.Init();
    EXPECT_EQ(text(m, S::kStartTypeId), QStringLiteral("Вручную"));
    for (int id : {S::kTestLengthId, S::kStartTimeId}) {
        EXPECT_EQ(text(m, id), QStringLiteral("N/A"));
        EXPECT_FALSE(m.Controls().At(id).enabled);
    }
    // The answers are start type 1 (timed), then a length of 1 day 2 h 3 min 4 s, then start type
    // 2 (scheduled).
    popups.answers = {1, TestLengthValue{1, 2, 3, 4}, 2};
    m.OnCommand(S::kStartTypeId, popups);
    // A timed start enables only the length and shows the stored value, here 0D0H5M0S. The start
    // time stays disabled until the start is scheduled.
    EXPECT_EQ(text(m, S::kTestLengthId), QStringLiteral("0D0H5M0S"));
    EXPECT_TRUE(m.Controls().At(S::kTestLengthId).enabled);
    EXPECT_FALSE(m.Controls().At(S::kStartTimeId).enabled);
    m.OnCommand(S::kTestLengthId, popups);
    // The length is stored in seconds: 1*86400 + 2*3600 + 3*60 + 4 = 93784.
    EXPECT_EQ(DatacomTestLength, 93784u);
    EXPECT_EQ(text(m, S::kTestLengthId), QStringLiteral("1D2H3M4S"));
    m.OnCommand(S::kStartTypeId, popups);
    EXPECT_EQ(DatacomStartType, kScheduledStart);
    EXPECT_TRUE(m.Controls().At(S::kStartTimeId).enabled);
    EXPECT_EQ(text(m, S::kStartTimeId), QStringLiteral("2024-01-02\n 10:05:00"));
    // Start type, length and time live in the Datacom* globals, not in the engine, so no engine
    // call is recorded.
    EXPECT_TRUE(engine.calls.isEmpty());
    // The other tests' start settings stay.
    EXPECT_EQ(TerminalStartType, kManualStart);
}

TEST_F(DataSetEx2Test, OpeningProposesAStartFiveMinutesAheadUnlessScheduled)
{
    // The clock reads 10:00. For a manual or a timed start, Init stores now plus five minutes as
    // the start time, replacing the cleared value.
    clock.setNow(QDateTime(QDate(2024, 5, 7), QTime(10, 0, 0)));
    const TimeRecord ahead{2024, 5, 7, 10, 5, 0};
    for (std::uint8_t type : {kManualStart, kTimedStart}) {
        DatacomStartType = type;
        DatacomStartTime = {};
        A m(engine);
        m.Init();
        EXPECT_EQ(DatacomStartTime, ahead) << int(type);
    }
    // A scheduled start keeps the stored time; here that is the 10:05 proposal left by the loop.
    // It is shown as the date, a line break, then the time.
    DatacomStartType = kScheduledStart;
    A scheduled(engine);
    scheduled.Init();
    EXPECT_EQ(scheduled.Controls().At(S::kStartTimeId).text, QStringLiteral("2024-05-07\n 10:05:00"));

    // DatacomStartType is still scheduled, so the stored time is neither replaced nor moved, even
    // though the clock has changed.
    DatacomStartTime = {2030, 1, 2, 3, 4, 5};
    clock.setNow(QDateTime(QDate(2024, 6, 1), QTime(0, 0, 0)));
    A kept(engine);
    kept.Init();
    EXPECT_EQ(DatacomStartTime, (TimeRecord{2030, 1, 2, 3, 4, 5}));
    EXPECT_EQ(kept.Controls().At(S::kStartTimeId).text, QStringLiteral("2030-01-02\n 03:04:05"));
}

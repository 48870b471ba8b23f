/*
 * Tests CLineStatus, the status of one E1 line or of both lines combined. The tests check alarm
 * masking, where a higher-order alarm zeroes the flags and counts it implies, the four front LEDs,
 * the alarm latch and its LED, and the truncation of counts. Each check renders the whole status
 * as one string, so a failure shows every field at once. In the first test, each case calls
 * start(0) before it fills line A. The test relies on this, because one case's fields must not
 * reach the next case.
 */
#include "CFrontLeds.h"
#include "CLineStatus.h"
#include "hw_fixture.h"

namespace {

using LineStatusTest = HwTest;

// The status as a text, so that a failure shows every field: the twelve flags,
// receive state, bit, FAS, code, CRC-4 and E-bit counts.
std::string fields(const CLineStatus& s)
{
    // snprintf stops at the end of the buffer, so a longer text is cut short rather than written
    // past the end.
    char text[160];
    // The order here is the order the expected strings use: the twelve flags, then the receive
    // state, then the bit, FAS, code, CRC-4 and E-bit counts.
    std::snprintf(text, sizeof text, "flags %u %u %u %u %u %u %u %u %u %u %u %u rx %u counts %u %u %u %u %u",
                  s.GetSignalLoss(), s.GetClockLoss(), s.GetAis(), s.GetPatternLoss(), s.GetErrors(),
                  s.GetClockSlip(), s.GetOctetLoss(), s.GetFrameLoss(), s.GetCasMfLoss(), s.GetCrcMfLoss(),
                  s.GetRemoteAlarm(), s.GetRemoteMfAlarm(), s.GetRxState(), s.GetBitErrors(),
                  s.GetFasErrors(), s.GetCodeErrors(), s.GetCrc4Errors(), s.GetEbitErrors());
    return text;
}

// Every field set to something non-zero.
void fillAll(CLineStatus& s)
{
    // Each field gets its own value, so a field that lands in another field's place shows up in
    // the text.
    s.SetSignalLoss(1);
    s.SetClockLoss(2);
    s.SetAis(3);
    s.SetPatternLoss(4);
    s.SetErrors(5);
    s.SetClockSlip(6);
    s.SetOctetLoss(7);
    s.SetFrameLoss(8);
    s.SetCasMfLoss(9);
    s.SetCrcMfLoss(10);
    s.SetRemoteAlarm(11);
    s.SetRemoteMfAlarm(12);
    s.SetRxState(2);
    s.SetBitErrors(13);
    s.SetFasErrors(14);
    s.SetCodeErrors(15);
    s.SetCrc4Errors(16);
    s.SetEbitErrors(17);
}

// In each case, line A is filled, masked, compared as text and then shown on LEDs 1 to 4. For
// example, fillAll masked under signal loss keeps only signal loss 1, clock loss 2 and receive
// state 2, and lights LEDs 1 and 2. AIS zeroes frame loss and the code and FAS counts. Pattern
// loss keeps frame loss and 500 bit errors but drops errors and clock slip.
TEST_F(LineStatusTest, HigherOrderAlarmsMaskWhatTheyCause)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because each case's lambda captures nothing and
        // converts to it.
        void (*fill)(CLineStatus&);
        const char* masked;
        bool alarmLed, errorsLed, signalLossLed, patternLossLed;
    };
    const Case cases[] = {
        {"signal loss with everything", fillAll, "flags 1 2 0 0 0 0 0 0 0 0 0 0 rx 2 counts 0 0 0 0 0", true,
         false, true, false},
        {"signal loss with clock loss",
         [](CLineStatus& s) {
             s.SetSignalLoss(1);
             s.SetClockLoss(1);
         },
         "flags 1 1 0 0 0 0 0 0 0 0 0 0 rx 0 counts 0 0 0 0 0", true, false, true, false},
        {"AIS with code and FAS errors",
         [](CLineStatus& s) {
             s.SetAis(1);
             s.SetFrameLoss(8);
             s.SetCodeErrors(30);
             s.SetFasErrors(2);
         },
         "flags 0 0 1 0 0 0 0 0 0 0 0 0 rx 0 counts 0 0 0 0 0", true, false, false, false},
        {"pattern loss with 500 bit errors",
         [](CLineStatus& s) {
             s.SetPatternLoss(1);
             s.SetErrors(1);
             s.SetClockSlip(3);
             s.SetFrameLoss(1);
             s.SetBitErrors(500);
         },
         "flags 0 0 0 1 0 0 0 1 0 0 0 0 rx 0 counts 500 0 0 0 0", true, false, false, true},
        {"only errors",
         [](CLineStatus& s) {
             s.SetErrors(1);
             s.SetCrc4Errors(3);
         },
         "flags 0 0 0 0 1 0 0 0 0 0 0 0 rx 0 counts 0 0 0 3 0", false, true, false, false},
        {"a remote multiframe alarm alone", [](CLineStatus& s) { s.SetRemoteMfAlarm(0x40); },
         "flags 0 0 0 0 0 0 0 0 0 0 0 64 rx 0 counts 0 0 0 0 0", true, false, false, false},
    };
    for (const Case& c : cases) {
        // Case two expects receive state 0 after case one set it to 2, so each case must begin
        // from a fresh start.
        start(0);
        CLineStatus& s = CLineStatus::GetLineA();
        c.fill(s);
        EXPECT_EQ(fields(s.ApplyAlarmMasking()), c.masked) << c.name;
        // The LEDs are updated after masking, so they reflect the masked flags and not the raw
        // ones.
        s.UpdateLeds();
        EXPECT_EQ(board().ledOn(1), c.alarmLed) << c.name;
        EXPECT_EQ(board().ledOn(4), c.errorsLed) << c.name;
        EXPECT_EQ(board().ledOn(2), c.signalLossLed) << c.name;
        EXPECT_EQ(board().ledOn(3), c.patternLossLed) << c.name;
    }
}

// LatchAlarm only ever sets the latch, and only when some flag is set. Clear zeroes the fields but
// leaves the latch alone. Only ClearLatchedAlarm or ResetLeds drops it.
TEST_F(LineStatusTest, AnyFlagLatchesAndOnlyAClearOfTheLatchUnlatches)
{
    CLineStatus& a = CLineStatus::GetLineA();
    a.LatchAlarm();
    EXPECT_EQ(a.HasLatchedAlarm(), 0) << "no flag: nothing latched";
    a.SetErrors(1);
    a.ApplyAlarmMasking();
    a.UpdateLeds();
    a.LatchAlarm();
    EXPECT_EQ(a.HasLatchedAlarm(), 1);
    // LED 0 follows the latch. It goes off at ClearLatchedAlarm with no UpdateLeds call in
    // between.
    EXPECT_TRUE(board().ledOn(0));
    EXPECT_FALSE(board().ledOn(1)) << "errors light no alarm LED";

    fillAll(a);
    a.Clear();
    EXPECT_EQ(fields(a), "flags 0 0 0 0 0 0 0 0 0 0 0 0 rx 0 counts 0 0 0 0 0");
    EXPECT_EQ(a.HasLatchedAlarm(), 1) << "Clear keeps the latch";
    a.LatchAlarm(); // nothing set now: the latch stays
    EXPECT_EQ(a.HasLatchedAlarm(), 1);

    a.ClearLatchedAlarm();
    EXPECT_EQ(a.HasLatchedAlarm(), 0);
    EXPECT_FALSE(board().ledOn(0));

    a.SetAis(1);
    a.LatchAlarm();
    a.UpdateLeds();
    // Clearing the trace first means that only ResetLeds' own bus messages are counted below.
    board().clearTrace();
    a.ResetLeds();
    EXPECT_EQ(a.HasLatchedAlarm(), 0);
    // One IIC message for each of the five LEDs, 0 to 4.
    EXPECT_EQ(board().eventsOf<qv::IicMessage>().size(), 5u);
    for (int led = 0; led < 5; ++led)
        EXPECT_FALSE(board().ledOn(led)) << led;
}

// The combined status ORs the latches of lines A and B. Setting errors and latching on the
// combined object itself leaves its answer at 0.
TEST_F(LineStatusTest, TheCombinedStatusReportsTheLatchesOfItsTwoLines)
{
    CLineStatus& combined = CLineStatus::GetCombined();
    combined.SetErrors(1);
    combined.LatchAlarm();
    EXPECT_EQ(combined.HasLatchedAlarm(), 0) << "its own latch is not consulted";
    CLineStatus& b = CLineStatus::GetLineB();
    EXPECT_EQ(b.HasLatchedAlarm(), 0);
    b.SetFrameLoss(1);
    b.LatchAlarm();
    EXPECT_EQ(combined.HasLatchedAlarm(), 1);
    EXPECT_EQ(CLineStatus::GetLineA().HasLatchedAlarm(), 0);
    b.ClearLatchedAlarm();
    EXPECT_EQ(combined.HasLatchedAlarm(), 0);
    CLineStatus::GetLineA().SetClockLoss(1);
    CLineStatus::GetLineA().LatchAlarm();
    EXPECT_EQ(combined.HasLatchedAlarm(), 1);
}

// Code and FAS counts keep their low 16 bits, so 0x12345 becomes 0x2345 and 0x10000 becomes 0. The
// bit count keeps all 32 bits. Any nonzero CRC or CAS multiframe flag counts as a multiframe loss,
// 0x20 included.
TEST_F(LineStatusTest, CountsAreTruncatedToTheirWidthAndMultiframeLossIsEitherFlag)
{
    CLineStatus& s = CLineStatus::GetLineB();
    s.SetCodeErrors(0x12345);
    s.SetFasErrors(0x10000);
    s.SetBitErrors(0xFFFFFFFF);
    EXPECT_EQ(s.GetCodeErrors(), 0x2345);
    EXPECT_EQ(s.GetFasErrors(), 0);
    EXPECT_EQ(s.GetBitErrors(), 0xFFFFFFFFu);
    EXPECT_EQ(s.HasMultiframeLoss(), 0);
    s.SetCrcMfLoss(0x20);
    EXPECT_EQ(s.HasMultiframeLoss(), 1);
    s.SetCrcMfLoss(0);
    s.SetCasMfLoss(1);
    EXPECT_EQ(s.HasMultiframeLoss(), 1);
}

} // namespace

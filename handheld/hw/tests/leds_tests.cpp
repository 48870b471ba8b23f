/*
 * Drives CFrontLeds on a simulated board and checks the I2C messages that the LED chip at address
 * 0x70 received, read back as one code per message. The fixture's board records every message, and
 * clearTrace empties that record, so each expectation covers only the calls made after it. Each
 * test reaches the singleton through GetInstance; start(1) selects device variant 1 before that
 * first call.
 */
#include "CFrontLeds.h"
#include "hw_fixture.h"
#include "sim_iic_leds.h"

#include <thread>

namespace {

using qv::BusBlock;
using LedTest = HwTest;

// The command codes the LED chip received, in order (each a whole 07 01 code message).
std::vector<int> codesSent(const qv::SimulatedBoard& board)
{
    std::vector<int> codes;
    for (const qv::IicMessage& m : board.eventsOf<qv::IicMessage>()) {
        EXPECT_EQ(m.address, 0x70);
        EXPECT_TRUE(m.acknowledged);
        // Each message must go to 0x70 and be acknowledged. One that is not exactly the three
        // bytes 07 01 code is entered as -1, so a split or merged command fails any comparison
        // with a code list.
        if (m.count == 3 && m.bytes[0] == 0x07 && m.bytes[1] == 0x01)
            codes.push_back(m.bytes[2]);
        else
            codes.push_back(-1);
    }
    return codes;
}

TEST_F(LedTest, AllLedsGoOffWhenTheFirstInstanceIsMadeAndOnlyChangesAreSentOnVariant0)
{
    CFrontLeds& leds = CFrontLeds::GetInstance();
    // The first instance switches all five LEDs off, one message each. In these traces an LED's on
    // and off codes differ by 0x80: 0xB3 and 0x33 for LED 2.
    EXPECT_EQ(codesSent(board()), (std::vector<int>{0x3A, 0x32, 0x33, 0x2A, 0x2B}));
    board().clearTrace();
    leds.SetSignalLoss(1);
    // The repeated call sends nothing, because only a change of state reaches the chip.
    leds.SetSignalLoss(1);
    EXPECT_EQ(codesSent(board()), std::vector<int>{0xB3}) << traceText();
    EXPECT_TRUE(board().ledOn(2));

    board().clearTrace();
    leds.SetLatchedAlarm(1);
    // Any nonzero value counts as on: SetAlarm(4) sends 0xB2, and SetAlarm(1) after it is no
    // change.
    leds.SetAlarm(4);
    leds.SetAlarm(1); // still on: nothing
    leds.SetPatternLoss(1);
    leds.SetErrors(1);
    leds.SetErrors(0);
    EXPECT_EQ(codesSent(board()), (std::vector<int>{0xBA, 0xB2, 0xAA, 0xAB, 0x2B}));
}

TEST_F(LedTest, Variant1SharesLed0BetweenAlarmAndErrorsAndShowsNoLatch)
{
    start(1);
    CFrontLeds& leds = CFrontLeds::GetInstance();
    board().clearTrace();
    leds.SetErrors(1);
    leds.SetAlarm(0); // errors keep LED 0 on
    EXPECT_EQ(codesSent(board()), std::vector<int>{0xBA});
    leds.SetErrors(0);
    EXPECT_EQ(codesSent(board()), (std::vector<int>{0xBA, 0x3A}));
    EXPECT_FALSE(board().ledOn(0));

    board().clearTrace();
    // On variant 1 the latched alarm sends nothing, and signal loss and pattern loss send 0xB2 and
    // 0xB3 instead of variant 0's 0xB3 and 0xAA.
    leds.SetLatchedAlarm(1);
    leds.SetAlarm(1);
    leds.SetAlarm(1); // sent on every call
    leds.SetSignalLoss(1);
    leds.SetPatternLoss(1);
    EXPECT_EQ(codesSent(board()), (std::vector<int>{0xBA, 0xBA, 0xB2, 0xB3}));

    board().clearTrace();
    leds.SetAll(0);
    EXPECT_EQ(codesSent(board()), (std::vector<int>{0x3A, 0x32, 0x33, 0x2A, 0x2B}));
}

TEST_F(LedTest, ACommandWithoutAcknowledgeStopsAfter4096PollsAndIsSentAgainAtTheNextUpdate)
{
    CFrontLeds& leds = CFrontLeds::GetInstance();
    leds.SetSignalLoss(1);
    board().setLedNoAcknowledge(true);
    board().clearTrace();
    const std::uint64_t polls = board().readCount(BusBlock::Iic, qv::sim::kIicControl);
    const std::int64_t t0 = now();
    leds.SetSignalLoss(0);
    // With no acknowledge, the driver polls the control register exactly 4096 times and then gives
    // up on the command.
    EXPECT_EQ(board().readCount(BusBlock::Iic, qv::sim::kIicControl) - polls, 4096u);
    // The address went out, then the stop: status 0xD0, control 0xAF, 1 ms.
    const auto status = board().writesTo(BusBlock::Iic, qv::sim::kIicStatus);
    EXPECT_EQ(status, (std::vector<std::uint32_t>{0xD0, 0xF0, 0xD0})) << traceText();
    EXPECT_EQ(board().writesTo(BusBlock::Iic, qv::sim::kIicData), std::vector<std::uint32_t>{0x70});
    EXPECT_EQ(now() - t0, 1);
    EXPECT_TRUE(board().ledOn(2)) << "the LED still shows the old state";

    board().setLedNoAcknowledge(false);
    board().clearTrace();
    leds.SetSignalLoss(0); // the same state again: sent, as the last one was lost
    EXPECT_EQ(codesSent(board()), std::vector<int>{0x33});
    EXPECT_FALSE(board().ledOn(2));
    board().clearTrace();
    leds.SetSignalLoss(0);
    EXPECT_TRUE(board().eventsOf<qv::IicMessage>().empty());
}

TEST_F(LedTest, CommandsFromTwoThreadsNeverInterleaveOnTheBus)
{
    CFrontLeds& leds = CFrontLeds::GetInstance();
    board().clearTrace();
    auto toggle = [&leds](void (CFrontLeds::*set)(std::uint32_t)) {
        for (int i = 0; i < 300; ++i)
            (leds.*set)(static_cast<std::uint32_t>(i % 2 == 0));
    };
    // Each thread alternates its own LED, starting with on, so every one of its 300 calls is a
    // change: 600 messages in all.
    std::thread other(toggle, &CFrontLeds::SetPatternLoss);
    toggle(&CFrontLeds::SetSignalLoss);
    other.join();
    const std::vector<int> codes = codesSent(board());
    EXPECT_EQ(codes.size(), 600u);
    // Only whole codes of these two LEDs may appear; bytes from both threads mixed into one
    // message would show up as -1 or another value.
    for (int code : codes)
        EXPECT_TRUE(code == 0x33 || code == 0xB3 || code == 0x2A || code == 0xAA) << code;
}

} // namespace

/*
 * Exercises the shell's GPIO helpers and its power-off path against a simulated board that records
 * every bus write with its time. The GPIO tests preload port registers, clear the trace, call one
 * helper and compare the exact words written. One of them runs the beeper on a second thread while
 * the serial writer sends pairs over the same port. The power-off tests use a shown main dialog
 * with its timers stopped, deliver the power-off message in several ways, and check what is
 * stopped, kept and driven. TearDown deletes the message window that power-off leaves open.
 */
#include "CGpioRegs.h"
#include "CMessageWnd.h"
#include "app_files.h"
#include "hh_dialog.h"
#include "messages.h"
#include "shell_fixture.h"
#include "shell_gpio.h"

#include <QApplication>
#include <QTimer>

#include <thread>

namespace {

using namespace shell_gpio;
using GpioTest = ShellTest;

// The pull-ups go from 0x0001 to 0xC001: bits 14 and 15 are set and bit 0 is kept. In the control
// word, bits 28 to 31 are first set (0xF) and then written as 0xA, leaving 10 in both pins' fields
// and the other pins' bits unchanged.
TEST_F(GpioTest, SetUpTurnsThePullUpsOffAndGivesPins14And15Function2)
{
    board_.gpio().write32(kPortEPullUp, 0x0001);
    board_.gpio().write32(kPortEControl, 0x55555555);
    board_.clearTrace();
    SetupGpio(board_);
    const std::vector<qv::BusWrite> expected{{qv::BusBlock::Gpio, kPortEPullUp, 0xC001, 0},
                                             {qv::BusBlock::Gpio, kPortEControl, 0xF5555555, 0},
                                             {qv::BusBlock::Gpio, kPortEControl, 0xA5555555, 0}};
    EXPECT_EQ(board_.trace(), expected);
}

// Pin 12's field, bits 24 and 25, goes 10 → 00 → 01 (0xA2… → 0xA0… → 0xA1…), which makes the pin
// an output before data bit 12 is cleared (0xFFFF → 0xEFFF).
TEST_F(GpioTest, PowerOffMakesPin12AnOutputDrivenLow)
{
    board_.gpio().write32(kPortEControl, 0xA2000000); // pin 12 in function 2
    board_.gpio().write32(kPortEData, 0xFFFF);
    board_.clearTrace();
    PowerOffGpio(board_);
    const std::vector<qv::BusWrite> expected{{qv::BusBlock::Gpio, kPortEControl, 0xA0000000, 0},
                                             {qv::BusBlock::Gpio, kPortEControl, 0xA1000000, 0},
                                             {qv::BusBlock::Gpio, kPortEData, 0xEFFF, 0}};
    EXPECT_EQ(board_.trace(), expected);
    EXPECT_TRUE(board_.poweredOff());
}

// Pin 2's field, bits 4 and 5, goes from 0x20 through 0x00 to 0x10, an output. Sounding clears
// data bit 2 (0xFF → 0xFB), and stopping sets it again, back to 0xFF.
TEST_F(GpioTest, TheBeeperLineIsActiveLow)
{
    board_.gpio().write32(kPortBControl, 0x20);
    board_.gpio().write32(kPortBData, 0xFF);
    board_.clearTrace();
    BeeperOnGpio(board_);
    EXPECT_EQ(board_.writesTo(qv::BusBlock::Gpio, kPortBControl), (std::vector<std::uint32_t>{0x00, 0x10}));
    EXPECT_EQ(board_.writesTo(qv::BusBlock::Gpio, kPortBData), std::vector<std::uint32_t>{0xFB});
    EXPECT_TRUE(board_.beeperSounding());
    BeeperOffGpio(board_);
    EXPECT_FALSE(board_.beeperSounding());
    EXPECT_EQ(board_.stored(qv::BusBlock::Gpio, kPortBData), 0xFFu);
}

// 200 beeper on/off cycles run while 40 pairs go out. Every pair must arrive with its register (0,
// 2, 4, 6, 8 in turn) and the value 0xA5^i, and both users' pins must still be outputs afterwards,
// so neither side's read-modify-write may overwrite the other's bits.
TEST_F(GpioTest, TheBeeperAndTheSerialDeviceShareLinesOfPortBWithoutLosingABit)
{
    CGpioSerialWriter& writer = CGpioSerialWriter::GetInstance(); // GPB5, GPB7, GPB8 outputs
    board_.clearTrace();
    std::thread beeper([this] {
        for (int i = 0; i < 200; ++i) {
            BeeperOnGpio(board_);
            BeeperOffGpio(board_);
        }
    });
    for (int i = 0; i < 40; ++i)
        writer.WritePair(static_cast<std::uint8_t>(2 * (i % 5)), static_cast<std::uint8_t>(0xA5 ^ i));
    beeper.join();
    const auto pairs = board_.eventsOf<qv::SerialPair>();
    ASSERT_EQ(pairs.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(pairs[i].reg, 2 * (i % 5)) << i;
        EXPECT_EQ(pairs[i].value, 0xA5 ^ i) << i;
    }
    for (int pin : {2, 5, 7, 8})
        EXPECT_TRUE(board_.pinIsOutput(1, pin)) << "GPB" << pin;
    EXPECT_TRUE(board_.pinLevel(qv::gpioPin('B', 5)));
    EXPECT_FALSE(board_.beeperSounding());
}

// A pop-up that runs its own loop, as any dialog of the program does.
class PopUp final : public HhDialog {
  public:
    PopUp() : HhDialog(177) {}
};

class PowerOffTest : public ShellTest {
  protected:
    // InstallMissingFiles provides the farewell picture and the database that the power-off path
    // uses; timers are stopped so that only the delivered message acts.
    void SetUp() override
    {
        ShellTest::SetUp();
        QString error;
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error); // goodbye.bmp, the database
        main_.show();
        main_.StopTimers();
        SetMainWnd(&main_);
    }
    void TearDown() override
    {
        // Power-off leaves a message window open; deleting it here lets the next test start
        // without one.
        delete OpenMessageWnd();
        ShellTest::TearDown();
    }
    // The pin writes and when they came.
    std::vector<qv::BusWrite> pinWrites() const
    {
        std::vector<qv::BusWrite> out;
        for (const qv::BusWrite& w : board_.trace())
            if (w.block == qv::BusBlock::Gpio && (w.offset == kPortEControl || w.offset == kPortEData))
                out.push_back(w);
        return out;
    }

    CMainDlg main_;
};

// The message is posted once the pop-up's own loop is running. The end-program hook checks that
// the farewell picture is showing at the moment of the cut, then closes the pop-up so DoModal
// returns. Each of the three pin writes must come at least 2000 ms after t0.
TEST_F(PowerOffTest, TheMessageWhileAPopUpRunsShowsTheFarewellForTwoSecondsThenCutsThePower)
{
    CTesterApp app;
    PopUp popup;
    bool farewellDuringCut = false;
    app.SetEndProgram([&] {
        farewellDuringCut =
            OpenMessageWnd() && OpenMessageWnd()->isVisible() && !OpenMessageWnd()->Picture().isNull();
        popup.EndDialog(IDCANCEL);
    });
    const qint64 t0 = clock_.monotonicMs();
    QTimer::singleShot(0, &popup, [&] { qv::postMessage(&popup, g_powerOffMessage); });
    EXPECT_EQ(popup.DoModal(), IDCANCEL);

    EXPECT_TRUE(app.PoweredOff());
    EXPECT_TRUE(board_.poweredOff());
    EXPECT_TRUE(farewellDuringCut);
    const auto writes = pinWrites();
    ASSERT_EQ(writes.size(), 3u);
    for (const qv::BusWrite& w : writes)
        EXPECT_GE(w.atMs - t0, 2000) << "the picture shows 2 s before the pin is driven";

    // A second message (or the end of the main dialog) runs nothing again.
    board_.clearTrace();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(board_.trace().empty());
}

// Result index 0 is one the low-battery path keeps. The engine is stopped once, and its record is
// stored under "~lowbat" with test time 100, without any save outside the path's scope.
TEST_F(PowerOffTest, ARunningTestIsStoppedAndKeptAndTheDatabaseLeftClosed)
{
    CTesterApp app;
    app.SetEndProgram([] {});
    FakeEngine engine;
    main_.SetActiveEngine(&engine);
    main_.SetResultIndex(0);
    g_testRunning = 1;
    qv::sendMessage(&main_, g_powerOffMessage);
    EXPECT_EQ(engine.stops, 1);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(storedTestTime(QStringLiteral("~lowbat")), 100u);
    EXPECT_EQ(engine.savesOutsideScope, 0);
    EXPECT_TRUE(board_.poweredOff());
}

TEST_F(PowerOffTest, AModuleTheLowBatteryPathDoesNotKeepIsOnlyStopped)
{
    CTesterApp app;
    app.SetEndProgram([] {});
    FakeEngine engine;
    main_.SetActiveEngine(&engine);
    main_.SetResultIndex(3); // loop delay
    g_testRunning = 1;
    // Posted to the application object rather than the dialog and delivered by sendPostedEvents.
    // The engine is stopped, but nothing is saved and no record is stored.
    qv::postMessage(QCoreApplication::instance(), g_powerOffMessage);
    QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    EXPECT_EQ(engine.stops, 1);
    EXPECT_EQ(engine.saves, 0);
    EXPECT_EQ(storedRecordCount(), 0);
}

// close() on the main dialog is refused and leaves a posted event behind; delivering that event
// powers the board off.
TEST_F(PowerOffTest, ClosingTheWindowIsThePowerKey)
{
    CTesterApp app;
    app.SetEndProgram([] {});
    main_.close();
    EXPECT_TRUE(main_.isVisible()) << "the close itself is refused";
    QCoreApplication::sendPostedEvents(&main_);
    EXPECT_TRUE(app.PoweredOff());
    EXPECT_TRUE(board_.poweredOff());
}

} // namespace

// The DDN ping pages without a window (set-up page, the three line option
// pages, the result list) over a recording engine, and the pages offscreen.
#include "CDDNPingFunction.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "app_files.h"
#include "ddn_ping_fakes.h"
#include "main_dialog_fixture.h"
#include "messages.h"
#include "module_registry.h"
#include "program_modules.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "sim_ddn_peers.h"
#include "ddn_ping_models.h"
#include "ddn_ping_pages.h"
#include "list_ctrl_ex.h"
#include "globals.h"
#include "modal_runner.h"
#include "string_table.h"
#include "terminal_fakes.h"

#include "dialog_timers.h"

#include <QFontInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using B = DDNPingSetBaseModel;
using E1 = DDNPingSetEx1Model;
using E2 = DDNPingSetEx2Model;
using E3 = DDNPingSetEx3Model;
using P = DDNPingPacketRows;

// Fixture for the window-less page models: every test gets a fresh recording engine and fresh
// scripted pop-ups, and the board variant and run flag are zeroed both before and after so one
// test's values cannot leak into the next.
class DdnPingTest : public SetupPageTest {
  protected:
    // The set-up model is given this one fake twice, and every call it receives is appended to its
    // calls list, which most of the expectations below compare against.
    FakeDdnPing engine;
    // Hands out the queued answers in order and records each choice, clock, slot picker and wizard
    // it was asked to show.
    ScriptedPopups popups;

    void SetUp() override
    {
        SetupPageTest::SetUp();
        g_boardVariant = 0;
        g_testRunning = 0;
    }
    void TearDown() override
    {
        g_boardVariant = 0;
        g_testRunning = 0;
        SetupPageTest::TearDown();
    }
    // These read one control's text, enabled flag or visibility by control id from any page model,
    // so the same check works on B, E1, E2 and E3.
    template <class M> static QString text(const M& m, int id) { return m.Controls().At(id).text; }
    template <class M> static bool enabled(const M& m, int id) { return m.Controls().At(id).enabled; }
    template <class M> static bool visible(const M& m, int id) { return m.Controls().At(id).visible; }
};

} // namespace

TEST_F(DdnPingTest, SetUpPageShowsTheInterfaceAndEnablesTheLeadsByIt)
{
    // Interface codes 0 to 7 leave the leads button enabled and 8 and 9 disable it; the code is
    // streamed into each failure so a bad case names itself.
    for (int code = 0; code <= 9; ++code) {
        engine.interfaceType = static_cast<std::uint8_t>(code);
        B m(engine, engine);
        m.ShowSettings();
        EXPECT_EQ(enabled(m, B::kLeads), code < 8) << code;
        EXPECT_TRUE(enabled(m, B::kInterface));
        if (code == 8)
            EXPECT_EQ(text(m, B::kInterface), "E1");
        if (code == 9)
            EXPECT_EQ(text(m, B::kInterface), "G.703 CO.");
    }
    // Protocol 2 must read back as Frame Relay, and the two addresses shown are the ones the fake
    // engine starts with.
    engine.protocol = 2;
    B m(engine, engine);
    m.ShowSettings();
    EXPECT_EQ(text(m, B::kProtocol), "Frame Relay");
    EXPECT_EQ(text(m, B::kLocalIp), "10.0.0.1");
    EXPECT_EQ(text(m, B::kTargetIp), "10.0.0.2");
}

TEST_F(DdnPingTest, AnE1BoardShowsE1WhateverIsStored)
{
    // Board variant 2 overrides the stored interface type 1: the page shows E1, reports type 8 and
    // locks both the interface and the leads buttons.
    g_boardVariant = 2;
    engine.interfaceType = 1;
    B m(engine, engine);
    m.ShowSettings();
    EXPECT_EQ(text(m, B::kInterface), "E1");
    EXPECT_FALSE(enabled(m, B::kInterface));
    EXPECT_FALSE(enabled(m, B::kLeads));
    EXPECT_EQ(m.InterfaceType(), 8);
}

TEST_F(DdnPingTest, InterfaceProtocolAndAddressesGoStraightToTheEngine)
{
    B m(engine, engine);
    m.ShowSettings();
    // Answers are used in order: 9 for the interface pop-up, then 1 for the protocol pop-up.
    popups.answers = {9, 1};
    ASSERT_TRUE(m.OnBtnInterface(popups));
    ASSERT_TRUE(m.OnBtnProtocol(popups));
    ASSERT_EQ(popups.choices.size(), 2u);
    // The interface pop-up is asked with both extra arguments set to 1, and picking 9 disables the
    // leads button just as ShowSettings does for code 9.
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::TckRes);
    EXPECT_EQ(popups.choices[0].arg1, 1);
    EXPECT_EQ(popups.choices[0].arg2, 1);
    EXPECT_EQ(popups.choices[1].popup, SetupChoice::Protocol);
    EXPECT_FALSE(enabled(m, B::kLeads));
    EXPECT_EQ(text(m, B::kProtocol), "HDLC");

    // The keypad answers go first to the local address prompt and then to the target address
    // prompt; input kind 17 is the one used for address entry.
    KeypadRecorder keypad;
    keypad.answers = {QStringLiteral("10.0.0.1"), QStringLiteral("192.168.1.20")};
    ASSERT_TRUE(m.OnBtnLocalIp(popups));
    ASSERT_TRUE(m.OnBtnTargetIp(popups));
    ASSERT_EQ(keypad.asked.size(), 2u);
    EXPECT_EQ(keypad.asked[0].prompt, LoadStringById(369));
    EXPECT_EQ(keypad.asked[0].inputKind, 17);
    EXPECT_EQ(keypad.asked[1].prompt, LoadStringById(359));
    EXPECT_EQ(engine.calls, QStringList({"GetCurrentConfigName", "SetInterfaceType(9)", "SetProtocolType(1)",
                                         "SetLocalIP(0100000a)", "SetTargetIP(1401a8c0)"}));
    EXPECT_EQ(text(m, B::kLocalIp), "10.0.0.1");

    // Cancel leaves everything.
    engine.calls.clear();
    // Both answer queues are now empty, so the pop-up and the keypad act as cancelled: the
    // handlers return false and the engine receives no call.
    EXPECT_FALSE(m.OnBtnInterface(popups));
    EXPECT_FALSE(m.OnBtnLocalIp(popups));
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(DdnPingTest, StartSavesReadsTheNameStartsAndOpensTheResultInOrder)
{
    // traceFastRead makes the fake log its IsFastPing read, so that read shows up in the call
    // order.
    engine.fast = 1;
    engine.traceFastRead = true;
    B m(engine, engine);
    m.ShowSettings();
    engine.calls.clear();
    int opened = -1;
    // The callback stands in for opening the result page; it logs the fast flag and the run flag
    // as they are at that moment.
    m.OnBtnStart([&](ActiveEngine* e, int fast) {
        EXPECT_EQ(e, &engine);
        engine.calls << QStringLiteral("open(%1,%2)").arg(fast).arg(g_testRunning.load());
        opened = fast;
    });
    // The expected order shows that the run flag is already 1 and Start has already been called
    // when the result page opens, and that the fast flag passed on (1) is the one just read from
    // the engine.
    EXPECT_EQ(engine.calls, QStringList({"GetCurrentConfigName", "IsConfigChanged", "GetCurrentConfigName", "IsFastPing", "Start",
                                         "open(1,1)"}));
    EXPECT_EQ(opened, 1);
}

TEST_F(DdnPingTest, DatacomPageForcesSynchronousAndTheClockRules)
{
    // Each row gives the stored interface, protocol, side, sync mode and clock modes, then the
    // exact engine writes ShowSettings must make and which rows end up enabled or shown.
    struct Case {
        std::uint8_t iface, protocol, side, sync, txClk, rxClk;
        QStringList calls;
        bool transmissionEnabled, clocksShown, rateShown;
    };
    const Case cases[] = {
        // HDLC on an asynchronous line: synchronous once, then R1 as DTE.
        {1, 1, 0, 1, 0, 0, {"SetSyncAsyncMode(0)", "SetRxClkMode(1)"}, false, true, true},
        // X.21 DTE synchronous: both clocks from the receiver, no rate row.
        {3, 0, 0, 0, 0, 0, {"SetTxClkMode(1)", "SetRxClkMode(1)"}, false, true, false},
        // X.21 DCE: both internal.
        {3, 0, 1, 0, 1, 1, {"SetTxClkMode(0)", "SetRxClkMode(0)"}, false, true, true},
        // V.35 DTE synchronous: only the receive clock.
        {1, 0, 0, 0, 0, 0, {"SetRxClkMode(1)"}, true, true, true},
        // Asynchronous PPP: no clock rows, nothing forced.
        {1, 0, 0, 1, 0, 0, {}, true, false, true},
        // DCE keeps a receive clock R1 forced earlier.
        {1, 0, 1, 0, 0, 1, {}, true, true, true},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so its call list holds only that case's writes.
        FakeDdnPing e;
        e.interfaceType = c.iface;
        e.side = c.side;
        e.sync = c.sync;
        e.txClk = c.txClk;
        e.rxClk = c.rxClk;
        E1 m(e, c.iface, c.protocol);
        m.ShowSettings();
        // Failures are tagged with interface*100 + side*10 + sync, so the HDLC row reads 101 and
        // the X.21 DCE row reads 310.
        SCOPED_TRACE(int(c.iface) * 100 + c.side * 10 + c.sync);
        EXPECT_EQ(e.calls, c.calls);
        EXPECT_EQ(enabled(m, E1::kTransmission), c.transmissionEnabled);
        for (int id : {E1::kTxClock, E1::kRxClock, E1::kOutEdge, E1::kTxClockLabel})
            EXPECT_EQ(visible(m, id), c.clocksShown);
        EXPECT_EQ(visible(m, E1::kRate), c.rateShown);
        EXPECT_EQ(visible(m, E1::kRateLabel), c.rateShown);
    }
}

TEST_F(DdnPingTest, DatacomPageTexts)
{
    // DCE side at 4 channels, with different transmit, receive and output edges so each clock text
    // can be traced back to one field.
    engine.interfaceType = 1;
    engine.side = 1;
    engine.syncRate = 7;
    engine.speedN = 4;
    engine.txClk = 1;
    engine.txEdge = 1;
    engine.rxEdge = 0;
    engine.outEdge = 3;
    E1 m(engine, 1, 0);
    m.ShowSettings();
    EXPECT_EQ(text(m, E1::kSide), "DCE");
    EXPECT_EQ(text(m, E1::kTransmission), "Синх");
    // The rate shows the channel count times 64 kb/s, here 4.
    EXPECT_EQ(text(m, E1::kRate), "4*64kb/s");
    EXPECT_EQ(text(m, E1::kTxClock), "От приемника\\нисходящий");
    EXPECT_EQ(text(m, E1::kRxClock), "Внутр.\\восходящий");
    EXPECT_EQ(text(m, E1::kOutEdge), "нисходящий");
    EXPECT_EQ(text(m, P::kLength), "64 bytes");
    EXPECT_EQ(text(m, P::kRate), "Неограничено");

    // DTE again re-applies R1 only; the transmit clock waits for its pop-up.
    popups.answers = {0, ClockValue{1, 0}};
    m.OnCommand(E1::kSide, popups);
    EXPECT_EQ(engine.calls, QStringList({"SetDTEDCEMode(0)", "SetRxClkMode(1)"}));
    EXPECT_EQ(text(m, E1::kRxClock), "От приемника\\восходящий");
    engine.calls.clear();
    m.OnCommand(E1::kRxClock, popups);
    ASSERT_EQ(popups.clockAsks.size(), 1u);
    // The receive clock pop-up is restricted to receiver-sourced choices, not to internal ones.
    EXPECT_EQ(popups.clockAsks[0].receiveOnly, 1);
    EXPECT_EQ(popups.clockAsks[0].internalOnly, 0);
    EXPECT_EQ(engine.calls, QStringList({"SetRxClkMode(1)", "SetRxClkEdge(0)"}));
}

TEST_F(DdnPingTest, PacketRateAndLengthOnEachPage)
{
    // The same packet rows appear on all three option pages; the E1 page shows the length without
    // the bytes suffix.
    E1 d(engine, 1, 0);
    E2 e(engine);
    E3 g(engine);
    d.ShowSettings();
    e.ShowSettings();
    g.ShowSettings();
    EXPECT_EQ(text(e, P::kLength), "64");
    EXPECT_EQ(text(g, P::kLength), "64 bytes");
    engine.calls.clear();

    // The first rate pick is 1 (fast) and the second is 0 (unlimited).
    popups.answers = {1, 0};
    d.OnCommand(P::kRate, popups);
    EXPECT_EQ(popups.choices.back().popup, SetupChoice::PacketRate);
    // Choosing fast writes the fast flag, resets the length to 64 and hides the length row and its
    // label; choosing unlimited shows them again.
    EXPECT_EQ(engine.calls, QStringList({"SetFastPing(1)", "SetPingDataLen(64)"}));
    EXPECT_EQ(text(d, P::kRate), "Быстро");
    EXPECT_FALSE(visible(d, P::kLength));
    EXPECT_FALSE(visible(d, P::kLengthLabel));
    d.OnCommand(P::kRate, popups);
    EXPECT_EQ(text(d, P::kRate), "Неограничено");
    EXPECT_TRUE(visible(d, P::kLength));
    EXPECT_EQ(text(d, P::kLength), "64 bytes");

    KeypadRecorder keypad;
    keypad.answers = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")};
    engine.calls.clear();
    d.OnCommand(P::kLength, popups);
    e.OnCommand(P::kLength, popups);
    g.OnCommand(P::kLength, popups);
    ASSERT_EQ(keypad.asked.size(), 3u);
    // Input kind 23 with the range 64 to 1500 is the length entry on every page. After an entry
    // the datacom and G.703 pages append bytes with no space, while ShowSettings puts a space
    // before it.
    EXPECT_EQ(keypad.asked[0].inputKind, 23);
    EXPECT_EQ(keypad.asked[0].prompt, "длина пакета[64,1500]bytes");
    EXPECT_EQ(keypad.asked[1].prompt, "длина пакета[64,1500]");
    EXPECT_EQ(keypad.asked[2].prompt, "длина пакета[64,1500]bytes");
    EXPECT_EQ(text(d, P::kLength), "100bytes");
    EXPECT_EQ(text(e, P::kLength), "100");
    EXPECT_EQ(text(g, P::kLength), "100bytes");
    EXPECT_EQ(engine.calls, QStringList({"SetPingDataLen(100)", "SetPingDataLen(100)", "SetPingDataLen(100)"}));
}

TEST_F(DdnPingTest, E1PageTimeslotsFramingAndClock)
{
    // Slot n is bit n%16 of word n/16. The first two words are the transmit map and the last two
    // are the receive map, so slot 17 is word 1 bit 1 (0002) and slot 31 is word 3 bit 15 (8000).
    engine.slotWords = {0x0002, 0x0000, 0x0002, 0x0000};
    engine.clkDif = -12;
    E2 m(engine);
    m.ShowSettings();
    EXPECT_EQ(text(m, E2::kMode), "Синх");
    EXPECT_EQ(text(m, E2::kTxClock), "Внутр.(-12 PPM)");
    EXPECT_EQ(text(m, E2::kTxSlots), "Посмотреть/настроить");

    // The transmit map re-reads the engine; the receive map does not.
    engine.slotWords = {0x0004, 0x0000, 0x0010, 0x0000};
    SlotFlags tx{};
    tx[17] = 1;
    SlotFlags rx{};
    rx[31] = 1;
    popups.answers = {tx, rx};
    m.OnCommand(E2::kTxSlots, popups);
    // The transmit picker was preset from the words just re-read, where 0004 sets slot 2.
    EXPECT_EQ(popups.slotPickers[0].second[2], 1);
    // The transmit pick replaces words 0 and 1 with slot 17 alone, while words 2 and 3 keep the
    // re-read 0010.
    EXPECT_EQ(engine.calls.back(), "SetSlots(0000,0002,0010,0000)");
    engine.slotWords = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    m.OnCommand(E2::kRxSlots, popups);
    // Even though the engine now reports every slot, the receive pick keeps the transmit words
    // from the last write and sets only slot 31.
    EXPECT_EQ(engine.calls.back(), "SetSlots(0000,0002,0000,8000)");

    // Framing answer 0 sets both slot rows to Нет and disables them; the clock answer with mode 2
    // then shows Внешний\TTL.
    popups.answers = {0, TxClockValue{2, 0, 1}};
    m.OnCommand(E2::kFrame, popups);
    for (int id : {E2::kTxSlots, E2::kRxSlots}) {
        EXPECT_EQ(text(m, id), "Нет");
        EXPECT_FALSE(enabled(m, id));
    }
    m.OnCommand(E2::kTxClock, popups);
    EXPECT_EQ(text(m, E2::kTxClock), "Внешний\\TTL");
}

TEST_F(DdnPingTest, G703PageClockAndOctet)
{
    E3 m(engine);
    m.ShowSettings();
    EXPECT_EQ(text(m, E3::kTxClock), "Внутр.");
    EXPECT_EQ(text(m, E3::kOctet), "Выключено");
    // Both pop-ups answer 1: transmit clock from the receiver and octet switched on, and each is
    // written to the engine at once.
    popups.answers = {1, 1};
    m.OnCommand(E3::kTxClock, popups);
    m.OnCommand(E3::kOctet, popups);
    EXPECT_EQ(text(m, E3::kTxClock), "От приемника");
    EXPECT_EQ(text(m, E3::kOctet), "Включено");
    EXPECT_EQ(engine.calls, QStringList({"SetTxClock(1)", "SetOctet(1)"}));
}

TEST_F(DdnPingTest, ResultRowsFollowTheRunState)
{
    // With the run flag set, the list opens in the connecting state with its counters blank or
    // zero.
    g_testRunning = 1;
    DDNPingResultModel m(engine, 0);
    m.FillList();
    EXPECT_EQ(m.Rows()[0][1], "10.0.0.2");
    EXPECT_EQ(m.Rows()[1][1], "64");
    EXPECT_EQ(m.Rows()[10][0], "Состояние: установление соединения");
    EXPECT_EQ(m.Rows()[5][1], "");
    EXPECT_EQ(m.Rows()[9][1], "0");

    // State 1 is reported as OK. Lost is sent minus received, 10 - 7 = 3, and a last time of 0 is
    // shown as a timeout.
    engine.state = 1;
    engine.sent = 10;
    engine.received = 7;
    engine.last = 0;
    EXPECT_TRUE(m.RefreshResults());
    EXPECT_EQ(m.Rows()[2][1], "10");
    EXPECT_EQ(m.Rows()[3][1], "7");
    EXPECT_EQ(m.Rows()[4][1], "3");
    EXPECT_EQ(m.Rows()[6][1], "таймаут");
    EXPECT_EQ(m.Rows()[9][1], "0 ms");
    EXPECT_EQ(m.Rows()[10][0], "Сосотояние: OK");
    engine.last = 12;
    engine.received = 11; // read after the requests
    m.RefreshResults();
    EXPECT_EQ(m.Rows()[6][1], "12 ms");
    // Received above sent (11 against 10) still shows 0 lost, not -1.
    EXPECT_EQ(m.Rows()[4][1], "0");

    // State 2 is an error: the refresh returns false, stops the engine, clears the run flag and
    // turns the button back to start.
    engine.state = 2;
    EXPECT_FALSE(m.RefreshResults());
    EXPECT_EQ(engine.calls.back(), "Stop");
    EXPECT_EQ(m.Rows()[10][0], "Состояние: ошибка");
    EXPECT_EQ(m.ButtonText(), "Старт");
    EXPECT_EQ(g_testRunning, 0);

    // Start resets every counter and time row to 0; a second press stops the run and shows the
    // finished status.
    EXPECT_TRUE(m.OnBtnStartStop());
    EXPECT_EQ(engine.calls.back(), "Start");
    EXPECT_EQ(m.ButtonText(), "Стоп");
    for (int row : {2, 3, 4, 6, 7, 8, 9})
        EXPECT_EQ(m.Rows()[row][1], "0") << row;
    EXPECT_FALSE(m.OnBtnStartStop());
    EXPECT_EQ(m.Rows()[10][0], "Состояние: закончено");
}

TEST_F(DdnPingTest, FastModeKeepsTheTimeRowsEmpty)
{
    g_testRunning = 1;
    // With the fast flag set, rows 5 to 9 stay fully blank through fill, refresh, restart and
    // stop, while lost still counts 420 - 400 = 20.
    DDNPingResultModel m(engine, 1);
    m.FillList();
    engine.state = 1;
    engine.sent = 420;
    engine.received = 400;
    m.RefreshResults();
    m.OnBtnStartStop();
    m.OnBtnStartStop();
    m.RefreshResults();
    for (int row = 5; row <= 9; ++row)
        EXPECT_EQ(m.Rows()[row][0] + m.Rows()[row][1], "") << row;
    EXPECT_EQ(m.Rows()[4][1], "20");
}

TEST_F(DdnPingTest, SetUpPageOpensTheOptionPageOfItsInterface)
{
    // Each case sets the board variant, device variant and interface, and gives the wizard title
    // and the single option page the settings button must open.
    struct Case {
        std::uint16_t board;
        std::uint8_t iface;
        int page;
        int device;
        const char* title;
    };
    // The fixture never resets g_deviceVariant, so its value is saved here and restored after the
    // loop.
    const std::int32_t device = g_deviceVariant;
    // Interface 3 opens page 295; interface 8, or board variant 2, opens 296; interface 9 opens
    // 329 under a different title.
    for (const Case& c : {Case{0, 3, 295, 0, "Ping (WAN интерфейс)"}, Case{0, 8, 296, 2, "Ping (WAN интерфейс)"},
                          Case{0, 9, 329, 1, "Связность WAN интерфейса"}, Case{2, 0, 296, 0, "Ping (WAN интерфейс)"}}) {
        g_boardVariant = c.board;
        g_deviceVariant = c.device;
        engine.interfaceType = c.iface;
        CDDNPingSetBaseDlg page(&engine, &engine);
        ScriptedPopups p;
        page.SetPopups(&p);
        page.Create();
        page.OnBtnSettings();
        ASSERT_EQ(p.wizards.size(), 1u);
        EXPECT_EQ(p.wizards[0].first, QString::fromUtf8(c.title));
        EXPECT_EQ(p.wizards[0].second, std::vector<int>({c.page}));
    }
    g_deviceVariant = device;
}

TEST_F(DdnPingTest, ResultPageRefreshesOnceASecondUntilStopped)
{
    // The run flag is on and the engine is already counting, but the page shows 0 until its first
    // timer tick.
    g_testRunning = 1;
    engine.state = 1;
    engine.sent = 3;
    engine.received = 3;
    engine.last = 5;
    CDDNPingResultDlg page(&engine, 0);
    page.Create();
    EXPECT_TRUE(page.TimerRunning());
    EXPECT_EQ(page.Model().Rows()[2][1], "0");
    // The virtual clock moves on by one refresh period, and three dialog-timer polls let the tick
    // run before the sent count is checked.
    clock.advance(std::chrono::milliseconds(CDDNPingResultDlg::kRefreshMs));
    QTest::qWait(3 * DialogTimers::kPollMs);
    EXPECT_EQ(page.Model().Rows()[2][1], "3");
    // Stopping also stops the timer, so no later tick refreshes the list.
    page.OnBtnStartStop();
    EXPECT_FALSE(page.TimerRunning());
    EXPECT_EQ(page.Model().ButtonText(), "Старт");
}

TEST_F(DdnPingTest, ResultPageTakesItsTahoma10TemplateInsideThePageArea)
{
    CDDNPingResultDlg page(&engine, 0);
    page.Create();
    // Laid out by its own font: 156 x 176 units of Tahoma 10, 7 x 16-pixel
    // cells, in the main dialog's 272 x 351-pixel page area.
    EXPECT_EQ(QFontInfo(page.font()).pixelSize(), 13);
    // The page area the main dialog gives each page; the button has to fit inside it.
    const QRect area(0, 0, 272, 351);
    auto* list = page.Item<CListCtrlEx>(CDDNPingResultDlg::kList);
    EXPECT_EQ(list->geometry(), QRect(7, 8, 259, 260));
    EXPECT_TRUE(area.contains(page.GetDlgItem(CDDNPingResultDlg::kButton)->geometry()));
    // All eleven rows show, the status across the row, in the colours of
    // an enabled list.
    EXPECT_LE(11 * CDDNPingResultDlg::kRowHeight, list->viewport()->height());
    EXPECT_TRUE(list->isFirstColumnSpanned(DDNPingResultModel::kStatusRow, QModelIndex()));
    EXPECT_TRUE(list->CellWhole(DDNPingResultModel::kStatusRow, 0));
    // The disabled and active text colours match, so a disabled list reads the same as an enabled
    // one.
    EXPECT_EQ(list->palette().color(QPalette::Disabled, QPalette::Text),
              list->palette().color(QPalette::Active, QPalette::Text));
}

namespace {

// The program's own module list on the simulated board, with a PPP router
// at the far end of the line and the virtual clock.
class DdnPingRunTest : public ShellTest {
  protected:
    // Builds the home directory, puts a simulated PPP router at the far end of the board's DDN
    // line, starts the program's modules and opens the main dialog over them.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createHome());
        board_.setDdnPeer(std::make_unique<qv::sim::DdnPppPeer>(qv::sim::DdnRouterSettings{}));
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        // A run left going would keep the engine busy after the test, so it is stopped when the
        // function exists and the run flag is still set.
        if (auto* engine = CTestFunctionManager::GetInstance().GetFunction(CDDNPingFunction::kFunctionType);
            engine && g_testRunning)
            engine->Stop();
        CloseMainDialog(main_);
        ShellTest::TearDown();
    }
    // Moves the program's clock in small steps until cond holds (at most ms).
    bool runUntil(const std::function<bool()>& cond, int ms)
    {
        // Takes at most ms/100 steps of 100 ms, each followed by a short real wait so posted
        // events can run. The final wait lets the dialog timers poll before cond is checked one
        // last time.
        for (int t = 0; t < ms && !cond(); t += 100) {
            clock_.advance(std::chrono::milliseconds(100));
            QTest::qWait(2);
        }
        QTest::qWait(3 * DialogTimers::kPollMs);
        return cond();
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

} // namespace

TEST_F(DdnPingRunTest, FromTheMainMenuToCountedRepliesAndBack)
{
    // Main menu code 26 opens the DDN ping set-up page.
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 26);
    QCoreApplication::sendPostedEvents();
    auto* setup = dynamic_cast<CDDNPingSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetDlgItemText(B::kConfig), "Default");
    {
        MessageBoxRecorder boxes;
        // Any message box shown on start is answered cancel; the result page and the run flag
        // checked below show that the run starts anyway.
        boxes.answers = {IDCANCEL};
        QTest::mouseClick(setup->Item<CSkinButton>(B::kStart), Qt::LeftButton);
    }
    QCoreApplication::sendPostedEvents();
    auto* result = dynamic_cast<CDDNPingResultDlg*>(main_->CurrentPage());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(g_testRunning, 1);
    const auto& rows = result->Model().Rows();
    // Waits up to 20 s of program time for the OK status and at least two replies; on timeout the
    // status and sent count are printed.
    ASSERT_TRUE(runUntil([&] { return rows[10][0] == "Сосотояние: OK" && rows[3][1].toInt() >= 2; }, 20000))
        << rows[10][0].toStdString() << " " << rows[2][1].toStdString();
    EXPECT_EQ(rows[4][1], "0");
    EXPECT_EQ(rows[1][1], "64");

    // The click stops the run at once: the rows, the run flag and the button change without
    // waiting for a timer tick.
    QTest::mouseClick(result->Item<CSkinButton>(CDDNPingResultDlg::kButton), Qt::LeftButton);
    EXPECT_EQ(rows[10][0], "Состояние: закончено");
    EXPECT_EQ(g_testRunning, 0);
    EXPECT_EQ(result->GetDlgItemText(CDDNPingResultDlg::kButton), "Старт");
    // Back returns to the very same set-up page object.
    main_->OnBack();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->CurrentPage(), setup);
}

// The datacom synchronous page without a window: the clock sources the
// interface and side force as it opens, the clock pop-ups and captions, the
// rate with N, and the datacom start settings.
#include "data_set_ex4_model.h"
#include "datacom_fakes.h"
#include "terminal_fakes.h"

#include <gtest/gtest.h>

namespace {

using Y = DataSetEx4Model;
using S = StartSettingsEditor;

// These are the interface and side codes the model takes in its constructor. X.21 is code 3, the
// same as SetDataFstModel::kX21.
constexpr std::uint8_t kV24 = 0, kV35 = 1, kX21 = 3, kRs449 = 4;
constexpr std::uint8_t kDte = 0, kDce = 1;

class DataSetEx4Test : public SetupPageTest {
  protected:
    FakeDatacom engine;
    ScriptedPopups popups;

    static QString text(const Y& m, int id) { return m.Controls().At(id).text; }
};

} // namespace

TEST_F(DataSetEx4Test, OpeningForcesTheSourcesTheInterfaceAndSideAllow)
{
    // Clock source 1 is the receiver and 0 is internal. Init forces both sources to 1 on an X.21
    // DTE and both to 0 on an X.21 DCE. On a V.35 or RS-449 DTE it forces only the receive source
    // to 1. A source that is already right is not written again. The rate is disabled and shows
    // N/A only on the X.21 DTE.
    struct Case {
        std::uint8_t interfaceCode, side, tx, rx;
        const char* calls;
        bool rateEnabled;
    };
    const Case cases[] = {
        {kX21, kDte, 0, 0, "SetTxClkMode(1),SetRxClkMode(1)", false},
        {kX21, kDte, 1, 1, "", false},
        {kX21, kDce, 1, 1, "SetTxClkMode(0),SetRxClkMode(0)", true},
        {kX21, kDce, 0, 0, "", true},
        {kV35, kDte, 0, 0, "SetRxClkMode(1)", true},
        {kV35, kDte, 1, 1, "", true},
        {kV35, kDce, 1, 0, "", true},
        {kRs449, kDte, 1, 0, "SetRxClkMode(1)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.interfaceCode) << "/" << int(c.side) << " from " << int(c.tx) << int(c.rx));
        FakeDatacom e;
        e.txClkMode = c.tx;
        e.rxClkMode = c.rx;
        // Sync rate code 4 reads 9.6kb/s wherever the rate is enabled.
        e.syncRate = 4;
        Y m(e, c.interfaceCode, c.side, 0);
        m.Init();
        EXPECT_EQ(e.calls.join(','), QString::fromLatin1(c.calls));
        EXPECT_EQ(m.Controls().At(Y::kRate).enabled, c.rateEnabled);
        EXPECT_EQ(m.Controls().At(Y::kRateLabel).enabled, c.rateEnabled);
        EXPECT_EQ(text(m, Y::kRate), c.rateEnabled ? QStringLiteral("9.6kb/s") : QStringLiteral("N/A"));
    }
}

TEST_F(DataSetEx4Test, ClockCaptions)
{
    struct Case {
        std::uint8_t txSource, txEdge, rxSource, rxEdge, outEdge;
        const char* tx;
        const char* rx;
        const char* out;
    };
    // An internal transmit clock (source 0) shows only "Внутр." without its edge. Any other
    // source, and the receive clock in every case, shows the source and the edge joined by a
    // backslash. Edge 0 reads "восходящий" and 1 reads "нисходящий".
    const Case cases[] = {
        {0, 1, 0, 0, 0, "Внутр.", "Внутр.\\восходящий", "восходящий"},
        {1, 1, 1, 1, 1, "От приемника\\нисходящий", "От приемника\\нисходящий", "нисходящий"},
        {1, 0, 0, 1, 0, "От приемника\\восходящий", "Внутр.\\нисходящий", "восходящий"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tx);
        FakeDatacom e;
        e.txClkMode = c.txSource;
        e.txClkEdge = c.txEdge;
        e.rxClkMode = c.rxSource;
        e.rxClkEdge = c.rxEdge;
        e.outEdge = c.outEdge;
        Y m(e, kV35, kDce, 0);
        m.Init();
        EXPECT_EQ(text(m, Y::kTxClock), QString::fromUtf8(c.tx));
        EXPECT_EQ(text(m, Y::kRxClock), QString::fromUtf8(c.rx));
        EXPECT_EQ(text(m, Y::kOutEdge), QString::fromUtf8(c.out));
    }
}

TEST_F(DataSetEx4Test, ClockPopupsOfferWhatTheSideAllows)
{
    struct Case {
        std::uint8_t interfaceCode, side;
        int txReceiveOnly, txInternalOnly, rxReceiveOnly, rxInternalOnly;
    };
    // On X.21 the side limits both clock pop-ups: a DTE gets receive-only and a DCE internal-only.
    // A V.35 DTE limits only the receive clock, and a V.35 DCE limits neither. edgeFollowsSource
    // is 1 for the transmit pop-up and 0 for the receive one.
    const Case cases[] = {
        {kX21, kDte, 1, 0, 1, 0},
        {kX21, kDce, 0, 1, 0, 1},
        {kV35, kDte, 0, 0, 1, 0},
        {kV35, kDce, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.interfaceCode) << "/" << int(c.side));
        FakeDatacom e;
        ScriptedPopups p;
        Y m(e, c.interfaceCode, c.side, 0);
        m.Init();
        m.OnCommand(Y::kTxClock, p);
        m.OnCommand(Y::kRxClock, p);
        ASSERT_EQ(p.clockAsks.size(), 2u);
        const ClockAsk& tx = p.clockAsks[0];
        const ClockAsk& rx = p.clockAsks[1];
        EXPECT_EQ(tx.title, QStringLiteral("Синхронизация передатчика"));
        EXPECT_EQ(tx.receiveOnly, c.txReceiveOnly);
        EXPECT_EQ(tx.internalOnly, c.txInternalOnly);
        EXPECT_EQ(tx.edgeFollowsSource, 1);
        EXPECT_EQ(rx.title, QStringLiteral("От приема"));
        EXPECT_EQ(rx.receiveOnly, c.rxReceiveOnly);
        EXPECT_EQ(rx.internalOnly, c.rxInternalOnly);
        EXPECT_EQ(rx.edgeFollowsSource, 0);
    }
}

TEST_F(DataSetEx4Test, ClockChoicesReachTheEngineAndTheRateFollowsTheTransmitSource)
{
    // A V.35 DCE forces no source, so every call recorded below comes from the answers. The
    // transmit pop-up is preset with the engine's clock, mode 0 and edge 0.
    engine.txClkMode = 0;
    engine.rxClkMode = 1;
    engine.syncRate = 2;
    Y m(engine, kV35, kDce, 0);
    m.Init();
    // The answers are transmit from receiver on a falling edge, receive internal on a falling
    // edge, out edge 1, then a cancel. Each clock answer sends its mode first and then its edge.
    popups.answers = {ClockValue{1, 1}, ClockValue{0, 1}, 1, std::monostate{}};
    m.OnCommand(Y::kTxClock, popups);
    EXPECT_EQ(popups.clockAsks.at(0).clock, (ClockValue{0, 0}));
    EXPECT_EQ(text(m, Y::kTxClock), QStringLiteral("От приемника\\нисходящий"));
    // On a V.35 DCE the rate stays enabled with a receiver-clocked transmitter. Only the X.21 DTE
    // below loses it.
    EXPECT_TRUE(m.Controls().At(Y::kRate).enabled);
    m.OnCommand(Y::kRxClock, popups);
    EXPECT_EQ(text(m, Y::kRxClock), QStringLiteral("Внутр.\\нисходящий"));
    m.OnCommand(Y::kOutEdge, popups);
    EXPECT_EQ(popups.choices.at(0).popup, SetupChoice::OutEdge);
    EXPECT_EQ(text(m, Y::kOutEdge), QStringLiteral("нисходящий"));
    m.OnCommand(Y::kOutEdge, popups); // cancelled
    EXPECT_EQ(engine.calls, QStringList({"SetTxClkMode(1)", "SetTxClkEdge(1)", "SetRxClkMode(0)",
                                         "SetRxClkEdge(1)", "SetTxClkOutEdge(1)"}));

    // An X.21 DTE takes its rate from the line while clocked by the receiver.
    FakeDatacom x21;
    // An X.21 DTE opens with the rate at N/A. A receiver-clocked transmit answer keeps it
    // disabled.
    Y dte(x21, kX21, kDte, 0);
    dte.Init();
    EXPECT_EQ(text(dte, Y::kRate), QStringLiteral("N/A"));
    popups.answers = {ClockValue{1, 0}};
    dte.OnCommand(Y::kTxClock, popups);
    EXPECT_FALSE(dte.Controls().At(Y::kRate).enabled);
    EXPECT_EQ(text(dte, Y::kRate), QStringLiteral("N/A"));
}

TEST_F(DataSetEx4Test, RateWithN)
{
    // Rate code 7 is shown as N*64kb/s with N taken from speedN, here "2*64kb/s".
    engine.syncRate = 7;
    engine.speedN = 2;
    Y m(engine, kV35, kDce, 0);
    m.Init();
    EXPECT_EQ(text(m, Y::kRate), QStringLiteral("2*64kb/s"));
    // The pop-up gets the interface code and the current rate, with N as text. The answers are
    // rate 7 with N "3", then fixed rate 5 with "9", then a cancel.
    popups.answers = {SyncRateValue{7, QStringLiteral("3")}, SyncRateValue{5, QStringLiteral("9")},
                      std::monostate{}};
    m.OnCommand(Y::kRate, popups);
    EXPECT_EQ(popups.syncRates.at(0),
              (std::pair<std::uint8_t, SyncRateValue>{kV35, {7, QStringLiteral("2")}}));
    EXPECT_EQ(text(m, Y::kRate), QStringLiteral("3*64kb/s"));
    m.OnCommand(Y::kRate, popups); // a fixed rate keeps N
    EXPECT_EQ(text(m, Y::kRate), QStringLiteral("19.2kb/s"));
    // The third pop-up is preset with rate 5 and N "3", because the "9" given with the fixed rate
    // was dropped. The cancel writes nothing.
    m.OnCommand(Y::kRate, popups);
    EXPECT_EQ(popups.syncRates.at(2).second, (SyncRateValue{5, QStringLiteral("3")}));
    EXPECT_EQ(engine.calls, QStringList({"SetSyncTxRate(7,3)", "SetSyncTxRate(5,3)"}));

    FakeDatacom v24;
    Y onV24(v24, kV24, kDte, 0);
    // The pop-up gets the interface code given to the constructor even without Init.
    onV24.OnCommand(Y::kRate, popups);
    EXPECT_EQ(popups.syncRates.at(3).first, kV24);
}

TEST_F(DataSetEx4Test, StartSettingsAreTheDatacomOnes)
{
    // These are the same Datacom* globals as on the asynchronous page. A timed start reads
    // "Автоматически", and 90061 s = 86400 + 3600 + 60 + 1 shows as 1D1H1M1S.
    DatacomStartType = kTimedStart;
    DatacomTestLength = 90061;
    Y m(engine, kV35, kDte, 0);
    m.Init();
    EXPECT_EQ(text(m, S::kStartTypeId), QStringLiteral("Автоматически"));
    EXPECT_EQ(text(m, S::kTestLengthId), QStringLiteral("1D1H1M1S"));
    EXPECT_EQ(text(m, S::kStartTimeId), QStringLiteral("N/A"));
    popups.answers = {0};
    // Back at a manual start, the length is disabled and the stored start time is five minutes
    // past the clock's 10:00.
    m.OnCommand(S::kStartTypeId, popups);
    EXPECT_EQ(DatacomStartType, kManualStart);
    EXPECT_FALSE(m.Controls().At(S::kTestLengthId).enabled);
    EXPECT_EQ(DatacomStartTime, (TimeRecord{2024, 1, 2, 10, 5, 0}));
}

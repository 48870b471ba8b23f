// The DDN ping engine on the simulated board: the line reset, the link wait
// and the echo loops on a virtual clock (the run turned by hand, the link's
// workers stepped with the clock), the interface routing, the stored
// settings, and the run thread's one owner with real threads.
#include "CDDNPingFunction.h"
#include "CDatacomLines.h"
#include "CTestFunctionManager.h"
#include "SettingsRows.h"
#include "globals.h"
#include "link_frames.h"
#include "recording_engine.h"
#include "sim_ddn_peers.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// The clock of a run turned by hand: each wait moves the virtual clock by
// 1 ms and turns the link's workers once (a link just started gets its
// receiver start, as its reader thread would give it). Waits inside a turn
// only move the clock.
class LinkStepClock final : public qv::Clock {
  public:
    LinkStepClock(qv::VirtualClock& inner, qv::SimulatedBoard& board, CPppLink& link)
        : inner_(inner), board_(board), link_(link)
    {
    }
    QDateTime now() const override { return inner_.now(); }
    qint64 monotonicMs() const override { return inner_.monotonicMs(); }
    void sleepFor(Ms duration) override
    {
        const qint64 end = monotonicMs() + duration.count();
        while (monotonicMs() < end)
            step();
    }
    void waitUntil(qint64, WaitTicket ticket) override
    {
        if (ticket == waitTicket())
            step();
    }
    // Called after each turn with the time.
    std::function<void(qint64)> onStep;

  private:
    void step()
    {
        if (stepping_) {
            inner_.advance(1ms);
            return;
        }
        stepping_ = true;
        if (link_.IsRunning() && !linkRan_) {
            board_.page().write8(0x800, 0x08);
            board_.page().write8(0x800, 0x00);
        }
        linkRan_ = link_.IsRunning();
        link_.RunTransmitPass();
        inner_.advance(1ms);
        link_.RunReaderPass();
        link_.RunDispatchPass();
        if (onStep)
            onStep(monotonicMs());
        stepping_ = false;
    }

    qv::VirtualClock& inner_;
    qv::SimulatedBoard& board_;
    CPppLink& link_;
    bool stepping_ = false;
    bool linkRan_ = false;
};

// A far end that hears nothing and says nothing.
class DeafPeer final : public qv::sim::DdnPeer {
  public:
    void received(const qv::sim::DdnTransmission&, qv::sim::DdnSender&) override {}
};

constexpr std::uint32_t kLocal = ddn::MakeIp(10, 0, 0, 2);
constexpr std::uint32_t kTarget = ddn::MakeIp(10, 0, 0, 1);
constexpr std::uint16_t kIpProtocol = 0x0021;

class DdnPingTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        makeEngine();
    }
    void TearDown() override
    {
        dropEngine();
        StoredEngineTest::TearDown();
    }
    // A fresh board and engine within one test.
    void fresh()
    {
        dropEngine();
        restart();
        makeEngine();
    }
    void makeEngine()
    {
        engine_ = std::make_unique<CDDNPingFunction>();
        engine().SetupHardware();
        engine().SetLocalIP(kLocal);
        engine().SetTargetIP(kTarget);
        engine().SetPingDataLen(64);
        engine().SetInterfaceType(CDDNPingFunction::kInterfaceE1);
    }
    void dropEngine()
    {
        if (stepClock_)
            qv::setClock(&clock());
        engine_.reset();
        stepClock_.reset();
        body_ = nullptr;
    }
    CDDNPingFunction& engine() { return *engine_; }

    // Run on this thread, the link's workers stepped by the clock; the
    // engine's Start leaves the body here.
    void handTurned()
    {
        engine().GetLink().SetThreadStarter([](int, std::function<void()>, std::thread&) { return true; });
        engine().SetThreadStarter([this](std::function<void()> body, std::thread&) {
            body_ = std::move(body);
            return true;
        });
        stepClock_ = std::make_unique<LinkStepClock>(clock(), board(), engine().GetLink());
        qv::setClock(stepClock_.get());
    }
    // Starts and runs the test until Stop comes at stopAtMs after the start
    // (or the run ends by itself); `each` sees every turn.
    void runFor(qint64 stopAtMs, const std::function<void(qint64)>& each = {})
    {
        engine().Start();
        startMs_ = now();
        stepClock_->onStep = [&, stopAtMs](qint64 t) {
            if (each)
                each(t - startMs_);
            if (t - startMs_ == stopAtMs)
                engine().Stop();
        };
        ASSERT_TRUE(body_);
        body_();
        stepClock_->onStep = nullptr;
    }
    // Echo requests the instrument put on the line (IP frames of the link's
    // protocol), with the time they reached the far end.
    std::vector<std::pair<qint64, Bytes>> echoesSent(std::uint16_t protocol = kIpProtocol)
    {
        std::vector<std::pair<qint64, Bytes>> out;
        for (const auto& t : board().ddnSent())
            for (const auto& f : t.frames)
                if (f.size() > 4 && (f[2] << 8 | f[3]) == protocol)
                    out.emplace_back(t.arrivedMs - startMs_, f);
        return out;
    }

    qint64 startMs_ = 0;

  private:
    std::unique_ptr<CDDNPingFunction> engine_;
    std::unique_ptr<LinkStepClock> stepClock_;
    std::function<void()> body_;
};

} // namespace

TEST_F(DdnPingTest, SetUpLoadsImageOneAndTheInterfaceRoutesTheLine)
{
    const auto loads = board().eventsOf<qv::FpgaLoad>();
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().image, 1);
    EXPECT_EQ(board().page().read8(0x800) & 0x07, 1);
    struct Case {
        std::uint8_t interface, syncAsync, routing, async;
    };
    for (const Case c : {Case{8, 1, 0, 0}, Case{9, 1, 1, 0}, Case{1, 1, 2, 1}, Case{1, 0, 3, 0}}) {
        engine().SetInterfaceType(3); // the datacom port, so the mode goes in
        engine().SetSyncAsyncMode(c.syncAsync);
        engine().SetInterfaceType(c.interface);
        EXPECT_EQ(engine().GetInterfaceType(), c.interface);
        EXPECT_EQ(board().page().read8(0x900) & 0x0F, c.routing) << int(c.interface);
        EXPECT_EQ(engine().IsAsync(), c.async) << int(c.interface);
        EXPECT_EQ(engine().GetLink().IsAsync(), c.async != 0) << int(c.interface);
    }
    // Timeslots and G.703 take no asynchronous mode.
    for (const std::uint8_t interface : {8, 9}) {
        engine().SetInterfaceType(interface);
        const std::size_t writes = board().writesTo(qv::BusBlock::Page, 0x900).size();
        const std::uint8_t mode = engine().GetSyncAsyncMode();
        engine().SetSyncAsyncMode(mode ? 0 : 1);
        EXPECT_EQ(board().writesTo(qv::BusBlock::Page, 0x900).size(), writes);
        EXPECT_EQ(engine().GetSyncAsyncMode(), mode);
        EXPECT_EQ(engine().IsAsync(), 0);
    }
}

TEST_F(DdnPingTest, OnVariantTwoTheLineIsAlwaysOnTimeslots)
{
    g_boardVariant = 2;
    engine().SetInterfaceType(3);
    EXPECT_EQ(engine().GetInterfaceType(), CDDNPingFunction::kInterfaceE1);
    EXPECT_EQ(board().page().read8(0x900) & 0x0F, 0);
}

TEST_F(DdnPingTest, ARunStartsAfterTheLineResetAndTheLinkWait)
{
    // Link start to the first echo, or to run state 2 without a peer (ms).
    struct Case {
        std::uint8_t protocol;
        bool looped;
        qint64 from, to;
        std::uint8_t state;
    };
    const Case cases[] = {
        {CPppLink::kPpp, true, 6100, 6160, CDDNPingFunction::kFinished},
        {CPppLink::kCiscoHdlc, true, 1100, 1160, CDDNPingFunction::kFinished},
        {CPppLink::kPpp, false, 35100, 35160, CDDNPingFunction::kLinkFailure},
        {CPppLink::kCiscoHdlc, false, 30100, 30160, CDDNPingFunction::kLinkFailure},
        // The loop probe's PPP header fails the DLCI check.
        {CPppLink::kFrameRelay, true, 35100, 35160, CDDNPingFunction::kLinkFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "protocol " << int(c.protocol) << (c.looped ? " looped" : " deaf"));
        fresh();
        engine().SetTargetIP(kLocal); // a looped request counts as its own reply
        engine().SetProtocolType(c.protocol);
        handTurned();
        if (!c.looped)
            board().setDdnPeer(std::make_unique<DeafPeer>());
        qint64 firstEcho = -1;
        runFor(c.to + 3000, [&](qint64 t) {
            if (firstEcho < 0 && engine().GetLink().GetRequestCount() > 0)
                firstEcho = t;
        });
        // A failed link ends the run: its time is the run's end.
        const qint64 at = c.state == CDDNPingFunction::kLinkFailure ? now() - startMs_ : firstEcho;
        EXPECT_GE(at, c.from);
        EXPECT_LE(at, c.to);
        EXPECT_EQ(engine().GetRunState(), c.state);
        if (c.protocol == CPppLink::kFrameRelay) {
            EXPECT_TRUE(echoesSent(0x03CC).empty()) << "no IP frame on a link that is not up";
        }
    }
}

TEST_F(DdnPingTest, NormalPingTimesEveryReply)
{
    engine().SetProtocolType(CPppLink::kCiscoHdlc);
    handTurned();
    board().setDdnLine({false, 2048000});
    qv::sim::DdnRouterSettings router;
    router.latencyMs = 5;
    board().setDdnPeer(std::make_unique<qv::sim::DdnCiscoPeer>(router));
    bool minZeroBefore = true;
    runFor(8000, [&](qint64) {
        if (engine().GetReceivedCount() == 0)
            minZeroBefore = minZeroBefore && engine().GetMinTime() == 0;
    });
    EXPECT_TRUE(minZeroBefore);
    EXPECT_EQ(engine().GetRunState(), CDDNPingFunction::kFinished) << "a Stop during the echoes";
    EXPECT_GE(engine().GetReceivedCount(), 6u);
    EXPECT_EQ(engine().GetSentCount(), engine().GetReceivedCount());
    const std::uint32_t last = engine().GetLastTime();
    EXPECT_EQ(last, 7u);
    EXPECT_EQ(engine().GetAverageTime(), last);
    EXPECT_EQ(engine().GetMaxTime(), last);
    EXPECT_EQ(engine().GetMinTime(), last);
    // One request a second.
    const auto echoes = echoesSent(0x0800);
    ASSERT_GE(echoes.size(), 3u);
    EXPECT_EQ(echoes[2].first - echoes[1].first, 1000);
}

TEST_F(DdnPingTest, FastPingSendsBurstsAndCountsTheLinksReplies)
{
    engine().SetProtocolType(CPppLink::kCiscoHdlc);
    engine().SetFastPing(5);
    EXPECT_EQ(engine().IsFastPing(), 1);
    handTurned();
    board().setDdnLine({false, 2048000});
    board().setDdnPeer(std::make_unique<qv::sim::DdnCiscoPeer>(qv::sim::DdnRouterSettings{}));
    runFor(1100 + 2500);
    EXPECT_EQ(engine().GetSentCount(), 3u * CDDNPingFunction::kFastBurst);
    EXPECT_EQ(engine().GetReceivedCount(), engine().GetLink().GetReplyCount());
    EXPECT_GT(engine().GetReceivedCount(), 0u);
    EXPECT_EQ(engine().GetLastTime(), 0u) << "no times in fast mode";
}

TEST_F(DdnPingTest, AgainstAFrameRelayNetworkTheEchoesAreAnswered)
{
    engine().SetProtocolType(CPppLink::kFrameRelay);
    handTurned();
    board().setDdnFarEnd({qv::sim::DdnFarEnd::FrameRelay, {}, {}});
    runFor(5000 + 100 + 10000 + 1000 + 3500);
    EXPECT_EQ(engine().GetRunState(), CDDNPingFunction::kFinished);
    EXPECT_GE(engine().GetReceivedCount(), 3u);
}

TEST_F(DdnPingTest, TheEchoFrameLengthIsClampedOnTheLine)
{
    for (const auto& [set, onLine] : {std::pair<std::uint16_t, std::size_t>{2000, 1500}, {10, 64}}) {
        fresh();
        engine().SetTargetIP(kLocal);
        engine().SetProtocolType(CPppLink::kCiscoHdlc);
        engine().SetPingDataLen(set);
        EXPECT_EQ(engine().GetPingDataLen(), set);
        handTurned();
        board().setDdnLine({false, 2048000});
        runFor(3500);
        const auto echoes = echoesSent(0x0800);
        ASSERT_FALSE(echoes.empty()) << set;
        for (const auto& e : echoes)
            EXPECT_EQ(e.second.size(), onLine) << set;
    }
}

TEST_F(DdnPingTest, SettingsRoundTripAndARunLeavesPingNumAllOnes)
{
    engine().SetProtocolType(CPppLink::kFrameRelay);
    engine().SetFastPing(1);
    engine().SetPingNum(5);
    engine().SetInterfaceType(CDDNPingFunction::kInterfaceG703);
    engine().SetOctet(1);
    ASSERT_EQ(engine().SaveConfig(QStringLiteral("Mine"), 1), 1);
    EXPECT_EQ(engine().IsConfigChanged(QStringLiteral("Mine")), 0);
    // The run's count is not a change.
    handTurned();
    engine().Start();
    EXPECT_EQ(engine().GetPingNum(), CDDNPingFunction::kPingForever);
    EXPECT_EQ(engine().IsConfigChanged(QStringLiteral("Mine")), 0);
    engine().SetProtocolType(CPppLink::kPpp);
    EXPECT_EQ(engine().IsConfigChanged(QStringLiteral("Mine")), 1);
    ASSERT_EQ(engine().OverwriteConfig(QStringLiteral("Mine"), 1), 1);
    EXPECT_EQ(cli(QStringLiteral("SELECT PingNum FROM DDNPingSetParam WHERE Name='Mine'")), QStringLiteral("-1"));
    // Applied back; a missing preset keeps the settings.
    engine().SetProtocolType(CPppLink::kCiscoHdlc);
    engine().SetInterfaceType(3);
    engine().ApplyConfig(QStringLiteral("Mine"));
    EXPECT_EQ(engine().GetProtocolType(), CPppLink::kPpp);
    EXPECT_EQ(engine().GetInterfaceType(), CDDNPingFunction::kInterfaceG703);
    EXPECT_EQ(engine().GetOctet(), 1);
    EXPECT_EQ(engine().IsFastPing(), 1);
    engine().ApplyConfig(QStringLiteral("Nowhere"));
    EXPECT_EQ(engine().GetProtocolType(), CPppLink::kPpp);
    EXPECT_EQ(engine().ConfigExists(QStringLiteral("Mine")), 1);
    ASSERT_EQ(engine().DeleteConfig(QStringLiteral("Mine")), 1);
    EXPECT_EQ(engine().ConfigExists(QStringLiteral("Mine")), 0);
}

TEST_F(DdnPingTest, QuickStartsAndStopsNeverLeaveTwoRunThreads)
{
    engine().SetProtocolType(CPppLink::kPpp);
    for (int i = 0; i < 20; ++i) {
        engine().Start();
        EXPECT_LE(engine().LiveRunThreadCount(), 1);
        if (i % 2)
            clock().advance(3ms);
        engine().Stop();
        ASSERT_EQ(engine().LiveRunThreadCount(), 0) << "cycle " << i;
        EXPECT_EQ(engine().GetLink().LiveThreadCount(), 0) << "cycle " << i;
    }
    // A Start without a Stop ends the old run first.
    engine().Start();
    engine().Start();
    EXPECT_LE(engine().LiveRunThreadCount(), 1);
    engine().Stop();
    EXPECT_EQ(engine().LiveRunThreadCount(), 0);
}

TEST_F(DdnPingTest, AStopDuringTheLineResetReturnsAtOnceAndLeavesStateZero)
{
    engine().SetProtocolType(CPppLink::kPpp);
    engine().Start();
    // Until the reset's Terminate-Request is on the line and the link is down.
    const auto terminated = [&] {
        for (const auto& t : board().ddnSent())
            for (const auto& f : t.frames)
                if (f.size() == 10 && f[2] == 0xC0 && f[4] == 5)
                    return true;
        return false;
    };
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!(terminated() && !engine().GetLink().IsRunning()) && std::chrono::steady_clock::now() < until) {
        clock().advance(1ms);
        std::this_thread::sleep_for(200us);
    }
    ASSERT_TRUE(terminated());
    clock().advance(500ms);
    EXPECT_LT(now(), 5000);
    EXPECT_EQ(engine().LiveRunThreadCount(), 1) << "waiting out the reset";
    const auto before = std::chrono::steady_clock::now();
    engine().Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    EXPECT_EQ(engine().LiveRunThreadCount(), 0);
    EXPECT_EQ(engine().GetRunState(), CDDNPingFunction::kConnecting);
    EXPECT_FALSE(engine().GetLink().IsRunning());
}

TEST_F(DdnPingTest, TheTestSystemActivatesTheEngine)
{
    CTestFunctionManager& manager = CTestFunctionManager::GetInstance();
    CTestFunction* active = manager.ActivateDDNPing();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetFunctionType(), CDDNPingFunction::kFunctionType);
    EXPECT_NE(dynamic_cast<CDDNPingFunction*>(active), nullptr);
    manager.DeactivateAll();
}

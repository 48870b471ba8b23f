// The network test pages offscreen: the IP test menu's keys and what it
// posts, the ping set-up page's buttons, the console page's refresh, and the
// whole path from the main menu to a ping run over a scripted ICMP layer
// under the program's main dialog. The one real ping goes to 127.0.0.1.
#include "CNetListDlg.h"
#include "CPingSetBaseDlg.h"
#include "CSkinButton.h"
#include "CTraceSetBaseDlg.h"
#include "app_files.h"
#include "fake_icmp.h"
#include "globals.h"
#include "image_resources.h"
#include "key_driver.h"
#include "main_dialog_fixture.h"
#include "messages.h"
#include "modal_runner.h"
#include "net_console.h"
#include "net_console_page.h"
#include "ping_host.h"
#include "program_modules.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "string_table.h"
#include "terminal_fakes.h"
#include "trace_route.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Stands in for the main window: keeps the codes posted to it.
class PostSink final : public QObject {
  public:
    // Each message posted to the sink, kept as its code and lParam in order of arrival.
    std::vector<std::pair<unsigned, long long>> posted;

  protected:
    // Message events are recorded and consumed; every other event goes to QObject as usual.
    bool event(QEvent* e) override
    {
        if (qv::MessageEvent* m = qv::asMessage(e)) {
            posted.emplace_back(m->message, static_cast<long long>(m->lParam));
            return true;
        }
        return QObject::event(e);
    }
};

// Waits (real time, bounded) until done() holds, running the event loop.
template <class F> bool waitFor(F done, int ms = 5000)
{
    // Polls every 5 ms of real time and gives up once more than ms have passed; it returns whether
    // done() held.
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

TEST(NetListDlg, UpAndDownPerVariantAndOkPostsTheCode)
{
    // The sink stands in as the main window so the OK key's post can be read back; it is unset at
    // the end of the test.
    PostSink sink;
    SetMainWnd(&sink);
    struct Case {
        int variant;
        std::vector<int> up;
        bool wanShown;
    };
    // Variant 0 steps up from the initial 24 through 26, 25, 24; variant 2 hides the WAN button
    // and moves only between 24 and 25.
    for (const Case& c : {Case{0, {26, 25, 24}, true}, Case{2, {25, 24, 25}, false}}) {
        SCOPED_TRACE(c.variant);
        CNetListDlg page(c.variant);
        page.Create();
        EXPECT_EQ(page.Selection(), 24);
        EXPECT_EQ(page.GetDlgItem(CNetListDlg::kWanButton)->isHidden(), !c.wanShown);
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            qv::sendMessage(&page, WM_PAGE_KEY, qv::KeyUp, 0);
            seen.push_back(page.Selection());
        }
        EXPECT_EQ(seen, c.up);
        // The button of the selected code is drawn in the menu selection colour.
        EXPECT_EQ(page.ButtonOfCode(page.Selection())->GetColor(CSkinButton::kColorBkOut),
                  CMenuPageDlg::kSelectionColor);
        sink.posted.clear();
        qv::sendMessage(&page, WM_PAGE_KEY, qv::KeyOk, 0);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(sink.posted.size(), 1u);
        // OK posts exactly one 0x404 message, with the current code in lParam.
        EXPECT_EQ(sink.posted[0], std::make_pair(0x404u, static_cast<long long>(c.up.back())));
    }
    // The trace route's picture, the pings'.
    EXPECT_EQ(LoadImageById(170).size(), QSize(72, 36));
    EXPECT_EQ(LoadImageById(516).size(), QSize(72, 36));
    // Down steps from 24 to 25 to 26 and wraps back to 24; with variant 2 it wraps from 25 to 24.
    EXPECT_EQ(CNetListDlg::NextCode(24, qv::KeyDown, 0), 25);
    EXPECT_EQ(CNetListDlg::NextCode(25, qv::KeyDown, 0), 26);
    EXPECT_EQ(CNetListDlg::NextCode(25, qv::KeyDown, 2), 24);
    EXPECT_EQ(CNetListDlg::NextCode(26, qv::KeyDown, 0), 24);
    SetMainWnd(nullptr);
}

TEST(PingSetBaseDlg, DefaultsAndWhatEachButtonAsks)
{
    // The pop-ups and the result opener are injected before Create, so no real dialog or page
    // opens.
    CPingSetBaseDlg page;
    ScriptedPopups popups;
    page.SetPopups(&popups);
    std::vector<std::tuple<QString, int, int>> opened;
    page.SetOpenResult([&](const QString& t, int l, int c) { opened.emplace_back(t, l, c); });
    page.Create();
    EXPECT_EQ(page.GetDlgItemText(CPingSetBaseDlg::kTargetId), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(page.GetDlgItemText(CPingSetBaseDlg::kLengthId), QStringLiteral("64bytes"));
    EXPECT_EQ(page.GetDlgItemText(CPingSetBaseDlg::kCountId), QStringLiteral("5"));

    KeypadRecorder keypad;
    // The keypad answers go to the target prompt and then the length prompt; pop-up answer 3 picks
    // the count, which is shown as постоянно.
    keypad.answers = {QStringLiteral("10.1.2.3"), QStringLiteral("1472")};
    popups.answers = {3};
    // The clicks run in this order, so start hands the opener the values entered by the clicks
    // before it.
    for (int id : {CPingSetBaseDlg::kTargetId, CPingSetBaseDlg::kLengthId, CPingSetBaseDlg::kCountId,
                   CPingSetBaseDlg::kSettingsId, CPingSetBaseDlg::kStartId})
        QTest::mouseClick(page.Item<CSkinButton>(id), Qt::LeftButton);
    ASSERT_EQ(keypad.asked.size(), 2u);
    EXPECT_EQ(keypad.asked[0].prompt, QStringLiteral("IP получателя"));
    EXPECT_EQ(keypad.asked[0].inputKind, 29);
    EXPECT_EQ(keypad.asked[0].initialText, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(keypad.asked[1].prompt, QStringLiteral("длина пакета [1,2000]bytes"));
    EXPECT_EQ(keypad.asked[1].inputKind, 30);
    EXPECT_EQ(keypad.asked[1].initialText, QStringLiteral("64"));
    ASSERT_EQ(popups.choices.size(), 1u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::PingCount);
    EXPECT_EQ(popups.choices[0].preset, 0);
    EXPECT_EQ(page.GetDlgItemText(CPingSetBaseDlg::kTargetId), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(page.GetDlgItemText(CPingSetBaseDlg::kLengthId), QStringLiteral("1472bytes"));
    EXPECT_EQ(page.GetDlgItemText(CPingSetBaseDlg::kCountId), QStringLiteral("постоянно"));
    // "Настройки": the Ethernet address page under the ping's title.
    ASSERT_EQ(popups.wizards.size(), 1u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("Ping (Ethernet интерфейс)"));
    EXPECT_EQ(popups.wizards[0].second, std::vector<int>{326});
    ASSERT_EQ(opened.size(), 1u);
    // The continuous count reaches the opener as 10000.
    EXPECT_EQ(opened[0], std::make_tuple(QStringLiteral("10.1.2.3"), 1472, 10000));
}

TEST(TraceSetBaseDlg, DefaultsAndWhatEachButtonAsks)
{
    CTraceSetBaseDlg page;
    ScriptedPopups popups;
    page.SetPopups(&popups);
    std::vector<std::pair<QString, int>> opened;
    // The same flow as the ping page, with a timeout in place of length and count.
    page.SetOpenResult([&](const QString& t, int ms) { opened.emplace_back(t, ms); });
    page.Create();
    EXPECT_EQ(page.GetDlgItemText(CTraceSetBaseDlg::kTargetId), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(page.GetDlgItemText(CTraceSetBaseDlg::kTimeoutId), QStringLiteral("1000ms"));

    KeypadRecorder keypad;
    keypad.answers = {QStringLiteral("10.1.2.3")};
    // Pick 4 gives 5000 ms, the trace run below gets 2000 ms from pick 1, and preset 0 shows 1000
    // ms, so the pick maps to (pick+1)*1000.
    popups.answers = {4};
    for (int id : {CTraceSetBaseDlg::kTargetId, CTraceSetBaseDlg::kTimeoutId, CTraceSetBaseDlg::kSettingsId,
                   CTraceSetBaseDlg::kStartId})
        QTest::mouseClick(page.Item<CSkinButton>(id), Qt::LeftButton);
    ASSERT_EQ(keypad.asked.size(), 1u);
    EXPECT_EQ(keypad.asked[0].prompt, QStringLiteral("IP получателя"));
    EXPECT_EQ(keypad.asked[0].inputKind, 29);
    EXPECT_EQ(keypad.asked[0].initialText, QStringLiteral("127.0.0.1"));
    ASSERT_EQ(popups.choices.size(), 1u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::OverTime);
    EXPECT_EQ(popups.choices[0].preset, 0);
    EXPECT_EQ(page.GetDlgItemText(CTraceSetBaseDlg::kTargetId), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(page.GetDlgItemText(CTraceSetBaseDlg::kTimeoutId), QStringLiteral("5000ms"));
    // "Настройки": the Ethernet address page under the trace's title.
    ASSERT_EQ(popups.wizards.size(), 1u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("Traceroute"));
    EXPECT_EQ(popups.wizards[0].second, std::vector<int>{326});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(QStringLiteral("10.1.2.3"), 5000));

    // Cancel in the keyboard and the picker keeps both.
    keypad.answers = {std::nullopt};
    popups.answers = {std::monostate{}};
    QTest::mouseClick(page.Item<CSkinButton>(CTraceSetBaseDlg::kTargetId), Qt::LeftButton);
    QTest::mouseClick(page.Item<CSkinButton>(CTraceSetBaseDlg::kTimeoutId), Qt::LeftButton);
    EXPECT_EQ(page.Target(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(page.TimeoutMs(), 5000);
}

// A console page over a given engine.
class TestConsolePage final : public CNetConsolePage {
  public:
    // Builds the page over the given worker engine; press sends the start/stop command just as a
    // click on the button would.
    explicit TestConsolePage(Engine engine) : CNetConsolePage(std::move(engine), nullptr) {}
    void press() { OnCommand(kStartStopId); }
};

QString withoutCr(QString s)
{
    // The box holds text without carriage returns, so the console snapshot is compared only after
    // they are removed.
    return s.remove(QLatin1Char('\r'));
}

TEST(NetConsolePage, TheBoxFollowsTheConsoleThroughTrimsAndNewRuns)
{
    // The worker clears the console, prints up to 3000 lines, stops early when asked and yields
    // every hundred lines so the refresh loop can interleave with it.
    std::atomic<int> printed{0};
    TestConsolePage page([&printed](const std::atomic<bool>& stop) {
        NetConsoleClear();
        for (int i = 0; i < 3000 && !stop.load(); ++i) {
            NetWprintf(L"line %d\r\n", i);
            printed.store(i + 1);
            if (i % 100 == 0)
                std::this_thread::yield();
        }
    });
    page.Create();
    EXPECT_TRUE(page.IsRunning());
    EXPECT_EQ(page.GetDlgItemText(CNetConsolePage::kStartStopId), QStringLiteral("Стоп"));
    // Refreshing while the worker appends.
    while (page.IsRunning())
        page.RefreshConsoleView();
    // One more refresh after the worker ends picks up anything printed after the last refresh
    // inside the loop.
    page.RefreshConsoleView();
    EXPECT_EQ(page.BoxText(), withoutCr(NetConsoleSnapshot()));
    EXPECT_TRUE(page.BoxText().endsWith(QStringLiteral("line 2999\n")));
    // The button goes back to Старт only once the page sees that the worker has ended, so the test
    // waits for it.
    ASSERT_TRUE(waitFor([&] { return page.GetDlgItemText(CNetConsolePage::kStartStopId) == "Старт"; }));

    // 5001 characters: the box is replaced by the last 2000.
    NetConsoleClear();
    page.RefreshConsoleView();
    // 4000 a's fit; the 1001 b's bring the console to 5001 characters, and the box is then
    // replaced by the last 2000, which are 999 a's and all 1001 b's.
    NetPrintf("%s", QByteArray(4000, 'a').constData());
    page.RefreshConsoleView();
    NetPrintf("%s", QByteArray(1001, 'b').constData());
    page.RefreshConsoleView();
    EXPECT_EQ(page.BoxText(), QString(999, QLatin1Char('a')) + QString(1001, QLatin1Char('b')));
    EXPECT_EQ(page.ShownText().size(), 2000);

    // Start again empties the box and runs anew.
    page.press();
    EXPECT_TRUE(page.BoxText().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !page.IsRunning(); }));
    page.RefreshConsoleView();
    EXPECT_EQ(page.BoxText(), withoutCr(NetConsoleSnapshot()));
    EXPECT_TRUE(page.BoxText().endsWith(QStringLiteral("line 2999\n")));
    // The new run cleared the console, so none of the earlier b's remain.
    EXPECT_FALSE(page.BoxText().contains(QLatin1Char('b')));
    NetConsoleClear();
}

class PingRunTest : public ShellTest {
  protected:
    // Installs the fake ICMP layer before the modules start so every ping and trace uses it;
    // TearDown removes it only after the dialog is closed and then clears the console.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createHome());
        qv::setIcmp(&fake_);
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        qv::setIcmp(nullptr);
        NetConsoleClear();
        ShellTest::TearDown();
    }
    // Main menu code 3, OK on the Ethernet ping: the set-up page.
    CPingSetBaseDlg* openPingSetup()
    {
        // The list opens at 24; one KeyDown moves it to 25 before OK. Returns null if either page
        // is not the expected one.
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 3);
        auto* menu = dynamic_cast<CNetListDlg*>(main_->CurrentPage());
        if (!menu)
            return nullptr;
        qv::sendMessage(menu, WM_PAGE_KEY, qv::KeyDown, 0);
        qv::sendMessage(menu, WM_PAGE_KEY, qv::KeyOk, 0);
        QCoreApplication::sendPostedEvents();
        return dynamic_cast<CPingSetBaseDlg*>(main_->CurrentPage());
    }
    CNetConsolePage* start(CPingSetBaseDlg* setup)
    {
        // Start replaces the current page with the ping result page; the result is null if it is
        // any other page.
        QTest::mouseClick(setup->Item<CSkinButton>(CPingSetBaseDlg::kStartId), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        return dynamic_cast<CPingResDlg*>(main_->CurrentPage());
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    qv::FakeIcmpLayer fake_;
};

TEST_F(PingRunTest, FromTheMainMenuToFiveReplies)
{
    CPingSetBaseDlg* setup = openPingSetup();
    ASSERT_NE(setup, nullptr);
    CNetConsolePage* result = start(setup);
    ASSERT_NE(result, nullptr);
    // The button turning back to Старт marks the five-ping run as finished.
    ASSERT_TRUE(waitFor([&] {
        return result->GetDlgItemText(CNetConsolePage::kStartStopId) == QStringLiteral("Старт");
    }));
    result->RefreshConsoleView();
    const QString box = result->BoxText();
    // The fake echoes each request, so every reply shows 64 bytes, under 1 ms and TTL 64.
    EXPECT_EQ(box.count(QStringLiteral("Reply from 127.0.0.1: bytes=64 time<1ms TTL=64")), 5) << qPrintable(box);
    EXPECT_TRUE(box.contains(QStringLiteral("Sent = 5, Received = 5, Lost = 0 (0% loss),")));
    EXPECT_EQ(fake_.SentRequests().size(), 5u);
}

TEST_F(PingRunTest, StopInAContinuousRunEndsWithinASecondAndKeepsTheText)
{
    qv::setClock(nullptr); // the run paces itself in real time here
    CPingSetBaseDlg* setup = openPingSetup();
    ASSERT_NE(setup, nullptr);
    ScriptedPopups popups;
    // Count pick 3 makes the run continuous, so it is still going when stop is pressed.
    popups.answers = {3};
    setup->SetPopups(&popups);
    QTest::mouseClick(setup->Item<CSkinButton>(CPingSetBaseDlg::kCountId), Qt::LeftButton);
    CNetConsolePage* result = start(setup);
    ASSERT_NE(result, nullptr);
    // Two requests sent means the run is under way before stop is pressed.
    ASSERT_TRUE(waitFor([&] { return fake_.SentRequests().size() >= 2; }));
    result->RefreshConsoleView();
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(result->Item<CSkinButton>(CNetConsolePage::kStartStopId), Qt::LeftButton);
    // Stop has to return within a second with the worker ended, keeping the replies already
    // printed and adding no statistics summary.
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_FALSE(result->IsRunning());
    EXPECT_EQ(result->GetDlgItemText(CNetConsolePage::kStartStopId), QStringLiteral("Старт"));
    result->RefreshConsoleView();
    EXPECT_GE(result->BoxText().count(QStringLiteral("Reply from 127.0.0.1")), 2);
    EXPECT_FALSE(result->BoxText().contains(QStringLiteral("statistics")));
    // The requests carry the default 64 data bytes.
    EXPECT_EQ(fake_.SentRequests().front().request.data.size(), 64u);
    // Leaving the page while it runs joins the worker too.
    QTest::mouseClick(result->Item<CSkinButton>(CNetConsolePage::kStartStopId), Qt::LeftButton);
    EXPECT_TRUE(result->IsRunning());
    const std::size_t before = fake_.SentRequests().size();
    ASSERT_TRUE(waitFor([&] { return fake_.SentRequests().size() > before; }));
    took.restart();
    // Popping the page and then running the deferred deletes must end the worker within a second.
    main_->PopPage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(took.elapsed(), 1000);
    const std::size_t after = fake_.SentRequests().size();
    // A further 1.2 s with no new request shows the worker has really ended.
    QTest::qWait(1200);
    EXPECT_EQ(fake_.SentRequests().size(), after) << "no request after the page is gone";
}

class TraceRunTest : public PingRunTest {};

TEST_F(TraceRunTest, FromTheMainMenuThroughARouterToTheTarget)
{
    fake_.SetScript([](const qv::EchoRequest& r, int) {
        qv::EchoReply reply = qv::FakeIcmpLayer::EchoOf(r, 3);
        if (r.ttl == 1) {
            reply.status = qv::kIcmpTtlExpired;
            reply.from = qv::IpAddress::V4(10, 0, 0, 1);
        }
        return std::vector<qv::EchoReply>{reply};
    });
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 3);
    auto* menu = dynamic_cast<CNetListDlg*>(main_->CurrentPage());
    ASSERT_NE(menu, nullptr);
    // The list opens on 24, the trace route, so OK alone opens its set-up page.
    ASSERT_EQ(menu->Selection(), 24);
    qv::sendMessage(menu, WM_PAGE_KEY, qv::KeyOk, 0);
    QCoreApplication::sendPostedEvents();
    auto* setup = dynamic_cast<CTraceSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    ScriptedPopups popups;
    // Timeout pick 1 gives 2000 ms, and that value reaches each request.
    popups.answers = {1};
    setup->SetPopups(&popups);
    QTest::mouseClick(setup->Item<CSkinButton>(CTraceSetBaseDlg::kTimeoutId), Qt::LeftButton);
    EXPECT_EQ(setup->GetDlgItemText(CTraceSetBaseDlg::kTimeoutId), QStringLiteral("2000ms"));
    QTest::mouseClick(setup->Item<CSkinButton>(CTraceSetBaseDlg::kStartId), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    auto* result = dynamic_cast<CTraceResDlg*>(main_->CurrentPage());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(waitFor([&] {
        return result->GetDlgItemText(CNetConsolePage::kStartStopId) == QStringLiteral("Старт");
    }));
    result->RefreshConsoleView();
    const QString box = result->BoxText();
    EXPECT_TRUE(box.contains(QStringLiteral("  1     3 ms     3 ms     3 ms  10.0.0.1 \n"))) << qPrintable(box);
    EXPECT_TRUE(box.contains(QStringLiteral("  2     3 ms     3 ms     3 ms  127.0.0.1 \n"))) << qPrintable(box);
    EXPECT_TRUE(box.endsWith(QStringLiteral("\nTrace complete.\n")));
    const auto sent = fake_.SentRequests();
    // Three probes per hop over two hops make six requests.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].request.timeoutMs, 2000);
}

// The one real trace: loopback only, skipped where the system opens no ICMP
// socket.
TEST(TraceRouteReal, LoopbackIsOneHop)
{
    // Uses the system's own ICMP layer; the test is skipped when no IPv4 ICMP channel can be
    // opened.
    qv::SystemIcmpLayer layer;
    if (auto open = layer.Open(qv::IpAddress::Family::V4); !open.channel)
        GTEST_SKIP() << "no ICMP socket (error " << open.error
                     << "): widen net.ipv4.ping_group_range or give CAP_NET_RAW";
    const std::atomic<bool> never{false};
    // The stop flag stays false, so the trace runs to the end.
    TraceRoute(QStringLiteral("127.0.0.1"), 1000, layer, never);
    const QString out = NetConsoleSnapshot();
    // Each of the three probe times may be a number of ms or <1 ms, and the line about 30 hops is
    // optional.
    static const QRegularExpression expected(QStringLiteral(
        "^\\r\\nTracing route to [^\\r]+(\\r\\nover a maximum of 30 hops:)?\\r\\n\\r\\n"
        "  1  ( {0,3}\\d+ ms  |  <1 ms  ){3}[^\\r]*127\\.0\\.0\\.1\\]? \\r\\n"
        "\\r\\nTrace complete\\.\\r\\n$"));
    EXPECT_TRUE(expected.match(out).hasMatch()) << qPrintable(out);
    NetConsoleClear();
}

// The one real ping: loopback only, skipped where the system opens no ICMP
// socket.
TEST(PingHostReal, LoopbackFiveReplies)
{
    qv::SystemIcmpLayer layer;
    if (auto open = layer.Open(qv::IpAddress::Family::V4); !open.channel)
        GTEST_SKIP() << "no ICMP socket (error " << open.error
                     << "): widen net.ipv4.ping_group_range or give CAP_NET_RAW";
    const std::atomic<bool> never{false};
    // 64 data bytes and five requests to loopback, never stopped.
    PingHost(QStringLiteral("127.0.0.1"), 64, 5, layer, never);
    const QString out = NetConsoleSnapshot();
    // All five replies must come back with 64 bytes, any time and TTL, and the summary must show
    // no loss.
    static const QRegularExpression expected(QStringLiteral(
        "^\\r\\nPinging Host 127\\.0\\.0\\.1\\r\\n"
        "(\\r\\nReply from 127\\.0\\.0\\.1: bytes=64 time(<1|=\\d+)ms TTL=\\d+\\r\\n){5}"
        "\\r\\nPing statistics for 127\\.0\\.0\\.1:\\r\\n"
        "    Packets: Sent = 5, Received = 5, Lost = 0 \\(0% loss\\),\\r\\n"
        "\\r\\nApproximate round trip times in milli-seconds:\\r\\n"
        "    Minimum = \\d+ms, Maximum = \\d+ms, Average = \\d+ms\\r\\n$"));
    EXPECT_TRUE(expected.match(out).hasMatch()) << qPrintable(out);
    NetConsoleClear();
}

} // namespace

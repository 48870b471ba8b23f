// The delay and APS result logic and the listen/speak running page over
// recording engines, on a virtual clock.
#include "clock.h"
#include "delay_res_model.h"
#include "globals.h"
#include "listen_speak_model.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records Start, Stop and Result calls in order, while each test sets alarm, state, ready and
// value. AnyAlarm, MeasureState and ResultReady are not recorded.
class FakeRun final : public DelayRunPort {
  public:
    bool alarm = false;
    std::uint16_t state = 0;
    bool ready = false;
    std::uint32_t value = 0;
    QStringList calls;

    bool AnyAlarm() override { return alarm; }
    void Start() override { calls << QStringLiteral("Start"); }
    void Stop() override { calls << QStringLiteral("Stop"); }
    std::uint16_t MeasureState() override { return state; }
    bool ResultReady() override { return ready; }
    std::uint32_t Result() override
    {
        calls << QStringLiteral("Result");
        return value;
    }
};

class DelayRunTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        g_testRunning = 0;
        // The model reads time through qv::clock(), so this virtual clock decides when the 60 s
        // limit passes.
        qv::setClock(&clock);
    }
    void TearDown() override
    {
        // Cleared again so that no later test sees this clock or a running flag.
        qv::setClock(nullptr);
        g_testRunning = 0;
    }
    qv::VirtualClock clock;
    FakeRun run;
};

const QString kStart = QStringLiteral("Старт");
const QString kStop = QStringLiteral("Стоп");

} // namespace

TEST_F(DelayRunTest, AnAlarmAtOpeningStartsNothing)
{
    // Both kinds share one FakeRun. Its calls stay empty throughout, because no Start ever
    // happens.
    for (int kind : {1, 0}) {
        run.alarm = true;
        DelayResModel m(run, kind);
        m.Init();
        EXPECT_TRUE(run.calls.isEmpty());
        EXPECT_EQ(g_testRunning, 0);
        EXPECT_EQ(m.StartText(), kStart);
        EXPECT_TRUE(m.StartEnabled());
        // Without a start the result timer is never marked on.
        EXPECT_FALSE(m.ResultTimerOn());
        EXPECT_EQ(m.ResultText(), QStringLiteral("-"));
        // Start with the alarm still there: still idle.
        m.OnStartStop();
        // The press still refuses to start while the alarm holds.
        EXPECT_TRUE(run.calls.isEmpty());
        EXPECT_EQ(m.StartText(), kStart);
    }
}

TEST_F(DelayRunTest, LoopDelayRunsToItsResult)
{
    DelayResModel m(run, 1);
    EXPECT_EQ(m.TestName(), QStringLiteral("Измерение задержки"));
    m.Init();
    EXPECT_EQ(run.calls, QStringList{QStringLiteral("Start")});
    EXPECT_EQ(g_testRunning, 1);
    EXPECT_FALSE(m.StartEnabled()) << "a loop delay measurement cannot be stopped";
    EXPECT_TRUE(m.ResultTimerOn());
    // State 2 is neither 1 nor past the limit, so this tick keeps waiting.
    run.state = 2;
    m.OnResultTick();
    EXPECT_EQ(m.ResultText(), QStringLiteral("-"));
    EXPECT_EQ(g_testRunning, 1);
    // Ready with value 1234 gives "1234 us" and returns to idle.
    run.state = 8;
    run.ready = true;
    run.value = 1234;
    m.OnResultTick();
    EXPECT_EQ(m.ResultText(), QStringLiteral("1234 us"));
    EXPECT_EQ(g_testRunning, 0);
    EXPECT_EQ(m.StartText(), kStart);
    EXPECT_TRUE(m.StartEnabled());
    // Idle: further ticks read nothing.
    m.OnResultTick();
    // Result() was read exactly once; idle ticks return before polling.
    EXPECT_EQ(run.calls.count(QStringLiteral("Result")), 1);
}

TEST_F(DelayRunTest, TheTimeOutValueReadsAsTheWord)
{
    // Only all-ones is the time-out; one less prints as a number.
    EXPECT_EQ(DelayResModel::ValueText(0xFFFFFFFF), QStringLiteral("таймаут"));
    EXPECT_EQ(DelayResModel::ValueText(0xFFFFFFFE), QStringLiteral("4294967294 us"));
    EXPECT_EQ(DelayResModel::ValueText(0), QStringLiteral("0 us"));
}

TEST_F(DelayRunTest, ALoopDelayWithoutAResultIsGivenUp)
{
    struct Case {
        const char* name;
        std::uint16_t state;
        qint64 waitMs;
    };
    // In the first case, state 1 with no time advanced makes the first tick give up, so the mid
    // check is skipped and the second tick finds the model idle. In the second case, state 0 ticks
    // at 59700 ms and keeps running, then at 60000 ms gives up because the check is >=.
    for (const Case& c : {Case{"no signal after Start", 1, 300}, Case{"no result in 60 s", 0, 60000}}) {
        // Reset because the previous case ends with the flag cleared by give-up, but Init sets it
        // on each new model.
        g_testRunning = 0;
        DelayResModel m(run, 1);
        m.Init();
        run.state = c.state;
        clock.advance(std::chrono::milliseconds(c.waitMs - 300));
        m.OnResultTick();
        if (c.waitMs > 300)
            EXPECT_EQ(g_testRunning, 1) << c.name << ": still waiting just before the limit";
        clock.advance(std::chrono::milliseconds(300));
        m.OnResultTick();
        EXPECT_EQ(g_testRunning, 0) << c.name;
        EXPECT_EQ(m.ResultText(), QStringLiteral("-")) << c.name;
        EXPECT_EQ(m.StartText(), kStart) << c.name;
        EXPECT_TRUE(m.StartEnabled()) << c.name;
    }
}

TEST_F(DelayRunTest, StateTextsAndAStateWithoutOneKeepsTheLast)
{
    const QStringList texts = {
        QStringLiteral("Состояние: готов к работе"),
        QStringLiteral("Состояние: нет  сигнала на приемнике"),
        QStringLiteral("Состояние: идет запуск теста"),
        QStringLiteral("Состояние: завершение по таймауту"),
        QStringLiteral("Состояние: тест завершен"),
        QStringLiteral("Состояние: подключите канал"),
    };
    DelayResModel m(run, 1);
    // States 0 to 5 each have their own text.
    for (std::uint16_t s = 0; s < texts.size(); ++s) {
        run.state = s;
        m.OnStateTick();
        EXPECT_EQ(DelayResModel::StateLine(), texts[s]);
    }
    // State 3 is the last text set before the unknown states.
    run.state = 3;
    m.OnStateTick();
    // A state without a text keeps the last one, in a later window too.
    DelayResModel later(run, 0);
    // States 8, 6 and 0x1234 are above 5, so they leave texts[3] in place. A new model of the
    // other kind still shows it, because the line is shared.
    for (std::uint16_t s : {8, 6, 0x1234}) {
        run.state = s;
        later.OnStateTick();
        EXPECT_EQ(DelayResModel::StateLine(), texts[3]) << s;
    }
}

TEST_F(DelayRunTest, ApsStopsByHandAndStartClearsTheResultFirst)
{
    DelayResModel m(run, 0);
    EXPECT_EQ(m.TestName(), QStringLiteral("Тестирование APS"));
    m.Init();
    EXPECT_EQ(m.StartText(), kStop);
    EXPECT_TRUE(m.StartEnabled());
    // A press while APS runs calls Stop and returns to idle.
    m.OnStartStop();
    EXPECT_EQ(run.calls, (QStringList{QStringLiteral("Start"), QStringLiteral("Stop")}));
    EXPECT_EQ(m.ResultText(), QStringLiteral("-"));
    EXPECT_EQ(m.StartText(), kStart);
    EXPECT_EQ(g_testRunning, 0);
    // The second press starts again, and the ready result then reads "50000 us".
    m.OnStartStop();
    run.ready = true;
    run.value = 50000;
    m.OnResultTick();
    EXPECT_EQ(m.ResultText(), QStringLiteral("50000 us"));
    // Pressing while idle clears the result before starting.
    m.OnStartStop();
    EXPECT_EQ(m.ResultText(), QStringLiteral("-")) << "Start clears the cell first";
    EXPECT_EQ(m.StartText(), kStop);
    EXPECT_EQ(g_testRunning, 1);
}

namespace {

class FakeSpeaker final : public SpeakerRunPort {
  public:
    // Default level 4; each case overwrites it before the model reads it.
    std::uint8_t level = 4;
    QStringList calls;
    void Start() override { calls << QStringLiteral("Start"); }
    void Stop() override { calls << QStringLiteral("Stop"); }
    std::uint8_t GetVolume() override { return level; }
    void SetVolume(std::uint8_t v) override { calls << QStringLiteral("SetVolume(%1)").arg(v); }
    void SetSpeakerOn(int on) override { calls << QStringLiteral("SetSpeakerOn(%1)").arg(on); }
};

} // namespace

TEST_F(DelayRunTest, VolumeStepsAndTheSpeakerSwitch)
{
    struct Case {
        std::uint8_t from;
        bool up;
        QStringList calls;
        std::uint8_t to;
        bool redraw;
    };
    // Each case gives the starting level, the direction, the expected engine calls, the resulting
    // level and the redraw answer. From 1, down switches the speaker off and then sends 0; from 7,
    // up stays at 7 yet still sends it and asks for a redraw.
    const Case cases[] = {
        {0, false, {}, 0, false},
        {1, false, {"SetSpeakerOn(0)", "SetVolume(0)"}, 0, true},
        {4, false, {"SetVolume(3)"}, 3, true},
        {0, true, {"SetSpeakerOn(1)", "SetVolume(1)"}, 1, true},
        {6, true, {"SetVolume(7)"}, 7, true},
        {7, true, {"SetVolume(7)"}, 7, true},
    };
    for (const Case& c : cases) {
        FakeSpeaker speaker;
        speaker.level = c.from;
        // A fresh fake per case, so calls holds only this step's calls.
        ListenSpeakResModel m(speaker);
        // The model read the level from the fake in its constructor.
        EXPECT_EQ(c.up ? m.VolumeUp() : m.VolumeDown(), c.redraw);
        EXPECT_EQ(speaker.calls, c.calls) << int(c.from) << (c.up ? " up" : " down");
        EXPECT_EQ(m.Volume(), c.to);
    }
}

TEST_F(DelayRunTest, ListenSpeakOpensRunningAndStopStartToggles)
{
    FakeSpeaker speaker;
    ListenSpeakResModel m(speaker);
    // The page opens running.
    m.Init();
    EXPECT_EQ(speaker.calls, QStringList{QStringLiteral("Start")});
    EXPECT_EQ(g_testRunning, 1);
    EXPECT_EQ(m.StartText(), kStop);
    m.OnStartStop();
    EXPECT_EQ(g_testRunning, 0);
    EXPECT_EQ(m.StartText(), kStart);
    m.OnStartStop();
    // Start, Stop, Start: each press reverses both the flag and the text.
    EXPECT_EQ(speaker.calls,
              (QStringList{QStringLiteral("Start"), QStringLiteral("Stop"), QStringLiteral("Start")}));
    EXPECT_EQ(g_testRunning, 1);
    EXPECT_EQ(m.StartText(), kStop);
}

/*
 * Drives one loop delay or APS measurement for the result window. Init and OnStartStop start the
 * engine only when it reports no alarm; OnResultTick polls for the value and returns to idle;
 * OnStateTick refreshes a state line that every instance shares. The running flag is the global
 * g_testRunning, so the ticks and the button act on that flag rather than on per-instance state.
 * The Start/Stop text and the enabled flag follow the flag through StartMeasuring and BackToIdle.
 */
#include "delay_res_model.h"

#include "clock.h"
#include "globals.h"
#include "string_table.h"

namespace {

constexpr int kStrStart = 254;
constexpr int kStrStop = 258;
constexpr int kStrLoopDelay = 350;
constexpr int kStrAps = 351;
constexpr int kStrTimeOut = 352;
// String ids are consecutive: state s maps to kStrFirstState + s, so state 3 maps to 356.
constexpr int kStrFirstState = 353; // states 0-5 in order
constexpr std::uint16_t kLastState = 5;
// When MeasureState returns this value, OnResultTick gives up a loop delay at once.
constexpr std::uint16_t kNoSignal = 1;
constexpr int kLoop = 1;

// The last state text shown, for the program's life.
QString& lastStateText()
{
    // A function-local static keeps the text alive across every DelayResModel instance. StateLine
    // reads it and OnStateTick writes it.
    static QString text = QStringLiteral(" ");
    return text;
}

} // namespace

// The button starts with the stop text. For a loop delay, StartMeasuring keeps this text and only
// disables the button; an alarm in Init switches it to Start.
DelayResModel::DelayResModel(DelayRunPort& engine, int kind)
    : engine_(engine), kind_(kind), result_(QStringLiteral("-")), startText_(LoadStringById(kStrStop))
{
}

QString DelayResModel::TestName() const
{
    return LoadStringById(kind_ == kLoop ? kStrLoopDelay : kStrAps);
}

QString DelayResModel::StateLine()
{
    return lastStateText();
}

QString DelayResModel::StateText(std::uint16_t state)
{
    // Any state above 5 yields an empty string, which OnStateTick treats as "keep the last text".
    return state <= kLastState ? LoadStringById(kStrFirstState + state) : QString();
}

QString DelayResModel::ValueText(std::uint32_t value)
{
    // Only all-ones means time-out. Any other value, 0 and 0xFFFFFFFE included, prints as a
    // number: 1234 becomes "1234 us".
    if (value == kTimeOut)
        return LoadStringById(kStrTimeOut);
    return QString::asprintf("%u us", value);
}

void DelayResModel::Init()
{
    result_ = QStringLiteral("-");
    // With an alarm the window opens idle and the result timer flag stays false, because only
    // StartMeasuring sets it.
    if (engine_.AnyAlarm()) {
        g_testRunning = 0;
        startText_ = LoadStringById(kStrStart);
        startEnabled_ = true;
        return;
    }
    StartMeasuring();
}

void DelayResModel::StartMeasuring()
{
    if (kind_ == kLoop) {
        // A loop delay measurement cannot be stopped.
        startEnabled_ = false;
    } else {
        startText_ = LoadStringById(kStrStop);
        startEnabled_ = true;
    }
    g_testRunning = 1;
    // Taken before Start, so the 60 s give-up limit counts from the start request.
    startedAtMs_ = qv::clock().monotonicMs();
    engine_.Start();
    resultTimerOn_ = true;
}

void DelayResModel::BackToIdle()
{
    g_testRunning = 0;
    startText_ = LoadStringById(kStrStart);
    startEnabled_ = true;
}

void DelayResModel::OnResultTick()
{
    if (!g_testRunning)
        return;
    // A ready result wins over the give-up checks on the same tick. Result() is read once;
    // BackToIdle then clears the flag, so later ticks return early.
    if (engine_.ResultReady()) {
        result_ = ValueText(engine_.Result());
        BackToIdle();
        return;
    }
    // The engine measures nothing when an alarm comes as it starts: without
    // this the window would wait for a result for ever.
    if (kind_ == kLoop &&
        (engine_.MeasureState() == kNoSignal || qv::clock().monotonicMs() - startedAtMs_ >= kGiveUpMs)) {
        // Reached only for a loop delay, when the state is 1 or 60000 ms have passed since
        // StartMeasuring. With a start at 0, a tick at 59700 ms keeps waiting and a tick at 60000
        // ms lands here.
        result_ = QStringLiteral("-");
        BackToIdle();
    }
}

void DelayResModel::OnStateTick()
{
    // An empty text leaves the shared line unchanged.
    const QString text = StateText(engine_.MeasureState());
    if (!text.isEmpty())
        lastStateText() = text;
}

void DelayResModel::OnStartStop()
{
    // Cleared before any check, so even a press refused because of an alarm empties the cell.
    result_ = QStringLiteral("-");
    if (g_testRunning) {
        // A running loop delay ignores the press; only APS can be stopped by hand.
        if (kind_ != kLoop) {
            engine_.Stop();
            BackToIdle();
        }
        return;
    }
    // Idle with an alarm: nothing starts and the button keeps its Start look.
    if (engine_.AnyAlarm())
        return;
    StartMeasuring();
}

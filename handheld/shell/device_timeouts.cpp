/*
 * Keeps the power-off and backlight time-outs as registry DWORDs and acts on them on the UI
 * thread. CDeviceTimeouts opens its one key for each read or write and closes it again, and a
 * write then signals a named event. IdleTimeoutWatch rereads its time-out on that event and arms
 * one timer for what is left since the last input, which its application-wide event filter
 * records. PowerManagerStandIn and BacklightStandIn supply the read and what happens on idle and
 * at the next input.
 */
#include "device_timeouts.h"

#include "clock.h"
#include "dialog_timers.h"
#include "globals.h"
#include "messages.h"
#include "named_events.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace {

constexpr const char* kPowerKey = "\\System\\CurrentControlSet\\Control\\Power\\Timeouts";
constexpr const char* kPowerValue = "ACUserIdle";
constexpr const char* kBacklightKey = "\\ControlPanel\\BackLight";
constexpr const char* kBacklightValue = "ACTimeout";

constexpr int kIdleTimer = 1;

} // namespace

std::uint32_t CDeviceTimeouts::read(qv::RegistryRoot root, const char* path, const char* name)
{
    key_.Open(root, QString::fromLatin1(path));
    // A missing key or value reads as 0, which the watches take as never timing out.
    const std::uint32_t seconds = key_.QueryDword(QString::fromLatin1(name), 0);
    key_.Close();
    return seconds;
}

void CDeviceTimeouts::write(qv::RegistryRoot root, const char* path, const char* name, std::uint32_t seconds,
                            const char* event)
{
    // Nobody is told of a failed write on the device either; the console is.
    long status = key_.Open(root, QString::fromLatin1(path));
    if (status == qv::kRegSuccess)
        status = key_.SetDword(QString::fromLatin1(name), seconds);
    key_.Close();
    if (status != qv::kRegSuccess)
        qWarning("%s: %s not written (status %ld)", qUtf8Printable(qv::registryFilePath()), name, status);
    // Signalled also after a failed write, so watchers reread whatever value the registry still
    // holds.
    qv::signalNamedEvent(QString::fromLatin1(event));
}

std::uint32_t CDeviceTimeouts::GetPowerOffTimeout()
{
    return read(HKEY_LOCAL_MACHINE, kPowerKey, kPowerValue);
}

void CDeviceTimeouts::SetPowerOffTimeout(std::uint32_t seconds)
{
    write(HKEY_LOCAL_MACHINE, kPowerKey, kPowerValue, seconds, kPowerOffTimeOutChange);
}

std::uint32_t CDeviceTimeouts::GetBacklightTimeout()
{
    return read(HKEY_CURRENT_USER, kBacklightKey, kBacklightValue);
}

void CDeviceTimeouts::SetBacklightTimeout(std::uint32_t seconds)
{
    write(HKEY_CURRENT_USER, kBacklightKey, kBacklightValue, seconds, kBackLightChangeEvent);
}

IdleTimeoutWatch::IdleTimeoutWatch(const char* eventName, ReadSeconds read, std::function<void()> onIdle,
                                   std::function<void()> onInput, QObject* parent)
    : QObject(parent), read_(std::move(read)), onIdle_(std::move(onIdle)), onInput_(std::move(onInput)),
      timers_(new DialogTimers(this, [this](int) { onTimer(); })), lastInputMs_(qv::clock().monotonicMs())
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    qv::subscribeNamedEvent(QString::fromLatin1(eventName), this, [this] { reread(); });
    // The first read is done here; later ones follow each signal of the named event.
    reread();
}

IdleTimeoutWatch::~IdleTimeoutWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void IdleTimeoutWatch::reread()
{
    seconds_ = read_();
    schedule();
}

void IdleTimeoutWatch::schedule()
{
    // A time-out of 0 never goes idle, and once idle no timer runs until the next input schedules
    // again.
    if (seconds_ == 0 || idle_) {
        timers_->KillTimer(kIdleTimer);
        return;
    }
    // Example: a 60 s time-out with the last input 45 s ago leaves 60000 - 45000 = 15000 ms; an
    // input 70 s ago gives -10000, clamped to 0, so the timer fires at once.
    const qint64 left = static_cast<qint64>(seconds_) * 1000 - (qv::clock().monotonicMs() - lastInputMs_);
    timers_->SetTimer(kIdleTimer, std::max<qint64>(left, 0));
}

void IdleTimeoutWatch::onTimer()
{
    timers_->KillTimer(kIdleTimer);
    if (seconds_ == 0 || idle_)
        return;
    // Checked again on the program's clock: if the time-out has not fully passed, the timer is set
    // for the rest instead of going idle.
    if (qv::clock().monotonicMs() - lastInputMs_ < static_cast<qint64>(seconds_) * 1000) {
        schedule();
        return;
    }
    idle_ = true;
    if (onIdle_)
        onIdle_();
}

bool IdleTimeoutWatch::eventFilter(QObject* watched, QEvent* e)
{
    bool input = false;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        input = true;
        break;
    default:
        if (const qv::MessageEvent* m = qv::asMessage(e))
            input = g_keyMessage != 0 && m->message == g_keyMessage;
        break;
    }
    if (input) {
        lastInputMs_ = qv::clock().monotonicMs();
        // onInput runs only for the first input after going idle, not for every input.
        const bool wasIdle = idle_;
        idle_ = false;
        schedule();
        if (wasIdle && onInput_)
            onInput_();
    }
    // The event is never consumed here; it still reaches its receiver.
    return QObject::eventFilter(watched, e);
}

PowerManagerStandIn::PowerManagerStandIn(QObject* parent)
    : IdleTimeoutWatch(
          kPowerOffTimeOutChange, [] { return CDeviceTimeouts().GetPowerOffTimeout(); },
          [] {
              // Nothing is posted while the power-off message id is 0; with no onInput, the next
              // input only restarts the count.
              if (g_powerOffMessage != 0)
                  qv::postMessage(QCoreApplication::instance(), g_powerOffMessage);
          },
          {}, parent)
{
}

BacklightStandIn::BacklightStandIn(QObject* parent)
    : IdleTimeoutWatch(
          kBackLightChangeEvent, [] { return CDeviceTimeouts().GetBacklightTimeout(); },
          [this] { on_ = false; }, [this] { on_ = true; }, parent)
{
}

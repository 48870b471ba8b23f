#pragma once
// The device's two time-outs where the power manager and the backlight driver
// read them, in the registry (seconds, 0 never), and the stand-ins of those two
// drivers: each reads its time-out at start and again whenever its named
// event is signalled, and counts the time since the last key or touch on the
// program's clock.
#include "registry.h"

#include <QObject>

#include <cstdint>
#include <functional>

class DialogTimers;

// Named events signalled after a time-out was written.
inline constexpr const char* kPowerOffTimeOutChange = "PowerOffTimeOutChange";
inline constexpr const char* kBackLightChangeEvent = "BackLightChangeEvent";

// Made on the stack for one read or write; each call opens the key, uses it
// and closes it. A setter signals its event after the key is closed, also
// when the key could not be opened.
class CDeviceTimeouts {
  public:
    virtual ~CDeviceTimeouts() = default;

    // ACUserIdle under HKEY_LOCAL_MACHINE; 0 when it cannot be read.
    std::uint32_t GetPowerOffTimeout();
    void SetPowerOffTimeout(std::uint32_t seconds);
    // ACTimeout under HKEY_CURRENT_USER; 0 when it cannot be read.
    std::uint32_t GetBacklightTimeout();
    void SetBacklightTimeout(std::uint32_t seconds);

  private:
    std::uint32_t read(qv::RegistryRoot root, const char* path, const char* name);
    void write(qv::RegistryRoot root, const char* path, const char* name, std::uint32_t seconds,
               const char* event);

    CRegistryKey key_;
};

// Watches the application's keys and touches (a typed key, a key message, a
// press of the mouse or a touch) and runs onIdle once the time-out has passed
// without one, then onInput at the next one. UI thread.
class IdleTimeoutWatch : public QObject {
  public:
    using ReadSeconds = std::function<std::uint32_t()>;
    IdleTimeoutWatch(const char* eventName, ReadSeconds read, std::function<void()> onIdle,
                     std::function<void()> onInput, QObject* parent = nullptr);
    ~IdleTimeoutWatch() override;

    std::uint32_t TimeoutSeconds() const { return seconds_; }
    bool Idle() const { return idle_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void reread();
    void schedule();
    void onTimer();

    ReadSeconds read_;
    std::function<void()> onIdle_;
    std::function<void()> onInput_;
    DialogTimers* timers_;
    std::uint32_t seconds_ = 0;
    qint64 lastInputMs_ = 0;
    bool idle_ = false;
};

// The power manager: after ACUserIdle seconds without a key or touch it posts
// the power-off message to the application, as the power key does.
class PowerManagerStandIn final : public IdleTimeoutWatch {
  public:
    explicit PowerManagerStandIn(QObject* parent = nullptr);
};

// The backlight driver: off after ACTimeout seconds without a key or touch,
// on again at the next. It only keeps the state; the host's screen is left alone.
class BacklightStandIn final : public IdleTimeoutWatch {
  public:
    explicit BacklightStandIn(QObject* parent = nullptr);
    bool IsOn() const { return on_; }

  private:
    bool on_ = true;
};

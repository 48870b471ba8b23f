#pragma once
// The restart that ends a software update. On the instrument the launcher
// starts the program again when it ends with kRebootExitStatus; on a desktop the
// program just ends.
#include <chrono>
#include <functional>

inline constexpr int kRebootExitStatus = 75;

using RebootHandler = std::function<void()>;

// Replaces what a restart does once the database is closed; an empty handler
// brings back the default, which ends the program at once with kRebootExitStatus.
// The handler runs on the link's thread and must not stop the links.
void SetRebootHandler(RebootHandler handler);

// Waits `delay` on the calling thread (the reply before it has time to leave),
// closes the database (waits until no other task uses it and keeps it from
// them), then runs the handler.
void RequestReboot(std::chrono::milliseconds delay);

/*
 * Holds one replaceable restart handler under a mutex; RequestReboot sleeps, takes the database,
 * then runs a copy of the handler outside the lock, or ends the program when none is set.
 */
#include "Reboot.h"

#include "DbAccess.h"
#include "clock.h"

#include <QDebug>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_handlerMutex;
RebootHandler g_handler;

[[noreturn]] void endProgram()
{
    // _Exit flushes no stdio buffers, so they are flushed here.
    std::fflush(nullptr);
    std::_Exit(kRebootExitStatus);
}

} // namespace

void SetRebootHandler(RebootHandler handler)
{
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

void RequestReboot(std::chrono::milliseconds delay)
{
    qv::clock().sleepFor(delay);
    CDbAccess& db = CDbAccess::GetInstance();
    if (db.Hold() != 1)
        qWarning("Restarting while the database is in use: %s", qPrintable(CDbAccess::LastError()));
    RebootHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (!handler)
        endProgram();
    handler();
    db.Close();
}

/*
 * Turns SIGTERM, SIGINT and SIGHUP into the power-off message. The handler writes one byte into a
 * socket pair, and a QSocketNotifier on the other end wakes the event loop. onSignal then drains
 * the byte and posts the message on the UI thread. The pair is process-wide, so one PowerSignals
 * at a time owns it.
 */
#include "power_signals.h"

#include "globals.h"
#include "messages.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only what is safe in a signal handler: one write to the pipe.
void onPowerSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[0], &byte, 1);
}

} // namespace

PowerSignals::PowerSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    // End 0 is written by the handler and end 1 is read here; a UNIX socket pair carries bytes
    // both ways.
    notifier_ = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PowerSignals::onSignal);
    struct sigaction action {};
    action.sa_handler = onPowerSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

// The handlers go back to default before the pair is closed, so a late signal has no handler left
// to write into a closed descriptor.
PowerSignals::~PowerSignals()
{
    if (!notifier_)
        return;
    for (int s : kSignals)
        ::signal(s, SIG_DFL);
    delete notifier_;
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

void PowerSignals::onSignal()
{
    char byte = 0;
    [[maybe_unused]] const auto n = ::read(g_signalPipe[1], &byte, 1);
    qv::postMessage(QCoreApplication::instance(), g_powerOffMessage);
}

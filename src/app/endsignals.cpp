/*
 * Turns SIGTERM, SIGHUP and SIGINT into received() through a socket pair. The handler writes the
 * signal number as one byte into one end, and a QSocketNotifier on the other end runs readSignal
 * in the event loop.
 */
#include "app/endsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

namespace {

// The handler may only write a byte: the event loop does the rest.
int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
    // The signal numbers used here fit in one byte; readSignal turns the byte back into an int.
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

} // namespace

EndSignals::EndSignals(QObject *parent) : QObject(parent) {
    // Without the pair the handler would have nowhere to write, so the program stops.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        qFatal("corvane: no socket pair for the end signals");
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : endSignals)
        sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
    // Default handling comes back before the sockets close, so a late signal has no handler left
    // to write into a closed descriptor.
    for (int signal : endSignals)
        std::signal(signal, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void EndSignals::readSignal() {
    char byte = 0;
    if (::read(signalPipe[1], &byte, 1) == 1)
        emit received(int(byte));
}

} // namespace corvane

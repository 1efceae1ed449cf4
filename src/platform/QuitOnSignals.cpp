/*
 * Turns the stop signals into an orderly exit from the event loop. The handler only writes the
 * signal number as one byte into the first socket of a pair. A socket notifier on the second
 * socket calls ReadSignal in the event loop, which drains the bytes and exits the application.
 */
#include "QuitOnSignals.h"

#include "support/Exceptions.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::array Signals{SIGTERM, SIGINT, SIGHUP};
// [0] is written by the handler, [1] read by the event loop.
int SignalSockets[2] = {-1, -1};
std::array<struct sigaction, Signals.size()> FormerActions;

void WriteSignal(int signal)
{
    // The handler can interrupt any code between a failing call and its errno check, so errno is
    // put back unchanged.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(SignalSockets[0], &byte, 1);
    errno = saved;
}

void RestoreFormerActions()
{
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &FormerActions[i], nullptr);
}
} // namespace

TQuitOnSignals::TQuitOnSignals(QObject *parent) : QObject(parent)
{
    // A second object would replace the handlers and sockets of the first, so it is refused.
    if (SignalSockets[0] >= 0)
        throw Exception(QStringLiteral("The signals are already turned into a quit."));
    // Non-blocking, so the handler's write never stalls, and the read loop in ReadSignal ends with
    // an error once the pair is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalSockets) != 0)
        throw Exception(
            QStringLiteral("Cannot watch for stop signals: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    FNotifier = new QSocketNotifier(SignalSockets[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TQuitOnSignals::ReadSignal);
    struct sigaction action = {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &action, &FormerActions[i]);
}

TQuitOnSignals::~TQuitOnSignals()
{
    // The former handlers come back before the sockets close, so no signal writes to a closed
    // descriptor.
    RestoreFormerActions();
    delete FNotifier;
    for (int &socket : SignalSockets) {
        ::close(socket);
        socket = -1;
    }
}

void TQuitOnSignals::ReadSignal()
{
    unsigned char signal = 0;
    bool received = false;
    // Several signals that arrive before the loop runs are all drained and cause one exit.
    while (::read(SignalSockets[1], &signal, 1) == 1)
        received = true;
    if (!received)
        return;
    // A second signal while the program winds down ends it the former way.
    RestoreFormerActions();
    QCoreApplication::exit(0);
}

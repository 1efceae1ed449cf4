#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a clean end of the event loop: the handler only writes the signal
// into a socket pair, and the loop reads it and quits, so windows close, sound stops and destructors run
// as after a normal quit. One at a time per process; the former handlers come back when it goes.
class TQuitOnSignals : public QObject
{
public:
    explicit TQuitOnSignals(QObject *parent = nullptr);
    ~TQuitOnSignals() override;

private:
    void ReadSignal();

    QSocketNotifier *FNotifier = nullptr;
};

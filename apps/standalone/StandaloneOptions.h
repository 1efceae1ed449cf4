#pragma once

#include <QString>
#include <QStringList>

// The command line of the stand-alone player programs.
struct TStandaloneOptions
{
    QString ExtractFolder; // --extract DIR
    QString SnapshotFile;  // --snapshot FILE.png
    // XScreenSaver: -window-id ID or $XSCREENSAVER_WINDOW names the window to draw into; -root the desktop.
    quint64 WindowId = 0;
    bool Root = false;
};

// Raises Exception with the usage text for an argument it does not know.
TStandaloneOptions ParseStandaloneOptions(const QStringList &args, const QString &screensaverWindow = {});

#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QThread>

// A private X server (Xvfb) for the tests that need a real window system, and on request a window manager
// (openbox) on it. Programs started with Environment() show their windows there; Grab() takes a picture
// of the whole screen with the ffmpeg program. Failure says what could not be started.
class TVirtualDisplay
{
public:
    explicit TVirtualDisplay(QSize screen = QSize(1024, 768), bool windowManager = false) : FScreen(screen)
    {
        // -displayfd: the server picks a free display and writes its number once it takes connections.
        FServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!FServer.waitForStarted(10000)) {
            Failure = QStringLiteral("Xvfb cannot be started: ") + FServer.errorString();
            return;
        }
        QByteArray number;
        const QDeadlineTimer deadline(30000);
        while (!number.contains('\n') && !deadline.hasExpired() && FServer.state() == QProcess::Running) {
            FServer.waitForReadyRead(200);
            number += FServer.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            Failure = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(FServer.readAllStandardError());
            return;
        }
        FName = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        if (windowManager)
            StartWindowManager();
    }

    ~TVirtualDisplay()
    {
        for (QProcess *process : {&FManager, &FServer}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    bool IsUp() const { return Failure.isEmpty() && !FName.isEmpty(); }
    const QString &Name() const { return FName; }
    QSize ScreenSize() const { return FScreen; }

    // The caller's environment with this display, Qt's X11 platform and no sound device.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), FName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
        return environment;
    }

    // The whole screen as it is now; a null picture when it cannot be taken.
    QImage Grab() const
    {
        QProcess ffmpeg;
        ffmpeg.start(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("x11grab"),
             QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(FScreen.width()).arg(FScreen.height()),
             QStringLiteral("-i"), FName, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
             QStringLiteral("image2pipe"), QStringLiteral("-vcodec"), QStringLiteral("png"), QStringLiteral("-")});
        if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
            return {};
        return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    }

    // Runs an X tool (xdotool, xprop, xwininfo) on this display and returns its output; empty on failure.
    QString Run(const QString &program, const QStringList &args) const
    {
        QProcess tool;
        tool.setProcessEnvironment(Environment());
        tool.start(program, args);
        if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    QString Failure;

private:
    void StartWindowManager()
    {
        FManager.setProcessEnvironment(Environment());
        FManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!FManager.waitForStarted(10000)) {
            Failure = QStringLiteral("openbox cannot be started: ") + FManager.errorString();
            return;
        }
        // The manager announces itself on the root window once it manages windows.
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QLatin1String("window id")))
                return;
            QThread::msleep(100);
        }
        Failure = QStringLiteral("openbox did not take over the display.");
    }

    QSize FScreen;
    QString FName;
    QProcess FServer;
    QProcess FManager;
};

/*
 * Turns the text a second start hands over into a project open, and opens the path named on a cold
 * start's command line. Receive keeps one waiting path. OpenWhenFree retries every 250 ms through
 * FRetry while the busy test reports true, then raises the main form and opens the path. Both
 * routes end in Open, which logs and returns false when no open command has been set.
 */
#include "ProjectHandOver.h"

#include "FrmMain.h"
#include "support/ZelLog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {
constexpr int RetryMs = 250;

bool IsProjectFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && file.suffix().compare(QLatin1String("kp"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString HandOverText(const QStringList &arguments)
{
    // Arguments are joined with spaces, so a path split at its spaces comes back whole; an empty
    // or blank argument list gives an empty string.
    const QString joined = arguments.join(QLatin1Char(' ')).trimmed();
    // The running program has a working folder of its own, so a relative path is resolved here.
    return joined.isEmpty() ? joined : QDir::current().absoluteFilePath(joined);
}

TProjectHandOver::TProjectHandOver(TMainForm &form, QObject *parent)
    : QObject(parent), FForm(form), FBusy([] { return QApplication::activeModalWidget() != nullptr; })
{
    FRetry.setInterval(RetryMs);
    connect(&FRetry, &QTimer::timeout, this, &TProjectHandOver::OpenWhenFree);
}

void TProjectHandOver::Receive(const QString &text)
{
    const QString path = text.trimmed();
    LogInfo(QStringLiteral("%1 Project handed over: %2").arg(LogTag, path));
    if (!IsProjectFile(path)) {
        LogInfo(QStringLiteral("%1 The hand-over is not a project file and was ignored.").arg(LogTag));
        return;
    }
    // A later hand-over replaces a path that is still waiting, so only the latest one is opened.
    FWaiting = path;
    OpenWhenFree();
}

void TProjectHandOver::OpenWhenFree()
{
    if (FWaiting.isEmpty())
        return FRetry.stop();
    if (FBusy && FBusy()) {
        if (!FRetry.isActive())
            LogInfo(QStringLiteral("%1 The project is in use; the hand-over waits.").arg(LogTag));
        return FRetry.start();
    }
    FRetry.stop();
    const QString path = std::exchange(FWaiting, QString());
    if (FForm.isMinimized())
        FForm.showNormal();
    FForm.raise();
    FForm.activateWindow();
    Open(path);
}

bool TProjectHandOver::OpenStartProject(const QString &path)
{
    LogInfo(QStringLiteral("%1 Project named on the command line: %2").arg(LogTag, path));
    // Without the project commands the screen starts empty, as without a path.
    const bool opened = Open(path);
    return opened || !FOpenCommand;
}

bool TProjectHandOver::Open(const QString &path)
{
    if (!FOpenCommand) {
        LogInfo(QStringLiteral("%1 Opening a project is not available.").arg(LogTag));
        return false;
    }
    return FOpenCommand(path);
}

/*
 * Implements the shell on the real desktop with Qt. It reaches the file manager through the
 * freedesktop FileManager1 D-Bus service, opens addresses through QDesktopServices, runs helper
 * programs with QProcess inside a local event loop, and picks folders with QFileDialog.
 * DesktopShell hands out one function-local static instance.
 */
#include "DesktopShell.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {
constexpr std::chrono::seconds ProgramWaitLimit{60};

QWidget *OwnerOrActiveWindow(QWidget *owner)
{
    return owner ? owner : QApplication::activeWindow();
}
} // namespace

bool TDesktopShell::ShowItemInFileManager(const QString &file)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, which is left empty here.
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    // Blocks for up to 5000 ms. A timeout or an error reply returns false, which lets callers fall
    // back to another way.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool TDesktopShell::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// The window keeps painting while the program runs, but takes no input, so nothing starts twice. A
// program still running after the limit (a mail program that stays open) is left to run on its own.
int TDesktopShell::RunProgram(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    QEventLoop loop;
    QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process.get(), &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The timer ends the wait after 60 s even if the program is still running.
    QTimer::singleShot(ProgramWaitLimit, &loop, &QEventLoop::quit);
    process->start(program, arguments);
    // The loop is entered only if the process has not already stopped.
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        // The process is still running, so it is released to delete itself when it finishes, and
        // -1 is returned just as for a failed start.
        QProcess *running = process.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return -1;
    }
    // A crash or failed start gives -1; only a normal exit passes its exit code on.
    if (process->error() == QProcess::FailedToStart || process->exitStatus() != QProcess::NormalExit)
        return -1;
    return process->exitCode();
}

QString TDesktopShell::ChooseFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(OwnerOrActiveWindow(owner), title, startFolder, QFileDialog::ShowDirsOnly);
}

void TDesktopShell::PopupMenu(QMenu *menu, const QPoint &globalPosition)
{
    menu->popup(globalPosition);
}

IShell &DesktopShell()
{
    static TDesktopShell shell;
    return shell;
}

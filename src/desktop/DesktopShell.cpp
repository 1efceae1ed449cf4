#include "DesktopShell.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

namespace {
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
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool TDesktopShell::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

int TDesktopShell::RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QString TDesktopShell::ChooseFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(OwnerOrActiveWindow(owner), title, startFolder, QFileDialog::ShowDirsOnly);
}

void TDesktopShell::PopupMenu(QMenu *menu, const QPoint &globalPosition)
{
    menu->popup(globalPosition);
}

void TDesktopShell::ShowWarning(QWidget *owner, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, OwnerOrActiveWindow(owner));
    box.setTextFormat(Qt::PlainText); // the text names files the user chose
    box.exec();
}

IShell &DesktopShell()
{
    static TDesktopShell shell;
    return shell;
}

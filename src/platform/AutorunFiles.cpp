/*
 * Puts an autorun icon and an autorun.inf into a folder. WriteAutorunFiles first places ico.ico,
 * either by copying the given icon file when it exists or by rendering an icon. It then writes
 * autorun.inf, whose open= line names the program and whose icon= line names that ico.ico.
 */
#include "AutorunFiles.h"

#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

namespace {
constexpr int IconSize = 48;

// The icon goes through QSaveFile, so the target is replaced only when commit succeeds. The image
// is the icon rendered at 48 pixels and written in the "ico" format.
void SaveIcon(const QIcon &icon, const QString &target)
{
    if (icon.isNull())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": the program has no icon.").arg(target));
    QSaveFile file(target);
    QImageWriter writer(&file, "ico");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(icon.pixmap(IconSize).toImage()) || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, writer.errorString()));
}

void WriteAutorunInf(const QString &target, const QString &exeName)
{
    // A line break in the name would add lines of its own to the file.
    if (exeName.contains(QLatin1Char('\r')) || exeName.contains(QLatin1Char('\n')))
        throw EInOutError(QStringLiteral("The program name \"%1\" cannot be used in autorun.inf.").arg(exeName));
    // Each line ends in CR LF, and the program name is stored as UTF-8.
    WriteWholeFile(target, "[autorun]\r\nopen=" + exeName.toUtf8() + "\r\nicon=ico.ico\r\n");
}
} // namespace

void WriteAutorunFiles(const QString &folder, const QString &exeName, const QString &iconSource,
                       const QIcon &programIcon)
{
    const QDir dir(folder);
    const QString iconTarget = dir.filePath(QStringLiteral("ico.ico"));
    if (QFile::exists(iconSource))
        ReplaceFileWithCopy(iconSource, iconTarget);
    else
        SaveIcon(programIcon.isNull() ? QGuiApplication::windowIcon() : programIcon, iconTarget);
    WriteAutorunInf(dir.filePath(QStringLiteral("autorun.inf")), exeName);
}

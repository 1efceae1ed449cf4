/*
 * Reads and rewrites the recent-projects list file: Read splits it into non-empty lines, and
 * ProjectLeft builds the new list from them and writes it back whole.
 */
#include "RecentProjects.h"

#include "support/WholeFile.h"

#include <QFile>
#include <QFileInfo>

TRecentProjects::TRecentProjects(QString listFile, QString untitledProjectFile)
    : FListFile(std::move(listFile)), FUntitledProjectFile(std::move(untitledProjectFile))
{
}

std::optional<QStringList> TRecentProjects::Read() const
{
    QFile file(FListFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Stray CR characters are stripped, so CR LF and LF line ends read the same; blank lines
        // are skipped.
        const QString path = QString::fromUtf8(line).remove(QLatin1Char('\r'));
        if (!path.isEmpty())
            lines << path;
    }
    return lines;
}

QStringList TRecentProjects::ProjectLeft(const QString &projectFile) const
{
    if (projectFile == FUntitledProjectFile)
        return Read().value_or(QStringList());
    QStringList lines = Read().value_or(QStringList());
    // Any earlier entry of the project is removed ignoring case before it may be added again at
    // the top, so "C:/A.kp" replaces "c:/a.kp".
    lines.removeIf([&](const QString &line) { return line.compare(projectFile, Qt::CaseInsensitive) == 0; });
    if (!projectFile.isEmpty() && QFileInfo(projectFile).isFile())
        lines.prepend(projectFile);
    while (lines.size() > MaxCount)
        lines.removeLast();
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    WriteWholeFile(FListFile, text);
    return lines;
}

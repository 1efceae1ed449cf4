/*
 * TakeUnsaid reads the list file (a missing one reads as empty) and keys each line by the
 * project's cleaned absolute path and a tab. It returns the lines not listed yet and rewrites the
 * whole file with them appended. A write failure is logged but does not stop the lines from being
 * returned.
 */
#include "CopiesInUse.h"

#include "support/ErrorText.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QStringList ReadEntries(const QString &listFile)
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

QStringList TCopiesInUse::TakeUnsaid(const QString &projectFile, const QStringList &lines) const
{
    QStringList entries = ReadEntries(FListFile);
    // Cleaning the absolute path lets different spellings of the same project file match the same
    // entries.
    const QString project = QDir::cleanPath(QFileInfo(projectFile).absoluteFilePath());
    QStringList unsaid;
    for (const QString &line : lines) {
        const QString entry = project + QLatin1Char('\t') + line;
        if (entries.contains(entry))
            continue;
        unsaid << line;
        // Adding the entry at once also makes a line repeated within `lines` be returned only
        // once.
        entries << entry;
    }
    // When nothing is new, the file is not written.
    if (unsaid.isEmpty())
        return {};
    try {
        MakeFolderPath(QFileInfo(FListFile).absolutePath());
        WriteWholeFile(FListFile, entries.join(QLatin1Char('\n')).toUtf8() + '\n');
    } catch (const std::exception &) {
        // The lines are still returned below, so the user is told now even if the list could not
        // be saved.
        LogError(CurrentErrorText());
    }
    return unsaid;
}

#include "OutputSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
constexpr QDir::Filters AllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
}

TOutputSnapshot::TOutputSnapshot(const QString &folder) : FFolder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    for (QString path = FFolder; !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
         path = QFileInfo(path).absolutePath())
        FMissing << path;
    if (!FMissing.isEmpty())
        return;
    const QDir base(FFolder);
    QDirIterator entries(FFolder, AllEntries, QDirIterator::Subdirectories);
    while (entries.hasNext())
        FEntries.insert(base.relativeFilePath(entries.next()));
}

void TOutputSnapshot::RemoveAddedEntries() const
{
    const QDir base(FFolder);
    QStringList added;
    QDirIterator entries(FFolder, AllEntries, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!FEntries.contains(base.relativeFilePath(path)))
            added << path;
    }
    // the entries of a folder before the folder
    std::sort(added.begin(), added.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &path : added) {
        const QFileInfo entry(path);
        if (entry.isDir() && !entry.isSymLink())
            QDir().rmdir(path);
        else
            QFile::remove(path);
    }
}

void TOutputSnapshot::RemoveMadeFolders() const
{
    for (const QString &folder : FMissing)
        if (!QDir().rmdir(folder))
            return;
}

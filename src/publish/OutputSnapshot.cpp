/*
 * Notes each missing folder from the output folder upward, until a path exists or is a link.
 * Removal runs innermost first and stops at the first rmdir that fails.
 */
#include "OutputSnapshot.h"

#include <QDir>
#include <QFileInfo>

TOutputSnapshot::TOutputSnapshot(const QString &folder)
{
    for (QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
         !QFileInfo::exists(path) && !QFileInfo(path).isSymLink(); path = QFileInfo(path).absolutePath())
        FMissing << path;
}

void TOutputSnapshot::RemoveMadeFolders() const
{
    for (const QString &folder : FMissing)
        if (!QDir().rmdir(folder))
            return;
}

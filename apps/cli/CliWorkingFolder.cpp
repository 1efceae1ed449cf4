#include "CliWorkingFolder.h"

#include "support/Exceptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

QString NewWorkingFolder(const QString &purpose)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pictavo-%1-XXXXXX").arg(purpose));
    if (!folder.isValid())
        throw EInOutError(QStringLiteral("Cannot create a working folder: %1").arg(folder.errorString()));
    folder.setAutoRemove(false);
    return folder.path();
}

void PrintWorkingFolder(const QString &folder)
{
    std::printf("Working folder: %s\n", folder.toUtf8().constData());
}

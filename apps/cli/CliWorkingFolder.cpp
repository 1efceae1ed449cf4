#include "CliWorkingFolder.h"

#include "CliCommand.h"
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

QString TakeWorkOption(QStringList &args)
{
    const qsizetype work = args.indexOf(QStringLiteral("--work"));
    if (work < 0)
        return {};
    if (work + 1 >= args.size())
        throw EUsage();
    const QString folder = args[work + 1];
    args.remove(work, 2);
    return folder;
}

/*
 * Gives commands their working folder and takes "NAME VALUE" options out of the argument list. A
 * --work folder is made absolute and kept after the run. Without one, a fresh temporary folder is
 * made, and the destructor removes it.
 */
#include "CliWorkingFolder.h"

#include "CliCommand.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

QString NewWorkingFolder(const QString &purpose)
{
    // QTemporaryDir fills in the XXXXXX part of the template to make a name of its own.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pictavo-%1-XXXXXX").arg(purpose));
    if (!folder.isValid())
        throw EInOutError(QStringLiteral("Cannot create a working folder: %1").arg(folder.errorString()));
    // Auto-removal is off so the folder survives this object going out of scope at return.
    folder.setAutoRemove(false);
    return folder.path();
}

TCliWorkingFolder::TCliWorkingFolder(const QString &given, const QString &purpose)
    : FPath((given.isEmpty() ? NewWorkingFolder(purpose) : QDir(given).absolutePath()) + QLatin1Char('/')),
      FOwn(given.isEmpty())
{
}

TCliWorkingFolder::~TCliWorkingFolder()
{
    if (FOwn)
        QDir(FPath).removeRecursively();
}

QString TakeOption(QStringList &args, const QString &name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return {};
    // An option given last, with no value after it, is a usage error.
    if (at + 1 >= args.size())
        throw EUsage();
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

QString TakeWorkOption(QStringList &args)
{
    return TakeOption(args, QStringLiteral("--work"));
}

#include "GenData.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"

#include <QFile>

namespace {
QByteArray BuiltInSource(const QString &name)
{
    QFile file(QStringLiteral(":/webplayer/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("The browser player file %1 is not built into the generator").arg(name));
    return file.readAll();
}
} // namespace

void WriteBrowserPlayer(const QDir &dist)
{
    using namespace InstallationFiles;
    for (const QString &name : BrowserPlayerFiles())
        SaveBytes(BuiltInSource(name), dist, BrowserPlayerFolder + name);
    SaveBytes(BuiltInSource(QStringLiteral("page.html")).replace("\r\n", "\n").replace("\n", "\r\n"), dist, HtmlPage);
}

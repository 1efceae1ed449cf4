/*
 * Writes the browser player into the installation. Each file the registry lists is copied from the
 * generator's :/webplayer/ resources, except the settings script, which PublishedSettingsScript
 * produces. The page template from the same resources gets one script tag per script in place of
 * its marker, and is saved with CRLF line endings.
 */
#include "GenData.h"
#include "model/PublishedSettings.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"

#include <QFile>

namespace {
// Where page.html takes the player's script list.
const QByteArray ScriptsMark = "<!-- player scripts -->";
const QString PublishedXmlScript = QStringLiteral("published-xml.js");

QByteArray BuiltInSource(const QString &name)
{
    QFile file(QStringLiteral(":/webplayer/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("The browser player file %1 is not built into the generator").arg(name));
    return file.readAll();
}

QByteArray PlayerFile(const QString &name)
{
    return name == InstallationFiles::BrowserPlayerSettingsScript ? PublishedSettingsScript() : BuiltInSource(name);
}

// The page loads the publish's texts first, then the scripts in the registry's order.
QByteArray ScriptTags()
{
    QByteArray tags;
    for (const QString &name : QStringList{PublishedXmlScript} + InstallationFiles::BrowserPlayerScripts())
        tags += "<script src=\"" + (InstallationFiles::BrowserPlayerFolder + name).toUtf8() + "\"></script>\n";
    // chopped(1) drops the newline after the last tag, so the marker's own surrounding text
    // supplies the line break.
    return tags.chopped(1);
}

QByteArray Page()
{
    QByteArray page = BuiltInSource(QStringLiteral("page.html"));
    if (!page.contains(ScriptsMark))
        throw Exception(QStringLiteral("page.html has no place for the player scripts"));
    // Turning CRLF into LF first keeps the second replace from doubling existing CRLFs into CR CR
    // LF.
    return page.replace(ScriptsMark, ScriptTags()).replace("\r\n", "\n").replace("\n", "\r\n");
}
} // namespace

void WriteBrowserPlayer(const QDir &dist)
{
    using namespace InstallationFiles;
    for (const QString &name : BrowserPlayerFiles())
        SaveBytes(PlayerFile(name), dist, BrowserPlayerFolder + name);
    SaveBytes(Page(), dist, HtmlPage);
}

/*
 * Makes a finished published folder playable in a browser. It copies the player files from the
 * installation folder, bundles the texts of the published XML files into a script, and fills the
 * installation's page template. Every read of the output folder goes through ReadConfined and
 * every write through WriteConfined, and both run CheckNoLinkBelow on the path first. A read that
 * fails leaves its file out, while a write that fails throws. WriteBrowserPlayer does its writes
 * in a fixed order: the player files, then the XML script, then the index page. An Unchanged
 * callback can skip any write whose bytes are already in place.
 */
#include "BrowserPlayerOutput.h"

#include "BrowserPlayerPage.h"
#include "platform/ConfinedPath.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"
#include "support/XmlFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>
#include <pugixml.hpp>

namespace {
const QString PublishedXmlFile = QStringLiteral("published-xml.js");
const QString &IndexPage = BrowserPlayerIndexPage;

// A path from the published files as a path below the output folder ("\" separates too); "" for web
// addresses, absolute paths and paths that climb out.
QString PathBelowFolder(const QString &published)
{
    // Backslashes become slashes before cleanPath, so "a\..\b" folds the same way as "a/../b".
    // cleanPath also turns "x/../.." into "..", which the checks below reject.
    const QString path = QDir::cleanPath(QString(published.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // The colon test turns away drive-letter paths and web addresses alike, along with anything
    // else that names a scheme or device.
    if (path.isEmpty() || path == QLatin1String(".") || QDir::isAbsolutePath(path) || path.contains(QLatin1Char(':')) ||
        path == QLatin1String("..") || path.startsWith(QLatin1String("../")))
        return {};
    return path;
}

// Starts from the two files every published folder has, then adds each gallery's item and template
// XML paths as gallery.xml gives them. Empty, escaping and repeated paths are skipped. XML that
// does not parse leaves just the two fixed files.
QStringList PublishedXmlFiles(const QByteArray &galleryXml)
{
    QStringList files{QStringLiteral("gallery.xml"), QStringLiteral("res/loading.xml")};
    pugi::xml_document doc;
    if (!doc.load_buffer(galleryXml.constData(), size_t(galleryXml.size())))
        return files;
    // On a missing element, pugixml's child() returns an empty node, and children() of that node
    // yields nothing. So a document without this structure adds no files.
    for (const pugi::xml_node gallery : doc.child("corvane").child("galleries").children("gallery"))
        for (const char *name : {"itemXML", "templateXML"}) {
            const QString path = PathBelowFolder(QString::fromUtf8(gallery.child(name).text().as_string()));
            if (!path.isEmpty() && !files.contains(path))
                files << path;
        }
    return files;
}

// The file's bytes, or nothing when it is missing, too large, not a plain file or reached through a link.
std::optional<QByteArray> ReadConfined(const QString &outputFolder, const QString &relative)
{
    // filePath joins the relative path onto the output folder. For example, "res/loading.xml"
    // gives "<output>/res/loading.xml".
    const QString path = QDir(outputFolder).filePath(relative);
    try {
        // An EInOutError from the link check counts as a missing file and does not stop the
        // publish.
        CheckNoLinkBelow(outputFolder, path);
    } catch (const EInOutError &) {
        return std::nullopt;
    }
    const QFileInfo info(path);
    // The size cap keeps one huge file from being loaded whole into the script. A folder that
    // carries the file's name fails isFile.
    if (!info.isFile() || info.size() > MaxXmlFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Unlike ReadConfined, this throws, so a missing player file or page template stops the publish.
QByteArray ReadInstallationFile(const QDir &installation, const QString &relative)
{
    QFile file(installation.filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open %1: %2").arg(file.fileName(), file.errorString()));
    return file.readAll();
}

void WriteConfined(const TBrowserPlayerOutput &output, const QString &relative, const QByteArray &data)
{
    // When Unchanged reports that the same bytes are already in place, nothing is touched: no link
    // check, no folder creation and no write.
    if (output.Unchanged && output.Unchanged(relative, data))
        return;
    const QString &outputFolder = output.OutputFolder;
    const QString path = QDir(outputFolder).filePath(relative);
    // The link check runs before mkpath, so no folder is created along a path that goes through a
    // link.
    CheckNoLinkBelow(outputFolder, path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw EInOutError(QStringLiteral("Cannot create the folder of %1").arg(path));
    WriteWholeFile(path, data);
}
} // namespace

// A missing gallery.xml still yields a script, holding whichever of the two fixed files exist.
QByteArray PublishedXmlScript(const QString &outputFolder)
{
    QJsonObject texts;
    const std::optional<QByteArray> galleryXml = ReadConfined(outputFolder, QStringLiteral("gallery.xml"));
    for (const QString &relative : PublishedXmlFiles(galleryXml.value_or(QByteArray()))) {
        const std::optional<QByteArray> bytes = ReadConfined(outputFolder, relative);
        if (bytes)
            texts.insert(relative, QString::fromUtf8(*bytes));
    }
    // The object is keyed by relative path, as in {"gallery.xml": "..."}. Compact output keeps the
    // whole assignment on one line.
    return "window.PictavoPublishedXml = " + QJsonDocument(texts).toJson(QJsonDocument::Compact) + ";\n";
}

void WriteBrowserPlayer(const TBrowserPlayerOutput &output)
{
    const QDir installation(output.InstallationFolder);
    const QString &folder = InstallationFiles::BrowserPlayerFolder;
    // Each player file keeps the same relative path: "<installation>/<folder><name>" is written to
    // "<output>/<folder><name>".
    for (const QString &name : InstallationFiles::BrowserPlayerFiles())
        WriteConfined(output, folder + name, ReadInstallationFile(installation, folder + name));
    WriteConfined(output, folder + PublishedXmlFile, PublishedXmlScript(output.OutputFolder));
    WriteBrowserPlayerPage(output, IndexPage);
}

void WriteBrowserPlayerPage(const TBrowserPlayerOutput &output, const QString &pageName)
{
    const QDir installation(output.InstallationFolder);
    const QString pageTemplate = QString::fromUtf8(ReadInstallationFile(installation, InstallationFiles::HtmlPage));
    // completeBaseName drops only the last extension: "Trip.swf" gives "Trip" and "My.Trip.swf"
    // gives "My.Trip".
    const QString title = QFileInfo(output.MovieFileName).completeBaseName();
    // gallery.xml is read again here so this page can also be written on its own. If it is
    // missing, the empty bytes make PageFactsOf fall back to the title.
    const TPageFacts facts =
        PageFactsOf(ReadConfined(output.OutputFolder, QStringLiteral("gallery.xml")).value_or(QByteArray()), title);
    const QString page =
        BrowserPlayerPage(pageTemplate, output.MovieFileName, output.StageWidth, output.StageHeight, facts);
    WriteConfined(output, pageName, page.toUtf8());
}

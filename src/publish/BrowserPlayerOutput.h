#pragma once

#include <QString>
#include <functional>

// The page a published folder opens with in a browser.
inline const QString BrowserPlayerIndexPage = QStringLiteral("index.html");

// What the browser player needs of a finished published folder.
struct TBrowserPlayerOutput
{
    QString InstallationFolder; // holds the player files and the page template
    QString OutputFolder;       // the published folder: the movie, gallery.xml, res/ and the gallery folders
    QString MovieFileName;      // the movie's file name in the output folder, "Trip.swf"
    int StageWidth = 800;
    int StageHeight = 600;
    // True when the folder the output ends in already holds these bytes under this path below it: the file
    // is then not written.
    std::function<bool(const QString &relative, const QByteArray &data)> Unchanged = {};
};

// Makes a published folder play in a browser: copies the player into "res/player/", writes the texts
// of the published XML files into "res/player/published-xml.js" (a page opened from the disk may not
// read its neighbours) and writes "index.html" beside the movie. Only files inside the output folder are
// read or written, never through a symbolic link. Raises EInOutError when a file cannot be written.
// Safe on any thread.
void WriteBrowserPlayer(const TBrowserPlayerOutput &output);

// Writes the page that plays the movie, made from the installation's page template, as `pageName` in the
// output folder, replacing any file of that name. Raises EInOutError when the template cannot be read or
// the page cannot be written.
void WriteBrowserPlayerPage(const TBrowserPlayerOutput &output, const QString &pageName);

// The script holding the texts of the published XML files of `outputFolder`, keyed by their path
// below it ("gallery.xml", "res/loading.xml", each gallery's items.xml and template.xml as gallery.xml
// names them). Files that are missing, lie outside the folder or behind a link are left out; the player
// then reports them missing.
QByteArray PublishedXmlScript(const QString &outputFolder);

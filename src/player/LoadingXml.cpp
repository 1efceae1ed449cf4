// The preloader description "res/loading.xml": root `corvane`, one `loading` element.
#include "PlayerShowLoader.h"
#include "model/KPProject.h"
#include "model/XmlSerializer.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QStringList PreloaderPictureSuffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};

// The preloader movie stands for a picture of the same name beside it (as in the preloader catalogue).
QString PictureForMovie(const QString &movie, const TPlayerFiles &files)
{
    // An empty movie path means no picture; the caller gets an empty string.
    if (movie.isEmpty())
        return {};
    const QFileInfo info(movie);
    for (const QString &suffix : PreloaderPictureSuffixes) {
        // completeBaseName keeps every dot except the last one, so "res/intro.mov" is tried as
        // "res/intro.jpg", then ".jpeg", then ".png"; the first file that exists wins.
        const QString picture = info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + suffix);
        if (files.Exists(picture))
            return picture;
    }
    return {};
}
} // namespace

QString ResolvePlayerPath(const QString &path, const QString &rootFolder, const QString &documentFolder,
                          const TPlayerFiles &files)
{
    QString text = path.trimmed();
    // Remote paths are returned trimmed but otherwise as written; they are not normalised or
    // checked.
    if (text.isEmpty() || IsRemotePath(text))
        return text;
    // Backslashes are turned into slashes before the absolute-path test, so Windows-style relative
    // paths resolve on any platform.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(text))
        return QDir::cleanPath(text);
    // A relative path is tried from the root first, then from the document's folder. If neither
    // file exists the root-based path is returned. Example: "pics\a.jpg" with root /show gives
    // /show/pics/a.jpg unless only /show/res/pics/a.jpg exists.
    const QString fromRoot = QDir::cleanPath(QDir(rootFolder).filePath(text));
    if (files.Exists(fromRoot) || documentFolder.isEmpty())
        return fromRoot;
    const QString fromDocument = QDir::cleanPath(QDir(documentFolder).filePath(text));
    return files.Exists(fromDocument) ? fromDocument : fromRoot;
}

TPlayerPreloader LoadPreloaderNear(const QString &galleryXmlPath, const TPlayerFiles &files)
{
    TPlayerPreloader preloader;
    const QString root = QFileInfo(galleryXmlPath).absolutePath();
    const QString fileName = QDir(root).filePath(QStringLiteral("res/loading.xml"));
    // Without res/loading.xml the show gets the default preloader; this is not an error.
    if (!files.Exists(fileName))
        return preloader;
    // Any failure while reading is logged and the preloader is still returned. Fields set before
    // the failure are kept and the rest stay at their defaults.
    try {
        TPreloaderProj loading;
        pugi::xml_document doc;
        files.LoadXml(doc, fileName, ModelParseOptions);
        loading.ReadLoadingXML(doc);
        const QString movie = ResolvePlayerPath(loading.fileName, root, QFileInfo(fileName).absolutePath(), files);
        preloader.Picture = PictureForMovie(movie, files);
        preloader.BackgroundColor = ColorFromRgbValue(loading.backgroundColor);
        // The transparency value is kept within 0..100.
        preloader.Opacity = qBound(0, loading.transparency, 100);
        preloader.ShowText = loading.showText;
    } catch (...) {
        LogError(QStringLiteral("Player: preloader description not read: %1").arg(CurrentErrorText()));
    }
    return preloader;
}

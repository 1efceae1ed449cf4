// The preloader description "res/loading.xml": root `corvane`, one `loading` element.
#include "PlayerShowLoader.h"
#include "model/KPProject.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QStringList PreloaderPictureSuffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};

// The preloader movie stands for a picture of the same name beside it (as in the preloader catalogue).
QString PictureForMovie(const QString &movie)
{
    if (movie.isEmpty())
        return {};
    const QFileInfo info(movie);
    for (const QString &suffix : PreloaderPictureSuffixes) {
        const QString picture = info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + suffix);
        if (QFileInfo::exists(picture))
            return picture;
    }
    return {};
}
} // namespace

QString ResolvePlayerPath(const QString &path, const QString &rootFolder, const QString &documentFolder)
{
    QString text = path.trimmed();
    if (text.isEmpty() || IsRemotePath(text))
        return text;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(text))
        return QDir::cleanPath(text);
    const QString fromRoot = QDir::cleanPath(QDir(rootFolder).filePath(text));
    if (QFileInfo::exists(fromRoot) || documentFolder.isEmpty())
        return fromRoot;
    const QString fromDocument = QDir::cleanPath(QDir(documentFolder).filePath(text));
    return QFileInfo::exists(fromDocument) ? fromDocument : fromRoot;
}

TPlayerPreloader LoadPreloaderNear(const QString &galleryXmlPath)
{
    TPlayerPreloader preloader;
    const QString root = QFileInfo(galleryXmlPath).absolutePath();
    const QString fileName = QDir(root).filePath(QStringLiteral("res/loading.xml"));
    if (!QFileInfo::exists(fileName))
        return preloader;
    try {
        TPreloaderProj loading;
        loading.LoadLoadingXML(fileName);
        const QString movie = ResolvePlayerPath(loading.fileName, root, QFileInfo(fileName).absolutePath());
        preloader.Picture = PictureForMovie(movie);
        preloader.BackgroundColor = ColorFromRgbValue(loading.backgroundColor);
        preloader.Opacity = qBound(0, loading.transparency, 100);
        preloader.ShowText = loading.showText;
    } catch (...) {
        LogError(QStringLiteral("Player: preloader description not read: %1").arg(CurrentErrorText()));
    }
    return preloader;
}

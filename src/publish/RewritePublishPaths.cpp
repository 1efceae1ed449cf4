// The third stage of a publish: the output's XML files rewritten to name their files relative to the folder.
#include "ExportFlash.h"

#include "PublishItemFiles.h"
#include "model/GalleryXML.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// `path` relative to `base`; web addresses and other paths that are not absolute stay as they are.
QString Relative(const QString &base, const QString &path)
{
    if (path.trimmed().isEmpty())
        return {};
    QString result = QDir::isAbsolutePath(path) && !IsWebAddress(path) ? QDir(base).relativeFilePath(path) : path;
    return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Music is named by its place in the output's music folder; a web address is played from where it is.
QString PublishedMusic(const QString &fileName)
{
    if (IsWebAddress(fileName) || fileName.trimmed().isEmpty())
        return fileName;
    return QStringLiteral("res\\music\\") + QFileInfo(fileName).fileName();
}

// The name the user knows the item by: the file name of its own file or address, never a folder.
QString OriginalName(const QString &fileName)
{
    QString name = fileName.trimmed();
    if (IsWebAddress(name))
        name = QUrl(name).fileName();
    return QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

void SetPictures(TItem &item, const QString &res, const std::optional<TItemPictures> &pictures)
{
    if (!pictures)
        return;
    item.width = pictures->Media.Size.width();
    item.height = pictures->Media.Size.height();
    if (pictures->Sharp) {
        item.sharpSource = res + pictures->Sharp->Name;
        item.sharpWidth = pictures->Sharp->Size.width();
    }
    if (pictures->Tile) {
        item.tileSource = res + pictures->Tile->Name;
        item.tileWidth = pictures->Tile->Size.width();
    }
}

void RewriteMusics(TMusics &musics)
{
    for (int i = 0; i < musics.Count(); ++i)
        musics.Items(i)->fileName = PublishedMusic(musics.Items(i)->fileName);
}
} // namespace

void TExportFlash::RewritePublishPaths()
{
    const QString working = FFolders.WorkingFolder;
    TProject gallery;
    gallery.LoadFromFile(Out(QStringLiteral("gallery.xml")));
    gallery.background->fileName = Relative(working, gallery.background->fileName);
    gallery.logo->fileName = Relative(working, gallery.logo->fileName);
    RewriteMusics(*gallery.musics);
    for (int g = 0; g < gallery.galleries->Count(); ++g) {
        TGallery &entry = *gallery.galleries->Items(g);
        entry.thumb = Relative(working, entry.thumb);
        entry.templateXML = Relative(working, entry.templateXML);
        entry.itemXML = Relative(working, entry.itemXML);
        RewriteMusics(*entry.musics);
        entry.background->fileName = Relative(working, entry.background->fileName);
    }
    gallery.SaveToFile(CheckedTarget(Out(QStringLiteral("gallery.xml"))));

    const TItemFileSettings settings = ItemFileSettings();
    for (int g = 0; g < FProject->Galleries->Count(); ++g) {
        const TGalleryProj &source = *FProject->Galleries->Items(g);
        const QString folder = Out(source.Name + QLatin1Char('/'));
        // Every item file lies in the gallery's own "res" folder, whatever its source was.
        TItems items;
        items.LoadFromFile(folder + QStringLiteral("items.xml"));
        for (int i = 0; i < items.Count() && i < source.Contents->Count(); ++i) {
            const TContentProj &content = *source.Contents->Items(i);
            TItem &item = *items.Items(i);
            const QString res = source.Name + QStringLiteral("/res/");
            item.thumb = res + ItemThumbName(content, i + 1);
            item.source =
                IsWebAddress(content.FileName) ? content.FileName : res + ItemMediaName(content, i + 1, settings);
            item.poster = ConvertsForBrowsers(content, settings) ? res + ItemPosterName(i + 1) : QString();
            item.originalName = OriginalName(content.FileName);
            SetPictures(item, res, ItemPictures(content, i + 1, settings));
            for (int m = 0; m < item.musics->Count(); ++m)
                item.musics->Items(m)->fileName = Relative(working, item.musics->Items(m)->fileName);
        }
        items.SaveToFile(CheckedTarget(folder + QStringLiteral("items.xml")));

        TTemplate movie;
        movie.LoadFromFile(folder + QStringLiteral("template.xml"));
        movie.fileName = QStringLiteral("res/template/") + QFileInfo(movie.fileName).fileName();
        movie.SaveToFile(CheckedTarget(folder + QStringLiteral("template.xml")));
    }
}

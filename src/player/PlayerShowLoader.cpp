#include "PlayerShowLoader.h"

#include "model/GalleryXML.h"
#include "model/XmlSerializer.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>

namespace {
struct TFolders
{
    const TPlayerFiles &Files;
    QString Root;     // the published folder: the folder of gallery.xml
    QString Document; // the folder of the file being read
    QString Path(const QString &path) const { return ResolvePlayerPath(path, Root, Document, Files); }
};

void LoadNode(TSerialNode &node, const QString &path, const TPlayerFiles &files)
{
    pugi::xml_document doc;
    files.LoadXml(doc, path, ModelParseOptions);
    ReadProperties(node, doc.document_element());
}

QStringList MusicFiles(const TMusics &musics, const TFolders &folders)
{
    QStringList files;
    for (int i = 0; i < musics.Count(); ++i) {
        const QString file = folders.Path(musics.Items(i)->fileName);
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

TShowBackground Background(const TBackground &background, const TFolders &folders)
{
    return TShowBackground::FromValues(folders.Path(background.fileName), background.color, background.fillType,
                                       background.transparency);
}

TPlayerSettings Settings(const TGallerySetting &setting)
{
    TPlayerSettings result;
    result.StageWidth = setting.swfWd > 0 ? setting.swfWd : result.StageWidth;
    result.StageHeight = setting.swfHt > 0 ? setting.swfHt : result.StageHeight;
    result.AutoPlay = setting.playType.trimmed().compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
    result.Loop = ParseLoopType(setting.loopType);
    result.OpenInFullScreen = setting.openInFullScreen;
    result.UseMovieMusic = setting.useSWFMusic;
    result.LoopMovieMusic = setting.loopSWFMusic;
    result.UseGalleryMusic = setting.useGalleryMusic;
    result.LoopGalleryMusic = setting.loopGalleryMusic;
    result.ThumbnailWidth = setting.thumbnailWidth;
    result.AllowKeyboard = setting.allowKeyboard;
    result.StopMusicWhenVideo = setting.stopMusicWhenVideo;
    const TButtons &buttons = *setting.buttons;
    result.Buttons = {buttons.gallery,    buttons.play,   buttons.nextItem,     buttons.nextPage,
                      buttons.fullscreen, buttons.volume, buttons.nextItem_big, buttons.showToolTip};
    return result;
}

TPlayerItem Item(const TItem &item, const TFolders &folders)
{
    TPlayerItem result;
    result.Id = item.id;
    result.Source = folders.Path(item.source);
    result.Thumb = folders.Path(item.thumb);
    result.Title = item.title;
    result.Description = item.description;
    result.TitleColor = ColorFromRgbValue(item.titleColor);
    result.DescriptionColor = ColorFromRgbValue(item.descriptionColor);
    result.TitleSize = item.titleSize > 0 ? item.titleSize : result.TitleSize;
    result.DescriptionSize = item.descriptionSize > 0 ? item.descriptionSize : result.DescriptionSize;
    result.TextBgColor = ColorFromRgbValue(quint32(item.textBgColor));
    result.TextBgOpacity = TextBgOpacityPercent(item.textBgTransparency);
    result.Url = item.url.trimmed();
    result.UrlInNewWindow = item.target.trimmed() != QLatin1String("_self");
    result.TextLink = item.linkType.trimmed().compare(QLatin1String("fileLink"), Qt::CaseInsensitive) != 0;
    result.Musics = MusicFiles(*item.musics, folders);
    result.DurationMs = item.duration;
    result.Kind = ItemKindOf(item.fileType, result.Source);
    result.AspectRatio = item.aspectRatio;
    return result;
}

TPlayerTemplate Template(const TTemplate &tmpl)
{
    TPlayerTemplate result;
    result.FileName = tmpl.fileName;
    result.Layout = LayoutForTemplate(tmpl.fileName);
    result.Reduced = IsReducedTemplate(tmpl.fileName);
    result.HorizontalCount = tmpl.horizontalItemCount;
    result.VerticalCount = tmpl.verticalItemCount;
    result.UseLightEffect = tmpl.useLightEffect;
    result.UsePhotoFrame = tmpl.usePhotoFrame;
    result.PhotoFrameColor = ColorFromRgbValue(tmpl.photoFrameColor);
    result.Move = ParseMoveType(tmpl.moveType);
    result.AutoCycleItem = tmpl.autoCycleItem;
    result.ShowReflection = tmpl.showReflection;
    result.ShowBigItem = tmpl.showBigItem;
    return result;
}

void LoadGalleryItems(TPlayerGallery &gallery, const QString &itemsPath, const TFolders &show)
{
    if (itemsPath.isEmpty())
        return;
    try {
        TItems items;
        pugi::xml_document doc;
        show.Files.LoadXml(doc, itemsPath, ModelParseOptions);
        ReadList(items, doc.document_element());
        const TFolders folders{show.Files, show.Root, QFileInfo(itemsPath).absolutePath()};
        for (int i = 0; i < items.Count(); ++i)
            gallery.Items.append(Item(*items.Items(i), folders));
    } catch (...) {
        LogError(QStringLiteral("Player: items of gallery \"%1\" not read: %2").arg(gallery.Name, CurrentErrorText()));
    }
}

void LoadGalleryTemplate(TPlayerGallery &gallery, const QString &templatePath, const TPlayerFiles &files)
{
    if (templatePath.isEmpty())
        return;
    try {
        TTemplate tmpl;
        LoadNode(tmpl, templatePath, files);
        gallery.Template = Template(tmpl);
    } catch (...) {
        LogError(
            QStringLiteral("Player: template of gallery \"%1\" not read: %2").arg(gallery.Name, CurrentErrorText()));
    }
}
} // namespace

TPlayerShow LoadPlayerShow(const QString &galleryXmlPath, const TPlayerFiles &files)
{
    const QString path = QFileInfo(galleryXmlPath).absoluteFilePath();
    TProject project;
    LoadNode(project, path, files);
    const TFolders folders{files, QFileInfo(path).absolutePath(), QFileInfo(path).absolutePath()};

    TPlayerShow show;
    show.SourceFile = path;
    show.Background = Background(*project.background, folders);
    show.Logo = TShowLogo::FromValues(folders.Path(project.logo->fileName), project.logo->position, project.logo->URL,
                                      project.logo->target);
    show.Settings = Settings(*project.setting);
    show.Musics = MusicFiles(*project.musics, folders);
    show.Preloader = LoadPreloaderNear(path, files);
    for (int i = 0; i < project.galleries->Count(); ++i) {
        const TGallery &source = *project.galleries->Items(i);
        TPlayerGallery gallery;
        gallery.Id = source.id;
        gallery.Name = source.name;
        gallery.Description = source.description;
        gallery.Thumb = folders.Path(source.thumb);
        gallery.Background = Background(*source.background, folders);
        gallery.Musics = MusicFiles(*source.musics, folders);
        LoadGalleryTemplate(gallery, folders.Path(source.templateXML), files);
        LoadGalleryItems(gallery, folders.Path(source.itemXML), folders);
        show.Galleries.append(gallery);
    }
    return show;
}

/*
 * Builds a TPlayerShow from a gallery.xml and from the template and items files each gallery
 * names, all read through the given TPlayerFiles. TFolders makes paths absolute by pairing the
 * published root with the folder of the file being read, so items resolve against their own items
 * file, and everything else against the root. Settings and per-item display values come from
 * published-value tables, and the rest comes from the model's serializer. A failure in gallery.xml
 * itself propagates, while a failure in a gallery's template or items is only logged.
 */
#include "PlayerShowLoader.h"

#include "model/GalleryXML.h"
#include "model/PublishedSettings.h"
#include "model/XmlSerializer.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Holds the file source and the two folders a relative path may be taken from. It keeps a
// reference, so it must not outlive the TPlayerFiles it was built from.
struct TFolders
{
    const TPlayerFiles &Files;
    QString Root;     // the published folder: the folder of gallery.xml
    QString Document; // the folder of the file being read
    QString Path(const QString &path) const { return ResolvePlayerPath(path, Root, Document, Files); }
};

QStringList MusicFiles(const TMusics &musics, const TFolders &folders)
{
    QStringList files;
    for (int i = 0; i < musics.Count(); ++i) {
        const QString file = folders.Path(musics.Items(i)->fileName);
        // A music whose resolved path is empty is left out, so the list may be shorter than the
        // source list.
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

TPlayerSettings Settings(pugi::xml_node setting)
{
    // The button flags sit in a child element of the setting node, with their own published-value
    // table.
    const TPublishedValues buttons = TPublishedValues::Take(setting.child("buttons"), "buttons");
    const TPublishedValues values = TPublishedValues::Take(setting, "setting");
    TPlayerSettings result;
    result.StageWidth = values["swfWd"];
    result.StageHeight = values["swfHt"];
    // The stored play-type value is mapped to its published word. Only "auto" turns auto-play on;
    // any other word leaves it off.
    result.AutoPlay = PublishedWord(PublishedSetting("setting", "playType"), values["playType"]) == "auto";
    result.Loop = ParseLoopType(values["loopType"]);
    result.OpenInFullScreen = values.Flag("openInFullScreen");
    result.UseMovieMusic = values.Flag("useSWFMusic");
    result.LoopMovieMusic = values.Flag("loopSWFMusic");
    result.UseGalleryMusic = values.Flag("useGalleryMusic");
    result.LoopGalleryMusic = values.Flag("loopGalleryMusic");
    result.ThumbnailWidth = values["thumbnailWidth"];
    result.AllowKeyboard = values.Flag("allowKeyboard");
    result.StopMusicWhenVideo = values.Flag("stopMusicWhenVideo");
    // The braced values must follow TPlayerButtons' field order: gallery, play, next item, next
    // page, full screen, volume, big next item, tooltip.
    result.Buttons = {buttons.Flag("gallery"),      buttons.Flag("play"),       buttons.Flag("nextItem"),
                      buttons.Flag("nextPage"),     buttons.Flag("fullscreen"), buttons.Flag("volume"),
                      buttons.Flag("nextItem_big"), buttons.Flag("showToolTip")};
    return result;
}

// Per-item display values (colours, sizes, text background, duration) come from the item element's
// published table; the rest comes from the item model.
TPlayerItem Item(const TItem &item, const TPublishedValues &values, const TFolders &folders)
{
    TPlayerItem result;
    result.Id = item.id;
    result.Source = folders.Path(item.source);
    result.Thumb = folders.Path(item.thumb);
    result.Title = item.title;
    result.Description = item.description;
    // Colour values are cast to unsigned and only their low 24 bits are used, so any alpha bits in
    // the file are ignored.
    result.TitleColor = ColorFromRgbValue(quint32(values["titleColor"]));
    result.DescriptionColor = ColorFromRgbValue(quint32(values["descriptionColor"]));
    result.TitleSize = values["titleSize"];
    result.DescriptionSize = values["descriptionSize"];
    result.TextBgColor = ColorFromRgbValue(quint32(values["textBgColor"]));
    result.TextBgOpacity = TextBgOpacityPercent(values["textBgTransparency"]);
    result.Url = item.url.trimmed();
    // Only an exact "_self" opens in the same window; any other target, the empty one included,
    // opens a new one.
    result.UrlInNewWindow = item.target.trimmed() != QLatin1String("_self");
    // Only "fileLink", in any case, makes the item itself the link; every other word offers the
    // link as text.
    result.TextLink = item.linkType.trimmed().compare(QLatin1String("fileLink"), Qt::CaseInsensitive) != 0;
    result.Musics = MusicFiles(*item.musics, folders);
    result.DurationMs = values["duration"];
    // The kind is judged from the resolved source, so a video file extension can turn a picture
    // type word into video.
    result.Kind = ItemKindOf(item.fileType, result.Source);
    result.AspectRatio = item.aspectRatio;
    return result;
}

TPlayerTemplate Template(const pugi::xml_node &root)
{
    const TPublishedValues values(root, "template");
    TPlayerTemplate result;
    // The file name is stored as written, unresolved; the layout and the reduced flag depend only
    // on its base name.
    result.FileName = QString::fromUtf8(root.child("fileName").text().get());
    result.Layout = LayoutForTemplate(result.FileName);
    result.Reduced = IsReducedTemplate(result.FileName);
    result.HorizontalCount = values["horizontalItemCount"];
    result.VerticalCount = values["verticalItemCount"];
    result.UseLightEffect = values.Flag("useLightEffect");
    result.UsePhotoFrame = values.Flag("usePhotoFrame");
    result.PhotoFrameColor = ColorFromRgbValue(quint32(values["photoFrameColor"]));
    result.Move = ParseMoveType(values["moveType"]);
    result.AutoCycleItem = values.Flag("autoCycleItem");
    result.ShowReflection = values.Flag("showReflection");
    result.ShowBigItem = values.Flag("showBigItem");
    return result;
}

void LoadGalleryItems(TPlayerGallery &gallery, const QString &itemsPath, const TFolders &show)
{
    // A gallery that names no items file keeps an empty item list.
    if (itemsPath.isEmpty())
        return;
    try {
        pugi::xml_document doc;
        show.Files.LoadXml(doc, itemsPath, ModelParseOptions);
        // Within the items file, a relative path missing from the root is looked for beside the
        // items file, not beside gallery.xml.
        const TFolders folders{show.Files, show.Root, QFileInfo(itemsPath).absolutePath()};
        for (pugi::xml_node element : doc.document_element().children()) {
            // Text, comments and other non-element children of the root are skipped; each element
            // is one item, whatever its tag.
            if (element.type() != pugi::node_element)
                continue;
            const TPublishedValues values = TPublishedValues::Take(element, "item");
            TItem item;
            ReadProperties(item, element);
            gallery.Items.append(Item(item, values, folders));
        }
    } catch (...) {
        LogError(QStringLiteral("Player: items of gallery \"%1\" not read: %2").arg(gallery.Name, CurrentErrorText()));
    }
}

void LoadGalleryTemplate(TPlayerGallery &gallery, const QString &templatePath, const TPlayerFiles &files)
{
    if (templatePath.isEmpty())
        return;
    try {
        pugi::xml_document doc;
        files.LoadXml(doc, templatePath, ModelParseOptions);
        gallery.Template = Template(doc.document_element());
    } catch (...) {
        LogError(
            QStringLiteral("Player: template of gallery \"%1\" not read: %2").arg(gallery.Name, CurrentErrorText()));
    }
}
} // namespace

TPlayerShow LoadPlayerShow(const QString &galleryXmlPath, const TPlayerFiles &files)
{
    // The path is made absolute first, so the root folder and SourceFile do not depend on how the
    // caller wrote it.
    const QString path = QFileInfo(galleryXmlPath).absoluteFilePath();
    pugi::xml_document doc;
    // Unlike the galleries' own files, a failure here is not caught and reaches the caller.
    files.LoadXml(doc, path, ModelParseOptions);
    // Settings are read from the raw setting node; all other show values come through the project
    // model that is read next.
    const TPlayerSettings settings = Settings(doc.document_element().child("setting"));
    TProject project;
    ReadProperties(project, doc.document_element());
    // For gallery.xml, the root and the document folder are the same.
    const TFolders folders{files, QFileInfo(path).absolutePath(), QFileInfo(path).absolutePath()};

    TPlayerShow show;
    show.SourceFile = path;
    show.Background = Background(*project.background, folders);
    show.Logo = TShowLogo::FromValues(folders.Path(project.logo->fileName), project.logo->position, project.logo->URL,
                                      project.logo->target);
    show.Settings = settings;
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
        // The template is loaded first and the items second; an empty resolved path skips that
        // read.
        LoadGalleryTemplate(gallery, folders.Path(source.templateXML), files);
        LoadGalleryItems(gallery, folders.Path(source.itemXML), folders);
        // Each gallery is appended even when its files failed, so gallery indexes match the
        // project's order.
        show.Galleries.append(gallery);
    }
    return show;
}

/*
 * Fills the gallery XML model from a project, each Fill function copying one project part into its
 * XML counterpart. Numbers and words pass through Kept and KeptWord, which look them up in
 * PublishedSetting by element and attribute. MusicSourceFile and ItemSourceFile choose each source
 * file, preferring an edited or modified copy that still exists on disk. Each gallery names the
 * template.xml and items.xml inside the folder passed to it.
 */
#include "ProjectToGalleryXml.h"

#include "media/VideoUtils.h"
#include "model/GalleryXML.h"
#include "model/KPProject.h"
#include "model/PublishedSettings.h"
#include "platform/IUtils.h"

#include <QFileInfo>

namespace {
const QString PictureType = QStringLiteral("picture");
const QString OriginalRatio = QStringLiteral("original");

// A name made only of spaces counts as no file.
bool HasFile(const QString &fileName)
{
    return !fileName.trimmed().isEmpty();
}

// A value as the players read it, so what is published is what plays.
int Kept(const char *element, const char *name, int value)
{
    // Example: Kept("setting", "swfWd", w) looks up the published setting setting/swfWd and
    // returns what PublishedValueInRange gives for w.
    return PublishedValueInRange(PublishedSetting(element, name), value);
}

QString KeptWord(const char *element, const char *name, const QString &word)
{
    const TPublishedSetting &setting = PublishedSetting(element, name);
    // The word is converted to Latin-1 and turned into the setting's value, then back into the
    // setting's word. The text written therefore comes from the setting rather than straight from
    // the project.
    const QByteArray text = word.toLatin1();
    return QString::fromLatin1(PublishedWord(setting, PublishedValueOfText(setting, text.constData())));
}
} // namespace

QString MusicSourceFile(const TAudioProj &music)
{
    // An edited file is used only while it still exists; otherwise the original name is written.
    return !music.EditedFile.isEmpty() && QFileInfo::exists(music.EditedFile) ? music.EditedFile : music.FileName;
}

QString ItemSourceFile(const TContentProj &item)
{
    // Web addresses and anything that is not a picture keep their file name. Only a local picture
    // may give way to its modified copy.
    if (IsWebAddress(item.FileName) || item.FileType != PictureType)
        return item.FileName;
    return !item.ModifiedFile.isEmpty() && QFileInfo::exists(item.ModifiedFile) ? item.ModifiedFile : item.FileName;
}

QString ItemAspectRatio(const TContentProj &item)
{
    // An "original" ratio on a video becomes the ratio read from the video file. Every other item
    // keeps its own ratio text.
    if (item.AspectRatio == OriginalRatio && IsVideoFile(item.FileName))
        return GetVideoRatioText(item.FileName);
    return item.AspectRatio;
}

void FillMusics(TMusics &target, const TAudiosProj &source)
{
    target.Clear();
    for (int i = 0; i < source.Count(); ++i)
        target.Add()->fileName = MusicSourceFile(*source.Items(i));
}

void FillBackground(TBackground &target, const TBackgroundProj &source)
{
    // The modified copy is written rather than the user's file, and only when the file is in use
    // and named; otherwise the field is left empty.
    target.fileName = source.UseFile && HasFile(source.FileName) ? source.ModifiedFile : QString();
    target.fillType = source.FillType;
    target.color = source.Color;
    target.transparency = source.Transparency;
}

void FillLogo(TLogo &target, const TLogoProj &source)
{
    // As for the background: the modified copy is written, and only when the logo is used and has
    // a file name.
    target.fileName = source.UseLogo && HasFile(source.FileName) ? source.ModifiedFile : QString();
    target.target = LinkTargetValue(source.Target);
    target.URL = source.URL;
    target.position = source.Position;
}

void FillSetting(TGallerySetting &target, const TGallerySettingProj &source)
{
    target.swfWd = Kept("setting", "swfWd", source.SWFWd);
    target.swfHt = Kept("setting", "swfHt", source.SWFHt);
    target.playType = KeptWord("setting", "playType", source.PlayType);
    target.loopType = Kept("setting", "loopType", source.LoopType);
    target.openInFullScreen = source.OpenInFullScreen;
    target.useSWFMusic = source.UseSWFMusic;
    target.useGalleryMusic = source.UseGalleryMusic;
    target.loopSWFMusic = source.LoopSWFMusic;
    target.loopGalleryMusic = source.LoopGalleryMusic;
    target.thumbnailWidth = Kept("setting", "thumbnailWidth", source.ThumbnailWidth);
    target.allowKeyboard = source.AllowKeyboard;
    target.stopMusicWhenVideo = source.StopMusicWhenVideo;
    // Buttons are copied flag by flag into the buttons object that target already holds, so that
    // object must exist.
    const TButtonsProj &from = *source.Buttons;
    TButtons &to = *target.buttons;
    to.gallery = from.gallery;
    to.play = from.play;
    to.nextItem = from.nextItem;
    to.nextPage = from.nextPage;
    to.fullscreen = from.fullscreen;
    to.volume = from.volume;
    to.nextItem_big = from.nextItem_big;
    to.showToolTip = from.showToolTip;
}

void FillItem(TItem &target, const TContentProj &source, int number)
{
    target.id = number;
    target.source = ItemSourceFile(source);
    target.thumb = source.Thumb;
    target.title = source.Title;
    target.description = source.Description;
    target.url = source.URL;
    target.target = source.URLTarget;
    target.linkType = source.LinkType;
    target.titleColor = Kept("item", "titleColor", int(source.TitleColor));
    target.titleSize = Kept("item", "titleSize", source.TitleSize);
    target.descriptionColor = Kept("item", "descriptionColor", int(source.DescriptionColor));
    target.descriptionSize = Kept("item", "descriptionSize", source.DescriptionSize);
    target.textBgColor = Kept("item", "textBgColor", source.TextBgColor);
    target.textBgTransparency = Kept("item", "textBgTransparency", source.TextBgTransparency);
    target.musics->Clear();
    for (int i = 0; i < source.Musics->Count(); ++i)
        target.musics->Add()->fileName = source.Musics->Items(i)->FileName;
    target.duration = Kept("item", "duration", source.Duration);
    target.fileType = source.FileType;
    target.aspectRatio = ItemAspectRatio(source);
    target.guid = source.GUID;
}

void FillItems(TItems &target, const TContentsProj &source)
{
    target.Clear();
    for (int i = 0; i < source.Count(); ++i)
        FillItem(*target.Add(), *source.Items(i), i + 1);
}

void FillTemplate(TTemplate &target, const TTemplateProj &source, const QString &movie)
{
    // The template's file is the movie passed in, not the project's template path.
    target.fileName = movie;
    target.horizontalItemCount = Kept("template", "horizontalItemCount", source.HorizontalItemCount);
    target.verticalItemCount = Kept("template", "verticalItemCount", source.VerticalItemCount);
    target.useLightEffect = source.UseLightEffect;
    target.usePhotoFrame = source.UsePhotoFrame;
    target.moveType = Kept("template", "moveType", source.MoveType);
    target.autoCycleItem = source.AutoCycleItem;
    target.showReflection = source.ShowReflection;
    target.photoFrameColor = Kept("template", "photoFrameColor", int(source.PhotoFrameColor));
    target.showBigItem = source.ShowBigItem;
}

void FillGallery(TGallery &target, const TGalleryProj &source, int number, const QString &folder)
{
    target.id = number;
    target.name = source.Name;
    target.description = source.Description;
    target.thumb = source.Thumb;
    // The file names are appended straight to folder, so folder is expected to end in a separator.
    target.templateXML = GalleryTemplateFile(folder);
    target.itemXML = GalleryItemsFile(folder);
    FillMusics(*target.musics, *source.Musics);
    FillBackground(*target.background, *source.Background);
}

void FillProjectHead(TProject &target, const TKPProject &source)
{
    // Only the movie's head is filled here: background, logo, settings and music. The galleries
    // are left untouched.
    FillBackground(*target.background, *source.Background);
    FillLogo(*target.logo, *source.Logo);
    FillSetting(*target.setting, *source.Setting);
    FillMusics(*target.musics, *source.Musics);
}

QString GalleryItemsFile(const QString &folder)
{
    return folder + QStringLiteral("items.xml");
}

QString GalleryTemplateFile(const QString &folder)
{
    return folder + QStringLiteral("template.xml");
}

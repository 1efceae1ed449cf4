/*
 * Gives each file of a project the relative name it has in a packed publish, and rewrites a
 * project copy to use those names. The Packed*Name functions build each name from the gallery
 * name, the item or music number and the source's extension. UsePackedNames walks the preloader,
 * background, logo and movie musics, then each gallery's items, musics, background, template and
 * thumb. It passes each path through Rename and clears the edited and modified copies, so only
 * packed names remain.
 */
#include "PackedNames.h"

#include "PublishItemFiles.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"

#include <QFileInfo>

namespace {
// A picture under its published extension.
QString PictureName(const QString &base, const QString &source)
{
    // Images take their published extension, which may differ from the source's; other files keep
    // their own.
    return base + (IsImageExtension(source) ? PublishedImageExt(source) : FileExtension(source));
}

QString MusicSource(const TAudioProj &music)
{
    return music.EditedFile.isEmpty() ? music.FileName : music.EditedFile;
}

// A local path becomes `packed` (or nothing when the file is not packed); a web address stays.
void Rename(QString &path, const QString &packed)
{
    // An empty path stays empty even when a packed name is given, so no file is named that the
    // project did not have.
    if (!IsWebAddress(path))
        path = path.isEmpty() ? QString() : packed;
}

void RenameBackground(TBackgroundProj &background, int galleryNumber)
{
    // An unused background gets an empty packed name, and so loses its path.
    Rename(background.FileName, background.UseFile ? PackedBackgroundName(background, galleryNumber) : QString());
    background.ModifiedFile.clear();
}

void RenameMusic(TAudioProj &music, int number, const TGalleryProj *gallery)
{
    Rename(music.FileName, PackedMusicName(music, number, gallery));
    music.EditedFile.clear();
}

void RenameItem(const TGalleryProj &gallery, TContentProj &item, int number, int photoQuality)
{
    const QString media = PackedItemMediaName(gallery, item, number, photoQuality);
    const QString thumb = PackedItemThumbName(gallery, item, number);
    Rename(item.FileName, media);
    item.ModifiedFile.clear();
    Rename(item.Thumb, thumb);
    item.DrawThumb.clear();
    // Item music paths are emptied rather than renamed, so no item music keeps a name in the
    // packed project.
    for (int i = 0; i < item.Musics->Count(); ++i) {
        item.Musics->Items(i)->FileName.clear();
        item.Musics->Items(i)->EditedFile.clear();
    }
}

void RenameGallery(TGalleryProj &gallery, int number, int photoQuality)
{
    for (int i = 0; i < gallery.Contents->Count(); ++i)
        RenameItem(gallery, *gallery.Contents->Items(i), i + 1, photoQuality);
    for (int i = 0; i < gallery.Musics->Count(); ++i)
        RenameMusic(*gallery.Musics->Items(i), i + 1, &gallery);
    RenameBackground(*gallery.Background, number);
    Rename(gallery.Template->FileName, PackedTemplateName(gallery));
    Rename(gallery.Thumb, PackedGalleryThumbName(gallery));
}
} // namespace

QString PackedBackgroundName(const TBackgroundProj &background, int galleryNumber)
{
    // Gallery 0 is the movie's own background, res/backgroundfile. Gallery 2 gives
    // res/gallery_2_backgroundfile. Either is followed by the picture's extension.
    const QString base = galleryNumber == 0 ? QStringLiteral("res/backgroundfile")
                                            : QStringLiteral("res/gallery_%1_backgroundfile").arg(galleryNumber);
    return PictureName(base, background.FileName);
}

QString PackedLogoName(const QString &logoFile)
{
    return PictureName(QStringLiteral("res/logo"), logoFile);
}

QString PackedTemplateName(const TGalleryProj &gallery)
{
    return QStringLiteral("res/template/") + QFileInfo(gallery.Template->FileName).fileName();
}

QString PackedGalleryThumbName(const TGalleryProj &gallery)
{
    return gallery.Name + QLatin1Char('/') + QFileInfo(gallery.Thumb).fileName();
}

QString PackedMusicName(const TAudioProj &music, int number, const TGalleryProj *gallery)
{
    // Example: music 3 of gallery Summer gives res/music/Summer_3, and movie music 3 gives
    // res/music/swf_music_3. Each is followed by the source's extension.
    const QString base = gallery ? gallery->Name + QLatin1Char('_') : QStringLiteral("swf_music_");
    // The extension is taken from the edited file when one is set, else from the original file.
    return QStringLiteral("res/music/") + base + QString::number(number) + FileExtension(MusicSource(music));
}

QString PackedItemMediaName(const TGalleryProj &gallery, const TContentProj &item, int number, int photoQuality)
{
    TItemFileSettings native;
    // The name is computed with browser output off and at the given photo quality, so it matches
    // the native files of a package.
    native.ForBrowsers = false;
    native.PhotoQuality = photoQuality;
    return gallery.Name + QStringLiteral("/res/") + ItemMediaName(item, number, native);
}

QString PackedItemThumbName(const TGalleryProj &gallery, const TContentProj &item, int number)
{
    return gallery.Name + QStringLiteral("/res/") + ItemThumbName(item, number);
}

void UsePackedNames(TKPProject &project)
{
    // Only the export file's own name is kept; its folder on the publishing machine is dropped.
    project.ExportFile = QFileInfo(project.ExportFile).fileName();
    Rename(project.Preloader->fileName, QStringLiteral("res/loading.swf"));
    RenameBackground(*project.Background, 0);
    Rename(project.Logo->FileName, project.Logo->UseLogo ? PackedLogoName(project.Logo->FileName) : QString());
    project.Logo->ModifiedFile.clear();
    for (int i = 0; i < project.Musics->Count(); ++i)
        RenameMusic(*project.Musics->Items(i), i + 1, nullptr);
    for (int g = 0; g < project.Galleries->Count(); ++g)
        RenameGallery(*project.Galleries->Items(g), g + 1, project.Setting->PhotoQuality);
}

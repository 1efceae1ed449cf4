#include "EmbeddedGallery.h"

#include "LayoutError.h"
#include "PublishItemFiles.h"
#include "model/KPProject.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "support/ErrorText.h"
#include "support/StreamCopy.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The published name of a background or logo: a picture under its published extension.
QString PictureName(const QString &base, const QString &source)
{
    return base + (IsImageExtension(source) ? PublishedImageExt(source) : FileExtension(source));
}

QString MusicSource(const TAudioProj &music)
{
    return music.EditedFile.isEmpty() ? music.FileName : music.EditedFile;
}
} // namespace

TEmbeddedGallery::TEmbeddedGallery(const QString &fileName, TKind kind)
    : FFile(fileName), FProject(std::make_unique<TKPProject>())
{
    if (!FFile.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, FFile.errorString()));
    FExe = WholeDevice(FFile);
    if (kind == TKind::Screensaver)
        FExe = ReadScreensaverLayout(FFile, FExe).Exe;
    FLayout = ReadMergedLayout(FFile, FExe);
    try {
        FProject->LoadFromText(ReadSpan(FFile, FLayout.ProjectText), fileName);
    } catch (...) {
        throw ELayoutError(
            QStringLiteral("The project text of \"%1\" cannot be read: %2").arg(fileName, CurrentErrorText()));
    }
    ListFiles();
}

TEmbeddedGallery::~TEmbeddedGallery() = default;

void TEmbeddedGallery::AddBlob(const QString &name, const TStreamInfo &info)
{
    if (info.Size == 0 && info.Position == 0)
        return;
    const TFileSpan span{FExe.Offset + info.Position, info.Size};
    if (span.End() > FLayout.ProjectorTail.Offset)
        throw ELayoutError(QStringLiteral("\"%1\" lies outside the packed gallery; the file is damaged.").arg(name));
    FFiles << TEmbeddedFile{name, span};
}

// Every blob under the name the publish gave the same file in its folder.
void TEmbeddedGallery::ListFiles()
{
    const TKPProject &project = *FProject;
    FFiles << TEmbeddedFile{QStringLiteral("gallery.xml"), FLayout.GalleryXml};
    const TProjectorLayout tail = ReadProjectorLayout(FFile, FLayout.ProjectorTail);
    FFiles << TEmbeddedFile{QFileInfo(project.ExportFile).completeBaseName() + QStringLiteral(".swf"), tail.Movie};
    AddBlob(QStringLiteral("res/loading.swf"), *project.Preloader->StreamInfo);
    AddBlob(QStringLiteral("res/loading.xml"), *project.Preloader->StreamInfo_XML);
    if (project.Background->UseFile)
        AddBlob(PictureName(QStringLiteral("res/backgroundfile"), project.Background->FileName),
                *project.Background->StreamInfo);
    if (project.Logo->UseLogo)
        AddBlob(PictureName(QStringLiteral("res/logo"), project.Logo->FileName), *project.Logo->StreamInfo);
    // music that was not merged may still hold the positions of an earlier export
    const int movieMusics = project.Setting->UseSWFMusic ? project.Musics->Count() : 0;
    const bool galleryMusic = project.Setting->UseGalleryMusic;
    for (int i = 0; i < movieMusics; ++i) {
        const TAudioProj &music = *project.Musics->Items(i);
        AddBlob(QStringLiteral("res/music/swf_music_%1").arg(i + 1) + FileExtension(MusicSource(music)),
                *music.StreamInfo);
    }
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        const QString folder = gallery.Name + QLatin1Char('/');
        if (gallery.Background->UseFile)
            AddBlob(
                PictureName(QStringLiteral("res/gallery_%1_backgroundfile").arg(g + 1), gallery.Background->FileName),
                *gallery.Background->StreamInfo);
        if (!gallery.Template->FileName.isEmpty())
            AddBlob(QStringLiteral("res/template/") + QFileInfo(gallery.Template->FileName).fileName(),
                    *gallery.Template->StreamInfo);
        AddBlob(folder + QStringLiteral("template.xml"), *gallery.Template->StreamInfo_XML);
        AddBlob(folder + QFileInfo(gallery.Thumb).fileName(), *gallery.StreamInfo_Thumb);
        AddBlob(folder + QStringLiteral("items.xml"), *gallery.StreamInfo_XML);
        for (int i = 0; galleryMusic && i < gallery.Musics->Count(); ++i) {
            const TAudioProj &music = *gallery.Musics->Items(i);
            AddBlob(QStringLiteral("res/music/") + gallery.Name + QStringLiteral("_%1").arg(i + 1) +
                        FileExtension(MusicSource(music)),
                    *music.StreamInfo);
        }
        for (int i = 0; i < gallery.Contents->Count(); ++i) {
            const TContentProj &item = *gallery.Contents->Items(i);
            if (IsWebAddress(item.FileName))
                continue;
            AddBlob(folder + QStringLiteral("res/") + ItemMediaName(item, i + 1), *item.StreamInfo);
            AddBlob(folder + QStringLiteral("res/") + ItemThumbName(item, i + 1), *item.StreamInfo_Thumb);
        }
    }
}

QByteArray TEmbeddedGallery::Read(const TEmbeddedFile &file)
{
    return ReadSpan(FFile, file.Span);
}

void TEmbeddedGallery::Extract(const QString &folder)
{
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    if (!QDir().mkpath(root))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(root));
    for (const TEmbeddedFile &file : FFiles) {
        const QString target = QDir::cleanPath(root + file.Name);
        CheckNoLinkBelow(root, target);
        if (!QDir().mkpath(QFileInfo(target).path()))
            throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(QFileInfo(target).path()));
        if (!FFile.seek(file.Span.Offset))
            throw ELayoutError(QStringLiteral("Cannot read \"%1\" from the packed file.").arg(file.Name));
        WriteFileThrough(target, [&](QIODevice &out) {
            CopyBytes(FFile, out, file.Span.Size);
            return true;
        });
    }
}

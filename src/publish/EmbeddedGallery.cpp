/*
 * Reads a program file that carries a packed gallery and lists its parts as named spans, without
 * reading them. The constructor takes the whole file's span, narrowed to the inner EXE for a
 * screensaver, and then reads the merged trailing layout and the project text. ListFiles turns
 * each stream position the project records into a span, and CheckBlobsReachTheTail confirms the
 * blobs end exactly where the projector tail starts. The file stays open, so Read and Extract can
 * later seek into it for each span.
 */
#include "EmbeddedGallery.h"

#include "LayoutError.h"
#include "PackedNames.h"
#include "model/KPProject.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "support/ErrorText.h"
#include "support/StreamCopy.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFileInfo>

// FProject is created in the initialiser list so the body can load the project text into it.
TEmbeddedGallery::TEmbeddedGallery(const QString &fileName, TKind kind)
    : FFile(fileName), FProject(std::make_unique<TKPProject>())
{
    if (!FFile.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, FFile.errorString()));
    // WholeDevice gives the span of the entire file. A screensaver swaps it for the EXE inside it,
    // and every blob position below is relative to FExe.
    FExe = WholeDevice(FFile);
    if (kind == TKind::Screensaver)
        FExe = ReadScreensaverLayout(FFile, FExe).Exe;
    FLayout = ReadMergedLayout(FFile, FExe);
    // Any failure while loading the project text is rethrown as an ELayoutError that names the
    // file and carries the original message.
    try {
        FProject->LoadFromText(ReadSpan(FFile, FLayout.ProjectText), fileName);
    } catch (...) {
        throw ELayoutError(
            QStringLiteral("The project text of \"%1\" cannot be read: %2").arg(fileName, CurrentErrorText()));
    }
    // ListFiles must run first, because the check uses the FBlobsEnd that AddBlob builds up.
    ListFiles();
    CheckBlobsReachTheTail();
}

TEmbeddedGallery::~TEmbeddedGallery() = default;

void TEmbeddedGallery::AddBlob(const QString &name, const TStreamInfo &info)
{
    // A stream with size 0 at position 0 was never written, so it is not listed. An empty stream
    // at any other position still is.
    if (info.Size == 0 && info.Position == 0)
        return;
    // Positions are relative to the packed EXE: with FExe.Offset 1000 and Position 200, the blob
    // starts at byte 1200 of the file.
    const TFileSpan span{FExe.Offset + info.Position, info.Size};
    if (span.End() > FLayout.ProjectorTail.Offset)
        throw ELayoutError(QStringLiteral("\"%1\" lies outside the packed gallery; the file is damaged.").arg(name));
    FFiles << TEmbeddedFile{name, span};
    // FBlobsEnd holds the furthest end seen so far, whatever order the blobs are added in.
    FBlobsEnd = std::max(FBlobsEnd, span.End());
}

// The blobs are written one after another right up to the projector tail: a packed EXE found at another
// place than where it was written (a screensaver with shifted lengths) puts them elsewhere.
void TEmbeddedGallery::CheckBlobsReachTheTail() const
{
    // A gap fails as well as an overrun: blobs ending at 5000 with the tail at 5100 count as
    // damage.
    if (FBlobsEnd != FLayout.ProjectorTail.Offset)
        throw ELayoutError(QStringLiteral("The packed files of \"%1\" do not end where its player movie starts; the "
                                          "file is damaged.")
                               .arg(FFile.fileName()));
}

// Every blob under the name the publish gave the same file in its folder.
void TEmbeddedGallery::ListFiles()
{
    const TKPProject &project = *FProject;
    // gallery.xml and the movie come from the layouts rather than through AddBlob, so they do not
    // move FBlobsEnd.
    FFiles << TEmbeddedFile{QStringLiteral("gallery.xml"), FLayout.GalleryXml};
    const TProjectorLayout tail = ReadProjectorLayout(FFile, FLayout.ProjectorTail);
    // The movie takes the export file's base name: "Trip.exe" gives "Trip.swf".
    FFiles << TEmbeddedFile{QFileInfo(project.ExportFile).completeBaseName() + QStringLiteral(".swf"), tail.Movie};
    AddBlob(QStringLiteral("res/loading.swf"), *project.Preloader->StreamInfo);
    AddBlob(QStringLiteral("res/loading.xml"), *project.Preloader->StreamInfo_XML);
    if (project.Background->UseFile)
        AddBlob(PackedBackgroundName(*project.Background, 0), *project.Background->StreamInfo);
    if (project.Logo->UseLogo)
        AddBlob(PackedLogoName(project.Logo->FileName), *project.Logo->StreamInfo);
    // music that was not merged may still hold the positions of an earlier export
    const int movieMusics = project.Setting->UseSWFMusic ? project.Musics->Count() : 0;
    const bool galleryMusic = project.Setting->UseGalleryMusic;
    // Musics are numbered from 1 in their packed names, matching the publish's numbering.
    for (int i = 0; i < movieMusics; ++i) {
        const TAudioProj &music = *project.Musics->Items(i);
        AddBlob(PackedMusicName(music, i + 1), *music.StreamInfo);
    }
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        if (gallery.Background->UseFile)
            AddBlob(PackedBackgroundName(*gallery.Background, g + 1), *gallery.Background->StreamInfo);
        if (!gallery.Template->FileName.isEmpty())
            AddBlob(PackedTemplateName(gallery), *gallery.Template->StreamInfo);
        AddBlob(gallery.Name + QStringLiteral("/template.xml"), *gallery.Template->StreamInfo_XML);
        AddBlob(PackedGalleryThumbName(gallery), *gallery.StreamInfo_Thumb);
        AddBlob(gallery.Name + QStringLiteral("/items.xml"), *gallery.StreamInfo_XML);
        // With gallery music turned off, the loop never starts, and the recorded positions of
        // those musics are ignored.
        for (int i = 0; galleryMusic && i < gallery.Musics->Count(); ++i) {
            const TAudioProj &music = *gallery.Musics->Items(i);
            AddBlob(PackedMusicName(music, i + 1, &gallery), *music.StreamInfo);
        }
        for (int i = 0; i < gallery.Contents->Count(); ++i) {
            const TContentProj &item = *gallery.Contents->Items(i);
            // a web item is played from its address; only its thumbnail is packed
            if (!IsWebAddress(item.FileName))
                AddBlob(PackedItemMediaName(gallery, item, i + 1, project.Setting->PhotoQuality), *item.StreamInfo);
            AddBlob(PackedItemThumbName(gallery, item, i + 1), *item.StreamInfo_Thumb);
        }
    }
}

QByteArray TEmbeddedGallery::Read(const TEmbeddedFile &file)
{
    // Each call reads the span straight from the open file.
    return ReadSpan(FFile, file.Span);
}

void TEmbeddedGallery::Extract(const QString &folder)
{
    // root ends with a slash, so appending a relative name gives a path inside it.
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    if (!QDir().mkpath(root))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(root));
    for (const TEmbeddedFile &file : FFiles) {
        // The cleaned target is checked against root before any folder is made for it.
        const QString target = QDir::cleanPath(root + file.Name);
        CheckNoLinkBelow(root, target);
        if (!QDir().mkpath(QFileInfo(target).path()))
            throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(QFileInfo(target).path()));
        // The seek sets where CopyBytes starts, and exactly Span.Size bytes are then copied into
        // the target.
        if (!FFile.seek(file.Span.Offset))
            throw ELayoutError(QStringLiteral("Cannot read \"%1\" from the packed file.").arg(file.Name));
        WriteFileThrough(target, [&](QIODevice &out) {
            CopyBytes(FFile, out, file.Span.Size);
            return true;
        });
    }
}

/*
 * Builds the single-file programs by streaming files onto the end of program files. For the merged
 * EXE, the media blobs go first, followed by the projector tail, gallery.xml and the project text,
 * each of the last three followed by its length. Each blob's offset and length go into the
 * project's stream infos. Long copies run in 4 MiB pieces with the stop check polled between them,
 * so a cancel takes effect within one piece.
 */
#include "FileMerger.h"

#include "LayoutError.h"
#include "PackedNames.h"
#include "TrailingLayout.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/RegularFile.h"
#include "support/StreamCopy.h"
#include "support/WholeFile.h"

#include <QFileInfo>
#include <algorithm>

namespace {
bool Exists(const QString &file)
{
    // An empty candidate counts as missing without touching the file system, and a folder does not
    // count as a file.
    return !file.isEmpty() && QFileInfo(file).isFile();
}

// The packaged programs are started by the user: a normal file that may be run.
void MakeRunnable(const QString &file)
{
    // Owner read, write and run; group and others read and run.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// A stop takes effect within one piece, however large the file.
constexpr qint64 PieceSize = 4 << 20;

void CheckStop(const TStopCheck &stopped)
{
    // An empty check means the copy cannot be stopped.
    if (stopped && stopped())
        throw EAbort(QStringLiteral("Operation was cancelled."));
}

// Streams the whole of `source` onto the end of `target` and returns its length.
qint64 AppendStoppable(QIODevice &target, const QString &source, const TStopCheck &stopped)
{
    // A stop asked before the copy raises before the source is opened.
    CheckStop(stopped);
    TRegularFile input(source);
    if (const QString failure = input.OpenRegular(); !failure.isEmpty())
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(source, failure));
    // The length read at open decides how much is copied; a 10 MiB file goes as 4, 4 and 2 MiB,
    // with a stop check after each piece.
    const qint64 size = input.size();
    for (qint64 left = size; left > 0;) {
        const qint64 piece = std::min(left, PieceSize);
        CopyBytes(input, target, piece);
        left -= piece;
        CheckStop(stopped);
    }
    return size;
}
} // namespace

// Player bytes, then movie bytes, then the mark and the movie's length at the very end. These
// copies use AppendFile and cannot be stopped.
bool BuildProjectorTail(const QString &player, const QString &movie, const QString &target)
{
    WriteFileThrough(target, [&](QIODevice &out) {
        AppendFile(out, player);
        const qint64 movieSize = AppendFile(out, movie);
        WriteLength(out, ProjectorTailMark);
        WriteLength(out, movieSize);
        return true;
    });
    // Always true; failures come as exceptions from the file layer.
    return true;
}

TFileMerger::TFileMerger(QString tailPath, QString galleryXmlPath, QString tempProject, TStopCheck stopped)
    : FTailPath(std::move(tailPath)), FGalleryXmlPath(std::move(galleryXmlPath)), FTempProject(std::move(tempProject)),
      FStopped(std::move(stopped))
{
}

bool TFileMerger::Merge(const QString &target, TKPProject &project)
{
    // Append mode puts every blob after the program bytes already in the target, so the recorded
    // positions are offsets from the file's start.
    if (!QFileInfo::exists(target))
        throw EInOutError(QStringLiteral("File not found: \"%1\"").arg(target));
    MakeRunnable(target);
    FTarget.setFileName(target);
    if (!FTarget.open(QIODevice::ReadWrite | QIODevice::Append))
        throw EInOutError(QStringLiteral("Cannot open \"%1\": %2").arg(target, FTarget.errorString()));
    // The project text must come after AppendBlobs: it is saved from the project only after every
    // blob position has been set in it.
    try {
        AppendBlobs(project, ParentFolder(FGalleryXmlPath));
        AppendPart(FTailPath);
        AppendPart(FGalleryXmlPath);
        AppendProjectText(project);
    } catch (...) {
        // Closed so the handle is released; the bytes already written stay in the target.
        FTarget.close();
        throw;
    }
    if (!FTarget.flush())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, FTarget.errorString()));
    FTarget.close();
    return true;
}

void TFileMerger::AppendBlobs(TKPProject &project, const QString &out)
{
    // Blob order: preloader movie, loading.xml, project background, gallery backgrounds, logo,
    // each template's movie and template.xml, project music, then per gallery its thumbnail,
    // items.xml, music and items.
    TPreloaderProj &preloader = *project.Preloader;
    AppendBlob({preloader.fileName}, *preloader.StreamInfo);
    // Files the publish generated are required, so a missing one raises instead of being skipped.
    AppendBlob({out + QStringLiteral("res/loading.xml")}, *preloader.StreamInfo_XML, true);
    if (project.Background->UseFile)
        AppendBlob({project.Background->FileName}, *project.Background->StreamInfo);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TBackgroundProj &background = *project.Galleries->Items(g)->Background;
        if (background.UseFile)
            AppendBlob({background.FileName}, *background.StreamInfo);
    }
    if (project.Logo->UseLogo)
        AppendBlob({project.Logo->FileName}, *project.Logo->StreamInfo);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TGalleryProj &gallery = *project.Galleries->Items(g);
        TTemplateProj &templ = *gallery.Template;
        // A gallery without a template movie still needs its template.xml.
        if (!templ.FileName.isEmpty())
            AppendBlob({out + QStringLiteral("res/template/") + QFileInfo(templ.FileName).fileName()},
                       *templ.StreamInfo);
        AppendBlob({out + gallery.Name + QStringLiteral("/template.xml")}, *templ.StreamInfo_XML, true);
    }
    const auto appendMusics = [this](TAudiosProj &musics) {
        for (int i = 0; i < musics.Count(); ++i) {
            TAudioProj &music = *musics.Items(i);
            // The edited file wins over the original; an empty EditedFile fails Exists and falls
            // through to FileName.
            AppendBlob({music.EditedFile, music.FileName}, *music.StreamInfo);
        }
    };
    if (project.Setting->UseSWFMusic)
        appendMusics(*project.Musics);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TGalleryProj &gallery = *project.Galleries->Items(g);
        const QString folder = out + gallery.Name + QLatin1Char('/');
        // The thumbnail is looked for under its own file name inside the gallery's output folder.
        AppendBlob({folder + QFileInfo(gallery.Thumb).fileName()}, *gallery.StreamInfo_Thumb, true);
        AppendBlob({folder + QStringLiteral("items.xml")}, *gallery.StreamInfo_XML, true);
        if (project.Setting->UseGalleryMusic)
            appendMusics(*gallery.Musics);
        for (int i = 0; i < gallery.Contents->Count(); ++i) {
            TContentProj &item = *gallery.Contents->Items(i);
            // a web item is played from its address: its downloaded copy is not packed; any other goes as the
            // folder publish wrote it, at the photo quality
            const QString published = out + PackedItemMediaName(gallery, item, i + 1, project.Setting->PhotoQuality);
            // A web item's StreamInfo is left as it was.
            if (!IsWebAddress(item.FileName))
                AppendBlob({published, item.ModifiedFile, item.FileName}, *item.StreamInfo);
            // A missing thumbnail is skipped, leaving that info untouched.
            AppendBlob({item.Thumb}, *item.StreamInfo_Thumb);
        }
    }
}

void TFileMerger::AppendBlob(const QStringList &candidates, TStreamInfo &info, bool required)
{
    QString source;
    for (const QString &candidate : candidates) {
        if (Exists(candidate)) {
            source = candidate;
            break;
        }
    }
    // With no existing candidate, an optional blob changes neither the target nor the info.
    if (source.isEmpty() && !required)
        return;
    // A required blob falls back to its first candidate, so opening it raises with that path in
    // the message.
    if (source.isEmpty())
        source = candidates.first();
    // The offset is the target's size before the copy.
    const qint64 position = FTarget.size();
    const qint64 size = AppendStoppable(FTarget, source, FStopped);
    // The check runs after the copy, so the blob's end, not only its start, must stay within
    // LayoutSizeLimit. Position and size are then stored as 32-bit values.
    if (position + size > LayoutSizeLimit)
        throw ELayoutError(QStringLiteral("The gallery does not fit in one program file: it would pass 4 GB at "
                                          "\"%1\". Publish it as a folder or a ZIP archive instead.")
                               .arg(source));
    info.Position = quint32(position);
    info.Size = quint32(size);
}

// Appends `file` and then its length.
void TFileMerger::AppendPart(const QString &file)
{
    WriteLength(FTarget, AppendStoppable(FTarget, file, FStopped));
}

// The project text is a copy of the project that names its files as the packed gallery does: the paths of
// the publishing machine stay behind.
void TFileMerger::AppendProjectText(const TKPProject &project)
{
    // The packed names are applied to a copy, so the caller's project keeps its own paths and the
    // stream positions just set.
    TKPProject packed;
    packed.Assign(project);
    UsePackedNames(packed);
    // The temporary project file is removed on both failure and success.
    try {
        packed.SaveToFile(FTempProject);
        AppendPart(FTempProject);
    } catch (...) {
        QFile::remove(FTempProject);
        throw;
    }
    QFile::remove(FTempProject);
}

// Writes the host bytes, then the EXE bytes, then a table of both lengths. Permissions are set
// after WriteFileThrough, on the finished target.
void WrapScreensaver(const QString &host, const QString &exe, const QString &target, const TStopCheck &stopped)
{
    WriteFileThrough(target, [&](QIODevice &out) {
        const qint64 hostSize = AppendStoppable(out, host, stopped);
        const qint64 exeSize = AppendStoppable(out, exe, stopped);
        WriteScreensaverTable(out, hostSize, exeSize);
        return true;
    });
    MakeRunnable(target);
}

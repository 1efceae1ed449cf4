#include "PublishItemFiles.h"

#include "media/BrowserVideo.h"
#include "media/HeifPicture.h"
#include "media/ImageUtils.h"
#include "media/ItemFiles.h"
#include "media/ItemKind.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QFileInfo>

namespace {
enum class TKind {
    Picture,
    Video,
    Movie,
    Other,
};

bool Exists(const QString &file)
{
    return !file.isEmpty() && QFileInfo(file).isFile();
}

// A local file is taken as the load takes it; an address that is not a video or a movie is a picture by its
// extension.
TKind KindOf(const QString &fileName)
{
    switch (CheckedItemKind(fileName)) {
    case TItemKind::Video:
        return TKind::Video;
    case TItemKind::Movie:
        return TKind::Movie;
    case TItemKind::Picture:
        break;
    }
    return !IsWebAddress(fileName) || IsImageExtension(fileName) ? TKind::Picture : TKind::Other;
}

QString MediaSource(const TContentProj &item)
{
    return Exists(item.ModifiedFile) ? item.ModifiedFile : item.FileName;
}

// A local HEIF picture published at "Original size" for browsers: browsers show AVIF, but not HEIC.
THeifKind BrowserOriginal(const TContentProj &item, const TItemFileSettings &settings)
{
    if (!settings.ForBrowsers || settings.PhotoQuality != 0 || IsWebAddress(item.FileName) ||
        QuarterTurns(item.Rotation) != 0)
        return THeifKind::None;
    return HeifKindOfFile(item.FileName);
}

class TItemWriter
{
public:
    TItemWriter(const TContentProj &item, int number, const QString &resFolder, const TItemFileSettings &settings)
        : FItem(item), FSettings(settings), FNumber(number), FResFolder(resFolder),
          FThumb(resFolder + ItemThumbName(item, number)), FMedia(resFolder + ItemMediaName(item, number, settings)),
          FIsWeb(IsWebAddress(item.FileName))
    {
    }

    QStringList Write()
    {
        switch (KindOf(FItem.FileName)) {
        case TKind::Picture:
            WritePicture();
            break;
        case TKind::Video:
            WriteDrawnThumb(true);
            if (ConvertsForBrowsers(FItem, FSettings))
                ConvertMedia();
            else
                CopyMedia();
            break;
        case TKind::Movie:
            WriteDrawnThumb(false);
            CopyMedia();
            break;
        case TKind::Other:
            CopyThumb();
            CopyMedia();
            break;
        }
        return FWritten;
    }

private:
    QString Target(const QString &file)
    {
        if (FSettings.CheckTarget)
            FSettings.CheckTarget(file);
        FWritten << file;
        return file;
    }

    // A plain copy; a missing source leaves the target absent.
    void Copy(const QString &source, const QString &target)
    {
        if (Exists(source))
            ReplaceFileWithCopy(source, Target(target));
    }

    // The item's thumbnail in the format the published name says; a missing one leaves the target absent.
    void CopyThumb()
    {
        if (Exists(FItem.Thumb))
            CopyImageAs(FItem.Thumb, Target(FThumb));
    }

    void CopyMedia()
    {
        if (!FIsWeb)
            Copy(FItem.FileName, FMedia);
    }

    void ConvertMedia()
    {
        const QString media = Target(FResFolder + ItemMediaName(FItem, FNumber, FSettings));
        const QString poster = Target(FResFolder + ItemPosterName(FNumber));
        ConvertVideoForBrowsers(FItem.FileName, media, poster, {FSettings.Progress, FSettings.Stopped});
    }

    void WritePicture()
    {
        const int thumbBox = FSettings.ThumbnailWidth;
        const int turns = QuarterTurns(FItem.Rotation);
        if (FIsWeb) {
            ScaleImageToFitMany(FSettings.WorkingFolder + QStringLiteral("URLRES/") + UrlFileName(FItem.FileName),
                                {{Target(FThumb), thumbBox, thumbBox}}, turns);
            return;
        }
        const int quality = FSettings.PhotoQuality;
        if (BrowserOriginal(FItem, FSettings) == THeifKind::Hevc) {
            ScaleImageToFitMany(FItem.FileName, {{Target(FMedia), 0, 0}, {Target(FThumb), thumbBox, thumbBox}});
            return;
        }
        if (quality == 0 && turns == 0) {
            Copy(FItem.FileName, FMedia);
            ScaleImageToFit(MediaSource(FItem), Target(FThumb), thumbBox, thumbBox);
            return;
        }
        // A turned picture cannot be copied: at its own size ("Original size") it is written anew, turned.
        if (quality == 0) {
            ScaleImageToFitMany(FItem.FileName, {{Target(FMedia), 0, 0}, {Target(FThumb), thumbBox, thumbBox}}, turns);
            return;
        }
        // The working copy is already turned; only the user's own file still needs the turns.
        const QString source = PictureSource(quality);
        ScaleImageToFitMany(source, {{Target(FMedia), quality, quality}, {Target(FThumb), thumbBox, thumbBox}},
                            source == FItem.FileName ? turns : 0);
    }

    // The working copy holds only so many pixels: a larger item file is made from the user's own picture
    // rather than by enlarging the copy.
    QString PictureSource(int quality) const
    {
        const QString source = MediaSource(FItem);
        if (source == FItem.FileName || !Exists(FItem.FileName))
            return source;
        const QSize working = GetImageSize(source);
        const QSize wanted = FittedSize(working, QSize(quality, quality));
        return wanted.width() > working.width() ? FItem.FileName : source;
    }

    void WriteDrawnThumb(bool video)
    {
        if (!Exists(FItem.DrawThumb)) {
            CopyThumb();
            return;
        }
        const int width = FSettings.ThumbnailWidth;
        if (video)
            WriteDrawnVideoThumb(FItem.DrawThumb, Target(FThumb), width, FItem.AspectRatio,
                                 QSize(int(FItem.Width), int(FItem.Height)));
        else
            ScaleImageToFit(FItem.DrawThumb, Target(FThumb), width, width);
    }

    const TContentProj &FItem;
    const TItemFileSettings &FSettings;
    const int FNumber;
    const QString FResFolder;
    const QString FThumb;
    const QString FMedia;
    const bool FIsWeb;
    QStringList FWritten;
};
} // namespace

QString ThumbExt(const QString &fileName)
{
    const QString extension = FileExtension(fileName);
    static const QStringList kept = {QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".tiff"),
                                     QStringLiteral(".gif"), QStringLiteral(".webp")};
    return kept.contains(extension) ? extension : QStringLiteral(".jpg");
}

QString ItemThumbName(const TContentProj &item, int number)
{
    return QStringLiteral("thumb_%1").arg(number) + ThumbExt(item.FileName);
}

QString ItemMediaName(const TContentProj &item, int number, const TItemFileSettings &settings)
{
    const QString name = QStringLiteral("item_%1").arg(number);
    if (ConvertsForBrowsers(item, settings))
        return name + QStringLiteral(".mp4");
    switch (BrowserOriginal(item, settings)) {
    case THeifKind::Hevc:
        return name + QStringLiteral(".jpg");
    case THeifKind::Av1:
        return name + QStringLiteral(".avif");
    case THeifKind::None:
        break;
    }
    return name + FileExtension(MediaSource(item));
}

bool ConvertsForBrowsers(const TContentProj &item, const TItemFileSettings &settings)
{
    if (!settings.ForBrowsers || IsWebAddress(item.FileName) || KindOf(item.FileName) != TKind::Video)
        return false;
    // A file that cannot even be probed is copied as it is, as before.
    try {
        return !BrowsersPlay(ProbeVideoFormat(item.FileName));
    } catch (const EInOutError &) {
        return false;
    }
}

QString ItemPosterName(int number)
{
    return QStringLiteral("poster_%1.jpg").arg(number);
}

QStringList WriteItemFiles(const TContentProj &item, int number, const QString &resFolder,
                           const TItemFileSettings &settings)
{
    return TItemWriter(item, number, resFolder, settings).Write();
}

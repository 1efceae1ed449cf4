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
#include <algorithm>
#include <tuple>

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

int SharpBox(const TItemFileSettings &settings)
{
    return std::min(2 * settings.PhotoQuality, MaxBoxSide);
}

// Where a picture item's files are decoded from, and the quarter turns that source still needs.
struct TDecodeSource
{
    QString File;
    int Turns = 0;
};

// The working copies hold only so many pixels: the first of them that covers the box, else the user's own
// picture, so nothing is enlarged that need not be. The working copies are already turned.
TDecodeSource CoveringSource(const TContentProj &item, int box)
{
    const bool own = Exists(item.FileName);
    if (Exists(item.ModifiedFile))
        for (const QString &copy : {item.ModifiedFile, SharpWorkingCopy(item.ModifiedFile)}) {
            if (!Exists(copy))
                continue;
            const QSize size = GetImageSize(copy);
            if (!own || FittedSize(size, QSize(box, box)).width() <= size.width())
                return {copy, 0};
        }
    return {item.FileName, QuarterTurns(item.Rotation)};
}

QSize UprightSize(const TDecodeSource &source)
{
    const QSize size = GetImageSize(source.File);
    return source.Turns % 2 ? size.transposed() : size;
}

// The double-size working copy, when it is the double-size picture as published; empty otherwise.
QString SharpCopy(const TContentProj &item, const std::optional<TItemPictures> &pictures)
{
    if (!pictures || !pictures->Sharp || !Exists(item.ModifiedFile))
        return {};
    const QString copy = SharpWorkingCopy(item.ModifiedFile);
    const bool same = Exists(copy) && FileExtension(copy) == FileExtension(pictures->Sharp->Name) &&
                      GetImageSize(copy) == pictures->Sharp->Size;
    return same ? copy : QString();
}

TDecodeSource PictureDecodeSource(const TContentProj &item, const TItemFileSettings &settings, bool sharpDecoded)
{
    const int turns = QuarterTurns(item.Rotation);
    const int quality = settings.PhotoQuality;
    // A turned picture cannot be copied: at its own size ("Original size") it is written anew, turned.
    if (quality == 0)
        return turns == 0 ? TDecodeSource{MediaSource(item), 0} : TDecodeSource{item.FileName, turns};
    return CoveringSource(item, sharpDecoded ? SharpBox(settings) : quality);
}

// Transparency survives in PNG; everything else is shown as JPEG.
QString ExtraPictureExt(const TContentProj &item)
{
    const QString extension = FileExtension(MediaSource(item));
    return extension == QLatin1String(".png") || extension == QLatin1String(".gif") ? QStringLiteral(".png")
                                                                                    : QStringLiteral(".jpg");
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
        ConvertVideoForBrowsers(FItem.FileName, media, poster,
                                {FSettings.Progress, FSettings.Stopped, FSettings.EncoderThreads});
    }

    void WritePicture()
    {
        const int thumbBox = FSettings.ThumbnailWidth;
        if (FIsWeb) {
            ScaleImageToFitMany(FSettings.WorkingFolder + QStringLiteral("URLRES/") + UrlFileName(FItem.FileName),
                                {{Target(FThumb), thumbBox, thumbBox}}, QuarterTurns(FItem.Rotation));
            return;
        }
        const std::optional<TItemPictures> pictures = ItemPictures(FItem, FNumber, FSettings);
        // The double-size working copy is published as it is; else the double size comes from the one decode.
        const QString sharpCopy = SharpCopy(FItem, pictures);
        if (!sharpCopy.isEmpty())
            Copy(sharpCopy, FResFolder + pictures->Sharp->Name);
        const bool sharpDecoded = pictures && pictures->Sharp && sharpCopy.isEmpty();
        // Browsers cannot show HEIC: at "Original size" they get the user's picture as a JPEG of its own size.
        const bool heicAsJpeg = BrowserOriginal(FItem, FSettings) == THeifKind::Hevc;
        const TDecodeSource source =
            heicAsJpeg ? TDecodeSource{FItem.FileName, 0} : PictureDecodeSource(FItem, FSettings, sharpDecoded);
        const int quality = FSettings.PhotoQuality;
        std::vector<TFitOutput> outputs;
        if (quality == 0 && source.Turns == 0 && !heicAsJpeg)
            Copy(FItem.FileName, FMedia);
        else
            outputs.push_back({Target(FMedia), quality, quality});
        outputs.push_back({Target(FThumb), thumbBox, thumbBox});
        for (const std::optional<TPublishedPicture> &extra :
             {sharpDecoded ? pictures->Sharp : std::nullopt, pictures ? pictures->Tile : std::nullopt})
            if (extra)
                outputs.push_back({Target(FResFolder + extra->Name), extra->Box.width(), extra->Box.height()});
        ScaleImageToFitMany(source.File, outputs, source.Turns);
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
    // The HEIF formats are read, never written: a picture written anew goes out as a JPEG, and one published at
    // its own size is the user's file under its own extension (its working copy is a JPEG).
    const QString source = MediaSource(item);
    const bool writtenAnew = settings.PhotoQuality != 0 || QuarterTurns(item.Rotation) != 0;
    const auto onlyRead = [](const QString &file) {
        return IsImageExtension(file) && ImageFormatOfName(file).isEmpty();
    };
    if (writtenAnew && onlyRead(source))
        return name + QStringLiteral(".jpg");
    if (!writtenAnew && !IsWebAddress(item.FileName) && onlyRead(item.FileName))
        return name + FileExtension(item.FileName);
    return name + FileExtension(source);
}

bool ConvertsForBrowsers(const TContentProj &item, const TItemFileSettings &settings)
{
    if (!settings.ForBrowsers || IsWebAddress(item.FileName) || KindOf(item.FileName) != TKind::Video)
        return false;
    // Browsers play no file that cannot even be probed: its conversion fails, naming it.
    try {
        return !BrowsersPlay(ProbeVideoFormat(item.FileName));
    } catch (const EInOutError &) {
        return true;
    }
}

QString ItemPosterName(int number)
{
    return QStringLiteral("poster_%1.jpg").arg(number);
}

std::optional<TItemPictures> ItemPictures(const TContentProj &item, int number, const TItemFileSettings &settings)
{
    if (!settings.ForBrowsers || IsWebAddress(item.FileName) || KindOf(item.FileName) != TKind::Picture)
        return std::nullopt;
    try {
        const int quality = settings.PhotoQuality;
        const int turns = QuarterTurns(item.Rotation);
        // Sizes follow the user's own picture where it is still there, else the working copy.
        const QSize full = Exists(item.FileName) ? UprightSize({item.FileName, turns})
                                                 : UprightSize(PictureDecodeSource(item, settings, false));
        const bool copied = quality == 0 && turns == 0;
        TItemPictures pictures;
        pictures.Media.Name = ItemMediaName(item, number, settings);
        pictures.Media.Size = copied ? GetImageSize(item.FileName) : FittedSize(full, {quality, quality});
        const int mediaWidth = pictures.Media.Size.width();
        const QString extension = ExtraPictureExt(item);
        if (quality > 0) {
            // Never enlarged: a source short of double size gives what it has, if that is worth a file.
            QSize box(SharpBox(settings), SharpBox(settings));
            QSize sharp = FittedSize(full, box);
            if (sharp.width() > full.width())
                std::tie(sharp, box) = std::pair(full, QSize(0, 0));
            if (sharp.width() * 4 >= mediaWidth * 5)
                pictures.Sharp = TPublishedPicture{QStringLiteral("item_%1_2x").arg(number) + extension, sharp, box};
        }
        const QSize box(settings.TilePictureBox, settings.TilePictureBox);
        const QSize tile = FittedSize(full, box);
        if (tile.width() * 5 <= mediaWidth * 4 && tile.width() < full.width())
            pictures.Tile = TPublishedPicture{QStringLiteral("tile_%1").arg(number) + extension, tile, box};
        return pictures;
    } catch (const Exception &) {
        return std::nullopt;
    }
}

QStringList WriteItemFiles(const TContentProj &item, int number, const QString &resFolder,
                           const TItemFileSettings &settings)
{
    return TItemWriter(item, number, resFolder, settings).Write();
}

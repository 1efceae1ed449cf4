#include "PublishItemFiles.h"

#include "media/ImageUtils.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "support/WholeFile.h"

#include <QFileInfo>
#include <cmath>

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

// Videos and movies go by extension and are not read; a local file is a picture by its first bytes.
TKind KindOf(const QString &fileName)
{
    if (IsVideoFile(fileName))
        return TKind::Video;
    if (IsSwfFile(fileName))
        return TKind::Movie;
    const bool picture = IsWebAddress(fileName) ? IsImageExtension(fileName) : IsImageFile(fileName);
    return picture ? TKind::Picture : TKind::Other;
}

QString MediaSource(const TContentProj &item)
{
    return Exists(item.ModifiedFile) ? item.ModifiedFile : item.FileName;
}

class TItemWriter
{
public:
    TItemWriter(const TContentProj &item, int number, const QString &resFolder, const TItemFileSettings &settings)
        : FItem(item), FSettings(settings), FThumb(resFolder + ItemThumbName(item, number)),
          FMedia(resFolder + ItemMediaName(item, number)), FIsWeb(IsWebAddress(item.FileName))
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
            CopyMedia();
            break;
        case TKind::Movie:
            WriteDrawnThumb(false);
            CopyMedia();
            break;
        case TKind::Other:
            Copy(FItem.Thumb, FThumb);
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

    void CopyMedia()
    {
        if (!FIsWeb)
            Copy(FItem.FileName, FMedia);
    }

    void WritePicture()
    {
        const int thumbBox = FSettings.ThumbnailWidth;
        if (FIsWeb) {
            ScaleImageToFit(FSettings.WorkingFolder + QStringLiteral("URLRES/") + UrlFileName(FItem.FileName),
                            Target(FThumb), thumbBox, thumbBox);
            return;
        }
        const int quality = FSettings.PhotoQuality;
        if (quality == 0) {
            Copy(FItem.FileName, FMedia);
            ScaleImageToFit(MediaSource(FItem), Target(FThumb), thumbBox, thumbBox);
            return;
        }
        ScaleImageToFitMany(PictureSource(quality),
                            {{Target(FMedia), quality, quality}, {Target(FThumb), thumbBox, thumbBox}});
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
            Copy(FItem.Thumb, FThumb);
            return;
        }
        const int width = FSettings.ThumbnailWidth;
        if (!video)
            ScaleImageToFit(FItem.DrawThumb, Target(FThumb), width, width);
        else if (FItem.AspectRatio == QLatin1String("original"))
            ScaleImageToFit(FItem.DrawThumb, Target(FThumb), width, OriginalThumbHeight(width));
        else if (FItem.AspectRatio == QLatin1String("4:3"))
            StretchImage(FItem.DrawThumb, Target(FThumb), width, width * 3 / 4);
        else
            StretchImage(FItem.DrawThumb, Target(FThumb), width, width * 9 / 16);
    }

    // The item's stored placement size gives the ratio; halves round to even.
    int OriginalThumbHeight(int width) const
    {
        if (FItem.Width <= 0 || FItem.Height <= 0)
            return width;
        return std::max(1, int(std::nearbyint(width * FItem.Height / FItem.Width)));
    }

    const TContentProj &FItem;
    const TItemFileSettings &FSettings;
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
                                     QStringLiteral(".gif")};
    return kept.contains(extension) ? extension : QStringLiteral(".jpg");
}

QString ItemThumbName(const TContentProj &item, int number)
{
    return QStringLiteral("thumb_%1").arg(number) + ThumbExt(item.FileName);
}

QString ItemMediaName(const TContentProj &item, int number)
{
    return QStringLiteral("item_%1").arg(number) + FileExtension(MediaSource(item));
}

QStringList WriteItemFiles(const TContentProj &item, int number, const QString &resFolder,
                           const TItemFileSettings &settings)
{
    return TItemWriter(item, number, resFolder, settings).Write();
}

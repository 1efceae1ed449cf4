/*
 * Names and writes the files kept for a gallery item. Pictures get working copies, a double-size
 * copy and thumbnails; videos get thumbnails. Picture output goes through ScaleImageToFitMany so
 * one decode serves every size, and a HEIF source gets a .jpg working copy. Video thumbnails come
 * from a drawn image or a grabbed frame.
 */
#include "ItemFiles.h"

#include "HeifPicture.h"
#include "ImageUtils.h"
#include "VideoUtils.h"
#include "platform/IUtils.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace {
// The start of the name that fits into `bytes` in the system's encoding, whole characters only.
QString FittingStart(const QString &name, qsizetype bytes)
{
    qsizetype end = 0;
    qsizetype used = 0;
    while (end < name.size()) {
        // A surrogate pair is measured as one character, so the name is never cut between its
        // halves.
        const qsizetype length = name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
        const qsizetype size = QFile::encodeName(name.mid(end, length)).size();
        if (used + size > bytes)
            break;
        used += size;
        end += length;
    }
    return name.left(end);
}
} // namespace

QString ItemFilePath(const QString &galleryFolder, const QString &baseName, const QString &guid, const QString &suffix)
{
    return galleryFolder + QStringLiteral("res/") + FittingStart(baseName, MaxWorkingBaseNameBytes) + QLatin1Char('_') +
           guid + suffix;
}

QString WorkingPictureExt(const QString &source)
{
    static const QStringList heif = {QStringLiteral(".heic"), QStringLiteral(".heif"), QStringLiteral(".avif")};
    const QString extension = PublishedImageExt(source);
    // HEIF is recognised by extension or by content, so a renamed HEIF file still gets a .jpg
    // working copy.
    return heif.contains(extension) || HeifKindOfFile(source) != THeifKind::None ? QStringLiteral(".jpg") : extension;
}

QString WithoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

int QuarterTurns(double rotationDegrees)
{
    if (!std::isfinite(rotationDegrees))
        return 0;
    // fmod keeps the sign, so the second modulo maps negatives into 0..3. For example, -90 gives
    // -1 turns and then 3, and 405 gives 45 / 90 = 0.5, which nearbyint rounds to 0 under the
    // default round-to-even mode.
    const auto turns = qint64(std::nearbyint(std::fmod(rotationDegrees, 360.0) / 90.0));
    return int(((turns % 4) + 4) % 4);
}

QString SharpWorkingCopy(const QString &workingCopy)
{
    const qsizetype dot = workingCopy.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = workingCopy.lastIndexOf(QLatin1Char('/'));
    // A dot counts only after the last slash, so an extensionless name in a dotted folder gets _2x
    // at its end.
    const qsizetype end = dot > slash ? dot : workingCopy.size();
    return workingCopy.left(end) + QStringLiteral("_2x") + workingCopy.mid(end);
}

QSize SharpWorkingCopySize(QSize size)
{
    QSize sharp = FittedSize(size, SharpWorkingCopyBox);
    if (sharp.width() > size.width())
        sharp = size;
    // An empty size means a double-size copy would be no wider than the working copy.
    return sharp.width() > FittedSize(size, WorkingCopyBox).width() ? sharp : QSize();
}

void WritePictureFiles(const QString &source, const QString &workingCopy, const QString &thumb, QSize thumbBox,
                       int quarterTurns)
{
    const QString sharpCopy = SharpWorkingCopy(workingCopy);
    const QSize size = GetImageSize(source);
    // Odd turns swap width and height, so sizes are judged on the picture as it will stand.
    const QSize sharp = SharpWorkingCopySize(quarterTurns % 2 ? size.transposed() : size);
    std::vector<TFitOutput> outputs{{workingCopy, WorkingCopyBox.width(), WorkingCopyBox.height()},
                                    {thumb, thumbBox.width(), thumbBox.height()}};
    // A picture short of the box is written at its own size.
    if (!sharp.isEmpty())
        outputs.push_back(sharp == FittedSize(sharp, SharpWorkingCopyBox)
                              ? TFitOutput{sharpCopy, SharpWorkingCopyBox.width(), SharpWorkingCopyBox.height()}
                              : TFitOutput{sharpCopy, 0, 0});
    ScaleImageToFitMany(source, outputs, quarterTurns);
    // A double-size copy of an earlier, larger picture under this name would be published for this one.
    if (sharp.isEmpty())
        QFile::remove(sharpCopy);
}

QSize WriteDrawnVideoThumb(const QString &drawn, const QString &thumb, int width, const QString &aspectRatio,
                           QSize videoSize)
{
    if (aspectRatio == QLatin1String("original")) {
        // For example, width 320 for a 1920 x 1080 video gives height 180; an unknown video size
        // gives a square box.
        const int height =
            videoSize.width() > 0 && videoSize.height() > 0
                ? std::max(1, int(std::nearbyint(double(width) * videoSize.height() / videoSize.width())))
                : width;
        return ScaleImageToFit(drawn, thumb, width, height);
    }
    if (aspectRatio == QLatin1String("4:3"))
        return StretchImage(drawn, thumb, width, width * 3 / 4);
    return StretchImage(drawn, thumb, width, width * 9 / 16);
}

bool WriteVideoFrameThumb(const QString &video, const QString &thumb, QSize box)
{
    const QString frame = WithoutExtension(thumb) + QStringLiteral(".bmp");
    if (!GrabVideoFrame(video, frame, 0))
        return false;
    // The guard removes the grabbed frame even when scaling throws.
    const auto removeFrame = qScopeGuard([&] { QFile::remove(frame); });
    ScaleImageToFit(frame, thumb, box.width(), box.height());
    return true;
}

#include "ItemFiles.h"

#include "ImageUtils.h"
#include "VideoUtils.h"

#include <QFile>
#include <QScopeGuard>

QString ItemFilePath(const QString &galleryFolder, const QString &baseName, const QString &guid, const QString &suffix)
{
    return galleryFolder + QStringLiteral("res/") + baseName + QLatin1Char('_') + guid + suffix;
}

QString WithoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void WritePictureFiles(const QString &source, const QString &workingCopy, const QString &thumb, QSize thumbBox)
{
    ScaleImageToFitMany(source, {{workingCopy, WorkingCopyBox.width(), WorkingCopyBox.height()},
                                 {thumb, thumbBox.width(), thumbBox.height()}});
}

bool WriteVideoFrameThumb(const QString &video, const QString &thumb, QSize box)
{
    const QString frame = WithoutExtension(thumb) + QStringLiteral(".bmp");
    if (!GrabVideoFrame(video, frame, 0))
        return false;
    const auto removeFrame = qScopeGuard([&] { QFile::remove(frame); });
    ScaleImageToFit(frame, thumb, box.width(), box.height());
    return true;
}

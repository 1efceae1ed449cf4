/*
 * Makes item thumbnails. A drawn still goes to a DrawThumb folder beside the project, or in the
 * working folder while the project is untitled, and is then scaled into the thumbnail. A rebuilt
 * thumbnail is written to a temporary file and renamed over the old one.
 */
#include "ItemThumbnail.h"

#include "media/ImageUtils.h"
#include "media/ItemFiles.h"
#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QSize DrawnThumbBox(160, 120);

bool IsUntitled(const TKPProject &project, const QString &workingFolder)
{
    const QString file = project.ProjectFileName;
    // An empty project file name and the working folder's Temp.kp both count as untitled.
    return file.isEmpty() || QFileInfo(file).absoluteFilePath() ==
                                 QFileInfo(workingFolder + QStringLiteral("Temp.kp")).absoluteFilePath();
}

QString TempThumbName(const QString &thumb)
{
    const QFileInfo info(thumb);
    const QString suffix = info.suffix();
    // The suffix follows "_temp" with its dot, so the temporary file keeps the thumbnail's type.
    return WithoutExtension(thumb) + QStringLiteral("_temp") +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

void WriteStill(const QImage &still, const QString &target)
{
    const bool bmp = FileExtension(target) == QLatin1String(".bmp");
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Any target that is not ".bmp" by FileExtension is saved as JPEG, whatever its extension.
    if (!still.save(target, bmp ? "BMP" : "JPEG"))
        throw EImageError(QStringLiteral("Cannot write the picture \"%1\".").arg(target));
}
} // namespace

QString DrawThumbFolder(const TKPProject &project, const QString &workingFolder)
{
    if (IsUntitled(project, workingFolder))
        return workingFolder + QStringLiteral("DrawThumb/");
    return CompanionFolder(project.ProjectFileName) + QStringLiteral("/DrawThumb/");
}

void SetThumbnailFromStill(TContentProj &item, const QImage &still, const QString &drawThumbFolder)
{
    // The drawn-thumbnail name is chosen once and then kept; a null still sets only that name.
    if (item.DrawThumb.trimmed().isEmpty())
        item.DrawThumb = drawThumbFolder + QFileInfo(item.Thumb).fileName();
    if (still.isNull())
        return;
    WriteStill(still, item.DrawThumb);
    ScaleImageToFit(item.DrawThumb, item.Thumb, DrawnThumbBox.width(), DrawnThumbBox.height());
}

void RebuildItemThumb(TContentProj &item, int thumbWidth)
{
    // Writing to a temporary file first matters when the source is the thumbnail itself. The old
    // file is removed first because rename does not replace an existing file.
    const QString source = QFileInfo(item.DrawThumb).isFile() ? item.DrawThumb : item.Thumb;
    const QString temporary = TempThumbName(item.Thumb);
    if (item.FileType == QLatin1String("swf"))
        ScaleImageToFit(source, temporary, thumbWidth, thumbWidth);
    else
        WriteDrawnVideoThumb(source, temporary, thumbWidth, item.AspectRatio, QSize(int(item.Width), int(item.Height)));
    QFile::remove(item.Thumb);
    if (!QFile::rename(temporary, item.Thumb))
        throw EImageError(QStringLiteral("Cannot replace the thumbnail \"%1\".").arg(item.Thumb));
}

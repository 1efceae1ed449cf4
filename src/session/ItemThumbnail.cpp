#include "ItemThumbnail.h"

#include "media/ImageUtils.h"
#include "media/ItemFiles.h"
#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "support/WholeFile.h"

#include <QFileInfo>

namespace {
const QSize DrawnThumbBox(160, 120);

bool IsUntitled(const TKPProject &project, const QString &workingFolder)
{
    const QString file = project.ProjectFileName;
    return file.isEmpty() || QFileInfo(file).absoluteFilePath() ==
                                 QFileInfo(workingFolder + QStringLiteral("Temp.kp")).absoluteFilePath();
}

void WriteStill(const QImage &still, const QString &target)
{
    const bool bmp = FileExtension(target) == QLatin1String(".bmp");
    MakeFolderPath(QFileInfo(target).absolutePath());
    SaveImageAs(still, target, bmp ? "bmp" : "jpeg");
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
    if (item.DrawThumb.trimmed().isEmpty())
        item.DrawThumb = drawThumbFolder + QFileInfo(item.Thumb).fileName();
    if (still.isNull())
        return;
    WriteStill(still, item.DrawThumb);
    ScaleImageToFit(item.DrawThumb, item.Thumb, DrawnThumbBox.width(), DrawnThumbBox.height());
}

void RebuildItemThumb(TContentProj &item, int thumbWidth)
{
    // The picture writers replace a file only once the new one is complete, even when it is their own source.
    const QString source = QFileInfo(item.DrawThumb).isFile() ? item.DrawThumb : item.Thumb;
    if (item.FileType == QLatin1String("swf"))
        ScaleImageToFit(source, item.Thumb, thumbWidth, thumbWidth);
    else
        WriteDrawnVideoThumb(source, item.Thumb, thumbWidth, item.AspectRatio,
                             QSize(int(item.Width), int(item.Height)));
}

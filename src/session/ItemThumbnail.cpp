/*
 * Works out where drawn thumbnails live and turns a still, or an existing drawn thumbnail, into an
 * item's Thumb. A saved project keeps them in its companion folder's DrawThumb. An untitled one,
 * with no file or with the working folder's Temp.kp, keeps them in the working folder's DrawThumb.
 * SetThumbnailFromStill records the drawn file on the item, writes the still there and scales it
 * into Thumb. RebuildItemThumb reshapes Thumb from the drawn file when it exists.
 */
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

// Temp.kp in the working folder counts as untitled; absolute paths are compared so relative forms
// of the same file still match.
bool IsUntitled(const TKPProject &project, const QString &workingFolder)
{
    const QString file = project.ProjectFileName;
    return file.isEmpty() || QFileInfo(file).absoluteFilePath() ==
                                 QFileInfo(workingFolder + QStringLiteral("Temp.kp")).absoluteFilePath();
}

// In the format the name says; JPEG for a name that says none.
void WriteStill(const QImage &still, const QString &target)
{
    MakeFolderPath(QFileInfo(target).absolutePath());
    const QByteArray format = ImageFormatOfName(target);
    SaveImageAs(still, target, format.isEmpty() ? QByteArray("jpeg") : format);
}
} // namespace

QString DrawThumbFolder(const TKPProject &project, const QString &workingFolder)
{
    if (IsUntitled(project, workingFolder))
        return workingFolder + QStringLiteral("DrawThumb/");
    return CompanionFolder(project.ProjectFileName) + QStringLiteral("/DrawThumb/");
}

QString DrawThumbFileOf(const TContentProj &item, const QString &drawThumbFolder)
{
    // A DrawThumb of only blanks counts as unset. Example: Thumb "res/a_t.jpg" with folder
    // "/w/DrawThumb/" gives "/w/DrawThumb/a_t.jpg".
    return item.DrawThumb.trimmed().isEmpty() ? drawThumbFolder + QFileInfo(item.Thumb).fileName() : item.DrawThumb;
}

void SetThumbnailFromStill(TContentProj &item, const QImage &still, const QString &drawThumbFolder)
{
    item.DrawThumb = DrawThumbFileOf(item, drawThumbFolder);
    // A null still leaves DrawThumb set on the item but writes nothing and keeps Thumb as it was.
    if (still.isNull())
        return;
    WriteStill(still, item.DrawThumb);
    ScaleImageToFit(item.DrawThumb, item.Thumb, DrawnThumbBox.width(), DrawnThumbBox.height());
}

void RebuildItemThumb(TContentProj &item, int thumbWidth)
{
    // The picture writers replace a file only once the new one is complete, even when it is their own source.
    const QString source = QFileInfo(item.DrawThumb).isFile() ? item.DrawThumb : item.Thumb;
    // Movies are fitted into a square of the thumbnail width; every other type goes through the
    // video thumbnail writer with its aspect ratio and stored size.
    if (item.FileType == QLatin1String("swf"))
        ScaleImageToFit(source, item.Thumb, thumbWidth, thumbWidth);
    else
        WriteDrawnVideoThumb(source, item.Thumb, thumbWidth, item.AspectRatio,
                             QSize(int(item.Width), int(item.Height)));
}

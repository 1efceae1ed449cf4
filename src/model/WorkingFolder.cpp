#include "WorkingFolder.h"

#include "KPProject.h"
#include "support/Exceptions.h"

#include <QDir>

namespace {
void MakeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
}

QString Within(const QString &folder, const QString &relative)
{
    return QDir(folder).filePath(relative);
}
} // namespace

void PrepareWorkingFolders(const QString &workingFolder)
{
    for (const char *relative : {"res", "res/music", "res/template", "URLRES", "DrawThumb"})
        MakeFolder(Within(workingFolder, QString::fromLatin1(relative)));
}

bool IsPlainFolderName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString GalleryFolder(const QString &workingFolder, const QString &galleryName)
{
    // The name comes from the project file; it must not lead out of the working folder.
    if (!IsPlainFolderName(galleryName))
        throw EInOutError(QStringLiteral("The gallery name \"%1\" cannot be used as a folder name.").arg(galleryName));
    return Within(workingFolder, galleryName) + QLatin1Char('/');
}

void PrepareGalleryFolders(const TKPProject &project, const QString &workingFolder)
{
    for (int i = 0; i < project.Galleries->Count(); ++i)
        MakeFolder(GalleryFolder(workingFolder, project.Galleries->Items(i)->Name) + QStringLiteral("res"));
}

void PrepareProjectWorkingFolder(const TKPProject &project, const QString &workingFolder)
{
    PrepareWorkingFolders(workingFolder);
    PrepareGalleryFolders(project, workingFolder);
}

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

QString GalleryFolder(const QString &workingFolder, const QString &galleryName)
{
    // The name comes from the project file; it must not lead out of the working folder.
    const bool plainName = !galleryName.isEmpty() && galleryName != QLatin1String(".") &&
                           galleryName != QLatin1String("..") && !galleryName.contains(QLatin1Char('/')) &&
                           !galleryName.contains(QLatin1Char('\\'));
    if (!plainName)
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

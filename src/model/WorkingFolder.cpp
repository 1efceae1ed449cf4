/*
 * Creates and checks the working folder tree of a project. The fixed sub-folders come first, then
 * one folder per gallery; each gallery name must be a single, non-reserved folder name, and each
 * path is checked with CheckNoLinkBelow before it is used. Failures raise EInOutError.
 */
#include "WorkingFolder.h"

#include "KPProject.h"
#include "platform/ConfinedPath.h"
#include "support/Exceptions.h"

#include <QDir>

namespace {
void MakeFolder(const QString &folder)
{
    // mkpath also succeeds for a folder that already exists, so preparing a folder again does not
    // fail.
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
    // Each path is checked for links below the working folder before it is created, and res is
    // handled before res/music and res/template.
    for (const char *relative : {"res", "res/music", "res/template", "URLRES", "DrawThumb"}) {
        const QString folder = Within(workingFolder, QString::fromLatin1(relative));
        CheckNoLinkBelow(workingFolder, folder);
        MakeFolder(folder);
    }
}

const QStringList &ReservedWorkingFolderNames()
{
    // The working files of the program, the editor's transfer files and the untitled project.
    static const QStringList names{QStringLiteral("res"),
                                   QStringLiteral("URLRES"),
                                   QStringLiteral("DrawThumb"),
                                   QStringLiteral("kpw"),
                                   QStringLiteral("Temp.kp"),
                                   QStringLiteral("gallery.swf"),
                                   QStringLiteral("gallery.xml"),
                                   QStringLiteral("gallery_full.xml"),
                                   QStringLiteral("TempPhotoStr.xml"),
                                   QStringLiteral("TempGalleryStr.xml")};
    return names;
}

bool IsReservedWorkingFolderName(const QString &name)
{
    // Letter case ignored, so "Res" and "GALLERY.XML" are reserved too.
    return ReservedWorkingFolderNames().contains(name, Qt::CaseInsensitive);
}

bool IsPlainFolderName(const QString &name)
{
    // Only '/' and '\\' count as separators: "a/b" is refused, while "..." passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString GalleryFolder(const QString &workingFolder, const QString &galleryName)
{
    // The name comes from the project file; it must not lead out of the working folder.
    if (!IsPlainFolderName(galleryName) || IsReservedWorkingFolderName(galleryName))
        throw EInOutError(QStringLiteral("The gallery name \"%1\" cannot be used as a folder name.").arg(galleryName));
    const QString folder = Within(workingFolder, galleryName);
    // Checks the res path below the working folder, which covers the gallery folder that leads to
    // it.
    CheckNoLinkBelow(workingFolder, Within(folder, QStringLiteral("res")));
    // The trailing separator lets callers append names directly, as PrepareGalleryFolders does
    // with "res".
    return folder + QLatin1Char('/');
}

void PrepareGalleryFolders(const TKPProject &project, const QString &workingFolder)
{
    // Stops at the first gallery whose name is refused; the folders of the galleries before it are
    // already made.
    for (int i = 0; i < project.Galleries->Count(); ++i)
        MakeFolder(GalleryFolder(workingFolder, project.Galleries->Items(i)->Name) + QStringLiteral("res"));
}

void PrepareProjectWorkingFolder(const TKPProject &project, const QString &workingFolder)
{
    // Fixed folders first, then the gallery folders.
    PrepareWorkingFolders(workingFolder);
    PrepareGalleryFolders(project, workingFolder);
}

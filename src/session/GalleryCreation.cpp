/*
 * Creates a new gallery in a project. It checks the name, makes the gallery's folder with a res
 * sub-folder and copies the installation's blank picture into it as the thumbnail. Only after that
 * does it append the gallery record and fill it in. Every check and file step runs before
 * Galleries->Add, so a refused name or a failed file operation raises while the project's gallery
 * list is still unchanged. GalleryThumbFile builds and link-checks the thumbnail path in one place
 * for every caller.
 */
#include "GalleryCreation.h"

#include "GalleryName.h"
#include "GalleryRename.h"
#include "Workspace.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/ConfinedPath.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"

#include <QDir>

namespace {
const QString GalleryThumbName = QStringLiteral("gallery_thumb.png");

// The name's own problems are checked first, so a malformed name gets that message rather than the
// duplicate one; the duplicate search ignores letter case.
void CheckNewGalleryName(const TKPProject &project, const QString &name)
{
    if (const QString problem = GalleryNameProblem(name); !problem.isEmpty())
        throw Exception(problem);
    if (FindGalleryByName(project, name) >= 0)
        throw Exception(DuplicateGalleryNameMessage(name));
}
} // namespace

QString GalleryThumbFile(const QString &workingFolder, const QString &galleryName)
{
    const QString thumb = GalleryFolder(workingFolder, galleryName) + GalleryThumbName;
    // The link check runs before the path is handed out, so whoever writes the thumbnail has
    // already had the folder and the file checked.
    CheckNoLinkBelow(workingFolder, thumb);
    return thumb;
}

TGalleryProj &CreateGallery(TKPProject &project, const QString &name, const QString &description,
                            const TGalleryFolders &folders)
{
    CheckNewGalleryName(project, name);
    const QString folder = GalleryFolder(folders.WorkingFolder, name);
    // QDir::mkpath creates the gallery folder and res together and also succeeds when they already
    // exist.
    if (!QDir().mkpath(folder + QStringLiteral("res")))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(folder + QStringLiteral("res")));
    const QString thumb = GalleryThumbFile(folders.WorkingFolder, name);
    // The copy is made before the gallery is added, so a failed copy raises with the project's
    // gallery list untouched.
    ReplaceFileWithCopy(folders.InstallDir + InstallationFiles::BlankThumb, thumb);

    TGalleryProj &gallery = *project.Galleries->Add();
    gallery.Name = name;
    gallery.Description = description;
    gallery.Template->ShowBigItem = project.Setting->UseZoomInMode;
    gallery.Thumb = thumb;
    // The template file is filled in only when the new gallery's template name is blank or
    // whitespace.
    if (gallery.Template->FileName.trimmed().isEmpty())
        gallery.Template->FileName = folders.InstallDir + InstallationFiles::DefaultTemplate;
    return gallery;
}

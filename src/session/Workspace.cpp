/*
 * Implements the working folder's paths and its setup steps. Reset runs the steps in order to give
 * a new project an empty folder with the player movies in place.
 */
#include "Workspace.h"

#include "model/WorkingFolder.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"

#include "PlayerArchive.h"
#include "model/KPProject.h"
#include "publish/GalleryXmlBuilder.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

TWorkspace::TWorkspace(TAppPaths paths) : FPaths(std::move(paths))
{
}

QString TWorkspace::Target(const QString &relative) const
{
    const QString file = File(relative);
    CheckNoLinkBelow(Folder(), file);
    return file;
}

void TWorkspace::CreateFolder() const
{
    MakeFolderPath(Folder());
}

void TWorkspace::PrepareWorkingFolders() const
{
    ::PrepareWorkingFolders(Folder());
}

void TWorkspace::ExtractPlayerMovies() const
{
    const TPlayerMovies movies = ReadPlayerArchive(PlayerArchiveFile());
    MakeFolderPath(Target(QStringLiteral("kpw")));
    WriteWholeFile(Target(QStringLiteral("kpw/kpwl.swf")), movies.Local);
    WriteWholeFile(Target(QStringLiteral("kpw/kpwn.swf")), movies.Network);
}

void TWorkspace::InstallEditorPlayer() const
{
    // Reads the network player through plain File, since ExtractPlayerMovies has already written
    // it through Target; Reset runs that step first.
    ReplaceFileWithCopy(File(QStringLiteral("kpw/kpwn.swf")), Target(QStringLiteral("gallery.swf")));
}

void TWorkspace::InstallDefaultPreloader() const
{
    MakeFolderPath(Target(QStringLiteral("res")));
    ReplaceFileWithCopy(DefaultPreloaderFile(), LoadingMovieFile());
}

void TWorkspace::WritePreloaderXml(const TPreloaderProj &preloader) const
{
    WriteLoadingXml(preloader, LoadingXmlFile());
}

bool TWorkspace::Remove() const
{
    return DeleteFolderTree(Folder());
}

void TWorkspace::Reset() const
{
    // Stops before recreating anything when the old contents could not be fully deleted.
    if (!Remove())
        throw EInOutError(QStringLiteral("Cannot empty the working folder \"%1\"").arg(Folder()));
    CreateFolder();
    // The order matters: the folder must exist before its subfolders, and the players must be
    // extracted before "gallery.swf" is copied from kpwn.swf.
    PrepareWorkingFolders();
    ExtractPlayerMovies();
    InstallEditorPlayer();
}

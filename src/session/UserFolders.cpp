/*
 * Builds the user folders from the system's documents and pictures locations. It creates the
 * project and output folders beneath documents, and fills the default configuration from them and
 * the installation's music folder.
 */
#include "UserFolders.h"

#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QStandardPaths>

TUserFolders TUserFolders::FromSystem()
{
    return {WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
            WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))};
}

void CreateUserFolders(const TUserFolders &folders)
{
    for (const QString &folder : {folders.ProjectFolder(), folders.OutputFolder()})
        MakeFolderPath(folder);
}

TConfigDefaults DefaultConfigValues(const TAppPaths &paths, const TUserFolders &folders)
{
    return {folders.Pictures, paths.Install(InstallationFiles::MusicFolder), folders.ProjectFolder(),
            folders.OutputFolder()};
}

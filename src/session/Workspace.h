#pragma once

#include "platform/AppPaths.h"
#include "platform/InstallationFiles.h"
#include "support/WholeFile.h"

#include <QString>

class TPreloaderProj;

// The working folder "Temp": the scratch copy of the current project that the editor screen
// previews and a publish starts from. Lives as long as the project session.
class TWorkspace
{
public:
    explicit TWorkspace(TAppPaths paths);

    const TAppPaths &Paths() const { return FPaths; }
    // With a trailing separator.
    QString Folder() const { return FPaths.WorkingFolder(); }
    QString File(const QString &relative) const { return Folder() + relative; }
    // File(relative) for writing: raises when a symbolic link below the working folder would lead the
    // write elsewhere.
    QString Target(const QString &relative) const;

    // The untitled project's file.
    QString UntitledProjectFile() const { return Target(QStringLiteral("Temp.kp")); }
    // The copy of the project as it is edited, from which a project left by a program that ended
    // unexpectedly is recovered at the next start.
    static inline const QString RecoveryCopyName = QStringLiteral("Recovery.kp");
    QString RecoveryCopyFile() const { return Target(RecoveryCopyName); }
    QString PlayerArchiveFile() const { return FPaths.Install(InstallationFiles::PlayerArchive); }
    QString DefaultPreloaderFile() const { return FPaths.Install(InstallationFiles::DefaultPreloader); }
    // The preloader movie and its description as the players read them; checked as Target.
    QString LoadingMovieFile() const { return Target(QStringLiteral("res/loading.swf")); }
    QString LoadingXmlFile() const { return Target(QStringLiteral("res/loading.xml")); }
    // The folder of one gallery, named after the gallery, with a trailing separator.
    QString GalleryFolder(const QString &galleryName) const { return Folder() + galleryName + QLatin1Char('/'); }

    // Creates the working folder when missing; a folder left by an earlier run is reused.
    void CreateFolder() const;
    // res, res/music, res/template, URLRES and DrawThumb, each only when missing.
    void PrepareWorkingFolders() const;
    // Writes kpw/kpwn.swf and kpw/kpwl.swf from the player archive, replacing them.
    void ExtractPlayerMovies() const;
    // The network player as "gallery.swf", the editor's live preview.
    void InstallEditorPlayer() const;
    // Copies the default preloader movie to res/loading.swf.
    void InstallDefaultPreloader() const;
    // Writes res/loading.xml from the preloader, naming the movie by its place in the working folder.
    void WritePreloaderXml(const TPreloaderProj &preloader) const;
    // Deletes the working folder with everything in it; false when something stayed behind.
    bool Remove() const;
    // Empties the folder for a new project: remove, create, prepare, players.
    void Reset() const;

private:
    TAppPaths FPaths;
};

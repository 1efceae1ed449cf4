/*
 * Saves and reopens a project so that the files the program made or installed travel with it in
 * the companion folder beside the project file. VisitResources hands each program-managed path of
 * a project to a visitor, by reference and with its kind. WriteProjectFile runs TFilePlan over a
 * copy of the project to turn those paths into companion-relative ones and to collect the copies
 * to make, which CopyProjectResources then makes. LoadProjectFile runs the reverse visitor,
 * turning stored relative paths back into full ones.
 */
#include "ProjectResources.h"

#include "InstalledMovies.h"
#include "ProjectCompanion.h"

#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <functional>

namespace {
// Decides how TFilePlan::Stored saves a path. On load, only General paths may be swapped for an
// installation's file.
enum class TResourceKind {
    General,      // kept where it lies below its folder
    Music,        // a cut track, kept in "music"
    GalleryThumb, // kept in the gallery's folder
    DrawThumb,    // kept in "DrawThumb"
    Rebuilt,      // made again by every load: not kept
};

using TVisit = std::function<void(QString &path, TResourceKind kind, const QString &galleryName)>;

void VisitTracks(TAudiosProj &tracks, const TVisit &visit)
{
    for (int t = 0; t < tracks.Count(); ++t) {
        TAudioProj &track = *tracks.Items(t);
        visit(track.FileName, TResourceKind::General, {});
        visit(track.EditedFile, TResourceKind::Music, {});
    }
}

void VisitBackground(TBackgroundProj &background, const TVisit &visit)
{
    visit(background.FileName, TResourceKind::General, {});
    visit(background.ModifiedFile, TResourceKind::General, {});
}

// Every path of the project that may name a file the program made or installed. Item files are the user's own.
void VisitResources(TKPProject &project, const TVisit &visit)
{
    VisitBackground(*project.Background, visit);
    visit(project.Logo->FileName, TResourceKind::General, {});
    visit(project.Logo->ModifiedFile, TResourceKind::General, {});
    visit(project.Preloader->fileName, TResourceKind::General, {});
    VisitTracks(*project.Musics, visit);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TGalleryProj &gallery = *project.Galleries->Items(g);
        visit(gallery.Thumb, TResourceKind::GalleryThumb, gallery.Name);
        visit(gallery.Template->FileName, TResourceKind::General, {});
        VisitBackground(*gallery.Background, visit);
        VisitTracks(*gallery.Musics, visit);
        for (int i = 0; i < gallery.Contents->Count(); ++i) {
            TContentProj &item = *gallery.Contents->Items(i);
            visit(item.ModifiedFile, TResourceKind::Rebuilt, {});
            visit(item.Thumb, TResourceKind::Rebuilt, {});
            visit(item.DrawThumb, TResourceKind::DrawThumb, {});
        }
    }
}

// Absolute and normalised, so that Below's prefix test compares like with like. A relative path is
// made absolute against the current directory.
QString Clean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// `path` below `folder`, or empty.
QString Below(const QString &folder, const QString &path)
{
    // Without this, Clean would turn a blank folder into the current directory and match unrelated
    // paths.
    if (folder.trimmed().isEmpty())
        return {};
    // The slash keeps a sibling such as "/w2/a" from counting as below "/w", while "/w/bg/a.jpg"
    // below "/w" gives "bg/a.jpg". `path` is compared as given, so callers pass it cleaned.
    const QString root = Clean(folder) + QLatin1Char('/');
    return path.startsWith(root) ? path.mid(root.size()) : QString();
}

bool IsFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

// Works out, path by path, how the saved file names a resource, and notes in Copies which files
// must go into the new companion folder.
class TFilePlan
{
public:
    // FOldCompanion is the companion folder of the file the project is still named by. FPrefix is
    // the new companion folder's own name plus a slash, so stored paths are relative to the
    // project file's folder.
    TFilePlan(const TKPProject &project, const QString &fileName, const TImportFolders &folders)
        : FOldCompanion(CompanionFolder(project.ProjectFileName)), FFolders(folders),
          FPrefix(QFileInfo(CompanionFolder(fileName)).fileName() + QLatin1Char('/'))
    {
    }

    // The path as the file holds it; notes the copy to make.
    QString Stored(const QString &path, TResourceKind kind, const QString &galleryName)
    {
        // A prefix of only the slash means the new companion folder has no name, and then every
        // path is saved as it stands.
        if (path.trimmed().isEmpty() || IsWebAddress(path) || FPrefix.size() == 1)
            return path;
        // Working copies and item thumbnails are made again by every load, so they are saved
        // blank.
        if (kind == TResourceKind::Rebuilt)
            return {};
        const QString clean = Clean(path);
        // A file counts as program-made when it lies below the old companion folder or, failing
        // that, the working folder. `made` is then its place below that folder.
        QString made = Below(FOldCompanion, clean);
        if (made.isEmpty())
            made = Below(FFolders.WorkingFolder, clean);
        const QString installed = Below(FFolders.InstallDir, clean);
        // An installation's own file is named by its place there, whether or not this one has it.
        if (made.isEmpty() && !installed.isEmpty()) {
            // The copy is noted too, so the saved project still has the file where the
            // installation that opens it lacks it.
            Copy(clean, installed);
            return FPrefix + installed;
        }
        if (kind == TResourceKind::General && made.isEmpty())
            return path; // the user's own
        // A program-made path whose file is gone is saved blank rather than naming nothing.
        if (!IsFile(clean))
            return {};
        const QString name = QFileInfo(clean).fileName();
        // Music is filed under "music/" by its bare name, so two tracks of one name from different
        // folders share a stored path, and only the first noted is copied. Gallery and drawn
        // thumbnails get their stored path here but no copy.
        switch (kind) {
        case TResourceKind::Music:
            Copy(clean, QStringLiteral("music/") + name);
            return FPrefix + QStringLiteral("music/") + name;
        case TResourceKind::GalleryThumb: // copied with the companion folder's own files
            return FPrefix + galleryName + QLatin1Char('/') + name;
        case TResourceKind::DrawThumb:
            return FPrefix + QStringLiteral("DrawThumb/") + name;
        // A General file below the old companion or working folder keeps its relative place:
        // "bg/a.jpg" is stored as the prefix plus "bg/a.jpg".
        default:
            Copy(clean, made);
            return FPrefix + made;
        }
    }

    // A web picture's download, which a load falls back on while its address cannot be read.
    void AddDownload(const QString &address)
    {
        // Only web picture addresses have a download to keep. SWF and video addresses are skipped.
        if (!IsWebAddress(address) || IsSwfFile(address) || IsVideoFile(address))
            return;
        const QString name = UrlFileName(address);
        const QString download = FFolders.WorkingFolder + QStringLiteral("URLRES/") + name;
        // The name taken from the address must be a plain folder name before it is joined to a
        // path, and the download must exist.
        if (IsPlainFolderName(name) && IsFile(download))
            Copy(Clean(download), QStringLiteral("URLRES/") + name);
    }

    // One entry per distinct stored name, in the order first noted.
    std::vector<TCompanionCopy> Copies;

private:
    void Copy(const QString &source, const QString &stored)
    {
        // The first source noted for a stored name wins, and a source that is not a file is never
        // listed.
        if (IsFile(source) && !FStored.contains(stored)) {
            FStored.insert(stored);
            Copies.push_back({source, stored});
        }
    }

    QString FOldCompanion;
    TImportFolders FFolders;
    QString FPrefix;
    QSet<QString> FStored;
};
} // namespace

std::vector<TCompanionCopy> WriteProjectFile(TKPProject &project, const QString &fileName,
                                             const TImportFolders &folders)
{
    // Built before ProjectFileName changes below, so the old companion folder is that of the file
    // the project was last read from or saved to.
    TFilePlan plan(project, fileName, folders);
    TKPProject saved;
    // Paths are rewritten in this copy, so the open project keeps its full paths for the rest of
    // the session.
    saved.Assign(project);
    VisitResources(saved, [&plan](QString &path, TResourceKind kind, const QString &galleryName) {
        path = plan.Stored(path, kind, galleryName);
    });
    // Item files are not visited, so their web downloads are added separately, from the live
    // project.
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TContentsProj &items = *project.Galleries->Items(g)->Contents;
        for (int i = 0; i < items.Count(); ++i)
            plan.AddDownload(items.Items(i)->FileName);
    }
    saved.SaveToFile(fileName);
    // Set only once SaveToFile has returned, so the next save treats this file's companion folder
    // as the old one.
    project.ProjectFileName = fileName;
    return std::move(plan.Copies);
}

void CopyProjectResources(const QString &projectFile, const std::vector<TCompanionCopy> &copies)
{
    const QString root = CompanionFolder(projectFile);
    // With no companion folder there is nowhere to copy to.
    if (root.isEmpty())
        return;
    QStringList written;
    for (const TCompanionCopy &copy : copies) {
        const QString target = QDir(root).filePath(copy.Stored);
        CheckNoLinkBelow(root, target);
        // Every target is listed, including those skipped below.
        written << target;
        // Sources were cleaned by the plan, so a file already at its place in the companion folder
        // is not copied onto itself.
        if (Clean(target) == copy.Source)
            continue;
        MakeFolderPath(QFileInfo(target).absolutePath());
        ReplaceFileWithCopy(copy.Source, target);
    }
    ListCompanionFiles(projectFile, written);
}

void LoadProjectFile(TKPProject &project, const QString &fileName, const QString &installDir)
{
    project.LoadFromFile(fileName);
    const QString companion = CompanionFolder(fileName);
    const QDir projectFolder = QFileInfo(fileName).absoluteDir();
    VisitResources(project, [&](QString &path, TResourceKind kind, const QString &) {
        // Blank, web and absolute paths are kept as read; older files hold absolute ones.
        if (path.trimmed().isEmpty() || IsWebAddress(path) || !QDir::isRelativePath(path))
            return;
        // Relative paths are taken against the project file's folder, so "X/bg/a.jpg" beside
        // "/p/Trip.kp" becomes "/p/X/bg/a.jpg".
        const QString full = Clean(projectFolder.filePath(path));
        const QString stored = Below(companion, full);
        if (stored.isEmpty())
            return; // not a name this program wrote
        // An installation's own file comes from this installation unless only the copy is there.
        const QString installed = QDir(installDir).filePath(stored);
        // The installation's file is chosen when it exists, and also when the copy is gone. Only
        // General paths take it; cut music and thumbnails always name the copy.
        const bool fromInstallation = IsFile(installed) || !IsFile(full);
        path = kind == TResourceKind::General && fromInstallation ? Clean(installed) : full;
    });
    FindInstalledMovies(project, installDir);
}

/*
 * Builds the live preview's data in the working folder. For each gallery, BuildWorkingGalleryXml
 * checks the folder and converts its items and template in memory. It picks each template's movie
 * through ChooseEditorTemplateMovie and PreviewsReducedTemplate. Only then does it install the
 * preloader and write the per-gallery files, with "gallery.xml" and its copy last.
 */
#include "WorkingGalleryXml.h"

#include "MiniTemplate.h"
#include "Workspace.h"
#include "model/GalleryXML.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/ConfinedPath.h"
#include "publish/ProjectToGalleryXml.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QFileInfo>
#include <memory>
#include <vector>

namespace {
// One gallery's two files, filled before anything is written.
struct TGalleryFiles
{
    QString Folder;
    TItems Items;
    TTemplate Template;
};

// A gallery name read from a project file must not lead outside the working folder.
QString CheckedGalleryFolder(const TGalleryProj &gallery, const TWorkspace &workspace)
{
    // Rejects names that are not a single plain folder name or that match a reserved
    // working-folder name.
    if (!IsPlainFolderName(gallery.Name) || IsReservedWorkingFolderName(gallery.Name))
        throw EInOutError(QStringLiteral("The gallery name \"%1\" is not a folder name; the preview cannot be built.")
                              .arg(gallery.Name));
    const QString folder = GalleryFolder(workspace.Folder(), gallery.Name);
    if (!QFileInfo(folder).isDir())
        throw EInOutError(
            QStringLiteral("The working folder of gallery \"%1\" is missing: \"%2\"").arg(gallery.Name, folder));
    return folder;
}

QString Checked(const TWorkspace &workspace, const QString &file)
{
    // Raises when a link below the working folder would redirect the write; the path itself comes
    // back unchanged.
    CheckNoLinkBelow(workspace.Folder(), file);
    return file;
}

void InstallPreloaderMovie(const QString &movie, const TWorkspace &workspace)
{
    if (movie.isEmpty() || !QFileInfo(movie).isFile()) {
        LogInfo(
            QStringLiteral("%1 The preloader movie \"%2\" does not exist; the previous one stays.").arg(LogTag, movie));
        return;
    }
    ReplaceFileWithCopy(movie, workspace.LoadingMovieFile());
}
} // namespace

bool PreviewsReducedTemplate(int stageWidth, int stageHeight, int aspectA, int aspectB)
{
    if (stageWidth <= 0 || stageHeight <= 0 || aspectA <= 0 || aspectB <= 0)
        return false;
    // r = w / h against m = (3a + 4b) / (6b), compared exactly in integers.
    const qint64 ratioSide = qint64(stageWidth) * 6 * aspectB;
    const qint64 midpointSide = qint64(stageHeight) * (3 * qint64(aspectA) + 4 * qint64(aspectB));
    // 3a <= 4b means a/b <= 4/3: templates at 4:3 or narrower take the reduced variant at or below
    // the midpoint, and wider ones at or above it; qint64 keeps the products from overflowing.
    const bool narrowTemplate = 3 * qint64(aspectA) <= 4 * qint64(aspectB);
    // For a 16:9 template, 48 > 36 makes it wide. An 800x450 stage gives 800*6*9 = 43200 against
    // 450*(48+36) = 37800, so the reduced variant is played.
    return narrowTemplate ? ratioSide <= midpointSide : ratioSide >= midpointSide;
}

QString ChooseEditorTemplateMovie(const QString &templatePath, const TGallerySettingProj &setting,
                                  const TMiniTemplate *miniTemplates, const QString &installDir)
{
    if (!miniTemplates)
        return templatePath;
    // A copy, so the lookup leaves the shared list's current entry alone.
    TMiniTemplate lookup(*miniTemplates);
    // An unlisted template, or a stage on the other side of the cut-off, keeps the template's own
    // path.
    if (!lookup.Find(templatePath) ||
        !PreviewsReducedTemplate(setting.SWFWd, setting.SWFHt, lookup.AspectA(), lookup.AspectB()))
        return templatePath;
    return MiniTemplatePath(installDir, templatePath);
}

QString BuildWorkingGalleryXml(const TKPProject &project, const TWorkspace &workspace,
                               const TMiniTemplate *miniTemplates)
{
    TProject gallery;
    FillProjectHead(gallery, project);
    // Every gallery is built in memory here and written only after all gallery folders have passed
    // their checks, so a bad name stops the build before any write.
    std::vector<std::unique_ptr<TGalleryFiles>> galleryFiles;
    for (int i = 0; i < project.Galleries->Count(); ++i) {
        const TGalleryProj &source = *project.Galleries->Items(i);
        auto files = std::make_unique<TGalleryFiles>();
        files->Folder = CheckedGalleryFolder(source, workspace);
        FillGallery(*gallery.galleries->Add(), source, i + 1, files->Folder);
        FillItems(files->Items, *source.Contents);
        const QString movie = ChooseEditorTemplateMovie(source.Template->FileName, *project.Setting, miniTemplates,
                                                        workspace.Paths().InstallDir());
        FillTemplate(files->Template, *source.Template, movie);
        galleryFiles.push_back(std::move(files));
    }

    InstallPreloaderMovie(project.Preloader->fileName, workspace);
    workspace.WritePreloaderXml(*project.Preloader);
    for (const auto &files : galleryFiles) {
        files->Items.SaveToFile(Checked(workspace, GalleryItemsFile(files->Folder)));
        files->Template.SaveToFile(Checked(workspace, GalleryTemplateFile(files->Folder)));
    }
    // "gallery.xml" goes through Target for the link check and is copied to "gallery_full.xml"
    // only after it is saved.
    const QString galleryXml = workspace.Target(QStringLiteral("gallery.xml"));
    gallery.SaveToFile(galleryXml);
    ReplaceFileWithCopy(galleryXml, workspace.Target(QStringLiteral("gallery_full.xml")));
    return galleryXml;
}

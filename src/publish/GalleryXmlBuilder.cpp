/*
 * Writes the player's XML for a project into the working folder: gallery.xml, each gallery's
 * items.xml and template.xml, and the preloader's movie and loading.xml under "res". TBuilder
 * first fills every document in memory, checking each gallery folder, and writes only afterwards,
 * so a gallery that fails the checks raises before its XML is written. Every target path passes
 * CheckNoLinkBelow. The use decides how decorations, music tracks and template movies are named,
 * and a live preview also copies gallery.xml to gallery_full.xml.
 */
#include "GalleryXmlBuilder.h"

#include "ProjectToGalleryXml.h"
#include "TemplateVariants.h"
#include "model/GalleryXML.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QFileInfo>
#include <memory>
#include <vector>

namespace {
// One gallery's two files, filled before anything is written.
struct TGalleryFiles
{
    // The gallery's checked working folder, where its two files go.
    QString Folder;
    TItems Items;
    TTemplate Template;
};

// Holds references to the project and folders, so it lives only for one Save, as a temporary.
class TBuilder
{
public:
    TBuilder(const TKPProject &project, const TPublishFolders &folders, const TMiniTemplate *miniTemplates,
             TGalleryXmlUse use)
        : FProject(project), FFolders(folders), FMiniTemplates(miniTemplates), FUse(use)
    {
    }

    QString Save();

private:
    QString Working(const QString &relative) const { return FFolders.WorkingFolder + relative; }
    QString Checked(const QString &file) const;
    QString CheckedGalleryFolder(const TGalleryProj &gallery) const;
    // Where the output holds a decoration: the web address itself, or its copy in the working "res" folder.
    QString DecorationFile(const QString &fileName, const QString &baseName) const;
    void NameDecorations(TProject &gallery) const;
    void NameMusics(TMusics &target, const TAudiosProj &source, const QString &prefix) const;
    QString TemplateMovie(const TGalleryProj &gallery) const;
    void InstallPreloader() const;

    const TKPProject &FProject;
    const TPublishFolders &FFolders;
    const TMiniTemplate *FMiniTemplates;
    TGalleryXmlUse FUse;
};

QString TBuilder::Checked(const QString &file) const
{
    // Raises through CheckNoLinkBelow; otherwise the path comes back unchanged.
    CheckNoLinkBelow(FFolders.WorkingFolder, file);
    return file;
}

// A gallery name read from a project file must not lead outside the working folder.
QString TBuilder::CheckedGalleryFolder(const TGalleryProj &gallery) const
{
    // A name that is not a plain folder name, or one the working folder reserves, raises.
    if (!IsPlainFolderName(gallery.Name) || IsReservedWorkingFolderName(gallery.Name))
        throw EInOutError(QStringLiteral("The gallery name \"%1\" is not a folder name; nothing is written for it.")
                              .arg(gallery.Name));
    const QString folder = GalleryFolder(FFolders.WorkingFolder, gallery.Name);
    // The folder must already exist; the builder does not create it.
    if (!QFileInfo(folder).isDir())
        throw EInOutError(
            QStringLiteral("The working folder of gallery \"%1\" is missing: \"%2\"").arg(gallery.Name, folder));
    return folder;
}

QString TBuilder::DecorationFile(const QString &fileName, const QString &baseName) const
{
    if (IsWebAddress(fileName))
        return fileName;
    // For baseName "logo", the result is the working "res/logo" plus the extension
    // PublishedImageExt gives for the source file.
    return Working(QStringLiteral("res/") + baseName + PublishedImageExt(fileName));
}

void TBuilder::NameDecorations(TProject &gallery) const
{
    if (FUse == TGalleryXmlUse::LivePreview)
        return; // the working copies the editor made
    const auto name = [this](QString &target, bool used, const QString &fileName, const QString &baseName) {
        // An unused decoration, or a blank or whitespace-only file name, gets an empty name.
        target = used && !fileName.trimmed().isEmpty() ? DecorationFile(fileName, baseName) : QString();
    };
    name(gallery.background->fileName, FProject.Background->UseFile, FProject.Background->FileName,
         QStringLiteral("backgroundfile"));
    name(gallery.logo->fileName, FProject.Logo->UseLogo, FProject.Logo->FileName, QStringLiteral("logo"));
    for (int i = 0; i < FProject.Galleries->Count(); ++i) {
        const TBackgroundProj &source = *FProject.Galleries->Items(i)->Background;
        // The first gallery gets "gallery_1_backgroundfile". The index matches because Save added
        // the entries in project order.
        name(gallery.galleries->Items(i)->background->fileName, source.UseFile, source.FileName,
             QStringLiteral("gallery_%1_backgroundfile").arg(i + 1));
    }
}

// A publish names each track after its place in the output, beside the file it comes from; a web address
// stays what it is, since nothing is copied for it.
void TBuilder::NameMusics(TMusics &target, const TAudiosProj &source, const QString &prefix) const
{
    if (FUse != TGalleryXmlUse::Publish)
        return;
    for (int i = 0; i < source.Count(); ++i) {
        const TAudioProj &music = *source.Items(i);
        if (IsWebAddress(music.FileName))
            continue;
        // The second project track becomes "swf_music_2" plus its extension, beside the file
        // MusicSourceFile picks; gallery tracks use the gallery name and "_" as prefix.
        const QString file = MusicSourceFile(music);
        target.Items(i)->fileName = ParentFolder(file) + prefix + QString::number(i + 1) + FileExtension(file);
    }
}

QString TBuilder::TemplateMovie(const TGalleryProj &gallery) const
{
    // A publish keeps the project's own template movie; other uses let ChooseEditorTemplateMovie
    // pick one.
    if (FUse == TGalleryXmlUse::Publish)
        return gallery.Template->FileName;
    return ChooseEditorTemplateMovie(gallery.Template->FileName, *FProject.Setting, FMiniTemplates,
                                     FFolders.InstallDir);
}

void TBuilder::InstallPreloader() const
{
    const QString movie = FProject.Preloader->fileName;
    // A missing preloader is only logged: the earlier res/loading.swf is kept, and loading.xml is
    // still rewritten.
    if (movie.isEmpty() || !QFileInfo(movie).isFile()) {
        LogInfo(
            QStringLiteral("%1 The preloader movie \"%2\" does not exist; the previous one stays.").arg(LogTag, movie));
    } else {
        ReplaceFileWithCopy(movie, Checked(Working(QStringLiteral("res/loading.swf"))));
    }
    WriteLoadingXml(*FProject.Preloader, Checked(Working(QStringLiteral("res/loading.xml"))));
}

QString TBuilder::Save()
{
    TProject gallery;
    FillProjectHead(gallery, FProject);
    NameMusics(*gallery.musics, *FProject.Musics, QStringLiteral("swf_music_"));
    // Keeps each gallery's filled documents until the write phase.
    std::vector<std::unique_ptr<TGalleryFiles>> galleryFiles;
    for (int i = 0; i < FProject.Galleries->Count(); ++i) {
        const TGalleryProj &source = *FProject.Galleries->Items(i);
        auto files = std::make_unique<TGalleryFiles>();
        files->Folder = CheckedGalleryFolder(source);
        // Entries are added in project order, so entry i matches gallery i in NameDecorations.
        TGallery &entry = *gallery.galleries->Add();
        FillGallery(entry, source, i + 1, files->Folder);
        NameMusics(*entry.musics, *source.Musics, source.Name + QLatin1Char('_'));
        FillItems(files->Items, *source.Contents);
        FillTemplate(files->Template, *source.Template, TemplateMovie(source));
        galleryFiles.push_back(std::move(files));
    }
    // This runs after the loop because it indexes the gallery entries added there.
    NameDecorations(gallery);

    // Write phase: preloader first, then each gallery's items and template, with gallery.xml last.
    InstallPreloader();
    for (const auto &files : galleryFiles) {
        files->Items.SaveToFile(Checked(GalleryItemsFile(files->Folder)));
        files->Template.SaveToFile(Checked(GalleryTemplateFile(files->Folder)));
    }
    const QString galleryXml = Checked(Working(QStringLiteral("gallery.xml")));
    gallery.SaveToFile(galleryXml);
    if (FUse == TGalleryXmlUse::LivePreview)
        ReplaceFileWithCopy(galleryXml, Checked(Working(QStringLiteral("gallery_full.xml"))));
    // The returned path is that of gallery.xml in the working folder.
    return galleryXml;
}
} // namespace

QString SaveProject2PublishXML(const TKPProject &project, const TPublishFolders &folders,
                               const TMiniTemplate *miniTemplates, TGalleryXmlUse use)
{
    return TBuilder(project, folders, miniTemplates, use).Save();
}

void WriteLoadingXml(const TPreloaderProj &preloader, const QString &fileName)
{
    TPreloaderProj loading;
    loading.Assign(preloader);
    // The copy names the working "res/loading.swf" rather than the preloader's source path.
    loading.fileName = QStringLiteral("res/loading.swf");
    loading.SaveLoadingXML(fileName);
}

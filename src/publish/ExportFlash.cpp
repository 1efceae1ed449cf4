/*
 * Runs one publish of a project. A private copy of the project is cleaned up and the request is
 * checked. Then the gallery XML and the export file are written, and for a real publish the paths
 * are rewritten, the browser player is added and the packaging hook runs. A run that is not a
 * preview locks the output folder and snapshots it. Single-file types are built in a scratch
 * folder and other types in a staging folder inside the output. Either folder stands in for
 * FOutput and FExportFile while the run lasts, and CloseScratchFolder swaps them back whether the
 * run ends or throws.
 */
#include "ExportFlash.h"
#include "BrowserPlayerOutput.h"

#include "EmptyGalleries.h"
#include "GalleryXmlBuilder.h"
#include "IncrementalOutput.h"
#include "MiniTemplate.h"
#include "OutputFolderLock.h"
#include "OutputSnapshot.h"
#include "PublishIdentity.h"
#include "PublishItemFiles.h"
#include "PublishLog.h"
#include "RunFolders.h"
#include "media/ItemKind.h"
#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/AppPaths.h"
#include "platform/ConfinedPath.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace {
QString CleanPath(const QString &path)
{
    // absoluteFilePath resolves against the current folder, and cleanPath folds ".." and repeated
    // slashes, so two spellings of one path compare equal.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool IsInside(const QString &path, const QString &folder)
{
    const QString clean = CleanPath(path);
    const QString root = CleanPath(folder);
    // The added "/" keeps "/out/gallery2" from counting as inside "/out/gallery".
    return clean == root || clean.startsWith(root + QLatin1Char('/'));
}

// The user's own files, which no output may replace.
QSet<QString> SourceFiles(const TKPProject &project)
{
    QSet<QString> files;
    const auto add = [&](const QString &file) {
        // Blank names and web addresses are skipped. Edited audio files count as well as the
        // originals.
        if (!file.trimmed().isEmpty() && !IsWebAddress(file))
            files.insert(CleanPath(file));
    };
    const auto addMusics = [&](const TAudiosProj &musics) {
        for (int i = 0; i < musics.Count(); ++i) {
            add(musics.Items(i)->FileName);
            add(musics.Items(i)->EditedFile);
        }
    };
    add(project.Background->FileName);
    add(project.Logo->FileName);
    add(project.Preloader->fileName);
    addMusics(*project.Musics);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        add(gallery.Background->FileName);
        add(gallery.Template->FileName);
        addMusics(*gallery.Musics);
        for (int i = 0; i < gallery.Contents->Count(); ++i) {
            add(gallery.Contents->Items(i)->FileName);
            addMusics(*gallery.Contents->Items(i)->Musics);
        }
    }
    return files;
}
} // namespace

TExportFlash::TExportFlash(const TKPProject &project, TPublishFolders folders, TExportFlag flag, TPublishHooks hooks,
                           int parallel)
    : FProject(std::make_unique<TKPProject>()), FFolders(std::move(folders)), FFlag(std::move(flag)),
      FHooks(std::move(hooks)), FParallel(std::max(1, parallel)), FRunId(NewRunId())
{
    // Without a given state folder the application's own is used. A given one gets a trailing
    // separator.
    FFolders.StateDir = FFolders.StateDir.isEmpty() ? TAppPaths::FromApplication().StateDir()
                                                    : WithTrailingSeparator(FFolders.StateDir);
    FProject->Assign(project);
    // OpenStagingFolder later passes this file name to the incremental output.
    FProject->ProjectFileName = project.ProjectFileName;
    // Items kept while their files cannot be read are left out until they can.
    DropMissingItems(*FProject, FFolders.WorkingFolder);
    // Collected after missing items are dropped, so only items still in the project are protected.
    FSourceFiles = SourceFiles(*FProject);
    // Neither player is to offer a gallery with nothing in it.
    if (!FFlag.Preview)
        LeaveOutEmptyGalleries(*FProject);
    // A preview writes preview.swf to the working folder rather than to the project's export file.
    FExportFile = FFlag.Preview ? Working(QStringLiteral("preview.swf")) : FProject->ExportFile;
    if (!FExportFile.trimmed().isEmpty())
        FExportFile = CleanPath(FExportFile);
    FOutput = ParentFolder(FExportFile);
    // Counted after empty galleries are removed, so progress reflects what is actually published.
    FTotal = CountSteps();
    const QString miniList = FFolders.InstallDir + InstallationFiles::MiniList;
    // Mini templates are optional. Without the list file, a null pointer goes to the XML builder.
    if (QFileInfo::exists(miniList))
        FMiniTemplates = std::make_unique<TMiniTemplate>(miniList);
}

TExportFlash::~TExportFlash() = default;

int TExportFlash::CountSteps() const
{
    const TKPProject &project = *FProject;
    // For example, a background, no logo and 2 musics, plus one gallery with 10 items, no
    // background and no music, gives 13 steps.
    int total = (project.Background->UseFile ? 1 : 0) + (project.Logo->UseLogo ? 1 : 0) + project.Musics->Count();
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        total += (gallery.Background->UseFile ? 1 : 0) + gallery.Musics->Count() + gallery.Contents->Count();
    }
    return total;
}

void TExportFlash::Run(TExportEvents events)
{
    FEvents = std::move(events);
    LogInfo(LogTag + QStringLiteral(" Begin to export flash."));
    LogPublishStep(QStringLiteral("Begin to export flash."));
    LogPublishStep(QStringLiteral("Begin to SaveProject2PublishXML."));
    CheckRequest();
    // A run that does not complete leaves no trace; the preview's folder is the program's own.
    const bool singleFile = !FFlag.Preview && IsSingleFileType(FFlag.ExportType);
    std::optional<TOutputFolderLock> onlyRun;
    std::optional<TOutputSnapshot> before;
    if (!FFlag.Preview) {
        // The lock is taken before the snapshot, so the snapshot sees the folder as it stands when
        // this run owns it.
        onlyRun.emplace(FFolders.StateDir, FOutput);
        before.emplace(FOutput);
    }
    try {
        if (singleFile)
            OpenScratchFolder();
        else if (!FFlag.Preview)
            OpenStagingFolder();
        SaveProject2PublishXML();
        LogPublishStep(QStringLiteral("End to SaveProject2PublishXML."));
        LogPublishStep(QStringLiteral("Begin to SaveExportFile."));
        SaveExportFile();
        // A preview skips the path rewrite, the browser player and the FolderWritten hook.
        if (!FFlag.Preview) {
            RewritePublishPaths();
            AddBrowserPlayer();
            if (FHooks.FolderWritten)
                FHooks.FolderWritten(Published());
        }
        PackageByExportType();
        // Only a staging run has FIncremental. Its commit happens while FOutput still names the
        // staging folder, before CloseScratchFolder.
        if (FIncremental)
            FIncremental->Commit(FOutput);
    } catch (...) {
        // Closing first restores FOutput to the real folder before the made folders are removed.
        // The same exception is then rethrown.
        CloseScratchFolder();
        if (before)
            before->RemoveMadeFolders();
        throw;
    }
    CloseScratchFolder();
}

// The published folder keeps the output folder's name, unless the request names it, which a ZIP shows as its
// top folder.
void TExportFlash::OpenScratchFolder()
{
    const QString movie = QFileInfo(FExportFile).fileName();
    // QTemporaryDir fills "XXXXXX" with random characters. For Trip.exe the name starts ".Trip-".
    OpenRunFolder(QLatin1Char('.') + QFileInfo(movie).completeBaseName() + QStringLiteral("-XXXXXX"));
    FPackageFolder = FOutput;
    const QString folderName =
        FFlag.PackagedFolderName.isEmpty() ? LastPathComponent(FOutput) : FFlag.PackagedFolderName;
    // If both the packaged name and the output folder's last component are empty, the movie's base
    // name names the published folder.
    FOutput = FScratch->path() + QLatin1Char('/') +
              (folderName.isEmpty() ? QFileInfo(movie).completeBaseName() : folderName) + QLatin1Char('/');
    FExportFile = FOutput + movie;
}

// The staging folder's name starts with a dot, so file managers and listings of the folder pass it by.
void TExportFlash::OpenStagingFolder()
{
    const QString project =
        FProject->ProjectFileName.trimmed().isEmpty() ? QString() : CleanPath(FProject->ProjectFileName);
    OpenRunFolder(QStringLiteral(".pictavo-publish-XXXXXX"));
    FIncremental = std::make_unique<TIncrementalOutput>(FOutput, project, TPublishIdentity::OfUser(FFolders.StateDir),
                                                        FFolders.WorkingFolder);
    FPackageFolder = FOutput;
    // Unlike the scratch folder, staging has no inner folder: the staging folder itself is the
    // output.
    FOutput = FScratch->path() + QLatin1Char('/');
    FExportFile = FOutput + QFileInfo(FExportFile).fileName();
}

// What killed runs left in the folder goes first; this run's folder is marked as the program's at once.
void TExportFlash::OpenRunFolder(const QString &nameTemplate)
{
    MakeFolder(FOutput);
    // Files left by killed runs are cleared before this run's folder is made.
    RemoveLeftOverRunFiles(FOutput);
    FScratch = std::make_unique<QTemporaryDir>(FOutput + nameTemplate);
    if (!FScratch->isValid())
        throw EInOutError(QStringLiteral("Cannot create a folder in \"%1\": %2").arg(FOutput, FScratch->errorString()));
    MarkRunFolder(FScratch->path(), FRunId);
}

void TExportFlash::CloseScratchFolder()
{
    if (!FScratch)
        return;
    // Only an export file inside the run's folder is moved back, for example
    // "<scratch>/out/Trip.exe" to "<package>/Trip.exe". After packaging, the export file already
    // points outside and stays as it is.
    if (IsInside(FExportFile, FOutput))
        FExportFile = FPackageFolder + QFileInfo(FExportFile).fileName();
    FOutput = FPackageFolder;
    // QTemporaryDir removes its folder and contents when destroyed, unless auto-removal was turned
    // off.
    FScratch.reset();
}

// Everything that would stop the run later is checked before anything is written.
void TExportFlash::CheckRequest() const
{
    const QString &type = FFlag.ExportType;
    // Every type after SWF in ExportTypeNames needs a packaging hook. A name that is not in the
    // list gives -1 and needs none.
    const bool needsPackaging = ExportTypeIndex(type) > 0;
    const bool needsTail = type == ExportTypeEXE || type == ExportTypeSCR;
    if ((needsPackaging && !FHooks.Packaging.count(type)) || (needsTail && !FHooks.ProjectorTail))
        throw Exception(QStringLiteral("Publishing as \"%1\" is not available yet.").arg(type));
    CheckOutputFolder();
    CheckItemFiles();
}

// Before anything is read or written: every item is a file the load would take.
void TExportFlash::CheckItemFiles() const
{
    for (int g = 0; g < FProject->Galleries->Count(); ++g) {
        const TContentsProj &items = *FProject->Galleries->Items(g)->Contents;
        for (int i = 0; i < items.Count(); ++i)
            CheckedItemKind(items.Items(i)->FileName);
    }
}

void TExportFlash::CheckOutputFolder() const
{
    if (FExportFile.trimmed().isEmpty())
        throw EInOutError(QStringLiteral("The project names no export file."));
    if (FFlag.Preview)
        return;
    const QString working = FFolders.WorkingFolder;
    // Refuses the working folder, anything below it, and its parent folder.
    if (IsInside(FOutput, working) || CleanPath(FOutput) == CleanPath(ParentFolder(working)))
        throw EInOutError(QStringLiteral("Cannot publish into \"%1\": it holds the program's working files. "
                                         "Choose another folder.")
                              .arg(FOutput));
    // This runs before any run folder is opened, so FinalPath returns the export file unchanged
    // here.
    CheckedTarget(FExportFile);
}

QString TExportFlash::CheckedTarget(const QString &file) const
{
    // A staged file is judged by where it will end up, so a staged copy cannot stand in for a
    // source file it would replace.
    const QString target = FinalPath(file);
    if (FSourceFiles.contains(CleanPath(target)))
        throw EInOutError(QStringLiteral("Publishing would replace the source file \"%1\". Choose another folder "
                                         "or file name.")
                              .arg(target));
    CheckNoLinkBelow(FOutput, file);
    return file;
}

// Where a file of the staging folder ends up.
QString TExportFlash::FinalPath(const QString &file) const
{
    // Mapping happens only while staging is open. For example, "<staging>/Winter/items.xml" maps
    // to "<package>/Winter/items.xml".
    if (!FIncremental || !FScratch || !IsInside(file, FOutput))
        return file;
    return FPackageFolder + QDir(FOutput).relativeFilePath(CleanPath(file));
}

void TExportFlash::AdvanceProgress()
{
    // The stop request is checked before counting, so a cancel surfaces as EAbort from whichever
    // step calls this.
    if (FEvents.StopRequested && FEvents.StopRequested())
        throw EAbort(QStringLiteral("Operation was cancelled."));
    ++FDone;
    // With FDone 7 and FTotal 13 the percentage is 53. A total of 0 gives 100, and min caps an
    // over-count at 100.
    const int percent = std::min(100, FTotal > 0 ? FDone * 100 / FTotal : 100);
    if (FEvents.Progress)
        FEvents.Progress(percent);
}

QString TExportFlash::SaveProject2PublishXML()
{
    return ::SaveProject2PublishXML(*FProject, FFolders, FMiniTemplates.get(),
                                    FFlag.Preview ? TGalleryXmlUse::Preview : TGalleryXmlUse::Publish);
}

TPublishedFolder TExportFlash::Published()
{
    // While a scratch or staging folder is open, the package folder is reported as the real
    // destination. The scratch path is given only for single-file runs, which have a scratch
    // folder and no incremental output.
    return {*FProject,
            FExportFile,
            FOutput,
            FFolders.InstallDir,
            FFolders.WorkingFolder,
            FScratch ? FPackageFolder : FOutput,
            FScratch && !FIncremental ? FScratch->path() + QLatin1Char('/') : QString(),
            FEvents.StopRequested};
}

// The stand-alone player and the screensaver play the gallery themselves, as does the preview; every other
// output is also opened in web browsers.
bool TExportFlash::ForBrowsers() const
{
    return !FFlag.Preview && CarriesBrowserPlayer(FFlag.ExportType);
}

TItemFileSettings TExportFlash::ItemFileSettings() const
{
    TItemFileSettings settings{FFolders.WorkingFolder, FProject->Setting->ThumbnailWidth,
                               FProject->Setting->PhotoQuality,
                               [this](const QString &target) { CheckedTarget(target); }};
    // Browsers also get the pictures screens choose from and videos they can play.
    settings.ForBrowsers = ForBrowsers();
    // Tile pictures are prepared at twice the thumbnail width.
    settings.TilePictureBox = 2 * settings.ThumbnailWidth;
    settings.Stopped = FEvents.StopRequested;
    // Items prepared side by side share the cores: each conversion's encoder keeps to one.
    settings.EncoderThreads = FParallel > 1 ? 1 : 0;
    return settings;
}

void TExportFlash::AddBrowserPlayer()
{
    if (!ForBrowsers())
        return;
    LogPublishStep(QStringLiteral("Begin to write the browser player."));
    TBrowserPlayerOutput output{FFolders.InstallDir, FOutput, QFileInfo(FExportFile).fileName(),
                                FProject->Setting->SWFWd, FProject->Setting->SWFHt};
    // The player's files rarely change between publishes; each write costs a flush to the disk.
    if (FIncremental)
        output.Unchanged = [this](const QString &relative, const QByteArray &data) {
            return FIncremental->KeepUnchanged(relative, data);
        };
    WriteBrowserPlayer(output);
    LogPublishStep(QStringLiteral("End to write the browser player."));
}

void TExportFlash::PackageByExportType()
{
    const auto hook = FHooks.Packaging.find(FFlag.ExportType);
    // A missing or empty hook leaves the export file as it is.
    if (hook == FHooks.Packaging.end() || !hook->second)
        return;
    hook->second(Published());
    // the packaged file is what the run made
    FExportFile = CleanPath(FProject->ExportFile);
}

#pragma once

#include "ExportFlag.h"
#include "PublishFolders.h"
#include "PublishHooks.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;
class TGalleryProj;
struct TItemFileSettings;
class TKPProject;
class TMiniTemplate;
class TIncrementalOutput;

// What a run reports; every member may be left empty. Called on the thread that runs the publisher, but for
// Progress during a long item file (a video conversion), which comes from the thread that writes the item.
struct TExportEvents
{
    std::function<void(int percent)> Progress;
    // Polled at every step; true ends the run with "Operation was cancelled.".
    std::function<bool()> StopRequested;
    // A message for the user that does not stop the run (a missing player movie).
    std::function<void(const QString &text)> Message;
};

// Turns a project into a published folder: the player movie, the player's XML files and the prepared media
// under the folder of the export file (a preview: "preview.swf" in the working folder). Works on its own
// copy of the project, taken on creation, and touches no widget, so it may run on any thread. Media are
// prepared two items at a time while steps and files stay in item order. A publish leaves out the galleries
// without items. A folder publish is written into a staging folder inside the output folder and moved into
// place only when complete; the files of items whose inputs did not change since an earlier publish of the
// project there are kept, and the earlier publish's files the new one no longer has are removed
// (see TIncrementalOutput). Failures and the cancel raise, leaving the output folder as it was. A
// single-file publish (EXE, SCR, ZIP, e-mail) fills a scratch folder of its own inside the output folder
// instead, which goes at the end of the run whatever its outcome: the output folder gets only the packaged
// file, and what was there before stays as it was. One publish at a time goes into a folder (see
// TOutputFolderLock); the run's own folder there is marked, and what killed runs left goes first (RunFolders.h).
class TExportFlash
{
public:
    TExportFlash(const TKPProject &project, TPublishFolders folders, TExportFlag flag, TPublishHooks hooks = {},
                 int parallel = 2);
    ~TExportFlash();

    void Run(TExportEvents events = {});

    // The stages, in run order.
    QString SaveProject2PublishXML();
    void SaveExportFile();
    void RewritePublishPaths();
    void AddBrowserPlayer();
    void PackageByExportType();
    // One step of progress; raises when a stop was requested.
    void AdvanceProgress();

    int TotalSteps() const { return FTotal; }
    int StepsDone() const { return FDone; }
    const QString &ExportFile() const { return FExportFile; }
    // With a trailing separator.
    const QString &OutputFolder() const { return FOutput; }
    const TKPProject &Project() const { return *FProject; }

private:
    int CountSteps() const;
    void CheckRequest() const;
    void CheckOutputFolder() const;
    void OpenRunFolder(const QString &nameTemplate);
    void OpenScratchFolder();
    void OpenStagingFolder();
    void CloseScratchFolder();
    void CheckItemFiles() const;
    // The output is opened in web browsers, not only by our own player programs.
    bool ForBrowsers() const;
    TItemFileSettings ItemFileSettings() const;
    QString CheckedTarget(const QString &file) const;
    QString FinalPath(const QString &file) const;
    QString Out(const QString &relative) const { return FOutput + relative; }
    QString Working(const QString &relative) const { return FFolders.WorkingFolder + relative; }
    void MakeFolder(const QString &folder) const;
    void CopyFile(const QString &source, const QString &target) const;
    TPublishedFolder Published();

    void CopyPlayer();
    void CopyWorkingFiles();
    void WriteBackground(const QString &fileName, const QString &baseName);
    void WriteLogo();
    void CopyMusics(const class TAudiosProj &musics, const QString &prefix);
    void WriteGallery(const TGalleryProj &gallery, int number);
    void WriteItems(const TGalleryProj &gallery, const QString &resRelative);
    void CopyTemplateMovie(const TGalleryProj &gallery);

    std::unique_ptr<TKPProject> FProject;
    TPublishFolders FFolders;
    TExportFlag FFlag;
    TPublishHooks FHooks;
    int FParallel;
    QByteArray FRunId;
    std::unique_ptr<TMiniTemplate> FMiniTemplates;
    QString FExportFile;
    QString FOutput;
    QString FPackageFolder;
    std::unique_ptr<QTemporaryDir> FScratch;
    // A folder publish: the scratch folder is the staging folder, moved into the output folder at the end.
    std::unique_ptr<TIncrementalOutput> FIncremental;
    QSet<QString> FSourceFiles;
    TExportEvents FEvents;
    int FTotal = 0;
    int FDone = 0;
};

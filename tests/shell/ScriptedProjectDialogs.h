#pragma once

#include "model/LostFiles.h"
#include "session/ItemImport.h"
#include "session/ProjectLoad.h"
#include "shell/ProjectDialogs.h"

#include <QSet>
#include <QStringList>

// Answers the project commands' dialogs from a script; the load runs for real, without its window.
struct TScriptedProjectDialogs : IProjectDialogs
{
    QStringList OpenAnswers;
    QStringList SaveAnswers;
    int OpenCalls = 0;
    int SaveCalls = 0;
    int LostCalls = 0;
    int LoadCalls = 0;
    bool DeleteLostFiles = true;
    // Keep answers before Delete.
    bool KeepLostFiles = false;
    QList<QSet<QString>> UnreadableAsked;
    // The load runs, then counts as cancelled, as when its dialog is cancelled at the end.
    bool CancelLoad = false;
    TImportFolders Folders;

    QString ChooseProjectToOpen(const QString &) override
    {
        ++OpenCalls;
        return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst();
    }
    QString ChooseProjectToSave(const QString &) override
    {
        ++SaveCalls;
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    }
    bool ResolveLostFiles(TKPProject &project, const QSet<QString> &unreadable) override
    {
        ++LostCalls;
        UnreadableAsked << unreadable;
        if (KeepLostFiles)
            return true;
        if (DeleteLostFiles)
            ::DeleteLostFiles(project, unreadable);
        return DeleteLostFiles;
    }
    bool LoadProject(TKPProject &project) override
    {
        ++LoadCalls;
        return TProjectLoadThread(project, Folders, 2, TMissingItems::Keep).Run() == TLoadEnd::Finished && !CancelLoad;
    }
};

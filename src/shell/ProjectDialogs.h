#pragma once

#include "platform/AppPaths.h"

#include <QSet>
#include <QString>

class IPrompt;
class QWidget;
class TJobSynchronizer;
class TKPProject;

// The dialogs of the project commands. The program shows the real ones; tests answer.
class IProjectDialogs
{
public:
    virtual ~IProjectDialogs() = default;

    // An existing project file; empty when cancelled.
    virtual QString ChooseProjectToOpen(const QString &initialFolder) = 0;
    // The file to save the project as, with ".kp" added when it has no extension; empty when cancelled.
    virtual QString ChooseProjectToSave(const QString &initialFolder) = 0;
    // The lost-files dialog over the project's lost files and the `unreadable` web addresses; true when they were
    // kept or deleted from the project, false for Cancel.
    virtual bool ResolveLostFiles(TKPProject &project, const QSet<QString> &unreadable) = 0;
    // The project load with its progress dialog; true only when every step finished. Items whose files are
    // missing (kept in the lost-files dialog) are loaded as missing.
    virtual bool LoadProject(TKPProject &project) = 0;
};

class TProjectDialogs : public IProjectDialogs
{
public:
    // A cancelled load is handed to `jobs` until it has ended.
    TProjectDialogs(TAppPaths paths, IPrompt &prompt, TJobSynchronizer &jobs, QWidget *owner);

    QString ChooseProjectToOpen(const QString &initialFolder) override;
    QString ChooseProjectToSave(const QString &initialFolder) override;
    bool ResolveLostFiles(TKPProject &project, const QSet<QString> &unreadable) override;
    bool LoadProject(TKPProject &project) override;

private:
    TAppPaths FPaths;
    IPrompt &FPrompt;
    TJobSynchronizer &FJobs;
    QWidget *FOwner;
};

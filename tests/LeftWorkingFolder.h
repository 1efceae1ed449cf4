#pragma once

#include "InstallationFixture.h"
#include "session/WorkingFolderClaim.h"
#include "session/Workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

// A program that claims a working folder, writes into it and ends without closing: its lock stays behind,
// naming a process that is gone. Returns the folder it had.
inline QString LeaveFolderBehind(const QString &root, bool withRecoveryCopy)
{
    QTemporaryDir report;
    const pid_t child = fork();
    if (child == 0) {
        auto *claim = new TWorkingFolderClaim(root); // never released: the program "crashes"
        QDir().mkpath(claim->Folder() + "Beach");
        QFile folderName(report.filePath("folder"));
        folderName.open(QIODevice::WriteOnly);
        folderName.write(claim->Folder().toUtf8());
        folderName.close();
        if (withRecoveryCopy) {
            QFile copy(claim->Folder() + TWorkspace::RecoveryCopyName);
            copy.open(QIODevice::WriteOnly);
            copy.write("<corvane/>");
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return QString::fromUtf8(ReadAll(report.filePath("folder")));
}

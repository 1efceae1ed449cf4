#pragma once

#include "PublishHooks.h"

#include <QString>
#include <QStringList>
#include <functional>

// The arguments of the archiver: it packs `folderName`, found in the current folder, into `archive`.
QStringList ArchiverArguments(const QString &archive, const QString &folderName);
// Runs the archiver in `workingFolder` and waits for it; `archive` is a new name that nothing else uses.
// Raises with the archiver's own message when it cannot start, fails, or leaves no archive. When
// `stopRequested` says so, the archiver is ended and the run raises the cancel. The archiver also ends
// with the program.
void RunArchiver(const QString &archiver, const QString &workingFolder, const QString &folderName,
                 const QString &archive, const std::function<bool()> &stopRequested = {});

// A message for the user that does not stop the run.
using TPackagingMessage = std::function<void(const QString &text)>;

// Writes `exe`, a new file: a copy of the player program with the publish merged onto its end.
void WriteMergedExe(const TPublishedFolder &folder, const QString &exe);
// The three packaging steps. Each writes its file in the scratch folder, puts it in place of the old one in
// the package folder only when complete, and leaves the project's export file naming it.
void PackageExe(const TPublishedFolder &folder, const TPackagingMessage &message);
void PackageScreensaver(const TPublishedFolder &folder, const TPackagingMessage &message);
void PackageArchive(const TPublishedFolder &folder);

// The publish hooks filled for the single-file outputs: EXE, SCR, ZIP and the e-mail archive, and the
// projector tail of the EXE and SCR.
TPublishHooks PackagingHooks(TPackagingMessage message = {});

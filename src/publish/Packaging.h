#pragma once

#include "PublishHooks.h"

#include <QString>
#include <QStringList>
#include <functional>

class TKPProject;

// The arguments of the archiver: it packs `folderName`, found in the current folder, into `archive`.
QStringList ArchiverArguments(const QString &archive, const QString &folderName);
// Runs the archiver in `workingFolder` and waits for it. Raises with the archiver's own message when it
// cannot start, fails, or leaves no archive.
void RunArchiver(const QString &archiver, const QString &workingFolder, const QString &folderName,
                 const QString &archive);

// Removes the loose published files the project's export file was made from: the player movie,
// gallery.xml, the browser player page, "res" and every gallery's folder.
void CleanLooseOutput(const TKPProject &project);

// A message for the user that does not stop the run.
using TPackagingMessage = std::function<void(const QString &text)>;

// Writes `exe`: a fresh copy of the player program with the publish merged onto its end.
void WriteMergedExe(const TPublishedFolder &folder, const QString &exe);
// The three packaging steps; each leaves the project's export file naming the packaged file.
void PackageExe(const TPublishedFolder &folder, const TPackagingMessage &message);
void PackageScreensaver(const TPublishedFolder &folder, const TPackagingMessage &message);
void PackageArchive(const TPublishedFolder &folder);

// The publish hooks filled for the single-file outputs: EXE, SCR, ZIP and the e-mail archive, and the
// projector tail of the EXE and SCR.
TPublishHooks PackagingHooks(TPackagingMessage message = {});

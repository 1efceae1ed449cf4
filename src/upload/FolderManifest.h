#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>

struct TManifestEntry
{
    qint64 Size = 0;
    // SHA-256 in hex.
    QByteArray Sha256;

    bool operator==(const TManifestEntry &) const = default;
};

// Every file of a folder by its path relative to the folder, with "/" between names.
using TFolderManifest = std::map<QString, TManifestEntry>;

// Files and folders of this program that a published folder may hold besides the publish: its manifest and
// staging folders (".pictavo-" names) and the temporary names of files on their way (".NAME.part").
bool IsProgramFile(const QString &relative);

// Hashes every regular file below `folder`, hidden ones included, leaving out only this program's own files.
// A symbolic link or another special file in the folder raises Exception naming it: a link could hand out a
// file from elsewhere. `stopRequested` is asked between pieces of every file, so a stop takes effect at once
// (EAbort); `hashed` hears how many of the files are done.
TFolderManifest HashFolder(const QString &folder, const std::function<bool()> &stopRequested = {},
                           const std::function<void(int done, int total)> &hashed = {});

// The manifest file of the last upload to a target: what the remote folder holds from this program.
// A missing file reads as empty; a damaged one raises EInOutError. Entries whose path is not a plain path
// inside the folder are dropped, so nothing outside the remote folder is ever taken as sent there.
TFolderManifest ReadManifestFile(const QString &fileName, QString *target = nullptr);
void WriteManifestFile(const QString &fileName, const QString &target, const TFolderManifest &manifest);

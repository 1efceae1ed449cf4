#pragma once

#include <QByteArray>
#include <QString>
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

// Hashes every regular file below `folder`; hidden files and folders are left out, as they are this
// program's scratch files or the user's own, never part of a publish.
TFolderManifest HashFolder(const QString &folder);

// The manifest file of the last upload to a target: what the remote folder holds from this program.
// A missing file reads as empty; a damaged one raises EInOutError.
TFolderManifest ReadManifestFile(const QString &fileName);
void WriteManifestFile(const QString &fileName, const QString &target, const TFolderManifest &manifest);

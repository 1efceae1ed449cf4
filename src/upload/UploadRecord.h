#pragma once

#include "FolderManifest.h"

#include <QFile>
#include <QLockFile>

// What the uploads to one target put there: the manifest file as of the last finished upload and, beside it,
// the journal of the upload since then, one line per file sent or removed, each synced as it is written. A
// run cut anywhere (even killed) leaves both readable: the next one reads the manifest, replays the journal
// (a last line cut in the middle is passed by) and goes on from there. At the end of a run the manifest is
// written whole once and the journal removed.
//
// One upload to a target at a time: the record holds a lock beside the manifest while it is open.
class TUploadRecord
{
public:
    // Waits a little for another upload to the target that is ending (EAbort when `stopRequested` says so),
    // then raises Exception when it still holds the lock; EInOutError when the files cannot be read.
    TUploadRecord(QString manifestFile, QString targetKey, const std::function<bool()> &stopRequested = {});
    // Compacts what the journal holds; a failure there is only logged, as the journal still holds it all.
    ~TUploadRecord();
    TUploadRecord(const TUploadRecord &) = delete;
    TUploadRecord &operator=(const TUploadRecord &) = delete;

    // The files the remote folder holds from this program.
    const TFolderManifest &Files() const { return FFiles; }
    // Records a file that has arrived whole, or one removed. Raise EInOutError.
    void Sent(const QString &path, const TManifestEntry &entry);
    void Removed(const QString &path);
    // Writes the manifest whole and removes the journal.
    void Compact();

    static QString JournalFile(const QString &manifestFile);

private:
    void Append(const QByteArray &line);
    void ReplayJournal();

    QString FManifestFile;
    QString FTargetKey;
    QLockFile FLock;
    TFolderManifest FFiles;
    QFile FJournal;
    bool FPending = false;
};

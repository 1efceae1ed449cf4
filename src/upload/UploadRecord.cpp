/*
 * Keeps the record of what one target holds across runs. The constructor takes the lock beside the
 * manifest, reads the manifest and replays any journal an earlier run left, compacting it at once.
 * Sent and Removed each append a synced JSON line and then update FFiles in memory. Compact writes
 * the whole manifest and deletes the journal, and the destructor compacts whatever is still
 * pending. FPending is true while the journal holds lines the manifest file does not.
 */
#include "UploadRecord.h"

#include "platform/ConfinedPath.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A cancelled upload ends within a second; one that holds the lock longer is running.
constexpr int LockTries = 50;
// Fifty tries of up to 100 ms each give about five seconds of waiting before giving up.
constexpr int LockTryMs = 100;

const QString SentKey = QStringLiteral("sent");
const QString RemovedKey = QStringLiteral("removed");

// Makes the journal's name in its folder last as well as its lines.
void SyncFolder(const QString &folder)
{
    // O_DIRECTORY opens the folder itself, and fsync on it makes a newly created journal's entry
    // in the folder durable. If the folder cannot be opened, this step is passed over silently.
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
} // namespace

TUploadRecord::TUploadRecord(QString manifestFile, QString targetKey, const std::function<bool()> &stopRequested)
    : FManifestFile(std::move(manifestFile)), FTargetKey(std::move(targetKey)),
      FLock(FManifestFile + QStringLiteral(".lock")), FJournal(JournalFile(FManifestFile))
{
    MakeFolderPath(QFileInfo(FManifestFile).absolutePath());
    // A stale time of 0 keeps the lock from being broken by its age, so a long upload keeps
    // holding it.
    FLock.setStaleLockTime(0);
    for (int attempt = 0; !FLock.tryLock(LockTryMs); ++attempt) {
        // Only LockFailedError, meaning another holder has the lock, is retried. Any other lock
        // error ends the wait at once.
        if (FLock.error() != QLockFile::LockFailedError)
            throw EInOutError(QStringLiteral("Cannot make the lock file \"%1.lock\".").arg(FManifestFile));
        if (stopRequested && stopRequested())
            throw EAbort(QStringLiteral("The upload was cancelled."));
        // The attempt count starts at 0, so the exception comes after the fiftieth failed try.
        if (attempt + 1 == LockTries)
            throw Exception(QStringLiteral("Another upload to this server folder is running; wait for its end."));
    }
    QString recordedTarget;
    FFiles = ReadManifestFile(FManifestFile, &recordedTarget);
    // An empty recorded target is not taken as a mismatch, so such a manifest's files are kept.
    if (!recordedTarget.isEmpty() && recordedTarget != FTargetKey) {
        LogError(QStringLiteral("Upload: \"%1\" records another target (%2); its files are not taken as sent.")
                     .arg(FManifestFile, recordedTarget));
        FFiles.clear();
        // Its journal is no part of this target's record either.
        FJournal.remove();
        // This returns without replaying. FPending stays false, so nothing is compacted until Sent
        // or Removed is called.
        return;
    }
    ReplayJournal();
    // What an earlier run left in the journal goes into the manifest before this run adds to it.
    if (FPending)
        Compact();
}

TUploadRecord::~TUploadRecord()
{
    try {
        if (FPending)
            Compact();
    } catch (const Exception &error) {
        LogError(QStringLiteral("Upload: ") + error.Message());
    }
}

QString TUploadRecord::JournalFile(const QString &manifestFile)
{
    return manifestFile + QStringLiteral(".journal");
}

void TUploadRecord::ReplayJournal()
{
    if (!FJournal.exists())
        return;
    if (!FJournal.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(FJournal.fileName(), FJournal.errorString()));
    const QByteArray text = FJournal.readAll();
    FJournal.close();
    // FPending is set before parsing, so even a journal holding only a cut line is compacted and
    // removed.
    FPending = true;
    const QList<QByteArray> lines = text.split('\n');
    // The last piece is empty after a whole line, and a line cut by the end of the run otherwise.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // For example, "a\nb" splits into ["a","b"] and only "a" is read, while "a\nb\n" gives
        // ["a","b",""] and both lines are read. The "sent" key is tried before "removed".
        const QJsonObject line = QJsonDocument::fromJson(lines[i]).object();
        const QString sent = line.value(SentKey).toString();
        const QString removed = line.value(RemovedKey).toString();
        // Only paths that IsPlainRelativePath accepts reach FFiles. Any other line falls through
        // to the damaged-line log.
        if (IsPlainRelativePath(sent))
            FFiles[sent] = {line.value(QStringLiteral("size")).toInteger(),
                            line.value(QStringLiteral("sha256")).toString().toLatin1()};
        else if (IsPlainRelativePath(removed))
            FFiles.erase(removed);
        else
            LogError(
                QStringLiteral("Upload: line %1 of \"%2\" is damaged; passed by.").arg(i + 1).arg(FJournal.fileName()));
    }
}

void TUploadRecord::Append(const QByteArray &line)
{
    if (!FJournal.isOpen()) {
        // The journal is opened once per record, for appending and unbuffered, so each write goes
        // straight to the file. The folder is synced after the open so the journal's name survives
        // a crash.
        if (!FJournal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw EInOutError(
                QStringLiteral("Cannot write \"%1\": %2").arg(FJournal.fileName(), FJournal.errorString()));
        SyncFolder(QFileInfo(FJournal.fileName()).absolutePath());
    }
    FPending = true;
    const QByteArray whole = line + '\n';
    // A short write or a failed fsync raises an exception. FPending is already set by then, so the
    // destructor still compacts.
    if (FJournal.write(whole) != whole.size() || ::fsync(FJournal.handle()) != 0)
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(FJournal.fileName(), FJournal.errorString()));
}

void TUploadRecord::Sent(const QString &path, const TManifestEntry &entry)
{
    Append(QJsonDocument(QJsonObject{{SentKey, path},
                                     {QStringLiteral("size"), entry.Size},
                                     {QStringLiteral("sha256"), QString::fromLatin1(entry.Sha256)}})
               .toJson(QJsonDocument::Compact));
    // FFiles changes only after the line is durable. If Append throws, the in-memory record keeps
    // the old entry.
    FFiles[path] = entry;
}

void TUploadRecord::Removed(const QString &path)
{
    Append(QJsonDocument(QJsonObject{{RemovedKey, path}}).toJson(QJsonDocument::Compact));
    FFiles.erase(path);
}

void TUploadRecord::Compact()
{
    // The manifest is written before the journal is removed. If writing throws, the journal stays
    // and is replayed next time.
    WriteManifestFile(FManifestFile, FTargetKey, FFiles);
    // Closing first lets the file be removed, and the next Append then reopens a fresh journal.
    FJournal.close();
    if (FJournal.exists() && !FJournal.remove())
        throw EInOutError(QStringLiteral("Cannot remove \"%1\": %2").arg(FJournal.fileName(), FJournal.errorString()));
    FPending = false;
}

/*
 * Builds and stores a manifest of a folder to upload: a map from each file's relative path to its
 * size and SHA-256 hex digest. HashFolder walks the folder recursively, skipping the program's own
 * files and refusing symbolic links and special entries. It then hashes each file in 1 MiB pieces,
 * polling a stop callback and reporting progress. ReadManifestFile and WriteManifestFile keep a
 * manifest with its target in compact JSON; reading drops keys that are not plain relative paths.
 */
#include "FolderManifest.h"

#include "PublishedFile.h"
#include "platform/ConfinedPath.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Small enough that a stop between pieces is felt at once, large enough to read at disk speed.
constexpr qint64 HashPiece = 1 << 20;

// Cancellation is thrown, so it leaves the hashing loop and the caller's work at once; an empty
// callback never stops.
void ThrowIfStopped(const std::function<bool()> &stopRequested)
{
    if (stopRequested && stopRequested())
        throw EAbort(QStringLiteral("The upload was cancelled."));
}

TManifestEntry HashFile(const QString &path, const std::function<bool()> &stopRequested)
{
    QFile file;
    OpenPublishedFile(file, path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A single buffer serves every piece; it is not zero-filled because only the bytes read are
    // hashed.
    QByteArray piece(HashPiece, Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        // Checked before every piece, so a large file stops within one piece of reading.
        ThrowIfStopped(stopRequested);
        const qint64 read = file.read(piece.data(), HashPiece);
        if (read < 0)
            throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
        if (read == 0)
            break;
        hash.addData(QByteArrayView(piece.constData(), read));
        size += read;
    }
    // The size counts the bytes actually read.
    return {size, hash.result().toHex()};
}

// The files to upload below `folder`, relative to `root`; the program's own files are passed by.
void ListFiles(const QDir &root, const QString &folder, QStringList &files)
{
    // Hidden and system entries are listed too, so nothing in the folder is passed over unseen;
    // sorting by name gives a stable order.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString relative = root.relativeFilePath(entry.filePath());
        // Tested before the link and type checks, so the program's own entries never raise an
        // error, and a skipped folder is not entered.
        if (IsProgramFile(relative))
            continue;
        // Tested before isDir and isFile, which follow a link to its target.
        if (entry.isSymLink())
            throw Exception(QStringLiteral("\"%1\" in the published folder is a symbolic link, which is not uploaded: "
                                           "it could hand out a file from outside the folder. Put the file itself "
                                           "there, or remove the link.")
                                .arg(relative));
        if (entry.isDir())
            ListFiles(root, entry.filePath(), files);
        else if (entry.isFile())
            files << relative;
        else
            throw Exception(
                QStringLiteral("\"%1\" in the published folder is not a file or folder, so it cannot be uploaded.")
                    .arg(relative));
    }
}

bool StartsWith(const QString &name, const char *prefix)
{
    return name.startsWith(QLatin1String(prefix));
}
} // namespace

bool IsProgramFile(const QString &relative)
{
    // Every segment is checked, so everything inside a folder with the program's prefix is skipped
    // as well.
    const QStringList names = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names)
        if (StartsWith(name, ".pictavo-"))
            return true;
    // A path made only of slashes has no segments, so the whole string is tested.
    const QString &last = names.isEmpty() ? relative : names.last();
    // The length rule: ".a.part" (7 characters) is skipped, while "..part" (6) is not.
    return StartsWith(last, ".") && last.endsWith(QLatin1String(".part")) && last.size() > 6;
}

TFolderManifest HashFolder(const QString &folder, const std::function<bool()> &stopRequested,
                           const std::function<void(int, int)> &hashed)
{
    const QDir root(folder);
    // QDir accepts a missing path, so existence is checked here.
    if (!QFileInfo(folder).isDir())
        throw EInOutError(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
    QStringList files;
    ListFiles(root, root.path(), files);
    TFolderManifest manifest;
    for (const QString &relative : files) {
        // Progress is reported before each file with the count done so far, and once more with all
        // done; an empty folder gives the single call (0, 0).
        if (hashed)
            hashed(int(manifest.size()), int(files.size()));
        manifest[relative] = HashFile(root.filePath(relative), stopRequested);
    }
    if (hashed)
        hashed(int(files.size()), int(files.size()));
    return manifest;
}

TFolderManifest ReadManifestFile(const QString &fileName, QString *target)
{
    QFile file(fileName);
    // A missing manifest reads as empty, without error.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse failure yields a document that is not an object; valid JSON that is not an object is
    // refused here too.
    if (!document.isObject())
        throw EInOutError(QStringLiteral("\"%1\" is damaged: %2").arg(fileName, error.errorString()));
    if (target)
        *target = document.object().value(QStringLiteral("target")).toString();
    TFolderManifest manifest;
    const QJsonObject files = document.object().value(QStringLiteral("files")).toObject();
    for (auto file = files.begin(); file != files.end(); ++file) {
        // Such keys are logged and dropped instead of failing the whole read.
        if (!IsPlainRelativePath(file.key())) {
            LogError(QStringLiteral("Upload: \"%1\" in \"%2\" is no path inside the folder; left out.")
                         .arg(file.key(), fileName));
            continue;
        }
        const QJsonObject entry = file.value().toObject();
        // Missing fields become size 0 and an empty digest, which differs from any digest HashFile
        // produces.
        manifest[file.key()] = {entry.value(QStringLiteral("size")).toInteger(),
                                entry.value(QStringLiteral("sha256")).toString().toLatin1()};
    }
    return manifest;
}

void WriteManifestFile(const QString &fileName, const QString &target, const TFolderManifest &manifest)
{
    QJsonObject files;
    for (const auto &[path, entry] : manifest)
        files.insert(path, QJsonObject{{QStringLiteral("size"), entry.Size},
                                       {QStringLiteral("sha256"), QString::fromLatin1(entry.Sha256)}});
    const QJsonObject document{{QStringLiteral("target"), target}, {QStringLiteral("files"), files}};
    // The manifest's folder is created first, so the write does not fail on a missing parent.
    MakeFolderPath(QFileInfo(fileName).absolutePath());
    WriteWholeFile(fileName, QJsonDocument(document).toJson(QJsonDocument::Compact));
}

/*
 * Turns a publish manifest into indented JSON and back, and reads or writes it in an output
 * folder. ToJson writes the current format. FromJson also takes the first format and sets
 * Revealing for it. FromJson passes one ok flag through every Number and Hex check, so one bad
 * field, an unsafe file path, or an item naming a file that is not listed rejects the whole
 * document. ReadPublishManifest opens the file without following a link and refuses anything that
 * is not a plain file or is too large. WritePublishManifest leaves an identical file untouched;
 * otherwise it writes to the temporary folder and renames the result over the target.
 */
#include "PublishManifest.h"

#include "support/Exceptions.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The first format named the project and the sources by their paths.
constexpr int RevealingFormat = 1;
// The format ToJson writes; FromJson takes this one or RevealingFormat and refuses any other
// number.
constexpr int FormatVersion = 2;

// Only plain relative paths below the folder are taken: a damaged or planted manifest must not name
// anything elsewhere.
bool IsSafeRelative(const QString &path)
{
    // Backslashes are refused outright, so only "/" separators reach the checks below, and a NUL
    // could cut the name short at the file system.
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char('\0')))
        return false;
    // Cleaning changes any path with ".", "..", doubled or trailing slashes in it, e.g. "a/../b"
    // becomes "b", so only paths already in clean form pass; after that, a leading ".." is the
    // only way left to climb out, checked next.
    if (QDir::cleanPath(path) != path)
        return false;
    // The manifest's own name is refused too, so no entry can stand for the manifest itself.
    return path != QLatin1String("..") && !path.startsWith(QLatin1String("../")) && path != PublishManifestName;
}

// Exact length, and lower-case digits only: "ABCD" fails where "abcd" passes, matching the
// lower-case hex the manifest is written with.
bool IsHex(const QByteArray &text, int size)
{
    if (text.size() != size)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QJsonObject FilesJson(const std::map<QString, TManifestFile> &files)
{
    QJsonObject json;
    for (const auto &[path, file] : files)
        json.insert(path, QJsonObject{{QStringLiteral("size"), file.Size},
                                      {QStringLiteral("sha256"), QString::fromLatin1(file.Sha256)},
                                      {QStringLiteral("modified"), file.Modified}});
    return json;
}

QJsonObject ItemsJson(const std::map<QString, TManifestItem> &items)
{
    QJsonObject json;
    for (const auto &[place, item] : items)
        json.insert(place, QJsonObject{{QStringLiteral("key"), QString::fromLatin1(item.Key)},
                                       {QStringLiteral("files"), QJsonArray::fromStringList(item.Files)}});
    return json;
}

QJsonObject SourcesJson(const std::map<QString, TSourceRecord> &sources)
{
    QJsonObject json;
    for (const auto &[path, source] : sources)
        json.insert(path, QJsonObject{{QStringLiteral("size"), source.Size},
                                      {QStringLiteral("modified"), source.Modified},
                                      {QStringLiteral("hash"), QString::fromLatin1(source.Hash)}});
    return json;
}

// The flag only ever goes from true to false, so one call per field collects every check; a
// missing value or a string is not a double and fails, as does a negative number. The value is
// returned even then, since the caller drops the whole manifest on a false flag.
qint64 Number(const QJsonValue &value, bool &ok)
{
    ok = ok && value.isDouble() && value.toDouble() >= 0;
    return value.toInteger();
}

// 64 hex characters are the 32 bytes of a SHA-256; mayBeEmpty is for a source hash, empty when the
// source was not read.
QByteArray Hex(const QJsonValue &value, bool &ok, bool mayBeEmpty = false)
{
    const QByteArray text = value.toString().toLatin1();
    ok = ok && (IsHex(text, 64) || (mayBeEmpty && text.isEmpty()));
    return text;
}
} // namespace

// For example ("Gallery1/res", 3) gives "Gallery1/res#3".
QString ItemPlace(const QString &resRelative, int number)
{
    return resRelative + QLatin1Char('#') + QString::number(number);
}

QByteArray TPublishManifest::ToJson() const
{
    const QJsonObject json{{QStringLiteral("format"), FormatVersion},
                           {QStringLiteral("project"), Project},
                           {QStringLiteral("files"), FilesJson(Files)},
                           {QStringLiteral("items"), ItemsJson(Items)},
                           {QStringLiteral("sources"), SourcesJson(Sources)}};
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

// A missing key reads as an empty object, and an empty map is a valid manifest; only "format" and
// "project" must be present.
std::optional<TPublishManifest> TPublishManifest::FromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QJsonObject root = document.object();
    // On a parse error, or with no "format", this is 0, which matches neither known format.
    const int format = root.value(QStringLiteral("format")).toInt();
    if (error.error != QJsonParseError::NoError || (format != FormatVersion && format != RevealingFormat) ||
        !root.value(QStringLiteral("project")).isString())
        return std::nullopt;
    TPublishManifest manifest;
    manifest.Revealing = format == RevealingFormat;
    manifest.Project = root.value(QStringLiteral("project")).toString();
    bool ok = true;
    const QJsonObject files = root.value(QStringLiteral("files")).toObject();
    // Files are read first because the items below check their file lists against manifest.Files.
    for (auto it = files.begin(); it != files.end() && ok; ++it) {
        const QJsonObject file = it.value().toObject();
        // This assigns rather than ANDs, which is equivalent here because the loop only runs while
        // ok is still true.
        ok = IsSafeRelative(it.key());
        manifest.Files[it.key()] = {Number(file.value(QStringLiteral("size")), ok),
                                    Hex(file.value(QStringLiteral("sha256")), ok),
                                    Number(file.value(QStringLiteral("modified")), ok)};
    }
    const QJsonObject items = root.value(QStringLiteral("items")).toObject();
    for (auto it = items.begin(); it != items.end() && ok; ++it) {
        const QJsonObject item = it.value().toObject();
        TManifestItem entry{Hex(item.value(QStringLiteral("key")), ok), {}};
        // The inner loop does not stop at the first failure, but a false flag discards the
        // manifest anyway.
        for (const QJsonValue file : item.value(QStringLiteral("files")).toArray()) {
            entry.Files << file.toString();
            ok = ok && manifest.Files.count(entry.Files.last());
        }
        manifest.Items[it.key()] = entry;
    }
    const QJsonObject sources = root.value(QStringLiteral("sources")).toObject();
    // Source keys are taken as they stand; only the size, the time and the possibly empty hash are
    // checked.
    for (auto it = sources.begin(); it != sources.end() && ok; ++it) {
        const QJsonObject source = it.value().toObject();
        manifest.Sources[it.key()] = {Number(source.value(QStringLiteral("size")), ok),
                                      Number(source.value(QStringLiteral("modified")), ok),
                                      Hex(source.value(QStringLiteral("hash")), ok, true)};
    }
    if (!ok)
        return std::nullopt;
    return manifest;
}

std::optional<TPublishManifest> ReadPublishManifest(const QString &outputFolder)
{
    const QString path = QDir(outputFolder).filePath(PublishManifestName);
    // Opened without following a link, so one put there after any check is not read either.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return std::nullopt;
    struct stat status
    {
    };
    QFile file;
    // fstat runs on the handle already opened, so the type and size checked belong to the file
    // that is read. When the checks fail before QFile takes the handle, it is closed here.
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return std::nullopt;
    }
    // For example, a 40 MiB file exceeds the 32 MiB limit and is logged and skipped, not parsed.
    if (status.st_size > MaxManifestBytes) {
        LogError(
            QStringLiteral("%1 \"%2\" is too large for a publish's manifest; it is left unread.").arg(LogTag, path));
        return std::nullopt;
    }
    // The read is capped at one byte past the limit, so a file that grew since fstat cannot make
    // the read unbounded.
    return TPublishManifest::FromJson(file.read(MaxManifestBytes + 1));
}

void WritePublishManifest(const QString &outputFolder, const TPublishManifest &manifest, const QString &temporaryFolder)
{
    const QString temporary = QDir(temporaryFolder).filePath(PublishManifestName);
    const QString target = QDir(outputFolder).filePath(PublishManifestName);
    const QByteArray json = manifest.ToJson();
    // unchanged, it keeps its time like every other file of the publish
    if (const QFileInfo there(target); there.isFile() && !there.isSymLink() && there.size() == json.size()) {
        QFile file(target);
        if (file.open(QIODevice::ReadOnly) && file.readAll() == json)
            return;
    }
    // The bytes land in the temporary folder first, so the target is only ever replaced whole, by
    // the rename below.
    WriteWholeFile(temporary, json);
    std::error_code error;
    // rename() replaces a link standing at the target, never the file it points to
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target).toStdString(), error);
    // On failure the temporary copy is removed before raising, so nothing of this write is left
    // behind.
    if (error) {
        QFile::remove(temporary);
        throw EInOutError(
            QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromLocal8Bit(error.message().c_str())));
    }
}

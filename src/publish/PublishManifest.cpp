#include "PublishManifest.h"

#include "support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int FormatVersion = 1;
// Far above any real publish; a larger file is not ours.
constexpr qint64 MaxManifestBytes = 256LL << 20;

// Only plain relative paths below the folder are taken: a damaged or planted manifest must not name
// anything elsewhere.
bool IsSafeRelative(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char('\0')))
        return false;
    if (QDir::cleanPath(path) != path)
        return false;
    return path != QLatin1String("..") && !path.startsWith(QLatin1String("../")) && path != PublishManifestName;
}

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

qint64 Number(const QJsonValue &value, bool &ok)
{
    ok = ok && value.isDouble() && value.toDouble() >= 0;
    return value.toInteger();
}

QByteArray Hex(const QJsonValue &value, bool &ok, bool mayBeEmpty = false)
{
    const QByteArray text = value.toString().toLatin1();
    ok = ok && (IsHex(text, 64) || (mayBeEmpty && text.isEmpty()));
    return text;
}
} // namespace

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

std::optional<TPublishManifest> TPublishManifest::FromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || root.value(QStringLiteral("format")).toInt() != FormatVersion ||
        !root.value(QStringLiteral("project")).isString())
        return std::nullopt;
    TPublishManifest manifest;
    manifest.Project = root.value(QStringLiteral("project")).toString();
    bool ok = true;
    const QJsonObject files = root.value(QStringLiteral("files")).toObject();
    for (auto it = files.begin(); it != files.end() && ok; ++it) {
        const QJsonObject file = it.value().toObject();
        ok = IsSafeRelative(it.key());
        manifest.Files[it.key()] = {Number(file.value(QStringLiteral("size")), ok),
                                    Hex(file.value(QStringLiteral("sha256")), ok),
                                    Number(file.value(QStringLiteral("modified")), ok)};
    }
    const QJsonObject items = root.value(QStringLiteral("items")).toObject();
    for (auto it = items.begin(); it != items.end() && ok; ++it) {
        const QJsonObject item = it.value().toObject();
        TManifestItem entry{Hex(item.value(QStringLiteral("key")), ok), {}};
        for (const QJsonValue file : item.value(QStringLiteral("files")).toArray()) {
            entry.Files << file.toString();
            ok = ok && manifest.Files.count(entry.Files.last());
        }
        manifest.Items[it.key()] = entry;
    }
    const QJsonObject sources = root.value(QStringLiteral("sources")).toObject();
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
    const QFileInfo info(QDir(outputFolder).filePath(PublishManifestName));
    if (!info.isFile() || info.isSymLink() || info.size() > MaxManifestBytes)
        return std::nullopt;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TPublishManifest::FromJson(file.readAll());
}

void WritePublishManifest(const QString &outputFolder, const TPublishManifest &manifest)
{
    WriteWholeFile(QDir(outputFolder).filePath(PublishManifestName), manifest.ToJson());
}

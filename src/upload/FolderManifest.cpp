#include "FolderManifest.h"

#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
TManifestEntry HashFile(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    return {file.size(), hash.result().toHex()};
}
} // namespace

TFolderManifest HashFolder(const QString &folder)
{
    const QDir root(folder);
    if (!root.exists())
        throw EInOutError(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
    TFolderManifest manifest;
    QDirIterator files(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(QLatin1Char('.')) || relative.contains(QStringLiteral("/.")))
            continue;
        manifest[relative] = HashFile(path);
    }
    return manifest;
}

TFolderManifest ReadManifestFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        throw EInOutError(QStringLiteral("\"%1\" is damaged: %2").arg(fileName, error.errorString()));
    TFolderManifest manifest;
    const QJsonObject files = document.object().value(QStringLiteral("files")).toObject();
    for (auto file = files.begin(); file != files.end(); ++file) {
        const QJsonObject entry = file.value().toObject();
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
    MakeFolderPath(QFileInfo(fileName).absolutePath());
    WriteWholeFile(fileName, QJsonDocument(document).toJson(QJsonDocument::Compact));
}

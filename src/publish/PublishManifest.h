#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// The file a folder publish leaves in its output folder: every file it wrote there, and what the item files
// were made from, so a later publish of the same project into the folder rewrites only what changed and
// removes only what it wrote itself.
inline const QString PublishManifestName = QStringLiteral(".pictavo-manifest.json");

struct TManifestFile
{
    qint64 Size = 0;
    QByteArray Sha256;   // hex
    qint64 Modified = 0; // milliseconds since the epoch, as the file system told after the write
};

// One item's files, by the key of everything they were made from.
struct TManifestItem
{
    QByteArray Key;
    QStringList Files; // relative to the output folder
};

// A source file as the publish saw it; the hash, once the file was read, holds while size and time do.
struct TSourceRecord
{
    qint64 Size = 0;
    qint64 Modified = 0;
    QByteArray Hash; // hex; empty when the file was not read
};

struct TPublishManifest
{
    QString Project;                          // the project file the publish came from
    std::map<QString, TManifestFile> Files;   // by path relative to the output folder, "/" separated
    std::map<QString, TManifestItem> Items;   // by item place, see ItemPlace
    std::map<QString, TSourceRecord> Sources; // by absolute path

    QByteArray ToJson() const;
    // Nothing for bytes that are not a whole manifest of this format, or that name a path outside the folder.
    static std::optional<TPublishManifest> FromJson(const QByteArray &json);
};

// The item's place in a publish: its gallery's "res" folder and its number.
QString ItemPlace(const QString &resRelative, int number);

// The manifest of the publish in `outputFolder`; nothing when there is none or it is damaged.
std::optional<TPublishManifest> ReadPublishManifest(const QString &outputFolder);
// Writes the manifest into `outputFolder` under a temporary name first. Raises EInOutError.
void WritePublishManifest(const QString &outputFolder, const TPublishManifest &manifest);

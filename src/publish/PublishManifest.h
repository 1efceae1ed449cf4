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

// No path of the publishing machine is written: the project and the sources stand for theirs by
// TPublishIdentity. A manifest of the first format named them in clear; it is still read, with Revealing set.
struct TPublishManifest
{
    QString Project;                          // the identity of the project file the publish came from
    std::map<QString, TManifestFile> Files;   // by path relative to the output folder, "/" separated
    std::map<QString, TManifestItem> Items;   // by item place, see ItemPlace
    std::map<QString, TSourceRecord> Sources; // by the identity of the file's absolute path
    bool Revealing = false;                   // Project and Sources hold the paths themselves

    QByteArray ToJson() const;
    // Nothing for bytes that are not a whole manifest of a known format, or that name a path outside the folder.
    static std::optional<TPublishManifest> FromJson(const QByteArray &json);
};

// The item's place in a publish: its gallery's "res" folder and its number.
QString ItemPlace(const QString &resRelative, int number);

// A larger file is no manifest of ours: it is not parsed.
constexpr qint64 MaxManifestBytes = 32LL << 20;

// The manifest of the publish in `outputFolder`; nothing when there is none, it is damaged, larger than
// MaxManifestBytes or not a plain file (a link is never followed).
std::optional<TPublishManifest> ReadPublishManifest(const QString &outputFolder);
// Writes the manifest into `temporaryFolder` (the run's own, on the same file system) and moves it into
// `outputFolder`, where it replaces whatever has its name, a link included, without writing through it.
// Raises EInOutError.
void WritePublishManifest(const QString &outputFolder, const TPublishManifest &manifest,
                          const QString &temporaryFolder);

/*
 * Builds the key that decides whether an item's files can be reused: the SHA-256 of a text made
 * from a version string, the item's place, the settings that shape its files, and its stored
 * properties. Properties that only reach the published XML are left out of that text. Each
 * absolute path in the properties is replaced by the file's name and identity from TSourceHashes,
 * which caches one answer per file under FLock. For files outside the working folder the identity
 * is a stamp or a hash, decided from the earlier manifest's records; files inside the working
 * folder are always hashed.
 */
#include "ItemInputKey.h"

#include "PublishItemFiles.h"
#include "model/KPProject.h"
#include "model/XmlSerializer.h"
#include "platform/IUtils.h"
#include "support/FileHash.h"
#include "support/FileStamp.h"

#include <QDir>
#include <QFileInfo>
#include <pugixml.hpp>
#include <sstream>

namespace {
// Raised whenever the way item files are made changes, so earlier publishes are rewritten once.
constexpr char KeyVersion[] = "item files 2";

// Properties that only the published XML carries.
const QSet<QString> &XmlOnlyProperties()
{
    // A function-local static is built once, and that construction is thread-safe.
    static const QSet<QString> names = {QStringLiteral("Title"),
                                        QStringLiteral("Description"),
                                        QStringLiteral("URL"),
                                        QStringLiteral("URLTarget"),
                                        QStringLiteral("LinkType"),
                                        QStringLiteral("TitleColor"),
                                        QStringLiteral("DescriptionColor"),
                                        QStringLiteral("TitleSize"),
                                        QStringLiteral("DescriptionSize"),
                                        QStringLiteral("TextBgColor"),
                                        QStringLiteral("TextBgTransparency"),
                                        QStringLiteral("Musics"),
                                        QStringLiteral("DurationType"),
                                        QStringLiteral("Duration"),
                                        QStringLiteral("GUID")};
    return names;
}

namespace FieldCounting {
// TAnyField converts to any type. It is used only inside the requires check, so the conversion
// needs no body.
struct TAnyField
{
    template <class T> operator T() const;
};

// Counts the fields by trying aggregate initialisation with one more TAnyField each time. For a
// struct of two fields, {A} and {A, A} compile and {A, A, A} does not, so the result is 2.
template <class T, class... Fields> consteval int FieldCount()
{
    if constexpr (requires { T{Fields{}..., TAnyField{}}; })
        return FieldCount<T, Fields..., TAnyField>();
    else
        return int(sizeof...(Fields));
}
} // namespace FieldCounting

// Adding or removing a field changes the count and stops the build until SettingsKey is checked.
static_assert(FieldCounting::FieldCount<TItemFileSettings>() == 9,
              "A new field of TItemFileSettings shapes item files: add it to SettingsKey");

// The working folder only locates the downloads of web items, whose content is hashed with the item; the
// target check, the stop and the progress only guard and report the writes; none of them changes a byte. The
// encoder's threads only share out the work of a conversion: its video shows the same.
QString SettingsKey(const TItemFileSettings &settings)
{
    // Only four of the nine fields go into the key. ForBrowsers is written as 0 or 1.
    return QStringLiteral("thumb %1 quality %2 browsers %3 tiles %4")
        .arg(settings.ThumbnailWidth)
        .arg(settings.PhotoQuality)
        .arg(int(settings.ForBrowsers))
        .arg(settings.TilePictureBox);
}

// A path stands for its file's name and content, so a working folder made anew keeps the key.
QString FileValue(const QString &path, TSourceHashes &sources)
{
    // The file name is part of the value, so renaming a file changes the key even when its content
    // is the same.
    const QString name = QFileInfo(path).fileName();
    const QByteArray identity = sources.Identity(path);
    // A missing or irregular file gives "absent " followed by its name, so the file appearing
    // later changes the key.
    return identity.isEmpty() ? QStringLiteral("absent ") + name
                              : QStringLiteral("file ") + name + QLatin1Char(' ') + QString::fromLatin1(identity);
}

void ReplaceFileValues(pugi::xml_node element, TSourceHashes &sources)
{
    // Only text nodes whose whole value is an absolute path are replaced; relative paths and
    // attributes stay as written.
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata) {
            const QString value = QString::fromUtf8(child.value());
            if (QDir::isAbsolutePath(value))
                child.set_value(FileValue(value, sources).toUtf8().constData());
        } else {
            ReplaceFileValues(child, sources);
        }
    }
}

QByteArray PropertiesKey(const TContentProj &item, TSourceHashes &sources)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("item");
    WriteProperties(item, root);
    // The next sibling is taken before removal, because removing a child makes the loop lose its
    // place.
    for (pugi::xml_node child = root.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (XmlOnlyProperties().contains(QString::fromUtf8(child.name())))
            root.remove_child(child);
        child = next;
    }
    ReplaceFileValues(root, sources);
    std::ostringstream text;
    // Raw format adds no indentation, so the text depends only on the properties.
    document.save(text, "", pugi::format_raw);
    return QByteArray::fromStdString(text.str());
}
} // namespace

TSourceHashes::TSourceHashes(TPublishIdentity identity, QString workingFolder, std::map<QString, TSourceRecord> earlier)
    : FIdentity(std::move(identity)),
      FWorkingFolder(workingFolder.isEmpty() ? QString()
                                             : QDir::cleanPath(QFileInfo(workingFolder).absoluteFilePath())),
      FEarlier(std::move(earlier))
{
}

QByteArray TSourceHashes::Identity(const QString &file)
{
    const QString clean = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    // A file outside the working folder is recorded by the identity of its cleaned absolute path,
    // so different spellings of one path share a record.
    if (FWorkingFolder.isEmpty() || !clean.startsWith(FWorkingFolder + QLatin1Char('/')))
        return SourceIdentity(file, QString::fromLatin1(FIdentity.Of(clean)));
    {
        QMutexLocker lock(&FLock);
        // The lock is released before hashing, so other threads are not held up. Two threads may
        // hash the same file, but both store the same value.
        if (const auto known = FWorkingFiles.find(clean); known != FWorkingFiles.end())
            return known->second;
    }
    // A working-folder file always stands for its SHA-256, or for an empty value when it is not a
    // regular file.
    const QByteArray identity = RegularFileStamp(file, true) ? Sha256OfFile(file) : QByteArray();
    QMutexLocker lock(&FLock);
    FWorkingFiles[clean] = identity;
    return identity;
}

QByteArray TSourceHashes::SourceIdentity(const QString &file, const QString &key)
{
    // The identity is the record's hash when it has one, otherwise a text such as "stamp 1024
    // 5000" made from the size and the time.
    const auto identity = [](const TSourceRecord &record) {
        return record.Hash.isEmpty()
                   ? QByteArray("stamp ") + QByteArray::number(record.Size) + ' ' + QByteArray::number(record.Modified)
                   : record.Hash;
    };
    {
        QMutexLocker lock(&FLock);
        // The first answer for a path is reused for the rest of the publish, even if the file
        // changes meanwhile.
        if (const auto used = FUsed.find(key); used != FUsed.end())
            return identity(used->second);
    }
    const std::optional<TFileStamp> stamp = RegularFileStamp(file, true);
    if (!stamp)
        return {};
    TSourceRecord record{stamp->Size, stamp->Modified, {}};
    // A file that is new to the manifest keeps the stamp form. For a known file, the earlier hash
    // is carried over when its stamp is unchanged (empty after Conceal, which gives the stamp form
    // again); a changed stamp makes the file be read and hashed.
    if (const auto earlier = FEarlier.find(key); earlier != FEarlier.end()) {
        const bool same = earlier->second.Size == record.Size && earlier->second.Modified == record.Modified;
        // the content's hash too stays in the output folder only as an identity
        record.Hash = same ? earlier->second.Hash : FIdentity.Of(Sha256OfFile(file));
    }
    QMutexLocker lock(&FLock);
    FUsed[key] = record;
    return identity(record);
}

std::map<QString, TSourceRecord> TSourceHashes::Used() const
{
    QMutexLocker lock(&FLock);
    // A copy is returned under the lock, so the caller may use it while other threads continue.
    return FUsed;
}

QByteArray ItemInputKey(const TContentProj &item, int number, const QString &resRelative,
                        const TItemFileSettings &settings, TSourceHashes &sources)
{
    // Newlines separate the parts, so one part cannot run into the next.
    QByteArray key = QByteArray(KeyVersion) + '\n' + ItemPlace(resRelative, number).toUtf8() + '\n' +
                     SettingsKey(settings).toUtf8() + '\n' + PropertiesKey(item, sources) + '\n';
    // A web item is made from its download.
    if (IsWebAddress(item.FileName))
        key += FileValue(settings.WorkingFolder + QStringLiteral("URLRES/") + UrlFileName(item.FileName), sources)
                   .toUtf8();
    // The key is the hash of the whole text, so it has a fixed length whatever the item holds.
    return Sha256OfBytes(key);
}

#pragma once

#include "PublishIdentity.h"
#include "PublishManifest.h"

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <QString>

class TContentProj;
struct TItemFileSettings;

// What the source files of one publish hold. A file new to the publishes into the folder stands for its size
// and time, so a first publish reads no source just for this; a file whose size or time changed since the
// earlier publish is read and stands for its SHA-256 from then on, so a file touched but unchanged keeps its
// items once its content is known. The records go by the identity of the file's path, never the path.
// A file of the working folder, which every load of the project makes anew, always stands for its content,
// so a publish from another working folder keeps the items. Safe on several threads.
class TSourceHashes
{
public:
    // `earlier`: the records of the earlier publish, by the identity of the path.
    TSourceHashes(TPublishIdentity identity, QString workingFolder, std::map<QString, TSourceRecord> earlier = {});

    // Empty when `file` is not a regular file.
    QByteArray Identity(const QString &file);
    // The records of every source file hashed through this object, by the identity of the path, for the
    // next publish.
    std::map<QString, TSourceRecord> Used() const;

private:
    QByteArray SourceIdentity(const QString &file, const QString &key);

    const TPublishIdentity FIdentity;
    const QString FWorkingFolder; // cleaned, without a trailing separator
    const std::map<QString, TSourceRecord> FEarlier;
    mutable QMutex FLock;
    std::map<QString, TSourceRecord> FUsed;      // by identity
    std::map<QString, QByteArray> FWorkingFiles; // by path
};

// A hash of everything item `number`'s files are made from: its place, the settings, every stored property
// of the item besides those that reach only the XML (titles, texts, links, music, durations), and the
// content of every local file the item names (see TSourceHashes). The same key means the same files, byte for
// byte.
QByteArray ItemInputKey(const TContentProj &item, int number, const QString &resRelative,
                        const TItemFileSettings &settings, TSourceHashes &sources);

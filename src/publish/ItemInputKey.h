#pragma once

#include "PublishManifest.h"

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <QString>

class TContentProj;
struct TItemFileSettings;

// Content hashes of source files for one publish. A file whose size and time are those of its record in the
// earlier publish keeps the recorded hash; any other file is read and hashed. Safe on several threads.
class TSourceHashes
{
public:
    explicit TSourceHashes(std::map<QString, TSourceRecord> earlier = {}) : FEarlier(std::move(earlier)) {}

    // Empty when `file` is not a regular file.
    QByteArray Hash(const QString &file);
    // The records of every file hashed through this object, for the next publish.
    std::map<QString, TSourceRecord> Used() const;

private:
    const std::map<QString, TSourceRecord> FEarlier;
    mutable QMutex FLock;
    std::map<QString, TSourceRecord> FUsed;
};

// A hash of everything item `number`'s files are made from: its place, the settings, every stored property
// of the item besides those that reach only the XML (titles, texts, links, music, durations), and the
// content of every local file the item names. The same key means the same files, byte for byte.
QByteArray ItemInputKey(const TContentProj &item, int number, const QString &resRelative,
                        const TItemFileSettings &settings, TSourceHashes &sources);

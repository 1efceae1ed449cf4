#pragma once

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
// items once its content is known. Safe on several threads.
class TSourceHashes
{
public:
    explicit TSourceHashes(std::map<QString, TSourceRecord> earlier = {}) : FEarlier(std::move(earlier)) {}

    // Empty when `file` is not a regular file.
    QByteArray Identity(const QString &file);
    // The records of every file hashed through this object, for the next publish.
    std::map<QString, TSourceRecord> Used() const;

private:
    const std::map<QString, TSourceRecord> FEarlier;
    mutable QMutex FLock;
    std::map<QString, TSourceRecord> FUsed;
};

// A hash of everything item `number`'s files are made from: its place, the settings, every stored property
// of the item besides those that reach only the XML (titles, texts, links, music, durations), and the
// content of every local file the item names (see TSourceHashes). The same key means the same files, byte for
// byte.
QByteArray ItemInputKey(const TContentProj &item, int number, const QString &resRelative,
                        const TItemFileSettings &settings, TSourceHashes &sources);

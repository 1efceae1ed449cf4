#pragma once

#include "support/Exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// The readers take file names, so each input goes through a private folder, removed at exit.
inline QString FuzzPath(const char *name)
{
    static const QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1(name));
}

inline QByteArray FuzzFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Any bytes either fail to load with an error, or load; what loaded is saved, loaded into a fresh object
// and saved again, and both saves must hold the same bytes.
template <class TDocument> void CheckRoundTrip(const uint8_t *data, size_t size)
{
    const QString input = FuzzPath("input.xml"), first = FuzzPath("first.xml"), second = FuzzPath("second.xml");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            __builtin_trap();
    }
    TDocument loaded;
    try {
        loaded.LoadFromFile(input);
    } catch (const Exception &) {
        return;
    }
    loaded.SaveToFile(first);
    TDocument again;
    again.LoadFromFile(first);
    again.SaveToFile(second);
    if (FuzzFileBytes(first) != FuzzFileBytes(second))
        __builtin_trap();
}

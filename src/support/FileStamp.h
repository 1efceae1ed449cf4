#pragma once

#include <QString>
#include <optional>

// Size and modification time of a regular file, from one status call (no time zone work).
struct TFileStamp
{
    qint64 Size = 0;
    qint64 Modified = 0; // milliseconds since the epoch
};

// Nothing when `path` is not a regular file; a symbolic link counts as one only when `followLinks`.
std::optional<TFileStamp> RegularFileStamp(const QString &path, bool followLinks);

/*
 * Reads a regular file's size and its modification time in milliseconds with a single stat or
 * lstat call.
 */
#include "FileStamp.h"

#include <QFile>
#include <sys/stat.h>

std::optional<TFileStamp> RegularFileStamp(const QString &path, bool followLinks)
{
    struct stat status
    {
    };
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0 ||
        !S_ISREG(status.st_mode))
        return std::nullopt;
    // Nanoseconds are truncated: 5 s and 250,999,999 ns give 5250 ms.
    return TFileStamp{qint64(status.st_size),
                      qint64(status.st_mtim.tv_sec) * 1000 + qint64(status.st_mtim.tv_nsec) / 1000000};
}

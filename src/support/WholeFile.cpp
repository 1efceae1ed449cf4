#include "WholeFile.h"

#include "ErrorText.h"
#include "Exceptions.h"
#include "StreamCopy.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cerrno>

void WriteWholeFile(const QString &fileName, const QByteArray &data)
{
    WriteFileThrough(fileName, [&](QIODevice &file) { return file.write(data) == data.size(); });
}

void WriteFileThrough(const QString &fileName, const std::function<bool(QIODevice &)> &write)
{
    // Unbuffered, so a short write (disk full, size limit) shows in the count: a buffered QSaveFile would
    // commit the truncated file as a success.
    QSaveFile file(fileName);
    errno = 0;
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && write(file);
    const int writeError = errno;
    if (!written || !file.commit()) {
        const QString reason = ShortWriteText(file, written ? errno : writeError);
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
    }
}

void ReplaceFileWithCopy(const QString &source, const QString &target)
{
    // Streamed, so a large video never sits whole in memory.
    WriteFileThrough(target, [&](QIODevice &file) {
        AppendFile(file, source);
        return true;
    });
}

void MakeFolderPath(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(folder));
}

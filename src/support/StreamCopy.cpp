/*
 * Copies bytes between Qt devices in chunks of at most 1 MiB. Any failed or short read or write
 * becomes an EInOutError naming the device, by file name when it is a file device. AppendFile
 * opens the source through TRegularFile and copies as many bytes as its size. CopyFileFresh
 * deletes the target first, opens it unbuffered and appends the source to it.
 */
#include "StreamCopy.h"

#include "ErrorText.h"
#include "Exceptions.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace {
constexpr qint64 ChunkSize = 1 << 20;

QString DeviceName(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    return file ? file->fileName() : QStringLiteral("(stream)");
}
} // namespace

void CopyBytes(QIODevice &source, QIODevice &target, qint64 size)
{
    // The buffer takes the smaller of the request and one chunk: a 10-byte copy allocates 10
    // bytes, while a 3 MiB copy reuses one 1 MiB buffer three times.
    QByteArray chunk(std::min(size, ChunkSize), Qt::Uninitialized);
    while (size > 0) {
        const qint64 read = source.read(chunk.data(), std::min(size, ChunkSize));
        // A return of 0 means the source ended before `size` bytes came and is reported as cut
        // short; a negative one carries the device's own error text.
        if (read <= 0)
            throw EInOutError(
                QStringLiteral("Cannot read \"%1\": %2")
                    .arg(DeviceName(source), read < 0 ? source.errorString() : QStringLiteral("cut short")));
        // Cleared so that the code read after a failed write belongs to this write, not to an
        // earlier call.
        errno = 0;
        if (target.write(chunk.constData(), read) != read) {
            const int error = errno;
            throw EInOutError(
                QStringLiteral("Cannot write \"%1\": %2").arg(DeviceName(target), ShortWriteText(target, error)));
        }
        size -= read;
    }
}

qint64 AppendFile(QIODevice &target, const QString &source)
{
    TRegularFile input(source);
    if (const QString failure = input.OpenRegular(); !failure.isEmpty())
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(source, failure));
    // The size is taken once at open; if the file shrinks afterwards, the copy fails as cut short.
    const qint64 size = input.size();
    CopyBytes(input, target, size);
    return size;
}

void CopyFileFresh(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw EInOutError(QStringLiteral("Cannot replace \"%1\".").arg(target));
    QFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, output.errorString()));
    AppendFile(output, source);
}

/*
 * Reads the packaged files' trailing layouts from the end of a span backwards and writes their
 * lengths. Each trailing part is followed by its 4-byte length, so a reader takes the length just
 * before the end and places the part in front of it. ReadMergedLayout chains three such steps,
 * each starting 4 bytes before the part found last, and gives the player whatever remains at the
 * front. The screensaver and projector readers check their fixed trailers the same way. Every
 * length is range-checked against the span before a span is built, and any failure raises
 * ELayoutError.
 */
#include "TrailingLayout.h"

#include "LayoutError.h"

#include <QtEndian>
#include <zlib.h>

namespace {
quint32 ReadLengthAt(QIODevice &file, qint64 offset)
{
    uchar bytes[4];
    // A failed seek and a short read both mean the 4 bytes are not all there.
    if (!file.seek(offset) || file.read(reinterpret_cast<char *>(bytes), 4) != 4)
        throw ELayoutError(QStringLiteral("The file is cut short: its trailing layout cannot be read."));
    return qFromLittleEndian<quint32>(bytes);
}

// The part of `size` bytes that ends where a length field starts, inside `within`.
TFileSpan PartBefore(QIODevice &file, qint64 lengthOffset, TFileSpan within, const char *what)
{
    // Earlier parts have already used up the span, so there is no room left even for this length
    // field.
    if (lengthOffset < within.Offset)
        throw ELayoutError(QStringLiteral("The file carries no %1.").arg(QLatin1String(what)));
    const qint64 size = ReadLengthAt(file, lengthOffset);
    // This keeps the part from starting before the span. With within {0, 100} and the length at
    // 96, a size of 96 gives {0, 96}, while 97 is refused.
    if (size > lengthOffset - within.Offset)
        throw ELayoutError(QStringLiteral("The length of the %1 runs past the start of the file; the file is "
                                          "damaged or carries no gallery.")
                               .arg(QLatin1String(what)));
    return {lengthOffset - size, size};
}

// The CRC-32 of the screensaver's two lengths as they are stored.
quint32 TableChecksum(qint64 hostSize, qint64 exeSize)
{
    uchar table[8];
    // The checksum covers the lengths exactly as WriteLength stores them: host first, then exe,
    // each as a 32-bit little-endian value.
    qToLittleEndian<quint32>(quint32(hostSize), table);
    qToLittleEndian<quint32>(quint32(exeSize), table + 4);
    // crc32(0, nullptr, 0) is zlib's initial CRC value.
    return quint32(crc32(crc32(0, nullptr, 0), table, sizeof table));
}
} // namespace

TFileSpan WholeDevice(const QIODevice &file)
{
    return {0, file.size()};
}

TMergedLayout ReadMergedLayout(QIODevice &file, TFileSpan within)
{
    TMergedLayout layout;
    layout.ProjectText = PartBefore(file, within.End() - 4, within, "project text");
    // The length of the gallery XML sits just before the project text, 4 bytes ahead of its
    // offset.
    layout.GalleryXml = PartBefore(file, layout.ProjectText.Offset - 4, within, "gallery.xml");
    layout.ProjectorTail = PartBefore(file, layout.GalleryXml.Offset - 4, within, "projector tail");
    // The player runs from the start of the span up to the projector tail.
    layout.Player = {within.Offset, layout.ProjectorTail.Offset - within.Offset};
    return layout;
}

TScreensaverLayout ReadScreensaverLayout(QIODevice &file, TFileSpan within)
{
    if (within.Size < 8)
        throw ELayoutError(QStringLiteral("The file carries no screensaver."));
    const qint64 hostSize = ReadLengthAt(file, within.End() - 8);
    const qint64 exeSize = ReadLengthAt(file, within.End() - 4);
    const qint64 parts = hostSize + exeSize;
    // With a checksum the span holds host + exe + 12 bytes; without one it holds host + exe + 8.
    // Because the two totals differ by 4, only one of them can match. For example, a host of 600,
    // an exe of 400 and a span of 1012 is the checked form.
    const bool checked = parts == within.Size - 12;
    if (checked && ReadLengthAt(file, within.End() - 12) != TableChecksum(hostSize, exeSize))
        throw ELayoutError(QStringLiteral("The screensaver's table of lengths does not match its checksum; the file "
                                          "is damaged."));
    // files written before the checksum end with the two lengths alone
    if (!checked && parts != within.Size - 8)
        throw ELayoutError(QStringLiteral("The screensaver's lengths do not match its file; the file is damaged "
                                          "or carries no screensaver."));
    // The host starts the span and the EXE follows it directly.
    return {{within.Offset, hostSize}, {within.Offset + hostSize, exeSize}};
}

TProjectorLayout ReadProjectorLayout(QIODevice &file, TFileSpan within)
{
    // The mark sits 8 bytes from the end and the movie's length in the last 4 bytes.
    if (within.Size < 8 || ReadLengthAt(file, within.End() - 8) != ProjectorTailMark)
        throw ELayoutError(QStringLiteral("The file carries no movie."));
    const qint64 size = ReadLengthAt(file, within.End() - 4);
    // Limiting the size to Size - 8 keeps the movie from starting before the span. Everything in
    // front of the movie is the projector.
    if (size > within.Size - 8)
        throw ELayoutError(QStringLiteral("The length of the movie runs past the start of the file; the file is "
                                          "damaged."));
    const TFileSpan movie{within.End() - 8 - size, size};
    return {{within.Offset, movie.Offset - within.Offset}, movie};
}

QByteArray ReadSpan(QIODevice &file, TFileSpan span)
{
    // Bounds are checked against the whole device, not against any layout span.
    if (span.Offset < 0 || span.Size < 0 || span.End() > file.size() || !file.seek(span.Offset))
        throw ELayoutError(QStringLiteral("A part of the file lies outside it; the file is damaged."));
    QByteArray data = file.read(span.Size);
    if (data.size() != span.Size)
        throw ELayoutError(QStringLiteral("The file is cut short."));
    return data;
}

void WriteLength(QIODevice &file, qint64 length)
{
    // LayoutSizeLimit is the largest value a quint32 holds, so the cast below never truncates.
    if (length < 0 || length > LayoutSizeLimit)
        throw ELayoutError(
            QStringLiteral("A part of %1 bytes is too large for a packed file (4 GB at most).").arg(length));
    uchar bytes[4];
    qToLittleEndian<quint32>(quint32(length), bytes);
    if (file.write(reinterpret_cast<const char *>(bytes), 4) != 4)
        throw EInOutError(QStringLiteral("Cannot write: %1").arg(file.errorString()));
}

void WriteScreensaverTable(QIODevice &file, qint64 hostSize, qint64 exeSize)
{
    // The order written here is checksum, host, exe. The reader expects exactly this: exe at
    // End-4, host at End-8 and the checksum at End-12.
    WriteLength(file, TableChecksum(hostSize, exeSize));
    WriteLength(file, hostSize);
    WriteLength(file, exeSize);
}

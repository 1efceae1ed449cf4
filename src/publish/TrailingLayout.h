#pragma once

#include <QIODevice>
#include <QString>
#include <QtGlobal>

// The layouts the packaging appends to a program file and the programs read back from their own end.
// Every length is a 32-bit little-endian unsigned number.

// Marks a projector tail: the movie in front of it belongs to the projector.
inline constexpr quint32 ProjectorTailMark = 0xFA123456;
// Offsets and lengths are 32-bit: no packed file may pass this size.
inline constexpr qint64 LayoutSizeLimit = 0xFFFFFFFFLL;

// A part of a file: where it starts and how long it is.
struct TFileSpan
{
    qint64 Offset = 0;
    qint64 Size = 0;
    qint64 End() const { return Offset + Size; }
};

// The merged EXE: the player, the media blobs, then each trailing part followed by its length.
struct TMergedLayout
{
    TFileSpan Player; // the player program and the blobs after it
    TFileSpan ProjectorTail;
    TFileSpan GalleryXml;
    TFileSpan ProjectText;
};

// The screensaver: the host program, the merged EXE, the CRC-32 of the two lengths, the two lengths.
// Files written before the checksum end with the two lengths alone; they are still read.
struct TScreensaverLayout
{
    TFileSpan Host;
    TFileSpan Exe;
};

// The projector tail: the projector program, the movie, the mark, the movie's length.
struct TProjectorLayout
{
    TFileSpan Projector;
    TFileSpan Movie;
};

// Each reader looks only inside `within` of the device and raises ELayoutError (an EInOutError) when a
// length is out of range or the file is cut: a damaged file never leads to a read outside the span.
TMergedLayout ReadMergedLayout(QIODevice &file, TFileSpan within);
TScreensaverLayout ReadScreensaverLayout(QIODevice &file, TFileSpan within);
TProjectorLayout ReadProjectorLayout(QIODevice &file, TFileSpan within);
// The whole device as a span.
TFileSpan WholeDevice(const QIODevice &file);

// Reads `span`, raising when the device gives less.
QByteArray ReadSpan(QIODevice &file, TFileSpan span);

// Writes a length as four little-endian bytes; raises when it does not fit in 32 bits.
void WriteLength(QIODevice &file, qint64 length);
// Writes the screensaver's table after the host and the EXE: the checksum and the two lengths.
void WriteScreensaverTable(QIODevice &file, qint64 hostSize, qint64 exeSize);

/*
 * Keeps one movie as its raw 8-byte header (signature, version, little-endian file length), the
 * frame size, rate and count, and an opaque body. Read resets the object and peeks at the
 * signature; for "CWS" it inflates the rest into memory and parses the frame header from a
 * QBuffer. The header-only readers cap inflation at MaxFrameHeaderBytes. WriteMovie rebuilds the
 * frame header, then sets the length, signature and a minimum version before writing, and deflates
 * when the movie is compressed. Load opens the file and adds its name to read and decompression
 * errors.
 */
#include "uSWFStreamReader.h"

#include "SWFInflate.h"
#include "support/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <limits>
#include <zlib.h>

namespace {
constexpr uint8_t DefaultVersion = 8;
constexpr int TwipsPerPixel = 20;

int32_t StageEdge(int32_t origin, int pixels)
{
    // The edge is computed in int64 to catch overflow. With origin 0 and 800 pixels, the edge is
    // 16000 twips.
    const int64_t edge = static_cast<int64_t>(pixels) * TwipsPerPixel + origin;
    if (edge < std::numeric_limits<int32_t>::min() || edge > std::numeric_limits<int32_t>::max())
        throw EConvertError(QStringLiteral("The stage size %1 pixels is too large for a movie").arg(pixels));
    return static_cast<int32_t>(edge);
}

void WriteAll(QIODevice &stream, const char *data, qint64 size)
{
    if (stream.write(data, size) != size)
        throw EInOutError(QStringLiteral("Cannot write the movie data: %1").arg(stream.errorString()));
}

QByteArray Deflate(const QByteArray &data)
{
    // compressBound gives the worst-case output size; compress2 lowers `size` to the real length,
    // and the truncate below then trims the buffer.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int result =
        compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    if (result != Z_OK)
        throw EInOutError(QStringLiteral("Cannot compress the movie: %1").arg(QString::fromLatin1(zError(result))));
    packed.truncate(static_cast<qsizetype>(size));
    return packed;
}
} // namespace

TSWFStreamReader::TSWFStreamReader()
{
    Reset();
}

TSWFStreamReader::TSWFStreamReader(const QString &fileName) : TSWFStreamReader()
{
    LoadMovie(fileName);
}

void TSWFStreamReader::Reset()
{
    FCompressed = false;
    FValid = false;
    FBody.clear();
    FHeader = {};
    SetSignature("FWS");
    // A fresh object is an uncompressed movie of version 8 with a file length of 0.
    FHeader[3] = DefaultVersion;
    FFrameSize = {};
    FFrameRate = 0;
    FFrameCount = 0;
}

QByteArray TSWFStreamReader::Signature() const
{
    return QByteArray(reinterpret_cast<const char *>(FHeader.data()), 3);
}

void TSWFStreamReader::SetSignature(const char *signature)
{
    for (int i = 0; i < 3; ++i)
        FHeader[i] = static_cast<uint8_t>(signature[i]);
}

uint32_t TSWFStreamReader::FileLength() const
{
    // Byte 7 is widened before shifting by 24 so the result stays unsigned.
    return FHeader[4] | (FHeader[5] << 8) | (FHeader[6] << 16) | (static_cast<uint32_t>(FHeader[7]) << 24);
}

void TSWFStreamReader::SetFileLength(uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        FHeader[4 + i] = static_cast<uint8_t>(length >> (8 * i));
}

void TSWFStreamReader::LoadMovie(const QString &fileName)
{
    Load(fileName, true);
}

void TSWFStreamReader::LoadMovieHeader(const QString &fileName)
{
    Load(fileName, false);
}

void TSWFStreamReader::ReadMovie(QIODevice &stream)
{
    Read(stream, true);
}

void TSWFStreamReader::ReadMovieHeader(QIODevice &stream)
{
    Read(stream, false);
}

void TSWFStreamReader::Load(const QString &fileName, bool withBody)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open the movie %1: %2").arg(fileName, file.errorString()));
    try {
        // Only decompression and read errors gain the file name; other exceptions pass through
        // unchanged.
        Read(file, withBody);
    } catch (const EDecompressionError &error) {
        throw EDecompressionError(fileName + QStringLiteral(": ") + error.Message());
    } catch (const EReadError &error) {
        throw EReadError(fileName + QStringLiteral(": ") + error.Message());
    }
}

void TSWFStreamReader::ReadFrameHeader(QIODevice &stream)
{
    TBitsEngine bits(stream);
    // ReadRect leaves the stream on a byte boundary, so the rate and count are read as
    // little-endian words.
    FFrameSize = bits.ReadRect();
    FFrameRate = bits.ReadWord();
    FFrameCount = bits.ReadWord();
}

void TSWFStreamReader::Read(QIODevice &stream, bool withBody)
{
    Reset();
    // A random-access device is always read from its start; a sequential one is read from where it
    // stands.
    if (!stream.isSequential() && !stream.seek(0))
        throw EReadError(QStringLiteral("The movie data cannot be read from the start"));
    // peek consumes nothing. A stream that does not start with either signature leaves the object
    // reset, with Valid false.
    const QByteArray start = stream.peek(8);
    if (start.size() < 4 || !(start.startsWith("FWS") || start.startsWith("CWS")))
        return;
    // A known signature followed by fewer than 8 bytes counts as a truncated movie, not as a file
    // that is not a movie.
    if (start.size() < 8)
        throw EReadError(QStringLiteral("The movie header is truncated: %1 of 8 bytes").arg(start.size()));
    FValid = true;
    FCompressed = start.startsWith("CWS");
    stream.read(reinterpret_cast<char *>(FHeader.data()), 8);
    try {
        if (!FCompressed) {
            ReadFrameHeader(stream);
            if (withBody)
                FBody = stream.readAll();
            return;
        }
        // The inflated data is everything after the 8-byte header. The header's length goes along
        // with it, and a header-only read limits the output to MaxFrameHeaderBytes.
        QByteArray inflated = InflateMovieData(stream, FileLength(), withBody ? -1 : MaxFrameHeaderBytes);
        QBuffer content(&inflated);
        content.open(QIODevice::ReadOnly);
        ReadFrameHeader(content);
        if (withBody)
            FBody = content.readAll();
    } catch (const EReadError &) {
        throw EReadError(QStringLiteral("The movie header is truncated: the frame size, rate or count is missing"));
    }
}

void TSWFStreamReader::SetStageWidth(int pixels)
{
    FFrameSize.Right = StageEdge(FFrameSize.Left, pixels);
}

void TSWFStreamReader::SetStageHeight(int pixels)
{
    FFrameSize.Bottom = StageEdge(FFrameSize.Top, pixels);
}

int TSWFStreamReader::HeaderSize() const
{
    const int bits = TBitsEngine::RectFieldBits(FFrameSize.Left, FFrameSize.Right, FFrameSize.Top, FFrameSize.Bottom);
    // The 8-byte header plus rate and count make 12 bytes, and the RECT is rounded up to whole
    // bytes. With 15-bit fields, (5 + 60 + 7) / 8 = 9 bytes, so the header size is 21.
    return 12 + (5 + 4 * bits + 7) / 8;
}

QByteArray TSWFStreamReader::FrameHeaderAndBody() const
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    TBitsEngine bits(buffer);
    // Ordering each pair keeps Xmin <= Xmax and Ymin <= Ymax even if the edges were set the other
    // way round.
    bits.WriteRect(std::min(FFrameSize.Left, FFrameSize.Right), std::max(FFrameSize.Left, FFrameSize.Right),
                   std::min(FFrameSize.Top, FFrameSize.Bottom), std::max(FFrameSize.Top, FFrameSize.Bottom));
    for (const uint16_t word : {FFrameRate, FFrameCount}) {
        // Rate and count are written low byte first.
        const char bytes[2] = {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
        buffer.write(bytes, 2);
    }
    buffer.write(FBody);
    return data;
}

void TSWFStreamReader::WriteMovie(QIODevice &stream)
{
    const QByteArray tail = FrameHeaderAndBody();
    // The length counts the header plus the uncompressed tail, even when the payload written below
    // is deflated.
    const qint64 length = 8 + static_cast<qint64>(tail.size());
    if (length > std::numeric_limits<uint32_t>::max())
        throw EInOutError(QStringLiteral("The movie is too large to be written"));
    SetFileLength(static_cast<uint32_t>(length));
    SetSignature(FCompressed ? "CWS" : "FWS");
    // A compressed movie is given at least version 6; a higher version is kept.
    if (FCompressed && FHeader[3] < FirstCompressedVersion)
        FHeader[3] = FirstCompressedVersion;
    WriteAll(stream, reinterpret_cast<const char *>(FHeader.data()), 8);
    const QByteArray payload = FCompressed ? Deflate(tail) : tail;
    WriteAll(stream, payload.constData(), payload.size());
}

void TSWFStreamReader::SaveMovie(const QString &fileName)
{
    // The whole movie is built in memory before WriteWholeFile is called.
    QBuffer movie;
    movie.open(QIODevice::WriteOnly);
    WriteMovie(movie);
    WriteWholeFile(fileName, movie.data());
}

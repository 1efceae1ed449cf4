/*
 * Copies a movie with a new stage size by rewriting only its frame header and streaming everything
 * else in 64 KiB chunks. The 8-byte file header gives the format, version and length; a compressed
 * body is read through TMovieInflater. The first bytes are parsed for the frame rectangle, rate
 * and count, and a new frame header is built from them. The new file header's length is computed
 * from the new frame header size. The output goes through QSaveFile, so the target is replaced
 * only when every step succeeded.
 */
#include "MovieStageCopy.h"

#include "SWFInflate.h"
#include "uSWFStreamReader.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace {
constexpr qsizetype ChunkSize = 64 * 1024;

using TPull = std::function<qsizetype(char *data, qsizetype maxSize)>;

void WriteAll(QIODevice &target, const char *data, qsizetype size)
{
    if (target.write(data, size) != size)
        throw EInOutError(QStringLiteral("Cannot write the movie data: %1").arg(target.errorString()));
}

// Deflates what it is given straight into the target.
class TDeflater
{
public:
    explicit TDeflater(QIODevice &target) : FTarget(target)
    {
        if (deflateInit(&FStream, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw EInOutError(QStringLiteral("Cannot compress the movie"));
    }
    ~TDeflater() { deflateEnd(&FStream); }
    TDeflater(const TDeflater &) = delete;
    TDeflater &operator=(const TDeflater &) = delete;

    void Write(const char *data, qsizetype size) { Run(data, size, Z_NO_FLUSH); }
    void Finish() { Run(nullptr, 0, Z_FINISH); }

private:
    void Run(const char *data, qsizetype size, int flush)
    {
        // zlib's input pointer is not const; the cast is needed only to assign it.
        FStream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        FStream.avail_in = static_cast<uInt>(size);
        int result = Z_OK;
        // Output is drained until deflate leaves room in the buffer, and, when finishing, until it
        // reports the end of the stream.
        do {
            FStream.next_out = reinterpret_cast<Bytef *>(FOutput);
            FStream.avail_out = sizeof FOutput;
            result = deflate(&FStream, flush);
            if (result == Z_STREAM_ERROR)
                throw EInOutError(QStringLiteral("Cannot compress the movie"));
            WriteAll(FTarget, FOutput, qsizetype(sizeof FOutput - FStream.avail_out));
        } while (FStream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    QIODevice &FTarget;
    z_stream FStream{};
    char FOutput[ChunkSize];
};

// Stops early at the end of the data, so the result may be shorter than count.
QByteArray PullUpTo(const TPull &pull, qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < count) {
        const qsizetype read = pull(bytes.data() + got, count - got);
        if (read <= 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

// The frame size, rate and count read from the start of the tag data; `start` keeps what follows them.
TSWFStreamReader ReadFrameHeader(QByteArray &start, int width, int height)
{
    QBuffer buffer(&start);
    buffer.open(QIODevice::ReadOnly);
    TBitsEngine bits(buffer);
    TSWFStreamReader movie;
    try {
        movie.SetFrameSize(bits.ReadRect());
        movie.SetFrameRate(bits.ReadWord());
        movie.SetFrameCount(bits.ReadWord());
    } catch (const EReadError &) {
        throw EReadError(QStringLiteral("The movie header is truncated: the frame size, rate or count is missing"));
    }
    movie.SetStageWidth(width);
    movie.SetStageHeight(height);
    // The parsed bytes are removed, so start keeps only the tag data that follows them.
    start.remove(0, buffer.pos());
    return movie;
}

QByteArray NewFrameHeader(TSWFStreamReader &movie)
{
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    movie.WriteMovie(written);
    // The first 8 bytes, where the file header goes, are dropped; MovieHeader supplies the file
    // header.
    return written.data().mid(8);
}

QByteArray MovieHeader(bool compressed, uint8_t version, qint64 length)
{
    // The length field holds 32 bits, so a longer movie cannot be described.
    if (length > std::numeric_limits<uint32_t>::max())
        throw EInOutError(QStringLiteral("The movie is too large to be written"));
    if (compressed)
        version = std::max(version, TSWFStreamReader::FirstCompressedVersion);
    QByteArray header(compressed ? "CWS" : "FWS");
    header.append(char(version));
    // The length is written low byte first: 1000 (0x3E8) becomes E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        header.append(char(quint32(length) >> (8 * i)));
    return header;
}

void Copy(const TPull &pull, const std::function<void(const char *, qsizetype)> &write)
{
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    for (qsizetype read; (read = pull(chunk.data(), ChunkSize)) > 0;)
        write(chunk.constData(), read);
}
} // namespace

void StreamMovieWithStageSize(const QString &source, const QString &target, int width, int height)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open the movie %1: %2").arg(source, input.errorString()));
    const QByteArray header = input.read(8);
    const bool compressed = header.startsWith("CWS");
    if (header.size() < 8 || !(compressed || header.startsWith("FWS")))
        throw EReadError(QStringLiteral("%1: the movie header is missing or truncated").arg(source));
    // The declared length counts the whole uncompressed file, including its 8-byte header.
    const uint32_t declared =
        uint8_t(header[4]) | uint8_t(header[5]) << 8 | uint8_t(header[6]) << 16 | uint32_t(uint8_t(header[7])) << 24;

    std::optional<TMovieInflater> inflater;
    // Both lambdas capture input and inflater by reference, and both outlive every call made
    // through pull.
    TPull pull = [&](char *data, qsizetype size) { return qsizetype(input.read(data, size)); };
    if (compressed) {
        inflater.emplace(input, declared);
        pull = [&](char *data, qsizetype size) { return inflater->Read(data, size); };
    }
    QByteArray start = PullUpTo(pull, TSWFStreamReader::MaxFrameHeaderBytes);
    const qsizetype startSize = start.size();
    TSWFStreamReader movie = ReadFrameHeader(start, width, height);
    // The number of bytes the original frame header took, which may differ from the size of the
    // rebuilt one.
    const qint64 frameHeaderSize = startSize - start.size();
    const QByteArray frameHeader = NewFrameHeader(movie);
    // What follows the frame header: as much as the file holds, or for a compressed movie what its header gives.
    const qint64 rest = compressed ? qint64(declared) - 8 - frameHeaderSize : input.size() - 8 - frameHeaderSize;

    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, output.errorString()));
    // The new length takes the rebuilt frame header's size, since the new rectangle can need more
    // or fewer bytes.
    const QByteArray newHeader = MovieHeader(compressed, uint8_t(header[3]), 8 + frameHeader.size() + rest);
    WriteAll(output, newHeader.constData(), newHeader.size());
    if (compressed) {
        TDeflater deflater(output);
        const auto write = [&](const char *data, qsizetype size) { deflater.Write(data, size); };
        write(frameHeader.constData(), frameHeader.size());
        write(start.constData(), start.size());
        Copy(pull, write);
        // The inflater's completeness check runs before the deflate stream is finished and before
        // the file is committed.
        inflater->CheckComplete();
        deflater.Finish();
    } else {
        const auto write = [&](const char *data, qsizetype size) { WriteAll(output, data, size); };
        write(frameHeader.constData(), frameHeader.size());
        write(start.constData(), start.size());
        Copy(pull, write);
    }
    // Until commit, the target file is untouched. If an exception leaves before this point,
    // QSaveFile discards what was written.
    if (!output.commit())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, output.errorString()));
}

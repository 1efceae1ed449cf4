/*
 * Inflates the zlib data that follows the 8-byte header of a compressed movie. TMovieInflater owns
 * a z_stream and pulls input from the device 64 KiB at a time. It stops at FWanted, that is
 * fileLength - 8 bytes, or at the stream's end, whichever comes first. Read can be called
 * repeatedly, and CheckComplete afterwards raises when the data ended early. InflateMovieData
 * drives one inflater, growing its buffer by at most a chunk per call.
 */
#include "SWFInflate.h"

#include "uSWFStreamReader.h"

#include <algorithm>

namespace {
constexpr qsizetype ChunkSize = 64 * 1024;
// The header length counts toward fileLength, e.g. a file length of 1000 leaves 992 bytes to
// inflate.
constexpr uint32_t HeaderBytes = 8;

QString ZlibText(const z_stream &zs, int result)
{
    // zlib's own message for the stream is preferred; zError gives the generic text for the result
    // code otherwise.
    return QString::fromLatin1(zs.msg ? zs.msg : zError(result));
}
} // namespace

TMovieInflater::TMovieInflater(QIODevice &stream, uint32_t fileLength) : FSource(stream)
{
    if (fileLength < HeaderBytes)
        throw EDecompressionError(QStringLiteral("The movie header gives a file length of %1 bytes").arg(fileLength));
    // The check above keeps this subtraction from wrapping.
    FWanted = static_cast<qsizetype>(fileLength - HeaderBytes);
    const int result = inflateInit(&FStream);
    if (result != Z_OK)
        throw EDecompressionError(QStringLiteral("Cannot start decompression: %1").arg(ZlibText(FStream, result)));
}

TMovieInflater::~TMovieInflater()
{
    inflateEnd(&FStream);
}

qsizetype TMovieInflater::Read(char *data, qsizetype maxSize)
{
    qsizetype produced = 0;
    // Once FWanted bytes have been produced, maxSize becomes 0 and the call returns 0 without
    // touching zlib.
    maxSize = std::min(maxSize, FWanted - FProduced);
    while (produced < maxSize && !FEnded) {
        if (FStream.avail_in == 0) {
            // FInput holds the chunk between calls because next_in points into it.
            FInput = FSource.read(ChunkSize);
            if (FInput.isEmpty())
                break;
            FStream.next_in = reinterpret_cast<Bytef *>(FInput.data());
            FStream.avail_in = static_cast<uInt>(FInput.size());
        }
        // Each pass is capped at a chunk, so the count fits zlib's uInt even for a large maxSize.
        const qsizetype room = std::min(ChunkSize, maxSize - produced);
        FStream.next_out = reinterpret_cast<Bytef *>(data + produced);
        FStream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&FStream, Z_NO_FLUSH);
        produced += room - static_cast<qsizetype>(FStream.avail_out);
        FEnded = result == Z_STREAM_END;
        // Z_BUF_ERROR with input left means zlib could make no progress at all; with no input left
        // it only needs more, which the next pass reads.
        const bool stuck = result == Z_BUF_ERROR && FStream.avail_in != 0;
        if (stuck || (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR))
            throw EDecompressionError(
                QStringLiteral("The compressed movie data is damaged: %1").arg(ZlibText(FStream, result)));
    }
    FProduced += produced;
    return produced;
}

void TMovieInflater::CheckComplete() const
{
    // For example, 500 of 992 bytes raises.
    if (FProduced < FWanted)
        throw EDecompressionError(QStringLiteral("The compressed movie data holds %1 of the %2 bytes its header gives")
                                      .arg(FProduced)
                                      .arg(FWanted));
}

QByteArray InflateMovieData(QIODevice &stream, uint32_t fileLength, qsizetype limit)
{
    TMovieInflater inflater(stream, fileLength);
    // A negative limit means the whole data.
    const qsizetype wanted = limit < 0 ? inflater.Wanted() : std::min(inflater.Wanted(), limit);
    QByteArray output;
    // Grown a chunk at a time, so a header that claims more than the data holds costs nothing.
    while (output.size() < wanted) {
        const qsizetype before = output.size();
        output.resize(before + std::min(ChunkSize, wanted - before));
        const qsizetype read = inflater.Read(output.data() + before, output.size() - before);
        // Shrinks back to what actually inflated, so the buffer never holds unfilled bytes.
        output.resize(before + read);
        // Zero means the stream ended, the source ran dry or Wanted is reached.
        if (read == 0)
            break;
    }
    // A partial read stops short without complaint: its caller finds out whether the part it needs is there.
    if (limit < 0)
        inflater.CheckComplete();
    return output;
}

#include "SWFInflate.h"

#include "uSWFStreamReader.h"

#include <algorithm>
#include <zlib.h>

namespace {
constexpr qsizetype ChunkSize = 64 * 1024;
constexpr uint32_t HeaderBytes = 8;

QString ZlibText(const z_stream &zs, int result)
{
    return QString::fromLatin1(zs.msg ? zs.msg : zError(result));
}

class TInflater
{
public:
    TInflater()
    {
        const int result = inflateInit(&FStream);
        if (result != Z_OK)
            throw EDecompressionError(QStringLiteral("Cannot start decompression: %1").arg(ZlibText(FStream, result)));
    }
    ~TInflater() { inflateEnd(&FStream); }
    TInflater(const TInflater &) = delete;
    TInflater &operator=(const TInflater &) = delete;

    z_stream &Stream() { return FStream; }

private:
    z_stream FStream{};
};
} // namespace

QByteArray InflateMovieData(QIODevice &stream, uint32_t fileLength)
{
    if (fileLength < HeaderBytes)
        throw EDecompressionError(QStringLiteral("The movie header gives a file length of %1 bytes").arg(fileLength));
    const qsizetype wanted = static_cast<qsizetype>(fileLength - HeaderBytes);
    TInflater inflater;
    z_stream &zs = inflater.Stream();
    QByteArray output;
    QByteArray input;
    int result = Z_OK;
    while (output.size() < wanted && result != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            input = stream.read(ChunkSize);
            if (input.isEmpty())
                break;
            zs.next_in = reinterpret_cast<Bytef *>(input.data());
            zs.avail_in = static_cast<uInt>(input.size());
        }
        const qsizetype before = output.size();
        const qsizetype room = std::min(ChunkSize, wanted - before);
        output.resize(before + room);
        zs.next_out = reinterpret_cast<Bytef *>(output.data() + before);
        zs.avail_out = static_cast<uInt>(room);
        result = inflate(&zs, Z_NO_FLUSH);
        output.resize(before + room - static_cast<qsizetype>(zs.avail_out));
        const bool stuck = result == Z_BUF_ERROR && zs.avail_in != 0;
        if (stuck || (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR))
            throw EDecompressionError(
                QStringLiteral("The compressed movie data is damaged: %1").arg(ZlibText(zs, result)));
    }
    if (output.size() < wanted)
        throw EDecompressionError(QStringLiteral("The compressed movie data holds %1 of the %2 bytes its header gives")
                                      .arg(output.size())
                                      .arg(wanted));
    return output;
}

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <zlib.h>

// The zlib stream that follows the 8 header bytes of a "CWS" movie, inflated as it is read: exactly
// fileLength - 8 bytes at most. Raises EDecompressionError on damaged data.
class TMovieInflater
{
public:
    TMovieInflater(QIODevice &stream, uint32_t fileLength);
    ~TMovieInflater();
    TMovieInflater(const TMovieInflater &) = delete;
    TMovieInflater &operator=(const TMovieInflater &) = delete;

    // Up to maxSize further bytes; fewer only at the end of the data.
    qsizetype Read(char *data, qsizetype maxSize);
    qsizetype Wanted() const { return FWanted; }
    // Raises EDecompressionError when the data ended before the length its header gives.
    void CheckComplete() const;

private:
    QIODevice &FSource;
    z_stream FStream{};
    QByteArray FInput;
    qsizetype FWanted = 0;
    qsizetype FProduced = 0;
    bool FEnded = false;
};

// Inflates the data of a "CWS" movie whole and returns exactly fileLength - 8 bytes. Memory grows only with
// what actually inflates, so a header that claims more than the data holds costs nothing. Raises
// EDecompressionError on damaged or short data. With `limit`, at most the first min(limit, fileLength - 8)
// bytes are inflated and returned; fewer are no error then.
QByteArray InflateMovieData(QIODevice &stream, uint32_t fileLength, qsizetype limit = -1);

#pragma once

#include "uBitsEngine.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>

// Raised for a compressed movie whose data is damaged or holds less than its header promises.
class EDecompressionError : public Exception
{
    using Exception::Exception;
};

// One movie as header fields plus its tags kept as an opaque body. Reads "FWS" and "CWS"
// movies, lets the stage size be changed and writes the movie back as it came.
class TSWFStreamReader
{
public:
    TSWFStreamReader();
    explicit TSWFStreamReader(const QString &fileName);

    void LoadMovie(const QString &fileName);
    void ReadMovie(QIODevice &stream);
    // Reads the header fields only, inflating no more than they take; the body stays empty.
    void LoadMovieHeader(const QString &fileName);
    void ReadMovieHeader(QIODevice &stream);
    void WriteMovie(QIODevice &stream);
    // Replaces the file only once the whole movie is written, so a failed save keeps the old one.
    void SaveMovie(const QString &fileName);

    void SetStageWidth(int pixels);
    void SetStageHeight(int pixels);
    int HeaderSize() const;

    bool Valid() const { return FValid; }
    bool Compressed() const { return FCompressed; }
    void SetCompressed(bool compressed) { FCompressed = compressed; }
    QByteArray Signature() const;
    uint8_t Version() const { return FHeader[3]; }
    void SetVersion(uint8_t version) { FHeader[3] = version; }
    // As read from the header, or as computed by the last WriteMovie.
    uint32_t FileLength() const;
    const TSwfRect &FrameSize() const { return FFrameSize; }
    void SetFrameSize(const TSwfRect &rect) { FFrameSize = rect; }
    uint16_t FrameRate() const { return FFrameRate; }
    void SetFrameRate(uint16_t rate) { FFrameRate = rate; }
    uint16_t FrameCount() const { return FFrameCount; }
    void SetFrameCount(uint16_t count) { FFrameCount = count; }
    const QByteArray &Body() const { return FBody; }
    void SetBody(const QByteArray &body) { FBody = body; }

    static constexpr uint8_t FirstCompressedVersion = 6;
    // The largest frame header: RECT (5 + 4 x 31 bits), frame rate and count.
    static constexpr qsizetype MaxFrameHeaderBytes = 17 + 4;

private:
    void Reset();
    void ReadFrameHeader(QIODevice &stream);
    void Read(QIODevice &stream, bool withBody);
    void Load(const QString &fileName, bool withBody);
    QByteArray FrameHeaderAndBody() const;
    void SetSignature(const char *signature);
    void SetFileLength(uint32_t length);

    bool FCompressed = false;
    bool FValid = false;
    QByteArray FBody;
    std::array<uint8_t, 8> FHeader{};
    TSwfRect FFrameSize;
    uint16_t FFrameRate = 0;
    uint16_t FFrameCount = 0;
};

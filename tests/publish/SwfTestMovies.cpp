/*
 * Builds SWF test movies without using the code under test. PackBits and BitText write bit fields
 * most significant bit first, and Rect joins them into a RECT record. MovieBytes puts together the
 * header, RECT, frame rate and count, and body, and deflates everything after byte 8 for "CWS".
 * Inflate, LittleU32, WriteFile and ReadFile let the tests read back and store what the reader
 * wrote.
 */
#include "SwfTestMovies.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace swftest {

QByteArray PackBits(const std::string &bits)
{
    // The size rounds up to whole bytes: 13 bits need 2 bytes, and the unused low bits stay zero.
    QByteArray bytes((static_cast<int>(bits.size()) + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            bytes[static_cast<int>(i / 8)] = static_cast<char>(bytes[static_cast<int>(i / 8)] | (0x80 >> (i % 8)));
    return bytes;
}

std::string BitText(int64_t value, int count)
{
    std::string text;
    // Shifting a negative value keeps its sign bits, so this yields two's complement: BitText(-1,
    // 3) is "111" and BitText(-50, 10) is "1111001110".
    for (int bit = count - 1; bit >= 0; --bit)
        text += ((value >> bit) & 1) ? '1' : '0';
    return text;
}

QByteArray Rect(int nbits, int xMin, int xMax, int yMin, int yMax)
{
    // The 5-bit width comes first, then the fields in the order xMin, xMax, yMin, yMax.
    return PackBits(BitText(nbits, 5) + BitText(xMin, nbits) + BitText(xMax, nbits) + BitText(yMin, nbits) +
                    BitText(yMax, nbits));
}

QByteArray MovieBytes(const TMovieSpec &spec)
{
    QByteArray tail = spec.Rect;
    for (const uint16_t word : {spec.FrameRate, spec.FrameCount}) {
        // The words are little-endian, low byte first: 0x0C00 becomes 00 0C.
        tail.append(static_cast<char>(word & 0xFF));
        tail.append(static_cast<char>(word >> 8));
    }
    tail += spec.Body;
    // The length is taken before compression, so it counts the uncompressed movie, for example 8 +
    // 9 + 4 + 9 = 30. A delta can make it lie in either direction.
    const auto length = static_cast<uint32_t>(8 + tail.size() + spec.FileLengthDelta);
    QByteArray movie = spec.Signature;
    movie.append(static_cast<char>(spec.Version));
    for (int i = 0; i < 4; ++i)
        movie.append(static_cast<char>((length >> (8 * i)) & 0xFF));
    if (spec.Signature == "CWS") {
        // compressBound gives the largest size compress can produce. The buffer is then cut to the
        // size compress reports.
        uLongf size = compressBound(static_cast<uLong>(tail.size()));
        QByteArray packed(static_cast<int>(size), '\0');
        compress(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(tail.constData()),
                 static_cast<uLong>(tail.size()));
        packed.truncate(static_cast<int>(size));
        tail = packed;
    }
    return movie + tail;
}

QByteArray Inflate(const QByteArray &zlibData)
{
    // The output is capped at 1 MiB. A larger result makes uncompress fail, and the EXPECT reports
    // that.
    QByteArray out(1 << 20, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                         reinterpret_cast<const Bytef *>(zlibData.constData()), static_cast<uLong>(zlibData.size())),
              Z_OK);
    out.truncate(static_cast<int>(size));
    return out;
}

uint32_t LittleU32(const QByteArray &bytes, int offset)
{
    uint32_t value = 0;
    // The loop works from byte offset+3 down to offset, so the byte at offset ends up least
    // significant.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

void WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // ASSERT_TRUE in a void helper returns only from WriteFile. It marks the test failed but does
    // not stop it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

} // namespace swftest

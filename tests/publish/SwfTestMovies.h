#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>

// Movies written byte by byte for the tests, independent of the code under test.
namespace swftest {

// "101" + "0011" -> bits packed most significant first, zero-padded to whole bytes.
QByteArray PackBits(const std::string &bits);
// The low `count` bits of value as '0'/'1' characters.
std::string BitText(int64_t value, int count);
// A RECT record with the given field width.
QByteArray Rect(int nbits, int xMin, int xMax, int yMin, int yMax);

struct TMovieSpec
{
    QByteArray Signature = "FWS";
    uint8_t Version = 8;
    QByteArray Rect;
    uint16_t FrameRate = 0x1800; // 24 fps
    uint16_t FrameCount = 1;
    QByteArray Body;
    int64_t FileLengthDelta = 0; // added to the true length, to fake a lying header
};

// The complete file; "CWS" movies are deflated after byte 8.
QByteArray MovieBytes(const TMovieSpec &spec);
QByteArray Inflate(const QByteArray &zlibData);
uint32_t LittleU32(const QByteArray &bytes, int offset);
void WriteFile(const QString &fileName, const QByteArray &bytes);
QByteArray ReadFile(const QString &fileName);

} // namespace swftest

#pragma once

#include "support/Exceptions.h"

#include <QIODevice>
#include <cstdint>

// Raised when a movie's data ends before a field is complete.
class EReadError : public Exception
{
    using Exception::Exception;
};

// A frame size in twips: Left = Xmin, Top = Ymin, Right = Xmax, Bottom = Ymax.
struct TSwfRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool operator==(const TSwfRect &) const = default;
};

// Bit-level reader and writer over a byte stream, most significant bit first, as the movie's
// RECT record needs it. The stream is not owned.
class TBitsEngine
{
public:
    explicit TBitsEngine(QIODevice &stream);

    // Appends the low `count` bits (0 to 32) of value; complete bytes go to the stream at once.
    void WriteBits(uint32_t value, int count);
    // With pad, completes the pending byte with zero bits and writes it; the buffer is cleared in any case.
    void FlushBits(bool pad);
    void WriteRect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);

    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadBits(int count);
    int32_t ReadSignedBits(int count);
    // Xmin, Xmax, Ymin, Ymax as Left, Right, Top, Bottom; the rest of the last byte is dropped.
    TSwfRect ReadRect();

    // Bits a RECT field needs for these values: 0 when all are 0, else magnitude bits plus the sign.
    static int RectFieldBits(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);

private:
    void WriteByte(uint8_t value);

    QIODevice &FStream;
    uint8_t FBitBuffer = 0;
    int FBitCount = 0; // bits held in FBitBuffer, 0 to 8
};

/*
 * Packs and unpacks values bit by bit, most significant bit first, through a one-byte buffer
 * (FBitBuffer) and a count of the bits it holds (FBitCount). Writing hands each completed byte to
 * the stream, and FlushBits pads or drops a partial byte. Reading refills the buffer one byte at a
 * time from the stream. ReadByte and ReadWord bypass the buffer, so they line up with the bytes
 * only after a ReadRect, which drops leftover bits. WriteRect flushes on its own, so byte writes
 * that follow it start on a byte boundary.
 */
#include "uBitsEngine.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {
// 31 is the largest value a 5-bit field can hold.
constexpr int MaxRectFieldBits = 31; // the Nbits field has 5 bits
} // namespace

TBitsEngine::TBitsEngine(QIODevice &stream) : FStream(stream)
{
}

void TBitsEngine::WriteByte(uint8_t value)
{
    const char byte = static_cast<char>(value);
    if (FStream.write(&byte, 1) != 1)
        throw EInOutError(QStringLiteral("Cannot write the movie data: %1").arg(FStream.errorString()));
}

void TBitsEngine::WriteBits(uint32_t value, int count)
{
    if (count < 0 || count > 32)
        throw EConvertError(QStringLiteral("Cannot write %1 bits at once").arg(count));
    for (int bit = count - 1; bit >= 0; --bit) {
        // The new bit enters at the bottom of the buffer; the cast drops nothing, because a byte
        // is written before the count passes 8.
        FBitBuffer = static_cast<uint8_t>((FBitBuffer << 1) | ((value >> bit) & 1u));
        if (++FBitCount == 8) {
            WriteByte(FBitBuffer);
            FBitBuffer = 0;
            FBitCount = 0;
        }
    }
}

void TBitsEngine::FlushBits(bool pad)
{
    if (FBitCount > 0 && pad)
        WriteBits(0, 8 - FBitCount);
    FBitBuffer = 0;
    FBitCount = 0;
}

int TBitsEngine::RectFieldBits(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax)
{
    // Taking the absolute value through int64 keeps INT32_MIN from overflowing; its magnitude 2^31
    // still fits in uint32.
    const auto magnitude = [](int32_t v) { return static_cast<uint32_t>(std::abs(static_cast<int64_t>(v))); };
    const uint32_t largest = std::max({magnitude(xMin), magnitude(xMax), magnitude(yMin), magnitude(yMax)});
    // One bit is added for the sign. An 800-pixel stage is 16000 twips; bit_width(16000) is 14, so
    // every field takes 15 bits.
    return largest == 0 ? 0 : std::bit_width(largest) + 1;
}

void TBitsEngine::WriteRect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax)
{
    const int bits = RectFieldBits(xMin, xMax, yMin, yMax);
    if (bits > MaxRectFieldBits)
        throw EConvertError(QStringLiteral("The frame size %1..%2 x %3..%4 twips is too large for a movie")
                                .arg(xMin)
                                .arg(xMax)
                                .arg(yMin)
                                .arg(yMax));
    WriteBits(static_cast<uint32_t>(bits), 5);
    for (const int32_t field : {xMin, xMax, yMin, yMax})
        WriteBits(static_cast<uint32_t>(field), bits);
    FlushBits(true);
}

uint8_t TBitsEngine::ReadByte()
{
    char byte = 0;
    if (FStream.read(&byte, 1) != 1)
        throw EReadError(QStringLiteral("The movie data ends too early"));
    return static_cast<uint8_t>(byte);
}

uint16_t TBitsEngine::ReadWord()
{
    const uint8_t low = ReadByte();
    const uint8_t high = ReadByte();
    return static_cast<uint16_t>(low | (high << 8));
}

uint32_t TBitsEngine::ReadBits(int count)
{
    if (count > 32)
        throw EConvertError(QStringLiteral("Cannot read %1 bits at once").arg(count));
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        if (FBitCount == 0) {
            FBitBuffer = ReadByte();
            FBitCount = 8;
        }
        --FBitCount;
        // The count is decremented first, so it indexes the highest bit not yet consumed.
        value = (value << 1) | ((FBitBuffer >> FBitCount) & 1u);
    }
    return value;
}

int32_t TBitsEngine::ReadSignedBits(int count)
{
    const uint32_t value = ReadBits(count);
    if (count < 1 || count >= 32)
        return static_cast<int32_t>(value);
    const uint32_t signBit = 1u << (count - 1);
    // This sign-extends the value. With count 4 and bits 1111, (15 ^ 8) - 8 = -1. A count of 0
    // gives 0.
    return static_cast<int32_t>((value ^ signBit) - signBit);
}

TSwfRect TBitsEngine::ReadRect()
{
    const int bits = static_cast<int>(ReadBits(5));
    TSwfRect rect;
    rect.Left = ReadSignedBits(bits);
    rect.Right = ReadSignedBits(bits);
    rect.Top = ReadSignedBits(bits);
    rect.Bottom = ReadSignedBits(bits);
    // The remaining bits of the last byte are discarded, so the frame rate and count that follow
    // are read from a byte boundary.
    FBitBuffer = 0;
    FBitCount = 0;
    return rect;
}

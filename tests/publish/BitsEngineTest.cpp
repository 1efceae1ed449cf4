/*
 * Checks TBitsEngine, which writes and reads bit fields over a QIODevice, most significant bit
 * first. Whole bytes reach the device as soon as they fill, and FlushBits either pads the last
 * partial byte or drops it. Rectangles use a 5-bit size count followed by four signed fields.
 * Expected bytes come from the PackBits and Rect helpers. Reads past the data throw EReadError,
 * and rectangles too wide to encode throw EConvertError without writing anything.
 */
#include "SwfTestMovies.h"
#include "publish/uBitsEngine.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <limits>

using namespace swftest;

namespace {
struct TWriteRecorder
{
    // Data is declared before Buffer so that it already exists when Buffer is built around it.
    QByteArray Data;
    QBuffer Buffer{&Data};
    TWriteRecorder() { Buffer.open(QIODevice::WriteOnly); }
};
} // namespace

TEST(BitsEngine, BytesLeaveAsSoonAsCompleteAndFlushPads)
{
    TWriteRecorder out;
    TBitsEngine bits(out.Buffer);
    bits.WriteBits(0b101, 3);
    EXPECT_TRUE(out.Data.isEmpty());
    bits.WriteBits(0b1100111, 7);
    // Bits 101 and 1100111 make 10 bits. The first 8, 10111001, are written at once, and 11 stays
    // pending.
    EXPECT_EQ(out.Data, PackBits("10111001"));
    bits.FlushBits(true);
    // The padded flush turns the pending 11 into 11000000.
    EXPECT_EQ(out.Data, PackBits("10111001"
                                 "11000000"));
    bits.WriteBits(0xFFFF, 0);
    bits.FlushBits(true);
    // Writing zero bits adds nothing, and a flush with nothing pending writes no byte.
    EXPECT_EQ(out.Data.size(), 2);
}

TEST(BitsEngine, FlushWithoutPadDropsPendingBits)
{
    TWriteRecorder out;
    TBitsEngine bits(out.Buffer);
    bits.WriteBits(0b11, 2);
    bits.FlushBits(false);
    bits.WriteBits(0xA5, 8);
    // After the two pending bits are dropped, 0xA5 starts on a byte boundary.
    EXPECT_EQ(out.Data, QByteArray("\xA5"));
}

TEST(BitsEngine, RectFieldBitsFollowLargestMagnitude)
{
    struct TCase
    {
        int32_t XMin, XMax, YMin, YMax;
        int Bits;
    };
    // The width counts the sign bit. 1 and -1 need 2 bits, 16000 needs 15, and 16384 needs 16. The
    // int32 maximum needs 32, and the minimum yields 33, more than a 5-bit count can hold.
    const TCase cases[] = {
        {0, 0, 0, 0, 0},
        {0, 1, 0, 0, 2},
        {-1, 0, 0, 0, 2},
        {0, 11000, 0, 8000, 15},
        {0, 16000, 0, 12000, 15},
        {0, 16384, 0, 0, 16},
        {-16384, 0, 0, 0, 16},
        {0, std::numeric_limits<int32_t>::max(), 0, 0, 32},
        {std::numeric_limits<int32_t>::min(), 0, 0, 0, 33},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TBitsEngine::RectFieldBits(c.XMin, c.XMax, c.YMin, c.YMax), c.Bits) << c.XMin << " " << c.XMax;
}

TEST(BitsEngine, RectRoundTripsAgainstHandPackedBits)
{
    struct TCase
    {
        int32_t XMin, XMax, YMin, YMax;
        int Bits;
    };
    const TCase cases[] = {
        {0, 0, 0, 0, 0},
        {0, 16000, 0, 12000, 15},
        {-200, 300, -7, 1, 10},
        {1000, 17000, 40, 12040, 16},
    };
    for (const auto &c : cases) {
        TWriteRecorder out;
        TBitsEngine writer(out.Buffer);
        writer.WriteRect(c.XMin, c.XMax, c.YMin, c.YMax);
        EXPECT_EQ(out.Data, Rect(c.Bits, c.XMin, c.XMax, c.YMin, c.YMax));

        QBuffer in(&out.Data);
        in.open(QIODevice::ReadOnly);
        TBitsEngine reader(in);
        // TSwfRect is built in XMin, YMin, XMax, YMax order, unlike WriteRect's argument order.
        EXPECT_EQ(reader.ReadRect(), (TSwfRect{c.XMin, c.YMin, c.XMax, c.YMax}));
        // Ending at the end of the buffer shows the reader consumed exactly the padded bytes the
        // writer made.
        EXPECT_TRUE(in.atEnd());
    }
    TWriteRecorder zero;
    TBitsEngine(zero.Buffer).WriteRect(0, 0, 0, 0);
    // An all-zero rectangle is just the 5-bit count 0, padded to one zero byte.
    EXPECT_EQ(zero.Data, QByteArray(1, '\0'));
}

TEST(BitsEngine, SignedReadsExtendFromTheTopBit)
{
    QByteArray data = PackBits("1111"
                               "0111"
                               "1"
                               "0"
                               "10000000000000000000000000000000");
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    TBitsEngine bits(in);
    // A top bit of 1 extends the sign, so 1111 reads as -1 and 0111 reads as 7.
    EXPECT_EQ(bits.ReadSignedBits(4), -1);
    EXPECT_EQ(bits.ReadSignedBits(4), 7);
    EXPECT_EQ(bits.ReadSignedBits(1), -1);
    EXPECT_EQ(bits.ReadSignedBits(0), 0);
    // A negative count reads nothing and consumes no bits, so the next read gets the 0.
    EXPECT_EQ(bits.ReadBits(-3), 0u);
    EXPECT_EQ(bits.ReadSignedBits(1), 0);
    // A 1 followed by 31 zeros reads as the int32 minimum.
    EXPECT_EQ(bits.ReadSignedBits(32), std::numeric_limits<int32_t>::min());
}

TEST(BitsEngine, ReadingPastTheEndRaisesInsteadOfInventingBits)
{
    // Nbits 31 promises 129 bits, but only two bytes follow.
    QByteArray data = PackBits("11111"
                               "000"
                               "00000000");
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    TBitsEngine bits(in);
    EXPECT_THROW(bits.ReadRect(), EReadError);

    QByteArray one("\x01", 1);
    QBuffer word(&one);
    word.open(QIODevice::ReadOnly);
    // A single byte is too short for ReadWord.
    EXPECT_THROW(TBitsEngine(word).ReadWord(), EReadError);
}

TEST(BitsEngine, RectTooWideForTheFiveBitCountIsRefused)
{
    TWriteRecorder out;
    TBitsEngine bits(out.Buffer);
    // The value 1 << 30 needs 32 bits, more than the 5-bit count can state, so the call throws and
    // the buffer stays empty.
    EXPECT_THROW(bits.WriteRect(0, 1 << 30, 0, 0), EConvertError);
    EXPECT_TRUE(out.Data.isEmpty());
}

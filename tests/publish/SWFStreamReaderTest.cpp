/*
 * Tests TSWFStreamReader on SWF movies built byte by byte by the swftest helpers. Each test reads
 * a movie from an in-memory QBuffer, optionally changes the stage size, and writes it back. The
 * checks cover the header fields, how the RECT field width is chosen again for new sizes,
 * compression and version following the source, and which exception damaged input raises. They
 * also cover what SaveMovie leaves on disk and the errors of the file-name constructor. ReadBytes
 * and WriteBytes keep the reader and writer side in memory.
 */
#include "SwfTestMovies.h"
#include "publish/uSWFStreamReader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace swftest;

namespace {
// These nine body bytes must come back unchanged after every write, compressed or not.
const QByteArray Tags("\x43\x02\xFF\x00\x00\x40\x00\x00\x00", 9); // SetBackgroundColor, ShowFrame, End

// The bytes are taken by value so the buffer reads a local copy. Any error from ReadMovie reaches
// the caller.
TSWFStreamReader ReadBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TSWFStreamReader movie;
    movie.ReadMovie(buffer);
    return movie;
}

QByteArray WriteBytes(TSWFStreamReader &movie)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    movie.WriteMovie(buffer);
    return bytes;
}

// The stage is 11000 by 8000 twips in 15-bit fields, which hold up to 16383. FrameRate 0x0C00 is
// 12 fps in the same 8.8 form as TMovieSpec's 0x1800 for 24 fps.
TMovieSpec Stage11000x8000(const QByteArray &signature = "FWS", uint8_t version = 8)
{
    TMovieSpec spec;
    spec.Signature = signature;
    spec.Version = version;
    spec.Rect = Rect(15, 0, 11000, 0, 8000);
    spec.FrameRate = 0x0C00;
    spec.FrameCount = 3;
    spec.Body = Tags;
    return spec;
}
} // namespace

TEST(SWFStreamReader, ReadsHeaderFieldsAndKeepsTheBody)
{
    // For "CWS" the header fields and Body are expected to be the same as for "FWS", so the reader
    // inflates the data before parsing the RECT.
    for (const QByteArray &signature : {QByteArray("FWS"), QByteArray("CWS")}) {
        const TSWFStreamReader movie = ReadBytes(MovieBytes(Stage11000x8000(signature, 7)));
        EXPECT_TRUE(movie.Valid());
        EXPECT_EQ(movie.Compressed(), signature == "CWS");
        EXPECT_EQ(movie.Signature(), signature);
        EXPECT_EQ(movie.Version(), 7);
        EXPECT_EQ(movie.FrameSize(), (TSwfRect{0, 0, 11000, 8000}));
        EXPECT_EQ(movie.FrameRate(), 0x0C00);
        EXPECT_EQ(movie.FrameCount(), 3);
        EXPECT_EQ(movie.Body(), Tags);
        EXPECT_EQ(movie.FileLength(), 8u + 9 + 4 + Tags.size()); // 9-byte RECT of 15-bit fields
    }
}

TEST(SWFStreamReader, NewStageSizeIsWrittenWithItsOwnFieldWidth)
{
    TSWFStreamReader movie = ReadBytes(MovieBytes(Stage11000x8000()));
    movie.SetStageWidth(800);
    movie.SetStageHeight(600);
    // 21 = 8 fixed header bytes + 9 RECT bytes + 4 bytes of frame rate and count.
    EXPECT_EQ(movie.HeaderSize(), 21);
    const QByteArray written = WriteBytes(movie);
    EXPECT_EQ(written.left(4), QByteArray("FWS\x08"));
    EXPECT_EQ(LittleU32(written, 4), 21u + Tags.size());
    EXPECT_EQ(written.size(), 21 + Tags.size());
    // At 20 twips per pixel, 800 by 600 becomes 16000 by 12000. Both still fit 15 signed bits, so
    // the RECT stays 5 + 4×15 = 65 bits, which is 9 bytes.
    EXPECT_EQ(written.mid(8, 9), Rect(15, 0, 16000, 0, 12000));
    // Frame rate 0x0C00 and frame count 3 are written as little-endian words.
    EXPECT_EQ(written.mid(17, 4), QByteArray("\x00\x0C\x03\x00", 4));
    EXPECT_EQ(written.mid(21), Tags);
}

TEST(SWFStreamReader, CompressionAndVersionFollowTheSource)
{
    struct TCase
    {
        QByteArray Signature;
        uint8_t Version, WrittenVersion;
    };
    // A compressed version-5 source is written as version 6. Versions of 6 and above, and all
    // uncompressed ones, are kept.
    const TCase cases[] = {{"CWS", 5, 6}, {"CWS", 9, 9}, {"FWS", 5, 5}, {"FWS", 9, 9}};
    for (const auto &c : cases) {
        TSWFStreamReader movie = ReadBytes(MovieBytes(Stage11000x8000(c.Signature, c.Version)));
        movie.SetStageWidth(640);
        movie.SetStageHeight(480);
        const QByteArray written = WriteBytes(movie);
        EXPECT_EQ(written.left(3), c.Signature);
        EXPECT_EQ(static_cast<uint8_t>(written[3]), c.WrittenVersion);
        // The length field counts the uncompressed movie, so for CWS it is compared with the
        // inflated tail plus the 8 header bytes.
        const QByteArray tail = c.Signature == "CWS" ? Inflate(written.mid(8)) : written.mid(8);
        EXPECT_EQ(LittleU32(written, 4), 8u + tail.size());
        // 640 by 480 pixels gives 12800 by 9600 twips, still inside 15-bit fields.
        EXPECT_EQ(tail.left(movie.HeaderSize() - 8), Rect(15, 0, 12800, 0, 9600) + QByteArray("\x00\x0C\x03\x00", 4));
        EXPECT_EQ(tail.mid(movie.HeaderSize() - 8), Tags);
    }
}

TEST(SWFStreamReader, StageSizeIsAddedToANonZeroOrigin)
{
    TMovieSpec spec = Stage11000x8000();
    // The 16-bit width is needed: the new xMax of 17000 exceeds 16383, which is the most a 15-bit
    // field holds.
    spec.Rect = Rect(16, 1000, 12000, -400, 7600);
    TSWFStreamReader movie = ReadBytes(MovieBytes(spec));
    movie.SetStageWidth(800);
    movie.SetStageHeight(600);
    // The new size is added to the origin: 1000 + 800×20 = 17000, and -400 + 600×20 = 11600.
    EXPECT_EQ(movie.FrameSize(), (TSwfRect{1000, -400, 17000, 11600}));
    const QByteArray written = WriteBytes(movie);
    EXPECT_EQ(written.mid(8, 9), Rect(16, 1000, 17000, -400, 11600));
}

TEST(SWFStreamReader, ReversedRectIsWrittenInOrder)
{
    TSWFStreamReader movie;
    // The fields are xMin, yMin, xMax, yMax. Here both maxima lie below the minima.
    movie.SetFrameSize({500, 300, -100, -50});
    // The RECT length is HeaderSize minus the 8 leading and 4 trailing bytes. The coordinates are
    // written sorted, -100..500 and -50..300, in 10-bit fields, since 500 needs 10 signed bits.
    EXPECT_EQ(WriteBytes(movie).mid(8, movie.HeaderSize() - 12), Rect(10, -100, 500, -50, 300));
}

TEST(SWFStreamReader, EmptyFrameSizeIsOneByte)
{
    TMovieSpec spec = Stage11000x8000();
    spec.Rect = Rect(0, 0, 0, 0, 0);
    TSWFStreamReader movie = ReadBytes(MovieBytes(spec));
    // With a 0-bit width the RECT is only its 5-bit size field, one byte, so the header is 8 + 1 +
    // 4 = 13 bytes.
    EXPECT_EQ(movie.HeaderSize(), 13);
    const QByteArray written = WriteBytes(movie);
    EXPECT_EQ(written, MovieBytes(spec));
    EXPECT_EQ(written[8], '\0');
}

TEST(SWFStreamReader, UnknownSignatureReadsNothing)
{
    // None of these inputs raises an exception, not even the bare three-byte "FWS". Each leaves
    // the reader invalid with its defaults.
    for (const QByteArray &bytes : {QByteArray("GIF89a\x01\x00\x01\x00"), QByteArray("FWS"), QByteArray()}) {
        const TSWFStreamReader movie = ReadBytes(bytes);
        EXPECT_FALSE(movie.Valid());
        EXPECT_EQ(movie.Version(), 8);
        EXPECT_EQ(movie.FrameSize(), TSwfRect{});
        EXPECT_TRUE(movie.Body().isEmpty());
    }
}

TEST(SWFStreamReader, DamagedMoviesRaiseClearErrors)
{
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        bool Inflating; // EDecompressionError rather than EReadError
    };
    TMovieSpec shortInflate = Stage11000x8000("CWS");
    // The header claims 100 more bytes than the inflated data holds.
    shortInflate.FileLengthDelta = 100;
    TMovieSpec hugeLength = Stage11000x8000("CWS");
    hugeLength.FileLengthDelta = 0xF0000000;
    TMovieSpec tinyLength = Stage11000x8000("CWS");
    // The length ends three bytes into the RECT. This is expected as a read error, not a
    // decompression error.
    tinyLength.FileLengthDelta = -(9 + 4 + Tags.size() - 3); // only 3 bytes of the RECT
    TMovieSpec belowHeader = Stage11000x8000("CWS");
    // A length of 7 is less than the 8-byte header itself.
    belowHeader.FileLengthDelta = -(8 + 9 + 4 + Tags.size() - 7); // FileLength 7
    QByteArray damaged = MovieBytes(Stage11000x8000("CWS"));
    // Bytes 10 and 11 are the first deflate bytes after the two-byte zlib header, which starts at
    // byte 8.
    damaged[10] = static_cast<char>(damaged[10] ^ 0x5A);
    damaged[11] = static_cast<char>(damaged[11] ^ 0xA5);
    TMovieSpec rectPastEnd;
    // "11111" gives a 31-bit field width, which needs 129 bits of RECT. Cut to 9 bytes, the movie
    // holds just one RECT byte.
    rectPastEnd.Rect = PackBits("11111000");
    QByteArray rectOnly = MovieBytes(rectPastEnd).left(9);

    const TCase cases[] = {
        {"truncated header", QByteArray("FWS\x08\x20\x00", 6), false},
        {"rect past end", rectOnly, false},
        {"frame count missing", MovieBytes(Stage11000x8000()).left(15), false},
        {"inflates short", MovieBytes(shortInflate), true},
        {"file length far beyond the data", MovieBytes(hugeLength), true},
        {"damaged zlib data", damaged, true},
        {"no zlib data", QByteArray("CWS\x08\x40\x00\x00\x00", 8), true},
        {"length too small for the frame header", MovieBytes(tinyLength), false},
        {"length below the header", MovieBytes(belowHeader), true},
    };
    // Inflating says which exception each case must raise. Read errors must also say "truncated".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ReadBytes(c.Bytes);
            ADD_FAILURE() << "no error";
        } catch (const EDecompressionError &error) {
            EXPECT_TRUE(c.Inflating) << error.what();
            EXPECT_FALSE(error.Message().isEmpty());
        } catch (const EReadError &error) {
            EXPECT_FALSE(c.Inflating) << error.what();
            EXPECT_TRUE(error.Message().contains("truncated")) << error.what();
        }
    }
}

TEST(SWFStreamReader, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("out.swf");
    WriteFile(target, "previous");
    TSWFStreamReader movie;
    movie.SetFrameSize({0, 0, 1 << 30, 0}); // does not fit a RECT
    // SaveMovie throws EConvertError before the target file is touched, so the earlier content is
    // still there.
    EXPECT_THROW(movie.SaveMovie(target), EConvertError);
    EXPECT_EQ(ReadFile(target), QByteArray("previous"));
}

TEST(SWFStreamReader, LoadMovieNamesTheFileInItsErrors)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("cut.swf");
    // The file keeps only 6 bytes of zlib data after the header, so inflating fails. Errors from
    // the file-name constructor begin with that name.
    WriteFile(name, MovieBytes(Stage11000x8000("CWS")).left(14));
    try {
        TSWFStreamReader movie(name);
        ADD_FAILURE() << "no error";
    } catch (const EDecompressionError &error) {
        EXPECT_TRUE(error.Message().startsWith(name)) << error.what();
    }
    EXPECT_THROW(TSWFStreamReader(dir.filePath("missing.swf")), EInOutError);
}

/*
 * Tests CopyMovieWithStageSize, which copies a movie to a target with a new stage RECT and reports
 * a missing or non-SWF source through a prompt. The swftest helpers build movies from a TMovieSpec
 * (signature, version, RECT, body, length delta), so each expected output is built the same way as
 * its input. The cases cover compressed and uncompressed copies, bodies spanning several chunks,
 * sources with an unknown signature, and damaged sources, which must throw and leave an existing
 * target unchanged.
 */
#include "publish/MovieStageSize.h"
#include "SwfTestMovies.h"
#include "platform/RecordingPrompt.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace swftest;

TEST(MovieStageSize, CopiesWithNewStageKeepingCompression)
{
    QTemporaryDir dir;
    TMovieSpec spec;
    spec.Signature = "CWS";
    spec.Version = 9;
    // The first argument is the RECT's field width in bits; the other four are the bounds in
    // twips.
    spec.Rect = Rect(15, 0, 11000, 0, 8000);
    spec.Body = QByteArray("\x40\x00\x00\x00", 4);
    WriteFile(dir.filePath("player.SWF"), MovieBytes(spec));
    TRecordingPrompt prompt;
    // The upper-case .SWF extension is accepted.
    EXPECT_TRUE(CopyMovieWithStageSize(dir.filePath("player.SWF"), dir.filePath("out.swf"), 800, 600, prompt));
    EXPECT_TRUE(prompt.Requests().isEmpty());
    const QByteArray written = ReadFile(dir.filePath("out.swf"));
    // A stage of 800 by 600 pixels is 16000 by 12000 twips (×20), and those values still fit
    // 15-bit signed fields.
    spec.Rect = Rect(15, 0, 16000, 0, 12000);
    // The first eight bytes (signature, version and file length) are stored uncompressed and must
    // match exactly.
    EXPECT_EQ(written.left(8), MovieBytes(spec).left(8));
    // After the header a CWS movie is zlib data. Inflating both sides compares the content, so
    // compressor settings that produce different but equivalent streams do not matter.
    EXPECT_EQ(Inflate(written.mid(8)), Inflate(MovieBytes(spec).mid(8)));
}

TEST(MovieStageSize, MissingOrForeignSourceIsShownAndNothingWritten)
{
    QTemporaryDir dir;
    // The file holds a valid movie, so the refusal below can only come from the .gif name.
    WriteFile(dir.filePath("clip.gif"), MovieBytes({}));
    struct TCase
    {
        QString Source;
        QString Text;
    };
    const TCase cases[] = {
        {dir.filePath("none.swf"), dir.filePath("none.swf") + " do not exists."},
        {dir.filePath("clip.gif"), dir.filePath("clip.gif") + " is not a SWF File."},
    };
    for (const auto &c : cases) {
        TRecordingPrompt prompt;
        EXPECT_FALSE(CopyMovieWithStageSize(c.Source, dir.filePath("out.swf"), 800, 600, prompt));
        ASSERT_EQ(prompt.Requests().size(), 1);
        EXPECT_EQ(prompt.Requests()[0].Text, c.Text);
        EXPECT_EQ(prompt.Requests()[0].Kind, TPromptKind::Plain);
        // On refusal no target file is created.
        EXPECT_FALSE(QFile::exists(dir.filePath("out.swf")));
    }
}

TEST(MovieStageSize, UnknownSignatureGivesAnEmptyMovieOfTheStageSize)
{
    QTemporaryDir dir;
    // Text with no SWF signature is accepted, and the call still returns true.
    WriteFile(dir.filePath("odd.swf"), "not a movie at all");
    TRecordingPrompt prompt;
    EXPECT_TRUE(CopyMovieWithStageSize(dir.filePath("odd.swf"), dir.filePath("out.swf"), 800, 600, prompt));
    TMovieSpec empty;
    empty.Rect = Rect(15, 0, 16000, 0, 12000);
    // The output is a header-only movie: default signature and version, the new stage, and zero
    // frame rate and frame count.
    empty.FrameRate = 0;
    empty.FrameCount = 0;
    EXPECT_EQ(ReadFile(dir.filePath("out.swf")), MovieBytes(empty));
}

TEST(MovieStageSize, LargeBodiesStreamThroughUnchanged)
{
    QTemporaryDir dir;
    QByteArray body(3 * 64 * 1024 + 17, Qt::Uninitialized); // several chunks, the last one short
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char(i * 7 % 251);
    for (const QByteArray &signature : {QByteArray("FWS"), QByteArray("CWS")}) {
        SCOPED_TRACE(signature.constData());
        TMovieSpec spec;
        spec.Signature = signature;
        spec.Version = 5;                         // a compressed copy needs at least 6
        spec.Rect = Rect(31, -5, 11000, 0, 8000); // wider fields than needed: the new RECT is shorter
        spec.Body = body;
        WriteFile(dir.filePath("in.swf"), MovieBytes(spec));
        TRecordingPrompt prompt;
        ASSERT_TRUE(CopyMovieWithStageSize(dir.filePath("in.swf"), dir.filePath("out.swf"), 800, 600, prompt));
        // The minimum corner is kept and the maximum is moved to give 800×20 = 16000 twips of
        // width: −5 + 16000 = 15995.
        spec.Rect = Rect(15, -5, 15995, 0, 12000);
        // Only the compressed copy has its version raised, to 6. The uncompressed one keeps 5.
        spec.Version = signature == "CWS" ? 6 : 5;
        const QByteArray expected = MovieBytes(spec), written = ReadFile(dir.filePath("out.swf"));
        EXPECT_EQ(written.left(8), expected.left(8));
        // FWS bodies are compared raw, and CWS bodies after inflating.
        EXPECT_EQ(signature == "CWS" ? Inflate(written.mid(8)) : written.mid(8),
                  signature == "CWS" ? Inflate(expected.mid(8)) : expected.mid(8));
    }
}

TEST(MovieStageSize, DamagedSourcesRaiseAndKeepTheTarget)
{
    QTemporaryDir dir;
    TMovieSpec lying;
    lying.Signature = "CWS";
    lying.Rect = Rect(15, 0, 11000, 0, 8000);
    lying.Body = QByteArray(1000, 'b');
    // MovieBytes writes this excess into the header's length field while writing the real body.
    lying.FileLengthDelta = 1 << 30; // claims a gigabyte more than it holds
    TMovieSpec honest = lying;
    honest.FileLengthDelta = 0;
    QByteArray damaged = MovieBytes(honest);
    // Flipping two bytes just past the eight-byte header corrupts the compressed stream, so
    // inflating it fails.
    damaged[10] = char(damaged[10] ^ 0x5A);
    damaged[11] = char(damaged[11] ^ 0xA5);
    // The third source is a nine-byte FWS file.
    const QByteArray sources[] = {MovieBytes(lying), damaged, QByteArray("FWS\x08\x20\x00\x00\x00\xff", 9)};
    for (const QByteArray &source : sources) {
        WriteFile(dir.filePath("in.swf"), source);
        // The target exists beforehand, so the check below shows a failed copy leaves its old
        // content in place.
        WriteFile(dir.filePath("out.swf"), "previous");
        TRecordingPrompt prompt;
        EXPECT_ANY_THROW(CopyMovieWithStageSize(dir.filePath("in.swf"), dir.filePath("out.swf"), 800, 600, prompt));
        // Each source must throw and leave "previous" unchanged.
        EXPECT_EQ(ReadFile(dir.filePath("out.swf")), QByteArray("previous"));
    }
}

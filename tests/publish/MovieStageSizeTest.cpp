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
    spec.Rect = Rect(15, 0, 11000, 0, 8000);
    spec.Body = QByteArray("\x40\x00\x00\x00", 4);
    WriteFile(dir.filePath("player.SWF"), MovieBytes(spec));
    TRecordingPrompt prompt;
    EXPECT_TRUE(CopyMovieWithStageSize(dir.filePath("player.SWF"), dir.filePath("out.swf"), 800, 600, prompt));
    EXPECT_TRUE(prompt.Requests().isEmpty());
    const QByteArray written = ReadFile(dir.filePath("out.swf"));
    spec.Rect = Rect(15, 0, 16000, 0, 12000);
    EXPECT_EQ(written.left(8), MovieBytes(spec).left(8));
    EXPECT_EQ(Inflate(written.mid(8)), Inflate(MovieBytes(spec).mid(8)));
}

TEST(MovieStageSize, MissingOrForeignSourceIsShownAndNothingWritten)
{
    QTemporaryDir dir;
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
        EXPECT_FALSE(QFile::exists(dir.filePath("out.swf")));
    }
}

TEST(MovieStageSize, UnknownSignatureGivesAnEmptyMovieOfTheStageSize)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("odd.swf"), "not a movie at all");
    TRecordingPrompt prompt;
    EXPECT_TRUE(CopyMovieWithStageSize(dir.filePath("odd.swf"), dir.filePath("out.swf"), 800, 600, prompt));
    TMovieSpec empty;
    empty.Rect = Rect(15, 0, 16000, 0, 12000);
    empty.FrameRate = 0;
    empty.FrameCount = 0;
    EXPECT_EQ(ReadFile(dir.filePath("out.swf")), MovieBytes(empty));
}

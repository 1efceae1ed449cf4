/*
 * Checks the tool's settings commands and JSON output through separate runs of the built
 * pictavo-cli. The CliSettings fixture makes a project with one gallery. JsonOf parses a run's
 * standard output, and Row picks a named setting out of a settings array. The last test holds the
 * project's lock through TProjectLock as another program would, then checks which commands are
 * refused and what --force changes.
 */
#include "CliRunner.h"
#include "FFmpegTool.h"
#include "TestFiles.h"
#include "session/ProjectLock.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class CliSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives every test a project with one gallery, Summer, at index 0, so gallery index 1 does
        // not exist.
        ASSERT_EQ(RunCli({"project", "new", Project()}).ExitCode, 0);
        ASSERT_EQ(RunCli({"gallery", "add", Project(), "Summer", "--work", FDir.filePath("work")}).ExitCode, 0);
    }
    QString Project() const { return FDir.filePath("trip.kp"); }

    QTemporaryDir FDir;
};

// Exit code and parse errors are recorded as failures without stopping the test; on bad output the
// returned object is empty, so later field checks fail too.
QJsonObject JsonOf(const TRun &run)
{
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.Out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
    return document.object();
}

// Returns the first row whose name matches, or an empty object whose fields read as empty values,
// so the comparison fails.
QJsonObject Row(const QJsonArray &rows, const QString &name)
{
    for (const QJsonValue row : rows)
        if (row["name"].toString() == name)
            return row.toObject();
    return {};
}
} // namespace

// A refused value names the setting and its range, exits with 1 and leaves the file as it was.
TEST_F(CliSettings, SetTakesValuesInRangeAndRefusesOthersWithTheRange)
{
    const struct
    {
        QStringList Args;
        int ExitCode;
        QStringList Error;
    } cases[] = {
        {{"project", "set", Project(), "swfWd", "1024"}, 0, {}},
        {{"project", "set", Project(), "swfWd", "5000"}, 1, {"swfWd", "1 to 2000", "5000"}},
        {{"project", "set", Project(), "playType", "shuffle"}, 1, {"playType", "manual or auto"}},
        {{"project", "set", Project(), "colour", "red"}, 1, {"no project setting \"colour\"", "swfWd"}},
        {{"project", "set", Project(), "swfWd"}, 1, {"Usage: pictavo-cli project"}},
        {{"gallery", "set", Project(), "0", "template", "General/Grid"}, 0, {}},
        {{"gallery", "set", Project(), "0", "moveType", "7"}, 1, {"moveType", "0 to 2"}},
        {{"gallery", "set", Project(), "0", "background", "#00FF00"}, 0, {}},
        {{"gallery", "set", Project(), "0", "background", "green"}, 1, {"background", "#RRGGBB"}},
        {{"gallery", "set", Project(), "1", "name", "Winter"}, 1, {"no gallery 1"}},
    };
    for (const auto &[args, exitCode, error] : cases) {
        // The file is read again before each case, because earlier accepted cases change it.
        const QByteArray before = ReadTestFile(Project());
        const TRun run = RunCli(args);
        EXPECT_EQ(run.ExitCode, exitCode) << args.join(' ').toStdString() << "\n" << run.Err.toStdString();
        for (const QString &part : error)
            EXPECT_TRUE(run.Err.contains(part)) << part.toStdString() << " not in " << run.Err.toStdString();
        // A refused command must leave the project byte for byte as it was.
        if (exitCode != 0) {
            EXPECT_EQ(ReadTestFile(Project()), before) << args.join(' ').toStdString();
        }
    }

    const TRun listed = RunCli({"project", "settings", Project()});
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err.toStdString();
    for (const char *line : {"Project:\n", "  swfWd = 1024 (1 to 2000)\n", "Gallery 0:\n",
                             "  template = General/Grid (one of ", "  background = #00FF00 (", "  name = Summer ("})
        EXPECT_TRUE(listed.Out.contains(QLatin1String(line))) << line;

    // The --json form gives value and range as strings, in rows under project and under each
    // gallery's settings.
    const QJsonObject json = JsonOf(RunCli({"project", "settings", Project(), "--json"}));
    EXPECT_EQ(Row(json["project"].toArray(), "swfWd")["value"].toString(), "1024");
    EXPECT_EQ(Row(json["project"].toArray(), "swfWd")["range"].toString(), "1 to 2000");
    const QJsonObject gallery = json["galleries"].toArray().at(0).toObject();
    EXPECT_EQ(gallery["index"].toInt(), 0);
    EXPECT_EQ(Row(gallery["settings"].toArray(), "moveType")["range"].toString(), "0 to 2");
}

TEST(CliJson, MediaInfoAndImageSize)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    // An empty result means ffmpeg succeeded. The clip is one second of blue 320x240 video with a
    // 440 Hz tone.
    ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", "color=c=blue:s=320x240:d=1", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=1", "-shortest", "-pix_fmt", "yuv420p", clip}),
              QString());
    const QJsonObject media = JsonOf(RunCli({"media", "info", clip, "--json"}));
    EXPECT_EQ(media["file"].toString(), clip);
    // The duration check accepts anything above 900 ms, not exactly 1000.
    EXPECT_GT(media["durationMs"].toInt(), 900);
    EXPECT_EQ(media["video"]["width"].toInt(), 320);
    EXPECT_EQ(media["video"]["height"].toInt(), 240);
    EXPECT_TRUE(media["audio"].isObject());
    EXPECT_TRUE(media["audio"]["seconds"].isDouble());

    const QString sound = dir.filePath("tone.wav");
    ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", sound}), QString());
    // --json is also accepted before the command, and a sound-only file has no video key at all.
    const QJsonObject tone = JsonOf(RunCli({"--json", "media", "info", sound}));
    EXPECT_FALSE(tone.contains("video"));
    EXPECT_EQ(tone["audio"]["seconds"].toInt(), 1);

    QImage picture(33, 17, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(dir.filePath("p.png")));
    const QJsonObject size = JsonOf(RunCli({"image", "size", dir.filePath("p.png"), "--json"}));
    EXPECT_EQ(size["width"].toInt(), 33);
    EXPECT_EQ(size["height"].toInt(), 17);
}

// The tool leaves a project another program has open as it is, naming who holds it; --force changes it all the
// same. Its own lock goes with it.
TEST_F(CliSettings, AProjectOpenInAnotherProgramIsChangedOnlyWithForce)
{
    // The project's bytes before any refused command.
    const QByteArray before = [&] {
        QFile file(Project());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    auto elsewhere = std::make_unique<TProjectLock>(Project());
    // The lock is taken in this process as another program's would be, and the expected message
    // quotes its holder text.
    ASSERT_TRUE(elsewhere->TryTake());
    const QString holder = LockHolderText(*elsewhere->Holder());
    const QStringList commands[] = {{"project", "set", Project(), "swfWd", "1024"},
                                    {"gallery", "set", Project(), "0", "moveType", "1"},
                                    {"gallery", "add", Project(), "Winter", "--work", FDir.filePath("work")},
                                    {"load", Project(), "--work", FDir.filePath("work")}};
    for (const QStringList &command : commands) {
        const TRun refused = RunCli(command);
        EXPECT_EQ(refused.ExitCode, 1) << command.join(' ').toStdString();
        // The whole of standard error must be this one line, which names the file by its base
        // name.
        EXPECT_EQ(refused.Err, "trip.kp is open in another program: " + holder +
                                   ". Close it there first, or use --force to change it all the same.\n");
        QFile file(Project());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << command.join(' ').toStdString();
    }
    const TRun forced = RunCli({"project", "set", Project(), "swfWd", "1024", "--force"});
    EXPECT_EQ(forced.ExitCode, 0) << forced.Err.toStdString();
    // The forced value is reported by project show as movieWidth.
    EXPECT_EQ(JsonOf(RunCli({"project", "show", Project(), "--json"}))["movieWidth"].toInt(), 1024);

    // Once the lock is released, a plain set succeeds, and afterwards the tool's own lock file is
    // gone.
    elsewhere.reset();
    EXPECT_EQ(RunCli({"project", "set", Project(), "swfWd", "800"}).ExitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(ProjectLockFile(Project())));
}

// The stand-alone player and the screensaver as their audience runs them: stopped by signals, playing by
// themselves, drawn into a host window.
#include "CliRunner.h"
#include "TestFiles.h"
#include "VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {
// A project with one gallery of five photos of different colours on a grey stage,
// published once as "Show.exe" and as "Show.scr" for every test of the suite.
class PlayerPrograms : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Folder = new QTemporaryDir;
        const QString project = Path("trip.kp");
        const QString work = Path("work");
        ASSERT_EQ(RunCli({"project", "new", project}).ExitCode, 0);
        ASSERT_EQ(RunCli({"gallery", "add", project, "Holiday", "--work", work}).ExitCode, 0);
        QStringList entries;
        // Five, so that however many steps of 3 s fall into 10 s (three or four), another one is in front.
        const QColor colors[] = {Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow, Qt::darkRed, Qt::darkBlue};
        for (int i = 0; i < 5; ++i) {
            QImage photo(400, 300, QImage::Format_RGB32);
            photo.fill(colors[i]);
            entries << Path(QStringLiteral("photo%1.png").arg(i));
            ASSERT_TRUE(photo.save(entries.last()));
        }
        ASSERT_EQ(RunCli(QStringList{"import", project, "0"} + entries + QStringList{"--work", work}).ExitCode, 0);
        // A grey stage shows where the stage ends on a black screen.
        QByteArray text = ReadTestFile(project);
        text.replace("<Color>0</Color>", "<Color>8421504</Color>");
        WriteTestFile(project, text);
        for (const char *type : {"exe", "scr"}) {
            const TRun run = RunCli({"publish", project, Path("out/Show.swf"), "--type", type, "--work", work});
            ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        delete Folder;
        Folder = nullptr;
    }
    static QString Path(const QString &relative) { return Folder->filePath(relative); }

    static QTemporaryDir *Folder;
};
QTemporaryDir *PlayerPrograms::Folder = nullptr;

// The program has its own handler for the signal (the kernel's list of caught signals says so).
bool Catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QRegularExpressionMatch caught =
        QRegularExpression(QStringLiteral("SigCgt:\\s*([0-9a-f]+)")).match(QString::fromLatin1(status.readAll()));
    return caught.hasMatch() && (caught.captured(1).toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
}

QProcessEnvironment OffscreenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
    return environment;
}

// Share of the pixels that differ clearly between two pictures of one size.
double ChangedShare(const QImage &a, const QImage &b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            changed +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 60;
        }
    return double(changed) / qMax(1, a.width() * a.height());
}

bool IsBlack(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 30;
}

bool IsGrey(QRgb pixel)
{
    return std::abs(qRed(pixel) - 128) < 12 && std::abs(qGreen(pixel) - 128) < 12 && std::abs(qBlue(pixel) - 128) < 12;
}

// Something of the gallery is on the screen: its grey stage.
bool ShowsTheStage(const QImage &screen)
{
    if (screen.isNull())
        return false;
    int grey = 0;
    for (int y = 0; y < screen.height(); y += 4)
        for (int x = 0; x < screen.width(); x += 4)
            grey += IsGrey(screen.pixel(x, y));
    return grey > 100;
}

QImage WaitForTheStage(const TVirtualDisplay &display)
{
    QImage screen;
    const bool shown = QTest::qWaitFor([&] { return ShowsTheStage(screen = display.Grab()); }, 60000);
    return shown ? screen : QImage();
}

void Stop(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished(30000))
        program.kill();
    program.waitForFinished(5000);
}
} // namespace

// Screensaver managers and terminals stop their programs with SIGTERM, SIGINT or SIGHUP: both programs end
// at once by their own quit, so they leave with code 0 instead of dying by the signal.
TEST_F(PlayerPrograms, BothProgramsEndCleanlyOnStopSignals)
{
    for (const char *name : {"Show.exe", "Show.scr"})
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(name) + " signal " + std::to_string(signal));
            QProcess program;
            program.setProcessEnvironment(OffscreenEnvironment());
            program.start(Path(QStringLiteral("out/") + name), {});
            ASSERT_TRUE(program.waitForStarted(10000));
            const bool caught = QTest::qWaitFor([&] { return Catches(program.processId(), signal); }, 30000);
            EXPECT_TRUE(caught);
            if (!caught) {
                Stop(program);
                continue;
            }
            ::kill(pid_t(program.processId()), signal);
            ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        }
}

// Left alone on the default (hand) play settings, the screensaver moves: two screens 10 s apart differ.
TEST_F(PlayerPrograms, TheScreensaverPlaysByItself)
{
    TVirtualDisplay display(QSize(800, 600));
    ASSERT_TRUE(display.IsUp()) << display.Failure.toStdString();
    QProcess saver;
    saver.setProcessEnvironment(display.Environment());
    saver.start(Path("out/Show.scr"), {});
    ASSERT_TRUE(saver.waitForStarted(10000));
    const QImage first = WaitForTheStage(display);
    ASSERT_TRUE(ShowsTheStage(first)) << saver.readAllStandardError().toStdString();
    QTest::qWait(10000);
    const QImage later = display.Grab();
    ASSERT_FALSE(later.isNull());
    EXPECT_GT(ChangedShare(first, later), 0.01);
    Stop(saver);
}

// In a host window (the root window here, named either way XScreenSaver names it) the whole stage is
// fitted into the window: a 4:3 stage on a 16:10 screen leaves black bars left and right and spans the
// height, where a stage cut to the window would cover all of it.
TEST_F(PlayerPrograms, TheScreensaverFitsTheStageIntoItsHostWindow)
{
    for (const bool byVariable : {false, true}) {
        SCOPED_TRACE(byVariable ? "XSCREENSAVER_WINDOW" : "-window-id");
        TVirtualDisplay display(QSize(640, 400));
        ASSERT_TRUE(display.IsUp()) << display.Failure.toStdString();
        const QRegularExpressionMatch root =
            QRegularExpression(QStringLiteral("Window id: (0x[0-9a-f]+)"))
                .match(display.Run(QStringLiteral("xwininfo"), {QStringLiteral("-root")}));
        ASSERT_TRUE(root.hasMatch());
        QProcess saver;
        QProcessEnvironment environment = display.Environment();
        if (byVariable)
            environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), root.captured(1));
        saver.setProcessEnvironment(environment);
        saver.start(Path("out/Show.scr"), byVariable ? QStringList() : QStringList{"-window-id", root.captured(1)});
        ASSERT_TRUE(saver.waitForStarted(10000));
        const QImage screen = WaitForTheStage(display);
        ASSERT_TRUE(ShowsTheStage(screen)) << saver.readAllStandardError().toStdString();
        // The stage is 533 x 400 in the middle: x 53..586.
        for (int y = 0; y < screen.height(); y += 20) {
            EXPECT_TRUE(IsBlack(screen.pixel(20, y))) << y;
            EXPECT_TRUE(IsBlack(screen.pixel(620, y))) << y;
        }
        EXPECT_TRUE(IsGrey(screen.pixel(70, 5)));
        EXPECT_TRUE(IsGrey(screen.pixel(570, 394)));
        Stop(saver);
    }
}

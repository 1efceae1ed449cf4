#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString DistDir = QStringLiteral(PICTAVO_DIST_DIR);
const QStringList WritableNames{"Log", "Temp", "app.cfg", "Recent projects.ini", "update.ini", "whats new.xml"};

// An installation folder of its own for the real program: its own copy of the executable (the
// installation folder is the executable's), the data linked from the build, and its own runtime folder,
// so the running instance is found only by starts of this test.
class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        Install = Temp.filePath("install");
        ASSERT_TRUE(QDir().mkpath(Install));
        for (const QFileInfo &entry : QDir(DistDir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString target = Install + "/" + entry.fileName();
            if (entry.fileName() == "pictavo") {
                ASSERT_TRUE(QFile::copy(entry.filePath(), target));
            } else if (!WritableNames.contains(entry.fileName())) {
                ASSERT_TRUE(QFile::link(entry.filePath(), target));
            }
        }
        // No update check over the network from a test.
        WriteFile(Install + "/app.cfg", "<?xml version=\"1.0\"?>\n<Path><CheckUpdate>0</CheckUpdate></Path>\n");
        const QString runtime = Temp.filePath("run");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert("QT_QPA_PLATFORM", "offscreen");
        Environment.insert("SDL_AUDIODRIVER", "dummy");
        Environment.insert("XDG_RUNTIME_DIR", runtime);
        Environment.insert("HOME", Temp.filePath("home"));
        Environment.insert("XDG_DATA_HOME", Temp.filePath("home/data"));
        Environment.insert("XDG_SESSION_ID", "test");
        Project = Temp.filePath("my projects/summer trip.kp");
        QDir().mkpath(QFileInfo(Project).absolutePath());
        WriteFile(Project, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvane/>\n");
    }

    void TearDown() override
    {
        for (QProcess *process : {&First, &Second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    static void WriteFile(const QString &name, const QByteArray &data)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    void Start(QProcess &process, const QStringList &arguments)
    {
        process.setProcessEnvironment(Environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(Temp.path());
        process.start(Install + "/pictavo", arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    QByteArray Log() const
    {
        QFile file(Install + "/Log/log1.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The first instance listens once its log has begun; the editor screen is ready once it has logged.
    void StartFirst(const QStringList &arguments = {})
    {
        Start(First, arguments);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Log().contains("Start Pictavo"); }, 60000))
            << First.readAll().constData();
    }

    // The second start ends by itself, without a window of its own.
    void RunSecond(const QStringList &arguments)
    {
        Start(Second, arguments);
        ASSERT_TRUE(Second.waitForFinished(30000));
        EXPECT_EQ(Second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Second.exitCode(), 0) << Second.readAll().constData();
    }

    QTemporaryDir Temp;
    QString Install;
    QString Project;
    QProcessEnvironment Environment;
    QProcess First;
    QProcess Second;
};

TEST_F(SingleInstanceTest, ASecondStartHandsAnUnquotedPathWithSpacesToTheFirst)
{
    StartFirst();
    const qsizetype logSize = Log().size();
    // As a shell passes an unquoted path: in two pieces.
    RunSecond(Project.split(' '));
    const QByteArray expected = "Project handed over: " + Project.toUtf8();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Log().contains(expected); }, 20000)) << Log().constData();
    // The running program opens it through its project commands.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Log().contains("Open project:" + Project.toUtf8()); }, 20000))
        << Log().constData();
    EXPECT_EQ(First.state(), QProcess::Running);
    // The second start wrote nothing into the running program's log, and rotated none of it.
    EXPECT_FALSE(QFileInfo::exists(Install + "/Log/log2.txt"));
    EXPECT_EQ(Log().left(logSize).count("Start Pictavo"), 1);
}

TEST_F(SingleInstanceTest, ASecondStartWithoutAPathDoesNothing)
{
    StartFirst();
    RunSecond({});
    QTest::qWait(500);
    EXPECT_FALSE(Log().contains("handed over"));
    EXPECT_EQ(Log().count("Start Pictavo"), 1);
    EXPECT_EQ(First.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, AColdStartWithAPathOpensItOnceTheEditorScreenIsReady)
{
    StartFirst({Project, "ignored.kp"});
    const QByteArray open = "Project named on the command line: " + Project.toUtf8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log().contains(open); }, 60000)) << Log().constData();
    EXPECT_FALSE(Log().contains("ignored.kp"));
    EXPECT_LT(Log().indexOf("Start Pictavo"), Log().indexOf(open));
}

TEST_F(SingleInstanceTest, AStaleSocketOfACrashedRunDoesNotStopTheNextStart)
{
    StartFirst();
    First.kill();
    First.waitForFinished();
    // So the wait below sees the new run's log, not the old one.
    QDir(Install + "/Log").removeRecursively();
    StartFirst();
    EXPECT_EQ(First.state(), QProcess::Running);
    RunSecond({Project});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Log().contains("Project handed over"); }, 20000));
}
} // namespace

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
const QString DistDir = QStringLiteral(PICTAVO_DIST_DIR);
const QStringList WritableNames{"Log", "Temp", "app.cfg", "Recent projects.ini", "update.ini", "whats new.xml"};
const QByteArray NoUpdateCheck = "<?xml version=\"1.0\"?>\n<Path><CheckUpdate>0</CheckUpdate></Path>\n";

QByteArray ReadAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry below the folder, links not followed, with its size and times.
QStringList FolderState(const QString &folder)
{
    QStringList state;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        state << QStringLiteral("%1 %2 %3")
                     .arg(entry.filePath())
                     .arg(entry.isSymLink() ? -1 : entry.size())
                     .arg(entry.lastModified().toMSecsSinceEpoch());
    }
    state.sort();
    return state;
}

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
            // Copies, not links, of what the program reads: an ordinary user who runs it may not be
            // able to reach the build folder (a checkout under /root).
            if (entry.fileName() == "pictavo") {
                ASSERT_TRUE(QFile::copy(entry.filePath(), target));
            } else if (entry.isDir() && !WritableNames.contains(entry.fileName())) {
                ASSERT_EQ(QProcess::execute("cp", {"-R", entry.filePath(), target}), 0);
            } else if (!WritableNames.contains(entry.fileName())) {
                ASSERT_TRUE(QFile::link(entry.filePath(), target));
            }
        }
        // No update check over the network from a test.
        QDir().mkpath(Temp.filePath("home/config/Pictavo"));
        WriteFile(Temp.filePath("home/config/Pictavo/app.cfg"), NoUpdateCheck);
        const QString runtime = Temp.filePath("run");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert("QT_QPA_PLATFORM", "offscreen");
        Environment.insert("SDL_AUDIODRIVER", "dummy");
        Environment.insert("XDG_RUNTIME_DIR", runtime);
        Environment.insert("HOME", Temp.filePath("home"));
        Environment.insert("XDG_DATA_HOME", Temp.filePath("home/data"));
        Environment.insert("XDG_CONFIG_HOME", Temp.filePath("home/config"));
        Environment.insert("XDG_STATE_HOME", Temp.filePath("home/state"));
        Environment.insert("XDG_CACHE_HOME", Temp.filePath("home/cache"));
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

    QString LogFolder() const { return Temp.filePath("home/state/Pictavo/Log"); }

    QByteArray Log() const
    {
        QFile file(LogFolder() + "/log1.txt");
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
    EXPECT_FALSE(QFileInfo::exists(LogFolder() + "/log2.txt"));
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
    QDir(LogFolder()).removeRecursively();
    StartFirst();
    EXPECT_EQ(First.state(), QProcess::Running);
    RunSecond({Project});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Log().contains("Project handed over"); }, 20000));
}
} // namespace

namespace {
// One installation used by two people: each program keeps its working folder, settings and log in its
// user's own folders, and the installation folder is left exactly as it was.
TEST_F(SingleInstanceTest, TwoUsersOfOneInstallationKeepSeparateWorkingFoldersAndLeaveItUntouched)
{
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_FALSE(QStandardPaths::findExecutable("setpriv").isEmpty());
    }
    // Others may read the test's folder; only the homes are theirs.
    QFile::setPermissions(Temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(Project, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    QFile::setPermissions(QFileInfo(Project).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Both may even write the installation folder, as in a shared portable copy.
    QFile::setPermissions(Install, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup |
                                       QFile::ExeGroup);
    const QStringList before = FolderState(Install);
    struct TUser
    {
        QString Home;
        QProcessEnvironment Environment;
        QString Working() const { return Home + "/.cache/Pictavo/Temp/1/"; }
        QString Log() const { return Home + "/.local/state/Pictavo/Log/log1.txt"; }
    };
    QList<TUser> users;
    for (const QString name : {"ann", "bob"}) {
        TUser user{Temp.filePath(name), QProcessEnvironment::systemEnvironment()};
        QDir().mkpath(user.Home + "/.config/Pictavo");
        QDir().mkpath(user.Home + "/run");
        WriteFile(user.Home + "/.config/Pictavo/app.cfg", NoUpdateCheck);
        if (root) {
            ASSERT_EQ(QProcess::execute("chown", {"-R", "65534:65534", user.Home}), 0);
        }
        QFile::setPermissions(user.Home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            user.Environment.remove(variable);
        user.Environment.insert("HOME", user.Home);
        user.Environment.insert("XDG_RUNTIME_DIR", user.Home + "/run");
        user.Environment.insert("QT_QPA_PLATFORM", "offscreen");
        user.Environment.insert("SDL_AUDIODRIVER", "dummy");
        users << user;
    }
    const auto start = [&](QProcess &process, const TUser &user, const QStringList &arguments) {
        QStringList command{Install + "/pictavo"};
        command << arguments;
        // Root writes through read-only modes, so the programs run as an ordinary user.
        if (root)
            command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"} + command;
        process.setProcessEnvironment(user.Environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(Temp.path());
        process.start(command.first(), command.mid(1));
        ASSERT_TRUE(process.waitForStarted());
    };
    const auto ready = [](const TUser &user) {
        return ReadAll(user.Log()).contains("Start Pictavo") && QFileInfo::exists(user.Working() + "gallery.swf");
    };
    start(First, users[0], {});
    start(Second, users[1], {});
    for (const TUser &user : users)
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(user); }, 60000))
            << qPrintable(user.Home) << First.readAll().constData() << Second.readAll().constData();
    const QStringList bobsFolder = FolderState(users[1].Working());
    ASSERT_FALSE(bobsFolder.isEmpty());

    // Ann opens a project, which empties her working folder; Bob's stays as it was.
    QProcess handOver;
    start(handOver, users[0], {Project});
    ASSERT_TRUE(handOver.waitForFinished(30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadAll(users[0].Log()).contains("Open project:"); }, 30000))
        << ReadAll(users[0].Log()).constData();
    EXPECT_EQ(FolderState(users[1].Working()).join('\n'), bobsFolder.join('\n'));
    EXPECT_EQ(First.state(), QProcess::Running);
    EXPECT_EQ(Second.state(), QProcess::Running);
    EXPECT_NE(users[0].Working(), users[1].Working());
    EXPECT_EQ(FolderState(Install).join('\n'), before.join('\n'));
}
} // namespace

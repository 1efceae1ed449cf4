/*
 * Installs the build into a temporary prefix with cmake and checks the result. It checks that each
 * installation file and program is present under lib/pictavo, with bin links to the programs, and
 * that the desktop, metadata, icon and manual files exist. It runs the program from a read-only
 * prefix and checks that it writes its log, temp and config under the user's home. It also checks
 * that the desktop entry and AppStream data pass their validators. RunProgram and HaveProgram wrap
 * QProcess and the PATH lookup used for the external tools.
 */
#include "platform/InstallationFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
const QString BuildDir = QStringLiteral(PICTAVO_BUILD_DIR);
const QString AppId = QStringLiteral("com.corvane.Pictavo");
// Used as both the user id and the group id when the test runs as root and drops privileges
// through setpriv.
constexpr uid_t NobodyId = 65534;

struct TRun
{
    int ExitCode = -1;
    QString Output;
};

// Standard output and errors are merged into one text. The real exit code is used only for a
// normal exit; any other outcome, including a kill after the timeout, gives -1.
TRun RunProgram(const QString &program, const QStringList &arguments, int timeoutMs = 300000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The default of 300000 ms allows five minutes before the process is killed.
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

bool HaveProgram(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// A fresh `cmake --install` of the build into a temporary prefix that others may read.
class InstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        // The temporary folder is made readable and searchable by group and others, so the program
        // can reach the installed files when it runs as another user below.
        QFile::setPermissions(Temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        Prefix = Temp.filePath(QStringLiteral("prefix"));
        // A failed install stops the test at once, with cmake's output as the message.
        const TRun install = RunProgram(QStringLiteral(PICTAVO_CMAKE), {"--install", BuildDir, "--prefix", Prefix});
        ASSERT_EQ(install.ExitCode, 0) << qPrintable(install.Output);
    }
    QString Installed(const QString &relative) const { return Prefix + QLatin1Char('/') + relative; }

    QTemporaryDir Temp;
    QString Prefix;
};

void MakeReadOnly(const QString &folder)
{
    // Hidden entries and subfolders are included, and the folder itself is added first, so the
    // whole tree loses its write bits.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths{folder};
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Links are skipped, because changing a link's permissions would change its target
        // instead.
        if (info.isSymLink())
            continue;
        QFile::setPermissions(
            path, info.permissions() & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
    }
}
} // namespace

TEST_F(InstallTest, TreeHoldsEveryInstallationFileTheProgramsAndTheDesktopFiles)
{
    // Each file listed by InstallationFiles must appear under lib/pictavo, and each listed program
    // must be executable there.
    for (const QString &file : InstallationFiles::AllFiles())
        EXPECT_TRUE(QFileInfo::exists(Installed("lib/pictavo/" + file))) << qPrintable(file);
    for (const QString &program : InstallationFiles::Programs)
        EXPECT_TRUE(QFileInfo(Installed("lib/pictavo/" + program)).isExecutable()) << qPrintable(program);
    for (const QString program : {"pictavo", "pictavo-cli"}) {
        const QFileInfo link(Installed("bin/" + program));
        EXPECT_TRUE(link.isSymLink()) << qPrintable(program);
        // Comparing canonical paths checks where the link finally resolves, so a relative link
        // still passes if it ends at the installed program.
        EXPECT_EQ(link.canonicalFilePath(), QFileInfo(Installed("lib/pictavo/" + program)).canonicalFilePath());
        EXPECT_TRUE(link.isExecutable());
    }
    for (const QString &file :
         {"share/applications/" + AppId + ".desktop", "share/metainfo/" + AppId + ".metainfo.xml",
          "share/mime/packages/" + AppId + ".xml", "share/icons/hicolor/scalable/apps/" + AppId + ".svg",
          QString("share/man/man1/pictavo.1.gz"), QString("share/man/man1/pictavo-cli.1.gz"),
          QString("share/bash-completion/completions/pictavo-cli"), QString("share/doc/pictavo/copyright")})
        EXPECT_TRUE(QFileInfo::exists(Installed(file))) << qPrintable(file);
    // Each hicolor PNG icon must load at exactly its folder's pixel size; a missing file gives a
    // null image and fails the size check.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QImage icon(Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    // What a portable run leaves beside the programs stays out of an install.
    for (const QString name : {"Log", "Temp", "app.cfg", "Recent projects.ini"})
        EXPECT_FALSE(QFileInfo::exists(Installed("lib/pictavo/" + name))) << qPrintable(name);
}

TEST_F(InstallTest, ProgramStartsFromAReadOnlyPrefixAndKeepsItsFilesInTheUserFolders)
{
    MakeReadOnly(Prefix);
    const QString home = Temp.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    QStringList command{Installed("bin/pictavo")};
    // Root writes through read-only modes, so the program runs as an ordinary user there.
    if (geteuid() == 0) {
        ASSERT_TRUE(HaveProgram(QStringLiteral("setpriv")));
        // The home folder must belong to the dropped user, so the program can create its state,
        // cache and config folders there.
        ASSERT_EQ(chown(QFile::encodeName(home).constData(), NobodyId, NobodyId), 0);
        command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"} + command;
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen Qt platform and SDL's dummy audio driver let the program start without a
    // display or a sound device.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("HOME"), home);
    // The XDG base variables are removed so the program falls back to the default folders under
    // HOME, which the paths checked below assume.
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(command.first(), command.mid(1));
    ASSERT_TRUE(program.waitForStarted());
    const QString log = home + QStringLiteral("/.local/state/Pictavo/Log/log1.txt");
    const QString temp = home + QStringLiteral("/.cache/Pictavo/Temp/1");
    const QString config = home + QStringLiteral("/.config/Pictavo/app.cfg");
    const auto started = [&] {
        return QFileInfo(log).size() > 0 && QFileInfo::exists(temp) && QFileInfo::exists(config);
    };
    // Polls every 100 ms for up to 600 rounds, about a minute, until the log has content and the
    // temp and config paths exist.
    for (int waited = 0; waited < 600 && !started(); ++waited)
        QThread::msleep(100);
    // Running is sampled before the kill, so a program that exited on its own during startup fails
    // the test, with its output as the message.
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(running) << qPrintable(QString::fromLocal8Bit(program.readAll()));
    EXPECT_GT(QFileInfo(log).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(config));
    // No Log folder may appear in the read-only install tree.
    EXPECT_FALSE(QFileInfo::exists(Installed("lib/pictavo/Log")));
}

TEST_F(InstallTest, DesktopEntryAndAppStreamDataAreValid)
{
    ASSERT_TRUE(HaveProgram(QStringLiteral("desktop-file-validate")));
    ASSERT_TRUE(HaveProgram(QStringLiteral("appstreamcli")));
    const TRun entry =
        RunProgram(QStringLiteral("desktop-file-validate"), {Installed("share/applications/" + AppId + ".desktop")});
    EXPECT_EQ(entry.ExitCode, 0) << qPrintable(entry.Output);
    // desktop-file-validate must also print nothing, so warnings fail the test as well as errors.
    EXPECT_TRUE(entry.Output.trimmed().isEmpty()) << qPrintable(entry.Output);
    // --no-net keeps appstreamcli from making network checks during validation.
    const TRun metainfo = RunProgram(QStringLiteral("appstreamcli"),
                                     {"validate", "--no-net", Installed("share/metainfo/" + AppId + ".metainfo.xml")});
    EXPECT_EQ(metainfo.ExitCode, 0) << qPrintable(metainfo.Output);
}

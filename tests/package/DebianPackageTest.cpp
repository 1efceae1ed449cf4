/*
 * Checks the built Debian package from outside, by running lintian, dpkg-deb, man and the built
 * command-line tool through QProcess and inspecting their output. RunProgram runs every tool.
 * Package finds the single pictavo_*.deb and fails the current test if there is not exactly one.
 * The tests require a lintian report with no errors or warnings, a Depends field naming the
 * runtime libraries, and an archive holding the expected files. They also require both manual
 * pages to render without warnings, with the CLI page mentioning every command and option that
 * --help lists.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The package that the DebianPackage.Make test wrote into PICTAVO_PACKAGE_DIR.
namespace {
// ExitCode stays -1 when the process did not end normally.
struct TRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

TRun RunProgram(const QString &program, const QStringList &arguments, const QStringList &environment = {})
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    // Waits up to 600000 ms, ten minutes, and kills the process if it is still running.
    if (!process.waitForFinished(600000))
        process.kill();
    // A crash or kill gives -1 instead of an exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString PackageFile(const QString &pattern)
{
    const QDir folder(QStringLiteral(PICTAVO_PACKAGE_DIR));
    const QStringList found = folder.entryList({pattern});
    // Zero or several matches fail the test but still return: an empty path when nothing matched,
    // the first name otherwise.
    EXPECT_EQ(found.size(), 1) << qPrintable(pattern + " in " + folder.path());
    return found.isEmpty() ? QString() : folder.filePath(found.first());
}

QString Package()
{
    return PackageFile(QStringLiteral("pictavo_*.deb"));
}

// The lines of lintian's report that are errors or warnings.
QStringList LintianComplaints(const QString &file)
{
    // With --fail-on error,warning, lintian's exit code is non-zero when it reports either kind.
    const TRun lint = RunProgram(QStringLiteral("lintian"), {"--fail-on", "error,warning", file});
    const QStringList complaints =
        lint.Out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^[EW]: ")));
    // A non-zero exit with no E: or W: line means lintian itself failed, so its whole output is
    // shown.
    EXPECT_TRUE(lint.ExitCode == 0 || !complaints.isEmpty()) << qPrintable(lint.Out + lint.Err);
    return complaints;
}

// The commands and options that the built tool's --help names.
QStringList CliHelpWords()
{
    const TRun help = RunProgram(QStringLiteral(PICTAVO_DIST_DIR "/pictavo-cli"), {"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    QStringList words;
    // Commands are lowercase words indented by two spaces at the start of a help line; options are
    // any --word anywhere in the help.
    const QRegularExpression command(QStringLiteral("^  ([a-z]+) "), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : command.globalMatch(help.Out))
        words << match.captured(1);
    for (const QRegularExpressionMatch &match : QRegularExpression(QStringLiteral("--[a-z-]+")).globalMatch(help.Out))
        words << match.captured(0);
    words.removeDuplicates();
    return words;
}
} // namespace

TEST(DebianPackage, LintianReportsNoErrorsOrWarnings)
{
    const QStringList complaints = LintianComplaints(Package());
    EXPECT_TRUE(complaints.isEmpty()) << qPrintable(complaints.join(QLatin1Char('\n')));
}

TEST(DebianPackage, BuildsWithTheRuntimeLibrariesAsDependencies)
{
    const QString deb = Package();
    // dpkg-deb -f prints only the Depends field. Names are matched as substrings, so a versioned
    // package name such as libavcodec followed by a number still matches.
    const QString depends = RunProgram(QStringLiteral("dpkg-deb"), {"-f", deb, "Depends"}).Out;
    QStringList expected{"libqt6core6", "libqt6widgets6", "libavcodec", "libavformat",
                         "libsdl2",     "libcurl",        "libpugixml", "qt6-qpa-plugins"};
    // The archiver program is the one user of libzip.
    if (QFileInfo::exists(QStringLiteral(PICTAVO_DIST_DIR "/zelcom.dll")))
        expected << "libzip";
    for (const QString &name : expected)
        EXPECT_TRUE(depends.contains(name)) << qPrintable(name + " missing in: " + depends);
    // dpkg-deb -c lists the archive's paths, each beginning with ./ as in the expected names.
    const QString contents = RunProgram(QStringLiteral("dpkg-deb"), {"-c", deb}).Out;
    for (const QString file :
         {"./usr/bin/pictavo", "./usr/lib/pictavo/pictavo", "./usr/lib/pictavo/res/kpwres.dat",
          "./usr/share/applications/com.corvane.Pictavo.desktop", "./usr/share/doc/pictavo/copyright",
          "./usr/share/doc/pictavo/changelog.Debian.gz", "./usr/share/man/man1/pictavo.1.gz",
          "./usr/share/man/man1/pictavo-cli.1.gz", "./usr/share/bash-completion/completions/pictavo-cli"})
        EXPECT_TRUE(contents.contains(file)) << qPrintable(file);
}

TEST(DebianPackage, ManualPagesRenderWithEveryCommandAndOptionOfTheHelp)
{
    QTemporaryDir root;
    ASSERT_EQ(RunProgram(QStringLiteral("dpkg-deb"), {"-x", Package(), root.path()}).ExitCode, 0);
    const QString pages = root.filePath(QStringLiteral("usr/share/man/man1/"));
    // Fixed width and locale settings make the rendered page the same text on every machine.
    const QStringList plain{"MANWIDTH=80", "MAN_KEEP_FORMATTING=", "LC_ALL=C.UTF-8"};

    const TRun cli = RunProgram(QStringLiteral("man"), {"--warnings", "-l", pages + "pictavo-cli.1.gz"}, plain);
    ASSERT_EQ(cli.ExitCode, 0) << qPrintable(cli.Err);
    // Because --warnings makes man report formatting problems on stderr, an empty stderr means the
    // page rendered cleanly.
    EXPECT_TRUE(cli.Err.trimmed().isEmpty()) << qPrintable(cli.Err);
    // Words broken at the line end are joined again before looking for them.
    const QString text = QString(cli.Out).remove(QRegularExpression(QStringLiteral("\\x{2010}\\n\\s*")));
    const QStringList words = CliHelpWords();
    // At least 15 words ensures the help parse found something, so the loop below cannot pass with
    // nothing to check.
    EXPECT_GE(words.size(), 15);
    for (const QString &word : words)
        EXPECT_TRUE(text.contains(QRegularExpression("(^|\\W)" + QRegularExpression::escape(word) + "(\\W|$)")))
            << qPrintable(word);
    // The headings are matched in any letter case.
    for (const QString heading : {"EXIT STATUS", "Exit status", "FILES", "ENVIRONMENT", "EXAMPLES"})
        EXPECT_TRUE(text.contains(heading, Qt::CaseInsensitive)) << qPrintable(heading);

    const TRun program = RunProgram(QStringLiteral("man"), {"--warnings", "-l", pages + "pictavo.1.gz"}, plain);
    ASSERT_EQ(program.ExitCode, 0) << qPrintable(program.Err);
    EXPECT_TRUE(program.Err.trimmed().isEmpty()) << qPrintable(program.Err);
    // The main page is searched in its raw output for fixed strings.
    for (const QString text : {"pictavo [PROJECT.kp]", "--version", "app.cfg", "XDG_CACHE_HOME", "pictavo-cli(1)"})
        EXPECT_TRUE(program.Out.contains(text)) << qPrintable(text);
}

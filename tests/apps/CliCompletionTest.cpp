/*
 * Checks the bash completion script of the command-line program. It sources the script in a bash
 * child and calls its _pictavo_cli function with COMP_WORDS and COMP_CWORD set by hand, as bash
 * does on Tab. Complete returns the sorted COMPREPLY. The test compares it with the expected
 * commands, options, option values and file names, inside a temporary folder that holds a folder
 * Trip and two project files.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The completion's answer for the words typed so far, the last being the one completed, run in `folder`.
QStringList Complete(const QStringList &words, const QString &folder)
{
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The distribution folder goes first on PATH, so any program the script runs by name resolves
    // to the built one.
    environment.insert(QStringLiteral("PATH"),
                       QStringLiteral(PICTAVO_DIST_DIR ":") + environment.value(QStringLiteral("PATH")));
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(folder);
    // With bash -c, the first argument after the script becomes $0 (the completion file) and the
    // rest become $@. So the words fill COMP_WORDS, and COMP_CWORD points at the last one:
    // {"pictavo-cli", "p"} gives COMP_CWORD=1.
    const QString script = QStringLiteral("source \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                                          "_pictavo_cli pictavo-cli; printf '%s\\n' \"${COMPREPLY[@]}\"");
    shell.start(QStringLiteral("bash"), QStringList{"-c", script, QStringLiteral(PICTAVO_COMPLETION)} + words);
    EXPECT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    // One reply per line with empty lines dropped, so an empty COMPREPLY gives the empty list the
    // last case expects. The sort makes the script's own order irrelevant.
    QStringList reply = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    reply.sort();
    return reply;
}
} // namespace

TEST(CliCompletion, OffersTheCommandsWordsOptionsAndFilesTheHelpNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Trip")));
    // The files are only created and closed. Empty content is enough for name completion.
    for (const char *name : {"Trip.kp", "My trip.kp"}) {
        QFile project(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    }

    // File names are offered only where files belong. After --work only the folder Trip is
    // offered, after import both Trip and Trip.kp, and after "project show" the spaced name comes
    // whole.
    const struct
    {
        QStringList Words;
        QStringList Reply;
    } cases[] = {
        {{"pictavo-cli", "p"}, {"project", "publish"}},
        {{"pictavo-cli", "--v"}, {"--version"}},
        {{"pictavo-cli", "project", ""}, {"check", "new", "resave", "set", "settings", "show"}},
        {{"pictavo-cli", "gallery", ""}, {"add", "set"}},
        {{"pictavo-cli", "make", "Trip", "--sort", ""}, {"date", "name"}},
        {{"pictavo-cli", "make", "Trip", "--t"}, {"--template", "--title", "--type"}},
        {{"pictavo-cli", "image", "s"}, {"size", "stretch"}},
        {{"pictavo-cli", "publish", "Trip.kp", "--type", ""}, {"exe", "html", "scr", "swf", "zip"}},
        {{"pictavo-cli", "publish", "Trip.kp", "--"},
         {"--accept-host-key", "--insecure-ok", "--json", "--preview", "--type", "--upload", "--upload-key",
          "--upload-user", "--work"}},
        {{"pictavo-cli", "audio", "cut", "--no"}, {"--no-fade-in", "--no-fade-out"}},
        {{"pictavo-cli", "load", "Trip.kp", "--work", "Tr"}, {"Trip"}},
        {{"pictavo-cli", "import", "Tr"}, {"Trip", "Trip.kp"}},
        {{"pictavo-cli", "project", "show", "My"}, {"My trip.kp"}},
        {{"pictavo-cli", "nosuchcommand", ""}, {}},
    };
    for (const auto &[words, reply] : cases)
        EXPECT_EQ(Complete(words, folder.path()), reply) << words.join(QLatin1Char(' ')).toStdString();
    // An empty word after the program name must offer at least these commands; other entries may
    // come with them.
    const QStringList commands = Complete({"pictavo-cli", ""}, folder.path());
    for (const char *command :
         {"audio", "gallery", "image", "import", "load", "make", "media", "project", "publish", "swf"})
        EXPECT_TRUE(commands.contains(QLatin1String(command))) << command;
}

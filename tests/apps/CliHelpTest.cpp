#include "CliRunner.h"

#include <QRegularExpression>
#include <QSet>

namespace {
// The lines of one "Name:" block of the help, up to the next empty line.
QStringList HelpBlock(const QString &help, const QString &name)
{
    const QStringList lines = help.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(name + QLatin1Char(':'));
    if (start < 0)
        return {};
    QStringList block;
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        block << lines[i];
    return block;
}

QSet<QString> Options(const QString &text)
{
    QSet<QString> options;
    for (const QRegularExpressionMatch &match : QRegularExpression(QStringLiteral("--[a-z-]+")).globalMatch(text))
        options << match.captured(0);
    return options;
}
} // namespace

// The manual page is made from the help, so every option a command takes must be explained there.
TEST(CliHelp, ExplainsEveryOptionOfTheCommandsAndTheExitStatus)
{
    const TRun help = RunCli({"--help"});
    ASSERT_EQ(help.ExitCode, 0);
    const QStringList commands = HelpBlock(help.Out, QStringLiteral("Commands"));
    const QStringList usages = commands.filter(QRegularExpression(QStringLiteral("^  [a-z]")));
    ASSERT_GE(usages.size(), 9) << help.Out.toStdString();
    QSet<QString> explained;
    for (const QString &line : HelpBlock(help.Out, QStringLiteral("Options")))
        if (const auto entry = QRegularExpression(QStringLiteral("^ +(-h, )?(--[a-z-]+)")).match(line);
            entry.hasMatch())
            explained << entry.captured(2);
    for (const QString &option : Options(usages.join(QLatin1Char(' '))))
        EXPECT_TRUE(explained.contains(option)) << option.toStdString() << " is not explained under Options";
    EXPECT_TRUE(explained.contains(QStringLiteral("--help")) && explained.contains(QStringLiteral("--version")));
    const QString exitStatus = HelpBlock(help.Out, QStringLiteral("Exit status")).join(QLatin1Char('\n'));
    for (const char *code : {"  0 ", "  1 ", "  130 "})
        EXPECT_TRUE(exitStatus.contains(QLatin1String(code))) << code;
    // Without arguments the same help goes to standard error with a failure.
    const TRun bare = RunCli({});
    EXPECT_EQ(bare.ExitCode, 1);
    EXPECT_EQ(bare.Err, help.Out);
}

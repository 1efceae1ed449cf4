/*
 * Registers the "audio cut" command. ParseCut turns the arguments into a TAudioCut, and RunAudio
 * checks that the source exists, runs ConvertAudio behind a console progress line, and prints the
 * target path once the cut succeeds.
 */
#include "CliCommand.h"
#include "ConsoleProgress.h"

#include "media/AudioProcess.h"
#include "support/Exceptions.h"

#include <QFileInfo>
#include <cstdio>

namespace {
// Accepts only whole, non-negative numbers, and `what` names the field in the error. For example,
// "1.5" is refused as a begin time.
int ToSeconds(const QString &text, const char *what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        throw Exception(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
    return value;
}

TAudioCut ParseCut(QStringList args)
{
    TAudioCut cut;
    // The fade switches are removed wherever they stand, so the positional count below sees only
    // the six words. removeAll returns how many copies it dropped, and any non-zero count turns
    // the fade off.
    cut.Fades.In = !args.removeAll(QStringLiteral("--no-fade-in"));
    cut.Fades.Out = !args.removeAll(QStringLiteral("--no-fade-out"));
    if (args.size() != 6 || args[0] != QLatin1String("cut"))
        throw EUsage();
    cut.Source = args[1];
    cut.Target = args[2];
    cut.BeginTime = ToSeconds(args[3], "begin time in seconds");
    cut.EndTime = ToSeconds(args[4], "end time in seconds");
    cut.Volume = ToSeconds(args[5], "volume in percent");
    // With negatives already refused by ToSeconds, this limits the volume to 0..100.
    if (cut.Volume > 100)
        throw Exception(QStringLiteral("'%1' is not a valid volume in percent").arg(args[5]));
    return cut;
}

int RunAudio(const QStringList &args)
{
    const TAudioCut cut = ParseCut(args);
    if (!QFileInfo(cut.Source).isFile())
        throw EInOutError(QStringLiteral("File not found: %1").arg(cut.Source));
    TConsoleProgress progress(QStringLiteral("Cutting"));
    QString error;
    const bool converted =
        ConvertAudio(cut, error, [&](TAudioProcess &, int percent) { progress.Update(percent, cut.Source); });
    // The progress line is finished before any error is thrown, so the message starts on a fresh
    // line.
    progress.Finish();
    if (!converted)
        throw Exception(error);
    std::printf("%s\n", qPrintable(cut.Target));
    return 0;
}

const TCliRegistration Registration(
    {QStringLiteral("audio"), QStringLiteral("cut SOURCE TARGET BEGIN END VOLUME [--no-fade-in] [--no-fade-out]"),
     QStringLiteral("Cut a music file to BEGIN..END seconds at VOLUME percent with 3-second fades, in the source's "
                    "format, and print the target"),
     RunAudio});
} // namespace

/*
 * Registers the swf command, which has two forms: info prints the fields of a movie's header, and
 * stage copies a movie to a new file with another stage size. For stage, both sizes are parsed
 * first, so a bad size fails before any file is read. A source that exists is then checked to be a
 * movie before CopyMovieWithStageSize runs. TConsolePrompt answers that copy's questions without
 * waiting for input.
 */
#include "CliCommand.h"

#include "platform/Prompt.h"
#include "publish/MovieStageSize.h"
#include "publish/uSWFStreamReader.h"

#include <QFileInfo>
#include <cstdio>

namespace {
// Messages meant for a message box go to stderr on the command line.
class TConsolePrompt : public IPrompt
{
public:
    // The text goes to stderr. Yes/no questions are answered No and every other kind is answered
    // Cancel, so nothing is ever confirmed.
    TPromptAnswer Show(const TPromptRequest &request) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(request.Text));
        return request.Buttons == TPromptButtons::YesNo || request.Buttons == TPromptButtons::YesNoCancel
                   ? TPromptAnswer::No
                   : TPromptAnswer::Cancel;
    }
};

int PositivePixels(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Non-numeric text, zero and negative values all fail, for example "0", "-5" or "12px".
    if (!ok || value <= 0)
        throw Exception(QStringLiteral("'%1' is not a valid stage size in pixels").arg(text));
    return value;
}

int ShowInfo(const QString &fileName)
{
    TSWFStreamReader movie;
    movie.LoadMovieHeader(fileName);
    if (!movie.Valid())
        throw Exception(fileName + NotAMovieText);
    const TSwfRect &frame = movie.FrameSize();
    std::printf("Signature: %s\n", movie.Signature().constData());
    std::printf("Version: %d\n", movie.Version());
    std::printf("File length: %u\n", movie.FileLength());
    // Sizes are stored in twips, 20 to a pixel: a frame of 0..11000 x 0..8000 twips prints as 550
    // x 400 pixels.
    std::printf("Frame size: %d..%d x %d..%d twips (%g x %g pixels)\n", frame.Left, frame.Right, frame.Top,
                frame.Bottom, (frame.Right - frame.Left) / 20.0, (frame.Bottom - frame.Top) / 20.0);
    // The rate is an 8.8 fixed-point number, so a stored 6144 prints as 24.
    std::printf("Frame rate: %g\n", movie.FrameRate() / 256.0);
    std::printf("Frame count: %d\n", movie.FrameCount());
    std::printf("Header size: %d\n", movie.HeaderSize());
    return 0;
}

int SetStage(const QStringList &args)
{
    TConsolePrompt prompt;
    const int width = PositivePixels(args[2]);
    const int height = PositivePixels(args[3]);
    // The library writes an empty movie for a source without a signature; here that is a failure.
    TSWFStreamReader source;
    // The header is checked only when the source is a regular file. Any other source is passed on
    // to CopyMovieWithStageSize as it is.
    if (QFileInfo(args[0]).isFile()) {
        source.LoadMovieHeader(args[0]);
        if (!source.Valid())
            throw Exception(args[0] + NotAMovieText);
    }
    // A copy that reports failure gives exit status 1.
    return CopyMovieWithStageSize(args[0], args[1], width, height, prompt) ? 0 : 1;
}

int RunSwf(const QStringList &args)
{
    if (args.size() == 2 && args[0] == QLatin1String("info"))
        return ShowInfo(args[1]);
    // args.mid(1) drops "stage", so SetStage finds SRC at 0, DST at 1, WIDTH at 2 and HEIGHT at 3.
    if (args.size() == 5 && args[0] == QLatin1String("stage"))
        return SetStage(args.mid(1));
    throw EUsage();
}

// A namespace-scope object, built during static initialization, which hands the command's name,
// usage, description and handler to TCliRegistration.
const TCliRegistration registration({QStringLiteral("swf"), QStringLiteral("info FILE | stage SRC DST WIDTH HEIGHT"),
                                     QStringLiteral("Shows a movie's header, or copies it with a new stage size"),
                                     RunSwf});
} // namespace

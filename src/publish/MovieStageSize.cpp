/*
 * Prepares a movie for a new stage size. A missing file, or one without the swf extension, is
 * reported through the prompt and yields false. A file that starts with an uncompressed or
 * compressed movie signature is streamed to the target with the new size. Any other swf file gets
 * an empty movie of that size written to the target.
 */
#include "MovieStageSize.h"

#include "MovieStageCopy.h"

#include "support/ZelLog.h"
#include "uSWFStreamReader.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Reads only the first four bytes, so a shorter file counts as unsigned. A file that cannot be
// opened raises rather than returning false.
bool HasMovieSignature(const QString &file)
{
    QFile movie(file);
    if (!movie.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open the movie %1: %2").arg(file, movie.errorString()));
    const QByteArray start = movie.read(4);
    return start.size() == 4 && (start.startsWith("FWS") || start.startsWith("CWS"));
}
} // namespace

bool CopyMovieWithStageSize(const QString &source, const QString &target, int width, int height, IPrompt &prompt)
{
    const QFileInfo info(source);
    if (!info.exists()) {
        prompt.Message(source + MovieMissingText);
        return false;
    }
    if (info.suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) != 0) {
        prompt.Message(source + NotAMovieText);
        return false;
    }
    if (HasMovieSignature(source)) {
        StreamMovieWithStageSize(source, target, width, height);
        return true;
    }
    LogError(LogTag +
             QStringLiteral(" %1 has no movie signature; an empty movie is written to %2").arg(source, target));
    TSWFStreamReader empty;
    empty.SetStageWidth(width);
    empty.SetStageHeight(height);
    empty.SaveMovie(target);
    return true;
}

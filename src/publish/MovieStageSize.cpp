#include "MovieStageSize.h"

#include "support/ZelLog.h"
#include "uSWFStreamReader.h"

#include <QFileInfo>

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
    TSWFStreamReader movie(source);
    if (!movie.Valid())
        LogError(LogTag +
                 QStringLiteral(" %1 has no movie signature; an empty movie is written to %2").arg(source, target));
    movie.SetStageWidth(width);
    movie.SetStageHeight(height);
    movie.SaveMovie(target);
    return true;
}

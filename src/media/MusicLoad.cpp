#include "MusicLoad.h"

TMusicLoadResult ProcessTrackMusic(const TMusicLoadRequest &request)
{
    TMusicLoadResult result;
    result.LogLine =
        QStringLiteral("Music not processed, the audio processing is not available: %1").arg(request.Source);
    return result;
}

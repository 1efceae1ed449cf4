/*
 * Wraps ConvertAudio for one track of a project load, turning the request into an audio cut and
 * its callbacks into progress and cancel checks.
 */
#include "MusicLoad.h"
#include "AudioProcess.h"

TMusicLoadResult ProcessTrackMusic(const TMusicLoadRequest &request)
{
    const TAudioCut cut{request.Source,       request.Target, int(request.BeginTime),
                        int(request.EndTime), request.Volume, request.Fades};
    TMusicLoadResult result;
    result.Processed = ConvertAudio(cut, result.Error, [&request](TAudioProcess &process, int percent) {
        if (request.Cancelled && request.Cancelled())
            process.Cancel();
        else if (request.Progress)
            request.Progress(percent);
    });
    // The error text is kept only for a run that wrote nothing.
    if (result.Processed)
        result.Error.clear();
    return result;
}

#pragma once

#include "FadeEnvelope.h"

#include <QString>
#include <functional>

// One music track as the project load prepares it.
struct TMusicLoadRequest
{
    QString Source; // the chosen audio file
    QString Target; // the processed copy in the working folder
    unsigned BeginTime = 0;
    unsigned EndTime = 0;
    int Volume = 100;
    TFadeSides Fades;
    std::function<void(int percent)> Progress;
    std::function<bool()> Cancelled;
};

struct TMusicLoadResult
{
    bool Processed = false; // Target was written
    QString Error;          // logged as an error and told to the user; the load goes on
};

// Cuts, fades and re-encodes the track into its target; a failed or cancelled run leaves the target as it was.
TMusicLoadResult ProcessTrackMusic(const TMusicLoadRequest &request);

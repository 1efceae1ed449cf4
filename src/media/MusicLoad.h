#pragma once

#include <QString>

// One music track as the project load prepares it.
struct TMusicLoadRequest
{
    QString Source; // the chosen audio file
    QString Target; // the processed copy in the working folder
    unsigned BeginTime = 0;
    unsigned EndTime = 0;
    int Volume = 100;
};

struct TMusicLoadResult
{
    bool Processed = false; // Target was written
    QString LogLine;        // logged as information
    QString Error;          // logged as an error and told to the user; the load goes on
};

// Cuts, fades and re-encodes the track into its target. Until the audio processing is part of the program the
// track keeps its processed copy as it was, and the log says so.
TMusicLoadResult ProcessTrackMusic(const TMusicLoadRequest &request);

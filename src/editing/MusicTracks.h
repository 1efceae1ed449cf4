#pragma once

#include "media/AudioProcess.h"

#include <QString>
#include <cstdint>

class TAudioProj;
class TAudiosProj;

// What a music dialog measures of a track when it lists it; held while the dialog is open, never saved.
struct TTrackFacts
{
    int Seconds = 0;     // the length of the first audio stream
    int64_t BitRate = 0; // the container's overall bit rate, bits per second; 0 when it states none
};

// Measures a music file; a file without sound takes `previousSeconds`. Raises EInOutError with the reason when the
// file cannot be read.
TTrackFacts MeasureTrack(const QString &file, int previousSeconds = 0);

// Makes the track the whole of a newly chosen file, under a new GUID so its edited copy gets a name of its own.
void ChooseTrackFile(TAudioProj &track, const QString &file, int seconds);

// Where the edited copy of a track goes: <working folder>res/music/<base name>_<GUID><extension>.
QString EditedMusicFile(const QString &workingFolder, const TAudioProj &track);

// The track's cut as the encoder takes it.
TAudioCut TrackCut(const TAudioProj &track, const QString &target);

// Makes a track whose new edited copy was not written agree with the file it plays: it gets back the cut and copy
// of `before` (the track as the dialog started with it), or nothing cut and no copy for a track new to the dialog
// (`before` null), whose whole file of `seconds` plays.
void KeepCutOfPlayedFile(TAudioProj &track, const TAudioProj *before, int seconds);

// Moves the track at `from` to `to`; false (nothing moved) when either lies outside the list.
bool MoveTrack(TAudiosProj &tracks, int from, int to);

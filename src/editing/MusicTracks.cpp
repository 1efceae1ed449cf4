/*
 * Helpers the music dialogs apply to a single track: measuring a file, pointing a track at a newly
 * chosen file, naming and describing its edited copy, restoring a cut whose copy was not written,
 * and reordering the list. They work directly on TAudioProj fields and keep no state of their own.
 */
#include "MusicTracks.h"

#include "media/ItemFiles.h"
#include "media/VideoUtils.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"

TTrackFacts MeasureTrack(const QString &file, int previousSeconds)
{
    const TMediaFacts facts = ProbeMedia(file);
    // A readable file with no audio stream keeps previousSeconds and reports bit rate 0, so a
    // silent replacement does not zero the track's length.
    if (!facts.Audio)
        return {previousSeconds, 0};
    // The length is truncated, not rounded; 185.9 seconds becomes 185.
    return {int(facts.Audio->Seconds), facts.Audio->BitRate};
}

void ChooseTrackFile(TAudioProj &track, const QString &file, int seconds)
{
    track.FileName = file;
    track.BeginTime = 0;
    // A negative length clamps to 0, so the unsigned end time cannot wrap to a huge value.
    track.EndTime = unsigned(std::max(0, seconds));
    // A fresh GUID makes EditedMusicFile give this file's edited copy a name that cannot clash
    // with the previous copy.
    track.GUID = NewGuidText();
}

QString EditedMusicFile(const QString &workingFolder, const TAudioProj &track)
{
    // Nothing is inserted between the working folder and MusicFolder, so the folder must already
    // end with a separator. For file song.mp3 and GUID g, the name ends in song_g.mp3.
    return workingFolder + InstallationFiles::MusicFolder + QLatin1Char('/') +
           WithoutExtension(LastPathComponent(track.FileName)) + QLatin1Char('_') + track.GUID +
           FileExtension(track.FileName);
}

TAudioCut TrackCut(const TAudioProj &track, const QString &target)
{
    TAudioCut cut;
    cut.Source = track.FileName;
    cut.Target = target;
    cut.BeginTime = int(track.BeginTime);
    cut.EndTime = int(track.EndTime);
    cut.Volume = track.Volume;
    cut.Fades = {track.FadeIn, track.FadeOut};
    return cut;
}

void KeepCutOfPlayedFile(TAudioProj &track, const TAudioProj *before, int seconds)
{
    if (before) {
        track.EditedFile = before->EditedFile;
        track.BeginTime = before->BeginTime;
        track.EndTime = before->EndTime;
        track.Volume = before->Volume;
        track.FadeIn = before->FadeIn;
        track.FadeOut = before->FadeOut;
        return;
    }
    // A default-built track supplies the default volume of an uncut track.
    const TAudioProj whole;
    track.EditedFile.clear();
    track.BeginTime = 0;
    track.EndTime = unsigned(std::max(0, seconds));
    track.Volume = whole.Volume;
    track.FadeIn = false;
    track.FadeOut = false;
}

bool MoveTrack(TAudiosProj &tracks, int from, int to)
{
    // Equal positions count as no move and return false.
    if (from < 0 || to < 0 || from >= tracks.Count() || to >= tracks.Count() || from == to)
        return false;
    tracks.InsertNode(to, tracks.Extract(from));
    return true;
}

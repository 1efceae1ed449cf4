#pragma once

#include "AudioPlayer.h"
#include "PlayerShow.h"

// What decides which music plays: whether each list has files and is on, and what holds them.
struct TMusicState
{
    bool MovieMusic = false; // the show has movie music and the settings use it
    bool GalleryMusic = false;
    bool ItemMusic = false; // the open item has music
    bool MovieStopped = false;
    bool GalleryStopped = false;
    bool VideoPlaying = false;
    bool StopMusicWhenVideo = false;
    bool Muted = false;
};

// Each list is to play when it has files its turn; it is held (paused where it is) while something
// takes its place or holds all music.
struct TMusicTrackChoice
{
    bool Plays = false;
    bool Held = false;
};
struct TMusicChoice
{
    TMusicTrackChoice Movie;
    TMusicTrackChoice Gallery;
    TMusicTrackChoice Item;
};

TMusicChoice ChooseMusic(const TMusicState &state);

// Which music plays: an item's own music while that item is open; else the gallery's own music while its
// gallery is shown (when gallery music is on and it has some), else the movie music. All of them are held
// while a video plays when the settings ask for it.
class TMusicDirector
{
public:
    explicit TMusicDirector(TAudioMixer &mixer) : FMovie(mixer), FGallery(mixer), FItem(mixer) {}

    // Where the music files are read from; the loose folder until set.
    void SetSource(const std::shared_ptr<const TPlayerFiles> &source);
    void Configure(const TPlayerSettings &settings, const QStringList &movieMusic);
    void EnterGallery(const QStringList &galleryMusic);
    // Silences that music until the next show or gallery.
    void StopMovieMusic();
    void StopGalleryMusic();
    void StopAll();
    // The open item's music plays once, over the others held; an item without music leaves them on.
    void OpenItem(const QStringList &itemMusic);
    void CloseItem();
    void SetVideoPlaying(bool playing);
    void SetVolume(int percent);

    const TAudioPlayer &MoviePlayer() const { return FMovie; }
    const TAudioPlayer &GalleryPlayer() const { return FGallery; }
    const TAudioPlayer &ItemPlayer() const { return FItem; }

private:
    void Refresh();

    TPlayerSettings FSettings;
    QStringList FMovieFiles;
    QStringList FGalleryFiles;
    QStringList FItemFiles;
    bool FMovieStopped = true;
    bool FGalleryStopped = true;
    bool FVideoPlaying = false;
    bool FMuted = false;
    TAudioPlayer FMovie;
    TAudioPlayer FGallery;
    TAudioPlayer FItem;
};

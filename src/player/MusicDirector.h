#pragma once

#include "AudioPlayer.h"
#include "PlayerShow.h"

// Which music plays: the gallery's own music while its gallery is shown (when gallery music is on and
// it has some), else the movie music; both held while a video plays when the settings ask for it.
class TMusicDirector
{
public:
    explicit TMusicDirector(TAudioMixer &mixer) : FMovie(mixer), FGallery(mixer) {}

    void Configure(const TPlayerSettings &settings, const QStringList &movieMusic);
    void EnterGallery(const QStringList &galleryMusic);
    // Silences that music until the next show or gallery.
    void StopMovieMusic();
    void StopGalleryMusic();
    void StopAll();
    void SetVideoPlaying(bool playing);
    void SetVolume(int percent);

    const TAudioPlayer &MoviePlayer() const { return FMovie; }
    const TAudioPlayer &GalleryPlayer() const { return FGallery; }

private:
    void Refresh();

    TPlayerSettings FSettings;
    QStringList FMovieFiles;
    QStringList FGalleryFiles;
    bool FMovieStopped = true;
    bool FGalleryStopped = true;
    bool FVideoPlaying = false;
    TAudioPlayer FMovie;
    TAudioPlayer FGallery;
};

#pragma once

#include "AudioPlayer.h"
#include "PlayerShow.h"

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
    TAudioPlayer FMovie;
    TAudioPlayer FGallery;
    TAudioPlayer FItem;
};

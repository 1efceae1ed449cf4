#include "MusicDirector.h"

void TMusicDirector::Configure(const TPlayerSettings &settings, const QStringList &movieMusic)
{
    StopAll();
    FSettings = settings;
    FMovieFiles = settings.UseMovieMusic ? movieMusic : QStringList();
    FMovieStopped = false;
}

void TMusicDirector::EnterGallery(const QStringList &galleryMusic)
{
    FGallery.Stop();
    FGalleryFiles = FSettings.UseGalleryMusic ? galleryMusic : QStringList();
    FGalleryStopped = false;
    Refresh();
}

void TMusicDirector::StopMovieMusic()
{
    FMovieStopped = true;
    FMovie.Stop();
    Refresh();
}

void TMusicDirector::StopGalleryMusic()
{
    FGalleryStopped = true;
    FGallery.Stop();
    Refresh();
}

void TMusicDirector::SetSource(const std::shared_ptr<const TPlayerFiles> &source)
{
    for (TAudioPlayer *player : {&FMovie, &FGallery, &FItem})
        player->SetSource(source);
}

void TMusicDirector::StopAll()
{
    FMovieStopped = FGalleryStopped = true;
    FMovie.Stop();
    FGallery.Stop();
    CloseItem();
}

void TMusicDirector::OpenItem(const QStringList &itemMusic)
{
    if (itemMusic == FItemFiles)
        return;
    FItem.Stop();
    FItemFiles = itemMusic;
    Refresh();
}

void TMusicDirector::CloseItem()
{
    if (FItemFiles.isEmpty() && !FItem.IsActive())
        return;
    FItem.Stop();
    FItemFiles.clear();
    Refresh();
}

void TMusicDirector::SetVideoPlaying(bool playing)
{
    FVideoPlaying = playing;
    Refresh();
}

void TMusicDirector::SetVolume(int percent)
{
    FMovie.SetVolume(percent);
    FGallery.SetVolume(percent);
    FItem.SetVolume(percent);
}

void TMusicDirector::Refresh()
{
    const bool held = FVideoPlaying && FSettings.StopMusicWhenVideo;
    const bool itemPlays = !FItemFiles.isEmpty();
    if (itemPlays && !FItem.IsActive() && FItem.Files() != FItemFiles)
        FItem.Play(FItemFiles, false);
    FItem.SetPaused(held);
    const bool galleryPlays = !FGalleryStopped && !FGalleryFiles.isEmpty();
    const bool moviePlays = !FMovieStopped && !FMovieFiles.isEmpty() && !galleryPlays;
    if (galleryPlays && !FGallery.IsActive() && FGallery.Files() != FGalleryFiles)
        FGallery.Play(FGalleryFiles, FSettings.LoopGalleryMusic);
    FGallery.SetPaused(held || itemPlays);
    if (moviePlays && !FMovie.IsActive() && FMovie.Files() != FMovieFiles)
        FMovie.Play(FMovieFiles, FSettings.LoopMovieMusic);
    // The movie music waits, not restarts, while a gallery plays its own.
    FMovie.SetPaused(held || galleryPlays || itemPlays);
}

/*
 * Decides which of three music lists plays — movie, gallery or open item — and drives one audio
 * player per list. ChooseMusic is a pure function of flags; TMusicDirector keeps the files and
 * stop flags, and every state change ends in Refresh, which feeds the current state to ChooseMusic
 * and starts, pauses or resumes each player. Configure must come first; EnterGallery, OpenItem and
 * the others then update the state.
 */
#include "MusicDirector.h"

TMusicChoice ChooseMusic(const TMusicState &state)
{
    // Holding pauses a list where it is rather than stopping it, so the music resumes from the
    // same point when the hold ends.
    const bool held = state.Muted || (state.VideoPlaying && state.StopMusicWhenVideo);
    const bool item = state.ItemMusic;
    const bool gallery = !state.GalleryStopped && state.GalleryMusic;
    // Example: both movie and gallery music present and not stopped: the movie does not play and
    // is held by the gallery; with an item open the gallery is also held, and only the item plays.
    const bool movie = !state.MovieStopped && state.MovieMusic && !gallery;
    // The movie music waits, not restarts, while a gallery plays its own.
    return {{movie, held || gallery || item}, {gallery, held || item}, {item, held}};
}

void TMusicDirector::Configure(const TPlayerSettings &settings, const QStringList &movieMusic)
{
    // StopAll marks both lists stopped. Only the movie list is reopened here; gallery music stays
    // silent until EnterGallery. No Refresh runs here, so the movie music starts at the next state
    // change.
    StopAll();
    FSettings = settings;
    // With movie music turned off the list stays empty, and ChooseMusic then never picks it.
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
    // Reopening the same list does nothing, so item music already playing is not restarted.
    if (itemMusic == FItemFiles)
        return;
    FItem.Stop();
    FItemFiles = itemMusic;
    Refresh();
}

void TMusicDirector::CloseItem()
{
    // Nothing to close: returns without a Refresh.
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
    const TMusicChoice choice =
        ChooseMusic({!FMovieFiles.isEmpty(), !FGalleryFiles.isEmpty(), !FItemFiles.isEmpty(), FMovieStopped,
                     FGalleryStopped, FVideoPlaying, FSettings.StopMusicWhenVideo, FMuted});
    const auto follow = [](TAudioPlayer &player, TMusicTrackChoice choice, const QStringList &files, bool loop) {
        // A player is started only if it is idle and not already holding these files; a player
        // that may not play is left where it is and paused, not stopped.
        if (choice.Plays && !player.IsActive() && player.Files() != files)
            player.Play(files, loop);
        player.SetPaused(choice.Held);
    };
    // The item player is handled first, then the gallery player, then the movie player.
    follow(FItem, choice.Item, FItemFiles, false);
    follow(FGallery, choice.Gallery, FGalleryFiles, FSettings.LoopGalleryMusic);
    follow(FMovie, choice.Movie, FMovieFiles, FSettings.LoopMovieMusic);
}

// Which music plays: an open item's own music, once, over the others held; else the gallery's own music
// while its gallery is shown (when gallery music is on and it has some), else the movie music, which
// waits rather than restarts while a gallery plays its own. All of them are held while a video plays
// when the settings ask for it. Browsers refuse sound before the first click: the player then offers a
// sound button instead of staying silent.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const sameList = (a, b) => a.length === b.length && a.every((file, i) => file === b[i]);

  // Which list is to play and which is held, from whether each has music (movie music only when the
  // settings use it) and what holds them: { movie, gallery, item } of { plays, held }.
  P.chooseMusic = function (state) {
    const held = !!state.muted || (!!state.videoPlaying && !!state.stopMusicWhenVideo);
    const item = !!state.itemMusic;
    const gallery = !state.galleryStopped && !!state.galleryMusic;
    const movie = !state.movieStopped && !!state.movieMusic && !gallery;
    // The movie music waits, not restarts, while a gallery plays its own.
    return {
      movie: { plays: movie, held: held || gallery || item },
      gallery: { plays: gallery, held: held || item },
      item: { plays: item, held },
    };
  };

  // One list of music files played in turn, once or in a loop.
  class Track {
    constructor(pool, onChange, onBlocked) {
      this.audio = new Audio();
      this.audio.preload = "auto";
      this.files = [];
      this.loop = false;
      this.index = 0;
      this.active = false;
      this.onChange = onChange;
      this.onBlocked = onBlocked;
      pool.listen(this.audio, "ended", () => this.advance());
      pool.listen(this.audio, "error", () => this.active && this.advance());
    }

    play(files, loop) {
      this.files = files;
      this.loop = loop;
      this.index = 0;
      this.active = files.length > 0;
      if (this.active) this.audio.src = P.fileUrl(files[0]);
    }

    stop() {
      this.active = false;
      this.files = [];
      this.audio.pause();
      this.audio.removeAttribute("src");
    }

    advance() {
      this.index++;
      if (this.index >= this.files.length) {
        this.active = this.loop && this.files.length > 0;
        this.index = 0;
      }
      if (this.active) this.audio.src = P.fileUrl(this.files[this.index]);
      this.onChange();
    }

    setPaused(paused) {
      if (paused || !this.active) return this.audio.pause();
      if (!this.audio.paused) return;
      const started = this.audio.play();
      if (started) started.catch((error) => error.name === "NotAllowedError" && this.onBlocked());
    }
  }

  P.MusicDirector = class {
    constructor(settings, movieMusic, pool, onBlocked) {
      this.settings = settings;
      const refresh = () => this.refresh();
      this.movie = new Track(pool, refresh, onBlocked);
      this.gallery = new Track(pool, refresh, onBlocked);
      this.item = new Track(pool, refresh, onBlocked);
      pool.hold(() => [this.movie, this.gallery, this.item].forEach((track) => track.stop()));
      this.movieFiles = settings.movieMusic ? movieMusic : [];
      this.galleryFiles = [];
      this.itemFiles = [];
      this.videoPlaying = false;
      this.muted = false;
    }

    enterGallery(galleryMusic) {
      this.gallery.stop();
      this.galleryFiles = this.settings.galleryMusic ? galleryMusic : [];
      this.refresh();
    }

    openItem(itemMusic) {
      if (sameList(itemMusic, this.itemFiles)) return;
      this.item.stop();
      this.itemFiles = itemMusic;
      this.refresh();
    }

    closeItem() {
      if (!this.itemFiles.length && !this.item.active) return;
      this.item.stop();
      this.itemFiles = [];
      this.refresh();
    }

    // Called once the visitor has acted, when the browser lets sound play.
    play() {
      this.refresh();
    }

    setHeld(videoPlaying) {
      this.videoPlaying = videoPlaying;
      this.refresh();
    }

    setVolume(percent) {
      const volume = Math.min(100, Math.max(0, percent)) / 100;
      for (const track of [this.movie, this.gallery, this.item]) track.audio.volume = volume;
    }

    setMuted(muted) {
      this.muted = muted;
      this.refresh();
    }

    refresh() {
      const choice = P.chooseMusic({
        movieMusic: this.movieFiles.length > 0,
        galleryMusic: this.galleryFiles.length > 0,
        itemMusic: this.itemFiles.length > 0,
        videoPlaying: this.videoPlaying,
        stopMusicWhenVideo: this.settings.stopMusicForVideo,
        muted: this.muted,
      });
      const follow = (track, chosen, files, loop) => {
        if (chosen.plays && !track.active && !sameList(track.files, files)) track.play(files, loop);
        track.setPaused(chosen.held);
      };
      follow(this.item, choice.item, this.itemFiles, false);
      follow(this.gallery, choice.gallery, this.galleryFiles, this.settings.loopGalleryMusic);
      follow(this.movie, choice.movie, this.movieFiles, this.settings.loopMovieMusic);
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

// Which music plays: an open item's own music, once, over the others held; else the gallery's own music
// while its gallery is shown (when gallery music is on and it has some), else the movie music, which
// waits rather than restarts while a gallery plays its own. All of them are held while a video plays
// when the settings ask for it. Browsers refuse sound before the first click: the player then offers a
// sound button instead of staying silent.
"use strict";
(function (P) {
  const sameList = (a, b) => a.length === b.length && a.every((file, i) => file === b[i]);

  // One list of music files played in turn, once or in a loop.
  class Track {
    constructor(onChange, onBlocked) {
      this.audio = new Audio();
      this.audio.preload = "auto";
      this.files = [];
      this.loop = false;
      this.index = 0;
      this.active = false;
      this.onChange = onChange;
      this.onBlocked = onBlocked;
      this.audio.addEventListener("ended", () => this.advance());
      this.audio.addEventListener("error", () => this.active && this.advance());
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
    constructor(settings, movieMusic, onBlocked) {
      this.settings = settings;
      const refresh = () => this.refresh();
      this.movie = new Track(refresh, onBlocked);
      this.gallery = new Track(refresh, onBlocked);
      this.item = new Track(refresh, onBlocked);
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
      const held = this.muted || (this.videoPlaying && this.settings.stopMusicForVideo);
      const itemPlays = this.itemFiles.length > 0;
      if (itemPlays && !this.item.active && !sameList(this.item.files, this.itemFiles)) this.item.play(this.itemFiles, false);
      this.item.setPaused(held);
      const galleryPlays = this.galleryFiles.length > 0;
      const moviePlays = this.movieFiles.length > 0 && !galleryPlays;
      if (galleryPlays && !this.gallery.active && !sameList(this.gallery.files, this.galleryFiles))
        this.gallery.play(this.galleryFiles, this.settings.loopGalleryMusic);
      this.gallery.setPaused(held || itemPlays);
      if (moviePlays && !this.movie.active && !sameList(this.movie.files, this.movieFiles))
        this.movie.play(this.movieFiles, this.settings.loopMovieMusic);
      this.movie.setPaused(held || galleryPlays || itemPlays);
    }
  };
})((window.Pictavo = window.Pictavo || {}));

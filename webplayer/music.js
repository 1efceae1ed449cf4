// Which music plays: the gallery's own music while its gallery is shown (when gallery music is on and
// it has some), else the movie music; held while a video plays when the settings ask for it. Browsers
// refuse sound before the first click: the player then offers a sound button instead of staying silent.
"use strict";
(function (P) {
  P.MusicDirector = class {
    constructor(settings, movieMusic, onBlocked) {
      this.settings = settings;
      this.movieMusic = settings.movieMusic ? movieMusic : [];
      this.audio = new Audio();
      this.audio.preload = "auto";
      this.list = [];
      this.loop = false;
      this.index = 0;
      this.held = false;
      this.muted = false;
      this.onBlocked = onBlocked;
      this.audio.addEventListener("ended", () => this.advance());
      this.audio.addEventListener("error", () => this.advance());
    }

    enterGallery(galleryMusic) {
      const own = this.settings.galleryMusic && galleryMusic.length > 0;
      const list = own ? galleryMusic : this.movieMusic;
      const loop = own ? this.settings.loopGalleryMusic : this.settings.loopMovieMusic;
      if (list.join("\n") === this.list.join("\n") && !this.audio.paused) return;
      this.list = list;
      this.loop = loop;
      this.index = 0;
      this.start();
    }

    start() {
      if (!this.list.length) {
        this.audio.pause();
        this.audio.removeAttribute("src");
        return;
      }
      this.audio.src = P.fileUrl(this.list[this.index]);
      this.play();
    }

    advance() {
      if (!this.list.length) return;
      this.index++;
      if (this.index >= this.list.length) {
        if (!this.loop) return;
        this.index = 0;
      }
      this.start();
    }

    play() {
      if (this.held || this.muted || !this.audio.src) return;
      const started = this.audio.play();
      if (started) started.catch((error) => error.name === "NotAllowedError" && this.onBlocked());
    }

    hasMusic() {
      return this.list.length > 0;
    }

    setHeld(held) {
      if (!this.settings.stopMusicForVideo) return;
      this.held = held;
      held ? this.audio.pause() : this.play();
    }

    setVolume(percent) {
      this.audio.volume = Math.min(100, Math.max(0, percent)) / 100;
    }

    setMuted(muted) {
      this.muted = muted;
      muted ? this.audio.pause() : this.play();
    }
  };
})((window.Pictavo = window.Pictavo || {}));

// The buttons along the bottom of the stage, as the settings choose them. A button asks for what it
// does (Event.Command); Event.State turns the play button, the pressed states and the position text.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  P.PlayerBar = class {
    /** @param {PlayerParts} parts */
    constructor({ stage, show, settings, pool, events, options }) {
      const b = settings.buttons;
      const tips = b.toolTips;
      const bar = (this.node = stage.appendChild(P.element("div", "pv-bar")));
      bar.setAttribute("role", "toolbar");
      bar.setAttribute("aria-label", "Player");
      bar.style.height = options.barHeight + "px";
      const command = (name) => () => events.dispatch(P.Event.Command, { name });
      const add = (shown, cls, label, glyph, action) => {
        if (!shown) return null;
        const button = bar.appendChild(P.button(pool, cls, label, tips, action));
        button.textContent = glyph;
        return button;
      };
      const galleries = show.galleries.length;
      this.galleryButton = add(b.gallery && galleries > 1, "pv-gallery", "Gallery", "\u2630", command("menu"));
      add(b.nextPage, "pv-previous-page", "Previous Page", "\u00AB", command("previousPage"));
      add(b.nextItem, "pv-previous-item", "Previous Item", "\u2039", command("previous"));
      this.playButton = add(b.play, "pv-play", "Play", "\u25B6", command("play"));
      add(b.nextItem, "pv-next-item", "Next Item", "\u203A", command("next"));
      add(b.nextPage, "pv-next-page", "Next Page", "\u00BB", command("nextPage"));
      this.position = bar.appendChild(P.element("span", "pv-position"));
      this.position.setAttribute("aria-live", "polite");
      this.volumeButton = add(b.volume, "pv-volume", "Volume", "\u266B", command("mute"));
      if (b.volume) {
        const slider = bar.appendChild(P.element("input", "pv-volume-level"));
        slider.type = "range";
        slider.min = "0";
        slider.max = "100";
        slider.value = "100";
        slider.setAttribute("aria-label", "Volume level");
        if (tips) slider.title = "Volume level";
        pool.listen(slider, "input", () => events.dispatch(P.Event.Command, { name: "volume", value: Number(slider.value) }));
      }
      this.fullScreenButton = add(b.fullScreen && document.fullscreenEnabled, "pv-full-screen", "Fullscreen", "\u2922", command("fullScreen"));
      this.shown = (b.gallery && galleries > 1) || b.play || b.nextItem || b.nextPage || b.volume || b.fullScreen;
      bar.hidden = !this.shown;
      events.on(P.Event.State, (state) => this.show(state, tips));
    }

    show(state, tips) {
      this.node.inert = state.bigOpen;
      if (this.playButton) {
        const label = state.playing ? "Pause" : "Play";
        this.playButton.setAttribute("aria-label", label);
        if (tips) this.playButton.title = label;
        this.playButton.textContent = state.playing ? "\u275A\u275A" : "\u25B6";
      }
      if (this.volumeButton) this.volumeButton.setAttribute("aria-pressed", String(!state.muted));
      if (this.galleryButton) this.galleryButton.setAttribute("aria-expanded", String(state.menuOpen));
      if (this.fullScreenButton) this.fullScreenButton.setAttribute("aria-pressed", String(state.fullScreen));
      this.position.textContent = state.count ? state.item + 1 + " / " + state.count : "";
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

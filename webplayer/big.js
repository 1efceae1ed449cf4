// The opened item over the whole stage: its picture or video, its text, its link and the buttons to step
// and close lying over it. The buttons, a click beside the item and the gestures on a photo (see
// PictureGestures) ask through Event.Command; show(item) and hide() are all the player calls.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const { altText, displayPicture } = P.parts;

  P.BigView = class {
    /** @param {PlayerParts} parts */
    constructor({ stage, settings, pool, events }) {
      this.settings = settings;
      this.pool = pool;
      this.events = events;
      const big = (this.node = stage.appendChild(P.element("div", "pv-big")));
      big.hidden = true;
      big.setAttribute("role", "dialog");
      big.setAttribute("aria-modal", "true");
      // A click beside the opened item closes it.
      pool.listen(big, "click", (event) => event.target === big && events.dispatch(P.Event.Command, { name: "close" }));
      this.listeners = [];
    }

    get shown() {
      return !this.node.hidden;
    }

    hide() {
      this.clear();
      this.node.hidden = true;
    }

    clear() {
      this.listeners.forEach((remove) => remove());
      this.listeners = [];
      this.node.querySelectorAll("video").forEach((video) => video.listeners && P.parts.dropVideo(video));
      this.node.replaceChildren();
    }

    show(item, nextItem) {
      this.clear();
      const big = this.node;
      big.hidden = false;
      big.setAttribute("aria-label", altText(item));
      const figure = big.appendChild(P.element("figure", "pv-big-figure"));
      let media = this.media(item);
      if (!item.textLink && item.link) {
        const link = P.anchor(item.link, item.newWindow, "pv-big-link");
        link.appendChild(media);
        media = link;
      }
      figure.appendChild(media);
      if (item.title || item.description) {
        const text = figure.appendChild(P.element("figcaption", "pv-big-text"));
        text.append(...P.parts.textBlock(item));
        text.style.backgroundColor = P.rgba(item.textBgColour, item.textBgOpacity);
      }
      const buttons = big.appendChild(P.element("div", "pv-big-buttons"));
      const tips = this.settings.buttons.toolTips;
      const button = (cls, label, glyph, name) => {
        const node = buttons.appendChild(P.button(this.releasing(), cls, label, tips, () => this.events.dispatch(P.Event.Command, { name })));
        node.textContent = glyph;
      };
      if (this.settings.buttons.nextItemBig) {
        button("pv-big-previous", "Previous Item", "\u25C0", "previous");
        button("pv-big-next", "Next Item", "\u25B6", "next");
      }
      if (item.textLink && item.link) {
        const link = buttons.appendChild(P.anchor(item.link, item.newWindow, "pv-button pv-open-link"));
        link.textContent = "Open link";
      }
      button("pv-close", "Close", "\u2715", "close");
      preload(nextItem);
    }

    // A pool for the listeners of what one showing builds: they go when it is cleared.
    releasing() {
      /** @type {(...args: Parameters<PlayerListenerPool["listen"]>) => undefined} */
      const listen = (...args) => (this.listeners.push(this.pool.listen(...args)), undefined);
      return { listen };
    }

    focusClose() {
      const close = this.node.querySelector(".pv-close");
      if (close) close.focus();
    }

    media(item) {
      if (item.kind === "video") {
        const holder = P.element("div", "pv-big-media");
        const video = holder.appendChild(
          P.parts.makeVideo(item, "", this.pool, this.events, (failed) => {
            failed.listeners.forEach((remove) => remove());
            failed.replaceWith(P.element("p", "pv-message", "This video cannot be played in the browser."));
          })
        );
        // At its own aspect ratio, as large as the view allows.
        const ratio = parseFloat(video.style.aspectRatio) / parseFloat(video.style.aspectRatio.split("/")[1]);
        if (ratio > 0) Object.assign(video.style, { width: "min(100cqw, " + 100 * ratio + "cqh)", height: "auto" });
        P.watchSwipe(holder, this.releasing().listen, (name) => this.events.dispatch(P.Event.Command, { name }));
        return holder;
      }
      const holder = P.element("div", "pv-big-media pv-big-picture");
      const picture = holder.appendChild(P.picture(displayPicture(item), altText(item), false));
      const ask = (name) => this.events.dispatch(P.Event.Command, { name });
      new P.PictureGestures(holder, picture, this.releasing().listen, ask);
      if (item.kind === "picture") P.pictures.offerOpened(picture, item, this.settings.thumbnailWidth, this.node);
      if (item.kind === "flash") {
        holder.appendChild(P.element("span", "pv-mark pv-mark-flash", "Flash"));
        holder.appendChild(P.element("p", "pv-message", "Flash movies do not play in browsers."));
      }
      return holder;
    }
  };

  // The next big item is fetched while this one is looked at.
  function preload(item) {
    if (item && item.kind === "picture") {
      const url = P.fileUrl(displayPicture(item));
      if (url) new Image().src = url;
    }
  }
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

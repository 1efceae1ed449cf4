// The stage of a published gallery: backgrounds, logo, gallery menu, the items laid out by the
// gallery's template, the opened big item, the buttons, keys, play and music.
"use strict";
(function (P) {
  const G = P.geometry;
  const BarHeight = 34;
  const ShortestDuration = 100;

  function altText(item) {
    return item.title.trim() || item.name || "Item " + item.id;
  }
  // The picture that stands for an item in a large view: its own file for pictures, else its thumbnail.
  function displayPicture(item) {
    return item.kind === "picture" && item.source ? item.source : item.thumb;
  }
  const px = (value) => value + "px";
  function placeBox(node, box) {
    Object.assign(node.style, { left: px(box.x), top: px(box.y), width: px(box.w), height: px(box.h) });
  }
  // The picture box of a postcard: the left part of the card; stamp and address lines take the rest.
  function postcardPictureBox(place) {
    const margin = place.h * 0.06;
    return { x: margin, y: margin, w: place.w * 0.58 - margin, h: place.h - 2 * margin };
  }
  // The gallery menu strip along the top: its height follows the thumbnail width; its entries are 4:3
  // thumbnails over their names, centred, narrower when many galleries share the strip.
  function menuGeometry(stage, thumbnailWidth, galleryCount) {
    const clamp = (value, low, high) => Math.min(Math.max(value, low), high);
    const height = thumbnailWidth > 0 ? clamp(thumbnailWidth / 1.12, 36, stage.h * 0.22) : clamp(stage.h * 0.16, 36, 130);
    const gap = height * 0.08;
    const entryHeight = height - 2 * gap;
    const entryWidth = Math.min((entryHeight * 4) / 3, (stage.w - gap) / Math.max(1, galleryCount) - gap);
    return { height, gap, entryWidth, entryHeight };
  }

  P.Player = class {
    constructor(stage, show) {
      this.stage = stage;
      this.show = show;
      this.settings = show.settings;
      this.nav = new P.Navigator(show.galleries.map((g) => g.items.length), this.settings.loop);
      this.tiles = new Map();
      this.places = [];
      this.playing = false;
      this.timer = 0;
      this.bigOpen = false;
      this.menuOpen = show.galleries.length > 1;
      this.music = new P.MusicDirector(this.settings, show.musics, () => this.soundButton.hidden = false);
      this.build();
      this.motion = new P.Motion(this, this.itemsLayer);
      this.enterGallery(0);
      if (this.settings.autoPlay) this.setPlaying(true);
    }

    gallery() {
      return this.show.galleries[this.nav.gallery];
    }
    item() {
      return this.gallery().items[this.nav.item];
    }

    build() {
      const s = this.stage;
      this.movieBackground = s.appendChild(P.element("div", "pv-layer pv-movie-background"));
      P.paintBackground(this.movieBackground, this.show.background);
      this.galleryBackground = s.appendChild(P.element("div", "pv-layer pv-gallery-background"));
      this.backdropLayer = s.appendChild(P.element("div", "pv-layer pv-backdrops"));
      this.itemsLayer = s.appendChild(P.element("div", "pv-items"));
      this.itemsLayer.setAttribute("role", "list");
      this.caption = s.appendChild(P.element("div", "pv-caption"));
      this.problem = s.appendChild(P.element("p", "pv-message pv-gallery-problem"));
      this.problem.setAttribute("role", "alert");
      this.menu = s.appendChild(this.buildMenu());
      this.bar = s.appendChild(this.buildBar());
      this.buildLogo();
      this.big = s.appendChild(P.element("div", "pv-big"));
      this.big.hidden = true;
      this.big.setAttribute("role", "dialog");
      this.big.setAttribute("aria-modal", "true");
      // A click beside the opened item closes it.
      this.big.addEventListener("click", (event) => event.target === this.big && this.closeBig());
      this.soundButton = s.appendChild(
        P.button("pv-sound", "Turn sound on", true, () => {
          this.soundButton.hidden = true;
          this.music.play();
        })
      );
      this.soundButton.textContent = "\u266B Sound on";
      this.soundButton.hidden = true;
      document.addEventListener("keydown", (event) => this.key(event));
      document.addEventListener("fullscreenchange", () => this.updateButtons());
      this.stage.addEventListener("pointerdown", () => this.firstGesture(), { once: true });
    }

    buildMenu() {
      const menu = P.element("nav", "pv-menu");
      menu.setAttribute("aria-label", "Galleries");
      const stage = { w: this.settings.width, h: this.settings.height };
      const size = (this.menuSize = menuGeometry(stage, this.settings.thumbnailWidth, this.show.galleries.length));
      Object.assign(menu.style, { height: px(size.height), gap: px(size.gap), padding: px(size.gap) });
      menu.style.setProperty("--entry-width", px(size.entryWidth));
      menu.style.setProperty("--entry-height", px(size.entryHeight));
      this.menuButtons = this.show.galleries.map((gallery, index) => {
        const entry = P.element("button", "pv-menu-entry");
        entry.type = "button";
        const thumb = entry.appendChild(P.picture(gallery.thumb, gallery.name || "Gallery " + gallery.id, false));
        thumb.removeAttribute("elementtiming");
        entry.appendChild(P.element("span", "pv-menu-name", gallery.name));
        if (gallery.description) entry.title = gallery.description;
        entry.addEventListener("click", () => this.enterGallery(index));
        return menu.appendChild(entry);
      });
      return menu;
    }

    buildBar() {
      const b = this.settings.buttons;
      const tips = b.toolTips;
      const bar = P.element("div", "pv-bar");
      bar.setAttribute("role", "toolbar");
      bar.setAttribute("aria-label", "Player");
      const add = (shown, cls, label, glyph, action) => {
        if (!shown) return null;
        const button = bar.appendChild(P.button(cls, label, tips, action));
        button.textContent = glyph;
        return button;
      };
      this.galleryButton = add(b.gallery && this.show.galleries.length > 1, "pv-gallery", "Gallery", "\u2630", () =>
        this.toggleMenu()
      );
      add(b.nextPage, "pv-previous-page", "Previous Page", "\u00AB", () => this.step(() => this.nav.previousPage(this.pageSize())));
      add(b.nextItem, "pv-previous-item", "Previous Item", "\u2039", () => this.step(() => this.nav.previous()));
      this.playButton = add(b.play, "pv-play", "Play", "\u25B6", () => this.setPlaying(!this.playing));
      add(b.nextItem, "pv-next-item", "Next Item", "\u203A", () => this.step(() => this.nav.next()));
      add(b.nextPage, "pv-next-page", "Next Page", "\u00BB", () => this.step(() => this.nav.nextPage(this.pageSize())));
      this.position = bar.appendChild(P.element("span", "pv-position"));
      this.position.setAttribute("aria-live", "polite");
      this.volumeButton = add(b.volume, "pv-volume", "Volume", "\u266B", () => {
        this.music.setMuted(!this.music.muted);
        this.updateButtons();
      });
      if (b.volume) {
        const slider = bar.appendChild(P.element("input", "pv-volume-level"));
        slider.type = "range";
        slider.min = "0";
        slider.max = "100";
        slider.value = "100";
        slider.setAttribute("aria-label", "Volume level");
        if (tips) slider.title = "Volume level";
        slider.addEventListener("input", () => this.music.setVolume(Number(slider.value)));
      }
      this.fullScreenButton = add(b.fullScreen && document.fullscreenEnabled, "pv-full-screen", "Fullscreen", "\u2922", () =>
        this.toggleFullScreen()
      );
      this.barShown = (b.gallery && this.show.galleries.length > 1) || b.play || b.nextItem || b.nextPage || b.volume || b.fullScreen;
      bar.hidden = !this.barShown;
      return bar;
    }

    buildLogo() {
      const logo = this.show.logo;
      if (!logo.file) return;
      const picture = P.picture(logo.file, "Logo", false);
      picture.removeAttribute("elementtiming");
      let holder = picture;
      if (logo.link) {
        holder = P.anchor(logo.link, logo.newWindow, "");
        holder.appendChild(picture);
      }
      const box = this.stage.appendChild(P.element("div", "pv-logo pv-logo-" + logo.corner.replace(/[^a-z-]/g, "")));
      box.appendChild(holder);
    }

    firstGesture() {
      this.music.play();
      if (this.settings.fullScreen && !document.fullscreenElement && document.fullscreenEnabled)
        this.stage.closest(".pv-root").requestFullscreen().catch(() => {});
    }

    pageSize() {
      return P.pageSize(this.gallery().template, this.nav.itemCount);
    }

    menuShown() {
      return this.menuOpen && this.show.galleries.length > 1;
    }

    itemsArea() {
      const top = this.menuShown() ? this.menuSize.height : 0;
      const bottom = this.barShown ? BarHeight : 0;
      return { x: 0, y: top, w: this.settings.width, h: this.settings.height - top - bottom };
    }

    layoutInput() {
      const gallery = this.gallery();
      return {
        area: this.itemsArea(),
        count: gallery.items.length,
        current: this.nav.item,
        scroll: this.motion ? this.motion.scroll : 0,
        thumbnailWidth: this.settings.thumbnailWidth,
        tmpl: gallery.template,
      };
    }

    // The item a turning or dragged layout brings to the front becomes current.
    frontReached(item) {
      if (item === this.nav.item || !this.nav.selectItem(item)) return;
      this.update();
    }

    enterGallery(index) {
      if (!this.nav.selectGallery(index) && index !== 0) return;
      const gallery = this.gallery();
      P.paintBackground(this.galleryBackground, gallery.background);
      this.stage.dataset.layout = gallery.template.layout;
      this.stage.classList.toggle("pv-reflections", gallery.template.reflection);
      this.menuButtons.forEach((button, i) => button.setAttribute("aria-current", String(i === this.nav.gallery)));
      this.problem.textContent = gallery.problem
        ? "This gallery could not be read. " + gallery.problem
        : gallery.items.length ? "" : "This gallery has no items.";
      this.problem.hidden = !this.problem.textContent;
      for (const tile of this.tiles.values()) tile.remove();
      this.tiles.clear();
      this.backdropKey = "";
      this.motion.reset();
      this.music.enterGallery(gallery.musics);
      this.update();
    }

    toggleMenu() {
      this.menuOpen = !this.menuOpen;
      this.update();
    }

    step(move) {
      if (move()) this.update();
      this.restartTimer();
    }

    select(item) {
      if (this.nav.selectItem(item)) this.update();
      this.restartTimer();
    }

    update() {
      const gallery = this.gallery();
      this.menu.hidden = !this.menuShown();
      this.motion.follow();
      this.renderItems();
      this.updateItemMusic();
      this.renderCaption();
      this.updateInlineVideo();
      this.updateButtons();
      // While the big item is open only it takes the keyboard focus.
      for (const layer of [this.itemsLayer, this.menu, this.bar]) layer.inert = this.bigOpen;
      if (this.bigOpen) this.renderBig();
      const count = this.nav.itemCount;
      this.position.textContent = count ? this.nav.item + 1 + " / " + count : "";
    }

    renderItems() {
      const gallery = this.gallery();
      const input = this.layoutInput();
      const places = (this.places = P.arrange(input));
      this.renderBackdrop(input);
      // Larger places than a thumbnail show the item's own picture; a layout that scales its items
      // (carousel, cover flow) sizes every picture for its largest place.
      const largest = Math.max(0, ...places.map((place) => place.w));
      const used = new Set();
      // Drawn back to front by depth; the elements stay in reading order for the keyboard.
      const order = places.map((_, i) => i).sort((a, b) => places[a].depth - places[b].depth);
      const front = new Array(places.length);
      order.forEach((index, rank) => (front[index] = rank));
      places.forEach((place, index) => {
        let tile = this.tiles.get(place.key);
        if (!tile || tile.itemIndex !== place.item || tile.main !== place.main) {
          if (tile) tile.remove();
          const large = place.main || (P.layoutOf(input.tmpl).scalesItems ? largest : place.w) > this.settings.thumbnailWidth * 1.25;
          tile = this.makeTile(gallery.items[place.item], place, gallery.template, large);
          this.tiles.set(place.key, tile);
          this.itemsLayer.appendChild(tile);
        }
        used.add(place.key);
        this.placeTile(tile, place, front[index]);
        const there = this.itemsLayer.children[index];
        if (there !== tile) this.itemsLayer.insertBefore(tile, there || null);
      });
      for (const [key, tile] of this.tiles)
        if (!used.has(key)) {
          tile.remove();
          this.tiles.delete(key);
        }
    }

    // What the layout draws under its items, rebuilt only when it changes.
    renderBackdrop(input) {
      const boxes = P.backdrop(input);
      const key = JSON.stringify(boxes);
      if (key === this.backdropKey) return;
      this.backdropKey = key;
      this.backdropLayer.replaceChildren(
        ...boxes.map((box) => {
          const node = P.element("div", "pv-backdrop " + box.className);
          placeBox(node, box);
          if (box.hole) node.style.setProperty("--hole", px(box.hole));
          if (box.radius) node.style.borderRadius = px(box.radius);
          return node;
        })
      );
    }

    placeTile(tile, place, order) {
      tile.place = place;
      placeBox(tile, place);
      tile.style.zIndex = String(order + 1);
      tile.style.opacity = String(place.opacity);
      if (place.quad) {
        tile.style.transformOrigin = "0 0";
        tile.style.transform = G.quadTransform(place.w, place.h, place.quad.map(([x, y]) => [x - place.x, y - place.y]));
      } else {
        tile.style.transformOrigin = "";
        tile.style.transform = place.angle ? "rotate(" + place.angle + "deg)" : "";
      }
      tile.classList.toggle("pv-current", place.current);
      this.fitPicture(tile);
    }

    // The picture keeps its proportions inside its box (a mosaic tile is filled and cropped); a photo
    // card hugs the picture with its white border.
    fitPicture(tile) {
      const place = tile.place;
      const img = tile.picture;
      const box = place.mount === "postcard" ? postcardPictureBox(place) : { x: 0, y: 0, w: place.w, h: place.h };
      const natural = [img.naturalWidth, img.naturalHeight];
      let border = 0;
      let shown = place.cover ? box : G.fitPicture(box, ...natural);
      if (place.mount === "card" && !place.cover) {
        border = Math.min(box.w, box.h) * 0.045;
        shown = G.fitPicture({ x: box.x + border, y: box.y + border, w: box.w - 2 * border, h: box.h - 2 * border }, ...natural);
      }
      placeBox(tile.fit, { x: shown.x - border, y: shown.y - border, w: shown.w + 2 * border, h: shown.h + 2 * border });
      tile.fit.style.padding = border ? px(border) : "";
      tile.fit.style.setProperty("--frame", px(Math.min(Math.max(2, Math.min(shown.w, shown.h) * 0.035), 12)));
      if (tile.main) this.placeCaption({ x: place.x + shown.x, y: place.y + shown.y, w: shown.w, h: shown.h });
    }

    // The caption lies along the bottom of the large picture; a video shown there covers the picture.
    placeCaption(picture) {
      if (this.inlineVideo) placeBox(this.inlineVideo, picture);
      Object.assign(this.caption.style, { left: px(picture.x), width: px(picture.w), bottom: px(this.settings.height - picture.y - picture.h) });
    }

    makeTile(item, place, tmpl, large) {
      const tile = P.element("button", "pv-tile" + (place.main ? " pv-main" : ""));
      tile.type = "button";
      tile.itemIndex = place.item;
      tile.main = place.main;
      tile.setAttribute("role", "listitem");
      if (place.mount !== "bare") tile.classList.add("pv-" + place.mount);
      if (place.cover) tile.classList.add("pv-cover");
      if (tmpl.frame) {
        tile.classList.add("pv-framed");
        tile.style.setProperty("--frame-colour", tmpl.frameColour);
      }
      if (tmpl.light) tile.classList.add("pv-light");
      if (place.mount === "postcard") tile.appendChild(P.element("span", "pv-postcard-lines"));
      tile.fit = tile.appendChild(P.element("span", "pv-fit"));
      const path = large ? displayPicture(item) : item.thumb;
      const picture = (tile.picture = tile.fit.appendChild(P.picture(path, altText(item), !place.main)));
      if (place.main) picture.fetchPriority = "high";
      picture.addEventListener("load", () => tile.place && this.fitPicture(tile));
      if (item.kind !== "picture") tile.fit.appendChild(P.element("span", "pv-mark pv-mark-" + item.kind, item.kind === "flash" ? "Flash" : "Video"));
      if (tmpl.reflection) {
        const mirror = tile.fit.appendChild(P.picture(path, "", true));
        mirror.className = "pv-reflection";
        mirror.removeAttribute("elementtiming");
        mirror.setAttribute("aria-hidden", "true");
      }
      tile.addEventListener("click", () => this.clickItem(place.item));
      return tile;
    }

    // Layouts that show the current item large give it its caption there.
    renderCaption() {
      const item = this.item();
      const main = this.places.find((place) => place.main);
      this.caption.replaceChildren();
      this.caption.hidden = !item || !main || !(item.title || item.description);
      if (this.caption.hidden) return;
      this.caption.append(...this.textBlock(item));
      this.caption.style.backgroundColor = P.rgba(item.textBgColour, item.textBgOpacity);
      const tile = this.tiles.get(main.key);
      if (tile) this.fitPicture(tile);
    }

    // An open item plays its own music: opened big, or shown large by the layout.
    updateItemMusic() {
      const item = this.item();
      const open = item && (this.bigOpen || this.places.some((place) => place.main));
      if (open) this.music.openItem(item.musics);
      else this.music.closeItem();
    }

    textBlock(item) {
      const title = P.element("h2", "pv-title", item.title);
      title.style.color = item.titleColour;
      title.style.fontSize = item.titleSize + "px";
      const description = P.element("p", "pv-description", item.description);
      description.style.color = item.descriptionColour;
      description.style.fontSize = item.descriptionSize + "px";
      return [title, description];
    }

    clickItem(index) {
      const gallery = this.gallery();
      const item = gallery.items[index];
      // On a carousel a side item is first turned to the front; where the current item is shown large,
      // a small one is first brought there.
      const showsLarge = this.places.some((place) => place.main);
      if ((gallery.template.layout === "carousel" || showsLarge) && index !== this.nav.item) return this.select(index);
      if (gallery.template.bigItem) return this.openBig(index);
      this.select(index);
      if (item.link) this.openLink(item.link, item.newWindow);
    }

    openLink(link, newWindow) {
      if (newWindow) window.open(link, "_blank", "noopener,noreferrer");
      else window.location.assign(link);
    }

    openBig(index) {
      this.nav.selectItem(index);
      this.returnFocus = document.activeElement;
      this.bigOpen = true;
      this.update();
      const close = this.big.querySelector(".pv-close");
      if (close) close.focus();
    }

    closeBig() {
      this.bigOpen = false;
      this.big.hidden = true;
      this.big.replaceChildren();
      this.music.setHeld(false);
      this.update();
      if (this.returnFocus && this.returnFocus.isConnected) this.returnFocus.focus();
    }

    renderBig() {
      const item = this.item();
      if (!item) return this.closeBig();
      this.music.setHeld(false);
      const big = this.big;
      big.hidden = false;
      big.replaceChildren();
      big.setAttribute("aria-label", altText(item));
      const figure = big.appendChild(P.element("figure", "pv-big-figure"));
      let media = this.bigMedia(item);
      if (!item.textLink && item.link) {
        const link = P.anchor(item.link, item.newWindow, "pv-big-link");
        link.appendChild(media);
        media = link;
      }
      figure.appendChild(media);
      if (item.title || item.description) {
        const text = figure.appendChild(P.element("figcaption", "pv-big-text"));
        text.append(...this.textBlock(item));
        text.style.backgroundColor = P.rgba(item.textBgColour, item.textBgOpacity);
      }
      const buttons = big.appendChild(P.element("div", "pv-big-buttons"));
      const tips = this.settings.buttons.toolTips;
      if (this.settings.buttons.nextItemBig) {
        buttons.appendChild(P.button("pv-big-previous", "Previous Item", tips, () => this.step(() => this.nav.previous()))).textContent = "\u25C0";
        buttons.appendChild(P.button("pv-big-next", "Next Item", tips, () => this.step(() => this.nav.next()))).textContent = "\u25B6";
      }
      if (item.textLink && item.link) {
        const link = buttons.appendChild(P.anchor(item.link, item.newWindow, "pv-button pv-open-link"));
        link.textContent = "Open link";
      }
      buttons.appendChild(P.button("pv-close", "Close", tips, () => this.closeBig())).textContent = "\u2715";
      this.preloadAfter();
    }

    // A video item plays as soon as it is shown; the music waits while it plays.
    makeVideo(item, className, onError) {
      const video = P.element("video", "pv-video " + className);
      video.controls = true;
      video.autoplay = true;
      video.playsInline = true;
      video.preload = "metadata";
      const poster = P.fileUrl(item.thumb);
      if (poster) video.poster = poster;
      video.src = P.fileUrl(item.source);
      video.setAttribute("aria-label", altText(item));
      // Shown at the item's aspect ratio ("16:9", "4:3"); other words keep the frame's own.
      const ratio = /^\s*(\d+(?:\.\d+)?)\s*:\s*(\d+(?:\.\d+)?)\s*$/.exec(item.aspectRatio);
      if (ratio && Number(ratio[1]) > 0 && Number(ratio[2]) > 0) {
        video.style.aspectRatio = ratio[1] + " / " + ratio[2];
        video.style.objectFit = "fill";
      }
      video.addEventListener("play", () => this.music.setHeld(true));
      video.addEventListener("pause", () => this.music.setHeld(false));
      video.addEventListener("error", () => {
        this.music.setHeld(false);
        onError(video);
      });
      return video;
    }

    // Where the layout shows a video item large, it plays there (over its thumbnail).
    updateInlineVideo() {
      const item = this.item();
      const main = this.places.find((place) => place.main);
      const wanted = !this.bigOpen && main && item && item.kind === "video" && item.source ? item : null;
      if (this.inlineVideo && this.inlineVideo.item === wanted) return;
      if (this.inlineVideo) {
        this.inlineVideo.pause();
        this.inlineVideo.remove();
        this.inlineVideo = null;
        this.music.setHeld(false);
      }
      if (!wanted) return;
      const video = (this.inlineVideo = this.makeVideo(wanted, "pv-inline-video", (failed) => {
        failed.remove();
        if (this.inlineVideo === failed) this.inlineVideo = null;
      }));
      video.item = wanted;
      this.stage.insertBefore(video, this.caption);
      const tile = this.tiles.get(main.key);
      if (tile) this.fitPicture(tile);
    }

    bigMedia(item) {
      if (item.kind === "video")
        return this.makeVideo(item, "", (video) => video.replaceWith(P.element("p", "pv-message", "This video cannot be played in the browser.")));
      const holder = P.element("div", "pv-big-picture");
      const picture = holder.appendChild(P.picture(displayPicture(item), altText(item), false));
      picture.removeAttribute("elementtiming");
      if (item.kind === "flash") {
        holder.appendChild(P.element("span", "pv-mark pv-mark-flash", "Flash"));
        holder.appendChild(P.element("p", "pv-message", "Flash movies do not play in browsers."));
      }
      return holder;
    }

    // The next big item is fetched while this one is looked at.
    preloadAfter() {
      const items = this.gallery().items;
      const next = items[(this.nav.item + 1) % items.length];
      if (next && next.kind === "picture") {
        const url = P.fileUrl(displayPicture(next));
        if (url) new Image().src = url;
      }
    }

    setPlaying(playing) {
      this.playing = playing && this.nav.itemCount > 0;
      this.restartTimer();
      this.updateButtons();
    }

    restartTimer() {
      clearTimeout(this.timer);
      if (!this.playing) return;
      const item = this.item();
      this.timer = setTimeout(() => {
        if (this.nav.next()) {
          if (this.gallery() !== this.shownGallery) this.enterGallery(this.nav.gallery);
          else this.update();
          this.restartTimer();
        } else this.setPlaying(false);
      }, item ? Math.max(ShortestDuration, item.duration) : 3000);
      this.shownGallery = this.gallery();
    }

    updateButtons() {
      if (this.playButton) {
        const label = this.playing ? "Pause" : "Play";
        this.playButton.setAttribute("aria-label", label);
        if (this.settings.buttons.toolTips) this.playButton.title = label;
        this.playButton.textContent = this.playing ? "\u275A\u275A" : "\u25B6";
      }
      if (this.volumeButton) this.volumeButton.setAttribute("aria-pressed", String(!this.music.muted));
      if (this.galleryButton) this.galleryButton.setAttribute("aria-expanded", String(this.menuOpen));
      if (this.fullScreenButton) this.fullScreenButton.setAttribute("aria-pressed", String(!!document.fullscreenElement));
    }

    toggleFullScreen() {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else this.stage.closest(".pv-root").requestFullscreen().catch(() => {});
    }

    key(event) {
      if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.key === "Escape" && this.bigOpen) return this.closeBig();
      if (!this.settings.keyboard) return;
      if (event.target instanceof HTMLElement && event.target.closest("video, input")) return;
      const actions = {
        ArrowRight: () => this.step(() => this.nav.next()),
        ArrowLeft: () => this.step(() => this.nav.previous()),
        ArrowDown: () => this.step(() => this.nav.nextPage(this.pageSize())),
        PageDown: () => this.step(() => this.nav.nextPage(this.pageSize())),
        ArrowUp: () => this.step(() => this.nav.previousPage(this.pageSize())),
        PageUp: () => this.step(() => this.nav.previousPage(this.pageSize())),
        Home: () => this.select(0),
        End: () => this.select(this.nav.itemCount - 1),
        " ": () => this.setPlaying(!this.playing),
        f: () => this.toggleFullScreen(),
        F11: () => this.toggleFullScreen(),
      };
      const onButton = event.target instanceof HTMLElement && event.target.closest("button, a");
      if (event.key === "Enter" && !onButton) actions.Enter = () => (this.bigOpen ? this.closeBig() : this.openBig(this.nav.item));
      if (event.key === " " && onButton) return;
      const action = actions[event.key];
      if (!action) return;
      event.preventDefault();
      action();
    }
  };
})((window.Pictavo = window.Pictavo || {}));

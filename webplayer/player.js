// The stage of a published gallery: backgrounds, logo, the gallery menu, the items laid out by the
// gallery's template, the opened big item, the buttons, keys, play and music. The player holds where
// it is (the navigator), what plays and what is open; its parts (menu, bar, tiles, big view, motion)
// draw and ask for changes through its events, and every listener any of them sets is held by one pool
// that destroy() empties.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  // What a page may choose when it makes a player; the rest comes from the published settings.
  P.playerDefaults = Object.freeze({
    barHeight: 34, // stage pixels of the button bar
    touchBarHeight: 52, // the same on a stage for fingers
    touchTarget: 44, // least size of a button or menu entry for fingers
    keyboard: true, // take the page's keys (when the settings allow keys)
    address: true, // keep the page's address on the gallery and the opened item
    size: null, // stage pixels to lay out in (see fitStage); null: the published stage size
    coarse: false, // the page is used with fingers
  });

  P.Player = class {
    constructor(stage, show, options) {
      this.options = Object.assign({}, P.playerDefaults, options);
      this.stage = stage;
      this.show = show;
      this.settings = show.settings;
      this.pool = new P.ListenerPool();
      this.events = new P.Emitter();
      this.nav = new P.Navigator(show.galleries.map((g) => g.items.length), this.settings.loop);
      this.playing = false;
      this.bigOpen = false;
      this.menuOpen = show.galleries.length > 1;
      this.size = { width: this.settings.width, height: this.settings.height };
      this.touch = false;
      this.ownNodes = [];
      this.music = new P.MusicDirector(this.settings, show.musics, this.pool, () => (this.soundButton.hidden = false));
      this.build();
      if (this.options.size) this.takeSize(this.options.size, this.options.coarse);
      this.motion = new P.Motion(this, this.tiles.layer, this.pool, this.events);
      this.listen();
      this.enterGallery(0, "none");
      this.address = this.options.address && window.history ? new P.AddressBook(this, this.pool) : null;
      if (this.address) this.address.start();
      if (this.settings.autoPlay) this.setPlaying(true);
    }

    // Takes away everything the player set up: its elements, listeners, timers and sounds.
    destroy() {
      this.tiles.clear();
      this.big.hide();
      this.pool.destroy();
      this.events.clear();
      this.ownNodes.forEach((node) => node.remove());
      this.ownNodes = [];
    }

    gallery() {
      return this.show.galleries[this.nav.gallery];
    }
    item() {
      return this.gallery().items[this.nav.item];
    }

    build() {
      const s = this.stage;
      const before = new Set(s.children);
      // The page's one heading names what is shown; it is read, not drawn.
      this.heading = s.appendChild(P.element("h1", "pv-heading"));
      this.movieBackground = s.appendChild(P.element("div", "pv-layer pv-movie-background"));
      P.paintBackground(this.movieBackground, this.show.background);
      this.galleryBackground = s.appendChild(P.element("div", "pv-layer pv-gallery-background"));
      const parts = { stage: s, show: this.show, settings: this.settings, pool: this.pool, events: this.events, options: this.options };
      this.tiles = new P.PlayerTiles(parts);
      this.problem = s.appendChild(P.element("p", "pv-message pv-gallery-problem"));
      this.problem.setAttribute("role", "alert");
      this.menu = new P.PlayerMenu(parts);
      this.bar = new P.PlayerBar(parts);
      this.buildLogo();
      this.big = new P.BigView(parts);
      this.soundButton = s.appendChild(
        P.button(this.pool, "pv-sound", "Turn sound on", true, () => {
          this.soundButton.hidden = true;
          this.music.play();
        })
      );
      this.soundButton.textContent = "\u266B Sound on";
      this.soundButton.hidden = true;
      this.ownNodes = Array.from(s.children).filter((node) => !before.has(node));
    }

    listen() {
      const on = this.events.on.bind(this.events);
      on(P.Event.Command, (command) => this.command(command));
      on(P.Event.ItemClick, (index) => this.clickItem(index));
      on(P.Event.Front, (item) => this.frontReached(item));
      on(P.Event.Moved, () => this.renderItems());
      on(P.Event.VideoPlaying, (playing) => this.music.setHeld(playing));
      if (this.options.keyboard) this.pool.listen(document, "keydown", (event) => this.key(event));
      this.pool.listen(document, "fullscreenchange", () => this.dispatchState());
      this.pool.listen(this.stage, "pointerdown", () => this.firstGesture(), { once: true });
    }

    command({ name, index, value }) {
      const actions = {
        gallery: () => this.enterGallery(index, "push"),
        menu: () => this.toggleMenu(),
        previous: () => this.step(() => this.nav.previous()),
        next: () => this.step(() => this.nav.next()),
        previousPage: () => this.step(() => this.nav.previousPage(this.pageSize())),
        nextPage: () => this.step(() => this.nav.nextPage(this.pageSize())),
        play: () => this.setPlaying(!this.playing),
        mute: () => {
          this.music.setMuted(!this.music.muted);
          this.dispatchState();
        },
        volume: () => this.music.setVolume(value),
        fullScreen: () => this.toggleFullScreen(),
        close: () => this.closeBig(),
      };
      if (actions[name]) actions[name]();
    }

    // The stage is now drawn at this many stage pixels; coarse: the page is used with fingers.
    resize(size, coarse) {
      this.takeSize(size, coarse);
      this.renderItems();
      this.tiles.renderCaption(this.item());
    }

    takeSize(size, coarse) {
      this.size = { width: size.width, height: size.height };
      this.touch = P.wantsTouchSizes(size, coarse);
      this.stage.classList.toggle("pv-touch", this.touch);
      this.bar.node.style.height = this.barHeight() + "px";
      this.menu.layout(this.size, this.touch ? this.options.touchTarget : 0);
    }

    barHeight() {
      return this.touch ? this.options.touchBarHeight : this.options.barHeight;
    }

    buildLogo() {
      const logo = this.show.logo;
      if (!logo.file) return;
      const picture = P.picture(logo.file, "Logo", false);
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
      const top = this.menuShown() ? this.menu.size.height : 0;
      const bottom = this.bar.shown ? this.barHeight() : 0;
      return { x: 0, y: top, w: this.size.width, h: this.size.height - top - bottom };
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

    // how: how the page's history takes the change (see AddressBook.write).
    enterGallery(index, how = "replace") {
      if (!this.nav.selectGallery(index) && index !== 0) return;
      const gallery = this.gallery();
      this.heading.textContent = gallery.name.trim() || document.title;
      P.paintBackground(this.galleryBackground, gallery.background);
      this.stage.dataset.layout = gallery.template.layout;
      this.stage.classList.toggle("pv-reflections", gallery.template.reflection);
      this.problem.textContent = gallery.problem
        ? "This gallery could not be read. " + gallery.problem
        : gallery.items.length ? "" : "This gallery has no items.";
      this.problem.hidden = !this.problem.textContent;
      this.tiles.clear();
      this.motion.reset();
      this.music.enterGallery(gallery.musics);
      this.update(how);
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

    renderItems() {
      this.tiles.render(this.layoutInput(), this.gallery());
    }

    update(how = "replace") {
      this.motion.follow();
      this.renderItems();
      const item = this.item();
      const shownLarge = !!this.tiles.mainPlace();
      // An open item plays its own music: opened big, or shown large by the layout.
      if (item && (this.bigOpen || shownLarge)) this.music.openItem(item.musics);
      else this.music.closeItem();
      this.tiles.renderCaption(item);
      this.tiles.showVideo(!this.bigOpen && shownLarge && item && item.kind === "video" && item.source ? item : null);
      // While the big item is open only it takes the keyboard focus.
      this.tiles.layer.inert = this.bigOpen;
      if (this.bigOpen) this.renderBig();
      this.dispatchState();
      if (this.address) this.address.write(how);
    }

    dispatchState() {
      this.events.dispatch(P.Event.State, {
        gallery: this.nav.gallery,
        item: this.nav.item,
        count: this.nav.itemCount,
        playing: this.playing,
        muted: this.music.muted,
        menuOpen: this.menuOpen,
        menuShown: this.menuShown(),
        bigOpen: this.bigOpen,
        fullScreen: !!document.fullscreenElement,
      });
    }

    clickItem(index) {
      const gallery = this.gallery();
      const item = gallery.items[index];
      // On a carousel a side item is first turned to the front; where the current item is shown large,
      // a small one is first brought there.
      const showsLarge = !!this.tiles.mainPlace();
      if ((gallery.template.layout === "carousel" || showsLarge) && index !== this.nav.item) return this.select(index);
      if (gallery.template.bigItem) return this.openBig(index);
      this.select(index);
      if (item.link) this.openLink(item.link, item.newWindow);
    }

    openLink(link, newWindow) {
      if (newWindow) window.open(link, "_blank", "noopener,noreferrer");
      else window.location.assign(link);
    }

    openBig(index, how = "push") {
      this.nav.selectItem(index);
      if (!this.bigOpen) this.returnFocus = document.activeElement;
      this.bigOpen = true;
      this.update(how);
      this.big.focusClose();
    }

    closeBig(how = "replace") {
      // Closed on the page: back to the history entry it was opened from, which shows the same.
      if (how !== "none" && this.address && this.address.closed()) how = "none";
      this.bigOpen = false;
      this.big.hide();
      this.music.setHeld(false);
      this.update(how);
      if (this.returnFocus && this.returnFocus.isConnected) this.returnFocus.focus();
    }

    renderBig() {
      const item = this.item();
      if (!item) return this.closeBig();
      this.music.setHeld(false);
      const items = this.gallery().items;
      this.big.show(item, items[(this.nav.item + 1) % items.length]);
    }

    setPlaying(playing) {
      this.playing = playing && this.nav.itemCount > 0;
      this.restartTimer();
      this.dispatchState();
    }

    restartTimer() {
      if (this.cancelTimer) this.cancelTimer();
      this.cancelTimer = null;
      if (!this.playing) return;
      const item = this.item();
      const shownGallery = this.gallery();
      this.cancelTimer = this.pool.timeout(() => {
        this.cancelTimer = null;
        if (this.nav.next()) {
          if (this.gallery() !== shownGallery) this.enterGallery(this.nav.gallery);
          else this.update();
          this.restartTimer();
        } else this.setPlaying(false);
      }, P.autoPlayDelay(item ? item.duration : 0));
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
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

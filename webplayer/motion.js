// The scroll position the layouts follow: it glides to the current item, follows a drag on layouts
// that are dragged (carousel, film strip), turns by itself or towards the mouse when the template says
// so; on other layouts a swipe or the wheel steps through the items.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const G = P.geometry;
  const DragThreshold = 6;
  const WheelStep = 100; // pixels of one notch of a common mouse wheel
  const reducedMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : { matches: false };

  P.Motion = class {
    // The player is read (layout input, playing, big item open); what moves is told through events:
    // Event.Front (the item brought to the front), Event.Moved (the places change) and Event.Command
    // (a step).
    /**
     * @param {any} player
     * @param {HTMLElement} surface
     * @param {PlayerListenerPool} pool
     * @param {PlayerEmitter} events
     */
    constructor(player, surface, pool, events) {
      this.player = player;
      this.pool = pool;
      this.events = events;
      this.surface = surface;
      this.scroll = 0;
      this.target = 0;
      /** @type {(() => void) | null} the wanted animation frame, which cancels it */
      this.frame = null;
      this.lastTime = 0;
      this.press = null;
      this.pointer = null;
      this.wheelRest = 0;
      this.bind();
    }

    reset() {
      this.scroll = this.target = 0;
      this.press = null;
      this.run();
    }

    // Glides to the current item: on a ring the shortest way round.
    follow() {
      const input = this.player.layoutInput();
      const count = input.count;
      if (count <= 0 || this.press) return;
      const ring = P.layoutOf(input.tmpl).turnsAsARing;
      const target = ring ? this.target + G.ringDistance(this.target, input.current, count) : input.current;
      if (target === this.target) return;
      this.target = target;
      if (reducedMotion.matches) this.scroll = this.target;
      this.run();
    }

    run() {
      if (!this.frame) this.frame = this.pool.frame((time) => this.tick(time));
    }

    // The ring or strip turns by itself, or towards the side the mouse is on.
    turnSpeed(input) {
      const move = input.tmpl.move;
      const player = this.player;
      if (P.dragPixelsPerItem(input) <= 0 || this.press || player.playing || player.bigOpen || input.count <= 1) return 0;
      if (move === "auto") return 0.01;
      if (move !== "mouse" || !this.pointer) return 0;
      return (0.06 * (this.pointer.x - (input.area.x + input.area.w / 2))) / Math.max(1, input.area.w / 2);
    }

    tick(time) {
      this.frame = null;
      const frames = this.lastTime ? Math.min(4, (time - this.lastTime) / 16) : 1;
      this.lastTime = time;
      const input = this.player.layoutInput();
      const speed = this.turnSpeed(input);
      if (speed) {
        this.scroll += speed * frames;
        if (!P.layoutOf(input.tmpl).turnsAsARing) this.scroll = (((this.scroll + 0.5) % input.count) + input.count) % input.count - 0.5;
        this.target = this.scroll;
        this.events.dispatch(P.Event.Front, G.wrapIndex(Math.round(this.scroll), input.count));
      } else {
        const gap = this.target - this.scroll;
        if (Math.abs(gap) < 0.002) {
          this.scroll = this.target;
          this.lastTime = 0;
          this.events.dispatch(P.Event.Moved);
          return;
        }
        this.scroll += gap * (1 - Math.pow(0.8, frames));
      }
      this.events.dispatch(P.Event.Moved);
      this.run();
    }

    // A point in stage pixels.
    stagePoint(event) {
      const box = this.surface.getBoundingClientRect();
      const scale = box.width / this.surface.offsetWidth || 1;
      return { x: (event.clientX - box.left) / scale, y: (event.clientY - box.top) / scale };
    }

    bind() {
      const s = this.surface;
      const on = (target, type, handler, options) => this.pool.listen(target, type, handler, options);
      on(s, "pointerdown", (event) => {
        if (event.button !== 0) return;
        this.press = { ...this.stagePoint(event), scroll: this.scroll, dragging: false, acted: false };
      });
      on(s, "pointermove", (event) => {
        this.pointer = this.stagePoint(event);
        if (this.press) this.drag(this.pointer);
        this.run();
      });
      on(s, "pointerleave", () => {
        this.pointer = null;
        // A ring or strip turned by the mouse settles on its front item.
        if (!this.press) this.target = Math.round(this.scroll);
        this.run();
      });
      on(document, "pointerup", (event) => this.release(event));
      // The browser took the touch (a scroll of the page): the drag ends where it is.
      on(document, "pointercancel", () => this.press && this.release(null));
      // A drag or swipe is no click on the item under the pointer.
      on(s, "click", (event) => this.swallowClick && (event.stopPropagation(), (this.swallowClick = false)), true);
      on(s, "wheel", (event) => this.wheel(event), { passive: false });
    }

    drag(point) {
      const press = this.press;
      const input = this.player.layoutInput();
      const perItem = P.dragPixelsPerItem(input);
      if (!press || perItem <= 0 || this.player.bigOpen || input.count <= 1) return;
      const dx = point.x - press.x;
      if (!press.dragging && Math.abs(dx) <= DragThreshold) return;
      press.dragging = true;
      this.scroll = this.target = press.scroll - dx / perItem;
      if (!P.layoutOf(input.tmpl).turnsAsARing) this.scroll = this.target = Math.min(Math.max(0, this.scroll), input.count - 1);
      this.events.dispatch(P.Event.Moved);
    }

    release(event) {
      const press = this.press;
      if (!press) return;
      this.press = null;
      this.pool.timeout(() => (this.swallowClick = false), 0);
      if (press.dragging) {
        this.swallowClick = true;
        this.target = Math.round(this.scroll);
        this.events.dispatch(P.Event.Front, G.wrapIndex(this.target, this.player.layoutInput().count));
        this.run();
        return;
      }
      const step = event && !this.player.bigOpen ? P.swipeOf(press, this.stagePoint(event)) : "";
      if (step) {
        this.swallowClick = true;
        this.events.dispatch(P.Event.Command, { name: step });
      }
    }

    // Touch pads send small steps: they add up to whole items.
    wheel(event) {
      if (this.player.bigOpen) return;
      event.preventDefault();
      const scale = event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? 800 : 1;
      this.wheelRest += (Math.abs(event.deltaY) >= Math.abs(event.deltaX) ? event.deltaY : event.deltaX) * scale;
      while (Math.abs(this.wheelRest) >= WheelStep) {
        const forward = this.wheelRest > 0;
        this.wheelRest -= forward ? WheelStep : -WheelStep;
        this.events.dispatch(P.Event.Command, { name: forward ? "next" : "previous" });
      }
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

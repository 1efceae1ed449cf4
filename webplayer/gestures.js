// Finger and mouse gestures: the swipe that steps to the next or previous item, and pinch, double-tap
// and drag on an opened photo to look closer.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  P.SwipeDistance = 40;
  const TapSlop = 10;
  const DoubleTapWindow = 350; // milliseconds between the taps of a double tap
  const DoubleTapZoom = 2.5;
  const MostZoom = 6;

  // "next", "previous" or "" for a move from start to end: far enough and mostly sideways.
  P.swipeOf = function (start, end) {
    const dx = end.x - start.x;
    const dy = end.y - start.y;
    if (Math.abs(dx) <= P.SwipeDistance || Math.abs(dx) <= 2 * Math.abs(dy)) return "";
    return dx < 0 ? "next" : "previous";
  };

  // The zoom that keeps the point under the fingers in place: scale s about (x, y) of the box, with the
  // picture still covering what it covered at scale 1 (no panning off into the empty sides).
  P.zoomAbout = function (view, scale, point, box) {
    const s = Math.min(MostZoom, Math.max(1, scale));
    const ratio = s / view.scale;
    const x = point.x - (point.x - view.x) * ratio;
    const y = point.y - (point.y - view.y) * ratio;
    return P.keepInBox({ scale: s, x, y }, box);
  };
  P.keepInBox = function (view, box) {
    const clamp = (value, room) => Math.min(0, Math.max(room, value));
    return { scale: view.scale, x: clamp(view.x, box.w - box.w * view.scale), y: clamp(view.y, box.h - box.h * view.scale) };
  };

  // Swipes alone, on an element whose other touches stay its own (a video and its controls).
  P.watchSwipe = function (node, listen, ask) {
    let start = null;
    listen(node, "pointerdown", (event) => (start = event.isPrimary ? { x: event.clientX, y: event.clientY } : null));
    listen(node, "pointercancel", () => (start = null));
    listen(node, "pointerup", (event) => {
      const step = start ? P.swipeOf(start, { x: event.clientX, y: event.clientY }) : "";
      start = null;
      if (step) ask(step);
    });
  };

  // Gestures on the opened photo's holder: a swipe asks for the next or previous item (unless zoomed
  // in), a tap beside the picture closes, a double tap zooms in and out, two fingers pinch, one drags
  // the zoomed picture. The picture is moved by a transform on it.
  P.PictureGestures = class {
    constructor(holder, picture, listen, ask) {
      this.holder = holder;
      this.picture = picture;
      this.ask = ask;
      this.pointers = new Map();
      this.view = { scale: 1, x: 0, y: 0 };
      this.startView = { ...this.view };
      this.lastTap = null;
      listen(holder, "pointerdown", (event) => this.down(event));
      listen(holder, "pointermove", (event) => this.move(event));
      listen(holder, "pointerup", (event) => this.up(event));
      listen(holder, "pointercancel", (event) => this.pointers.delete(event.pointerId));
      // A swipe or pinch is no click on a linked picture; a tap beside the picture closes once its click
      // is over, so the click lands on nothing under the closed view.
      listen(holder, "click", (event) => this.click(event), true);
    }

    click(event) {
      if (this.moved) {
        event.preventDefault();
        event.stopPropagation();
      } else if (this.closing) {
        this.closing = false;
        event.stopPropagation();
        this.ask("close");
      }
    }

    get zoomed() {
      return this.view.scale > 1.01;
    }

    point(event) {
      const box = this.holder.getBoundingClientRect();
      const scale = box.width / this.holder.offsetWidth || 1;
      return { x: (event.clientX - box.left) / scale, y: (event.clientY - box.top) / scale };
    }

    box() {
      return { w: this.holder.offsetWidth, h: this.holder.offsetHeight };
    }

    down(event) {
      if (event.pointerType === "mouse" && event.button !== 0) return;
      if (this.holder.setPointerCapture) this.holder.setPointerCapture(event.pointerId);
      const at = this.point(event);
      this.pointers.set(event.pointerId, { start: at, now: at });
      if (this.pointers.size === 1) {
        this.moved = false;
        this.startView = { ...this.view };
      }
      if (this.pointers.size === 2) this.pinch = { distance: this.spread(), view: { ...this.view }, centre: this.centre() };
    }

    move(event) {
      const pointer = this.pointers.get(event.pointerId);
      if (!pointer) return;
      pointer.now = this.point(event);
      if (Math.hypot(pointer.now.x - pointer.start.x, pointer.now.y - pointer.start.y) > TapSlop) this.moved = true;
      if (this.pointers.size >= 2 && this.pinch) {
        const centre = this.centre();
        const view = P.zoomAbout(this.pinch.view, (this.pinch.view.scale * this.spread()) / Math.max(1, this.pinch.distance), this.pinch.centre, this.box());
        view.x += centre.x - this.pinch.centre.x;
        view.y += centre.y - this.pinch.centre.y;
        this.show(P.keepInBox(view, this.box()));
      } else if (this.zoomed && this.pointers.size === 1) {
        const from = this.startView;
        this.show(P.keepInBox({ scale: from.scale, x: from.x + pointer.now.x - pointer.start.x, y: from.y + pointer.now.y - pointer.start.y }, this.box()));
      }
    }

    up(event) {
      const pointer = this.pointers.get(event.pointerId);
      if (!pointer) return;
      this.pointers.delete(event.pointerId);
      if (this.pointers.size > 0) {
        // One finger of a pinch lifted: the other drags on from here.
        const rest = this.pointers.values().next().value;
        rest.start = rest.now;
        this.startView = { ...this.view };
        this.pinch = null;
        return;
      }
      if (this.pinch) return (this.pinch = null);
      if (this.moved) {
        if (!this.zoomed && this.startView.scale <= 1.01) {
          const step = P.swipeOf(pointer.start, pointer.now);
          if (step) this.ask(step);
        }
        return;
      }
      this.tap(pointer.now, event.timeStamp);
    }

    tap(at, time) {
      this.closing = !this.zoomed && !this.onPicture(at);
      if (this.closing) return;
      const last = this.lastTap;
      if (last && time - last.time < DoubleTapWindow && Math.hypot(at.x - last.at.x, at.y - last.at.y) < 3 * TapSlop) {
        this.lastTap = null;
        this.show(this.zoomed ? { scale: 1, x: 0, y: 0 } : P.zoomAbout(this.view, DoubleTapZoom, at, this.box()));
        return;
      }
      this.lastTap = { at, time };
    }

    // Whether a point of the holder lies on the drawn picture (it keeps its proportions inside the box).
    onPicture(at) {
      const img = this.picture;
      const box = this.box();
      const shown = P.geometry.fitPicture({ x: 0, y: 0, w: box.w, h: box.h }, img.naturalWidth, img.naturalHeight);
      return at.x >= shown.x && at.x <= shown.x + shown.w && at.y >= shown.y && at.y <= shown.y + shown.h;
    }

    spread() {
      const [a, b] = Array.from(this.pointers.values());
      return Math.hypot(a.now.x - b.now.x, a.now.y - b.now.y);
    }

    centre() {
      const [a, b] = Array.from(this.pointers.values());
      return { x: (a.now.x + b.now.x) / 2, y: (a.now.y + b.now.y) / 2 };
    }

    show(view) {
      this.view = view;
      this.picture.style.transform = view.scale > 1.01 ? "translate(" + view.x + "px," + view.y + "px) scale(" + view.scale + ")" : "";
      this.holder.classList.toggle("pv-zoomed", view.scale > 1.01);
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

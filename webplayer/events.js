// How the parts of a player talk and what they leave behind: named events on one emitter (on, off,
// dispatch), and one pool that holds every listener, timer and animation frame a player sets, so its
// destroy() takes them all away and a page can make and drop players.
"use strict";
(function (P) {
  P.Emitter = class {
    constructor() {
      this.handlers = new Map();
    }
    on(name, handler) {
      if (!this.handlers.has(name)) this.handlers.set(name, new Set());
      this.handlers.get(name).add(handler);
      return () => this.off(name, handler);
    }
    off(name, handler) {
      const handlers = this.handlers.get(name);
      if (handlers) handlers.delete(handler);
    }
    dispatch(name, detail) {
      for (const handler of Array.from(this.handlers.get(name) || [])) handler(detail);
    }
    clear() {
      this.handlers.clear();
    }
  };

  P.ListenerPool = class {
    constructor() {
      this.removers = new Set();
    }
    // Keeps a way to undo something; the returned function undoes it early.
    hold(remove) {
      this.removers.add(remove);
      return () => this.removers.delete(remove) && remove();
    }
    listen(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      return this.hold(() => target.removeEventListener(type, handler, options));
    }
    timeout(handler, delay) {
      const id = setTimeout(() => {
        this.removers.delete(cancel);
        handler();
      }, delay);
      const cancel = () => clearTimeout(id);
      return this.hold(cancel);
    }
    frame(handler) {
      const id = requestAnimationFrame((time) => {
        this.removers.delete(cancel);
        handler(time);
      });
      const cancel = () => cancelAnimationFrame(id);
      return this.hold(cancel);
    }
    destroy() {
      const removers = Array.from(this.removers);
      this.removers.clear();
      for (const remove of removers) remove();
    }
  };
})((window.Pictavo = window.Pictavo || {}));

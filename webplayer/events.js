// How the parts of a player talk and what they leave behind: named events on one emitter (on, off,
// dispatch), and one pool that holds every listener, timer and animation frame a player sets, so its
// destroy() takes them all away and a page can make and drop players.
"use strict";
// Every event the parts send one another, by the one name each goes by; a part names an event only
// through this table (P.Event), so a misspelt name is an error and not an event nobody hears.
const PictavoEvent = Object.freeze({
  Command: "command", // { name, index?, value? }: a button, key, gesture or entry asks the player to act
  State: "state", // the player's state changed; the menu and bar show it
  Front: "front", // the motion brought this item index to the front
  Moved: "moved", // the items moved; draw them again
  ItemClick: "itemclick", // an item on the stage was clicked
  VideoPlaying: "videoplaying", // a video started (true) or stopped (false); the music waits for it
});

(/** @param {PictavoNamespace} P */ function (P) {
  P.Event = PictavoEvent;

  P.Emitter = class {
    constructor() {
      /** @type {Map<PlayerEventName, Set<(detail: any) => void>>} */
      this.handlers = new Map();
    }
    /**
     * @param {PlayerEventName} name
     * @param {(detail: any) => void} handler
     */
    on(name, handler) {
      let handlers = this.handlers.get(name);
      if (!handlers) this.handlers.set(name, (handlers = new Set()));
      handlers.add(handler);
      return () => this.off(name, handler);
    }
    /**
     * @param {PlayerEventName} name
     * @param {(detail: any) => void} handler
     */
    off(name, handler) {
      const handlers = this.handlers.get(name);
      if (handlers) handlers.delete(handler);
    }
    /**
     * @param {PlayerEventName} name
     * @param {unknown} [detail]
     */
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
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

// The page's address names what is shown: "#gallery=2" for a gallery, "#gallery=2&item=<id>" for an
// opened item, where <id> is the item's own id (it stays when the gallery is published again, its
// position may not). Opening an item or choosing a gallery adds a history entry, so Back closes the item
// and then returns to the gallery before; stepping inside the opened item only rewrites the address.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  // An item id as addresses write it: no braces, lower case.
  P.addressId = (guid) => String(guid || "").trim().replace(/^\{|\}$/g, "").toLowerCase();

  P.formatAddress = function ({ gallery, item }) {
    const params = new URLSearchParams();
    params.set("gallery", String(gallery));
    if (item) params.set("item", P.addressId(item));
    return "#" + params.toString();
  };

  // { gallery: number or 0, item: id or "" } of a fragment; anything else in it is ignored.
  P.parseAddress = function (hash) {
    const params = new URLSearchParams(String(hash || "").replace(/^#/, ""));
    const gallery = /^\d{1,6}$/.test(params.get("gallery") || "") ? Number(params.get("gallery")) : 0;
    return { gallery, item: P.addressId(params.get("item") || "") };
  };

  // Where an address leads in a show: gallery index and item index (-1: none), or null when the address
  // names nothing there. An item is looked for in the named gallery first, then in every gallery.
  P.findAddress = function (show, address) {
    const galleryIndex = show.galleries.findIndex((gallery) => gallery.id === address.gallery);
    if (!address.item) return galleryIndex >= 0 ? { gallery: galleryIndex, item: -1 } : null;
    const order = show.galleries.map((_, index) => index).sort((a, b) => Number(b === galleryIndex) - Number(a === galleryIndex));
    for (const gallery of order) {
      const item = show.galleries[gallery].items.findIndex((it) => it.guid && P.addressId(it.guid) === address.item);
      if (item >= 0) return { gallery, item };
    }
    return galleryIndex >= 0 ? { gallery: galleryIndex, item: -1 } : null;
  };

  // Keeps the address and the player in step. The player calls write() after each change with how the
  // history should take it; a visitor's Back, Forward or typed address comes back through go().
  P.AddressBook = class {
    constructor(player, pool) {
      this.player = player;
      pool.listen(window, "popstate", () => this.go());
    }

    current() {
      const player = this.player;
      const item = player.bigOpen && player.item();
      return P.formatAddress({ gallery: player.gallery().id, item: item ? item.guid : "" });
    }

    // how: "push" (a new entry), "replace" (this entry) or "none".
    write(how) {
      if (how === "none") return;
      const address = this.current();
      const state = { pictavo: true, opened: this.player.bigOpen };
      const kept = history.state;
      if (address === window.location.hash && kept && kept.pictavo && kept.opened === state.opened) return;
      // Sandboxed frames may refuse a new address: the player plays on without.
      try {
        if (how === "push" && address !== window.location.hash) history.pushState(state, "", address);
        else history.replaceState(state, "", address);
      } catch (error) {
        return;
      }
    }

    // The visitor closed the opened item on the page: true when that went back to the entry it was
    // opened from (Forward opens it again).
    closed() {
      if (!(history.state && history.state.pictavo && history.state.opened)) return false;
      history.back();
      return true;
    }

    // Shows what the address names. An item opened by an address from elsewhere gets its gallery's
    // entry under it, so Back closes the item before it leaves the page.
    start() {
      const found = P.findAddress(this.player.show, P.parseAddress(window.location.hash));
      if (found) this.show(found);
      const ours = history.state && history.state.pictavo;
      const player = this.player;
      if (player.bigOpen && !ours) {
        player.bigOpen = false;
        this.write("replace");
        player.bigOpen = true;
        this.write("push");
      } else if (window.location.hash) this.write("replace");
      else if (!ours) {
        try {
          history.replaceState({ pictavo: true, opened: false }, "");
        } catch (error) {
          return;
        }
      }
    }

    go() {
      const found = P.findAddress(this.player.show, P.parseAddress(window.location.hash));
      this.show(found || { gallery: 0, item: -1 });
    }

    show({ gallery, item }) {
      const player = this.player;
      if (gallery !== player.nav.gallery) player.enterGallery(gallery, "none");
      if (item >= 0) {
        if (!player.bigOpen || item !== player.nav.item) player.openBig(item, "none");
      } else if (player.bigOpen) player.closeBig("none");
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

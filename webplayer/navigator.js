// Where the player is: which gallery, which item. Steps follow the loop setting: "none" stops at the
// last item, "gallery" starts the gallery again, "all" goes on with the next gallery.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const ShortestDelay = 100;
  const DefaultDelay = 3000;
  // How long auto-play stays on an item of the given duration (milliseconds).
  P.autoPlayDelay = (duration) => (duration > 0 ? Math.max(ShortestDelay, duration) : DefaultDelay);

  P.Navigator = class {
    constructor(itemCounts, loop) {
      this.counts = itemCounts;
      this.loop = loop;
      this.gallery = 0;
      this.item = 0;
    }
    get itemCount() {
      return this.counts[this.gallery] || 0;
    }
    selectGallery(gallery) {
      if (gallery < 0 || gallery >= this.counts.length) return false;
      this.gallery = gallery;
      this.item = 0;
      return true;
    }
    selectItem(item) {
      if (item < 0 || item >= this.itemCount) return false;
      this.item = item;
      return true;
    }
    next() {
      if (this.item + 1 < this.itemCount) {
        this.item++;
        return true;
      }
      if (this.loop === "gallery") {
        if (this.itemCount <= 1) return false;
        this.item = 0;
        return true;
      }
      if (this.loop !== "all") return false;
      for (let step = 1; step <= this.counts.length; step++) {
        const gallery = (this.gallery + step) % this.counts.length;
        if (this.counts[gallery] > 0) {
          const moved = gallery !== this.gallery || this.itemCount > 1;
          this.gallery = gallery;
          this.item = 0;
          return moved;
        }
      }
      return false;
    }
    previous() {
      if (this.item > 0) {
        this.item--;
        return true;
      }
      if (this.loop === "none" || this.itemCount <= 1) return false;
      this.item = this.itemCount - 1;
      return true;
    }
    nextPage(size) {
      size = Math.max(1, size);
      const start = (Math.floor(this.item / size) + 1) * size;
      if (start < this.itemCount) {
        this.item = start;
        return true;
      }
      const [gallery, item] = [this.gallery, this.item];
      this.item = this.itemCount - 1;
      if (this.next()) return true;
      [this.gallery, this.item] = [gallery, item];
      return false;
    }
    previousPage(size) {
      size = Math.max(1, size);
      const start = Math.floor(this.item / size) * size;
      if (start > 0) {
        this.item = start - size;
        return true;
      }
      if (this.loop === "none" || this.itemCount <= size) return false;
      this.item = Math.floor((this.itemCount - 1) / size) * size;
      return true;
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

// The items of the shown gallery where the layout places them: a tile per place (kept while its place
// holds the same item), what the layout draws under them, the caption of the item shown large and a
// video playing there. A click on a tile tells which item (Event.ItemClick).
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const G = P.geometry;
  const { px, placeBox, altText, displayPicture } = P.parts;

  // The picture box of a postcard: the left part of the card; stamp and address lines take the rest.
  function postcardPictureBox(place) {
    const margin = place.h * 0.06;
    return { x: margin, y: margin, w: place.w * 0.58 - margin, h: place.h - 2 * margin };
  }

  P.PlayerTiles = class {
    /** @param {PlayerParts} parts */
    constructor({ stage, settings, pool, events }) {
      this.settings = settings;
      this.pool = pool;
      this.events = events;
      this.stage = stage;
      this.tiles = new Map();
      this.places = [];
      this.backdropKey = "";
      this.backdropLayer = stage.appendChild(P.element("div", "pv-layer pv-backdrops"));
      this.layer = stage.appendChild(P.element("div", "pv-items"));
      this.caption = stage.appendChild(P.element("div", "pv-caption"));
    }

    // A new gallery: nothing of the last one stays.
    clear() {
      for (const tile of this.tiles.values()) this.drop(tile);
      this.tiles.clear();
      this.backdropKey = "";
      this.showVideo(null);
    }

    render(input, gallery) {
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
      const made = [];
      places.forEach((place, index) => {
        let tile = this.tiles.get(place.key);
        if (!tile || tile.itemIndex !== place.item || tile.main !== place.main) {
          if (tile) this.drop(tile);
          const large = place.main || (P.layoutOf(input.tmpl).scalesItems ? largest : place.w) > this.settings.thumbnailWidth * 1.25;
          tile = this.makeTile(gallery.items[place.item], place, gallery.template, large);
          made.push({ tile, item: gallery.items[place.item], width: P.layoutOf(input.tmpl).scalesItems ? largest : place.w });
          this.tiles.set(place.key, tile);
          this.layer.appendChild(tile);
        }
        used.add(place.key);
        this.placeTile(tile, place, front[index]);
        const there = this.layer.children[index];
        if (there !== tile) this.layer.insertBefore(tile, there || null);
      });
      P.pictures.offerTiles(made, this.stage, this.settings.thumbnailWidth);
      for (const [key, tile] of this.tiles)
        if (!used.has(key)) {
          this.drop(tile);
          this.tiles.delete(key);
        }
    }

    mainPlace() {
      return this.places.find((place) => place.main);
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
      if (this.video) placeBox(this.video, picture);
      // Hung from the picture's lower edge, so it needs no stage height.
      Object.assign(this.caption.style, { left: px(picture.x), width: px(picture.w), top: px(picture.y + picture.h), transform: "translateY(-100%)" });
    }

    makeTile(item, place, tmpl, large) {
      const tile = P.element("button", "pv-tile" + (place.main ? " pv-main" : ""));
      tile.type = "button";
      tile.itemIndex = place.item;
      tile.main = place.main;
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
      tile.listeners = [this.pool.listen(picture, "load", () => tile.place && this.fitPicture(tile))];
      if (item.kind !== "picture") tile.fit.appendChild(P.element("span", "pv-mark pv-mark-" + item.kind, item.kind === "flash" ? "Flash" : "Video"));
      if (place.reflection) {
        const mirror = tile.fit.appendChild(P.picture(path, "", true));
        mirror.className = "pv-reflection";
        mirror.setAttribute("aria-hidden", "true");
      }
      tile.listeners.push(this.pool.listen(tile, "click", () => this.events.dispatch(P.Event.ItemClick, place.item)));
      return tile;
    }

    drop(tile) {
      tile.listeners.forEach((remove) => remove());
      tile.remove();
    }

    // Layouts that show the current item large give it its caption there.
    renderCaption(item) {
      const main = this.mainPlace();
      this.caption.replaceChildren();
      this.caption.hidden = !item || !main || !(item.title || item.description);
      if (this.caption.hidden) return;
      this.caption.append(...P.parts.textBlock(item));
      this.caption.style.backgroundColor = P.rgba(item.textBgColour, item.textBgOpacity);
      const tile = this.tiles.get(main.key);
      if (tile) this.fitPicture(tile);
    }

    // Where the layout shows a video item large, it plays there (over its thumbnail); null: none.
    showVideo(wanted) {
      if (this.video && this.video.item === wanted) return;
      if (this.video) {
        P.parts.dropVideo(this.video);
        this.video = null;
        this.events.dispatch(P.Event.VideoPlaying, false);
      }
      if (!wanted) return;
      const video = (this.video = P.parts.makeVideo(wanted, "pv-inline-video", this.pool, this.events, (failed) => {
        P.parts.dropVideo(failed);
        if (this.video === failed) this.video = null;
      }));
      video.item = wanted;
      this.stage.insertBefore(video, this.caption);
      const main = this.mainPlace();
      const tile = main && this.tiles.get(main.key);
      if (tile) this.fitPicture(tile);
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

// Layouts that follow the scroll position: the carousel ring, the cover flow, the film strip, the
// slideshow and the stack of cards. The scroll position is the current item, counted on past the end of
// a ring so a turning carousel keeps its places.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const G = P.geometry;
  /** @type {Record<string, any>} */
  const L = (P.layouts = P.layouts || {});

  // A ring seen from the front: the current item large at the front, the others smaller and fainter
  // towards the back. Places: the template's horizontal count, else up to nine; the gallery's own
  // count when it has fewer items and repeating is off.
  function ringSize(tmpl, count) {
    const wanted = G.statedCount(tmpl.columns, 9, 40);
    return tmpl.cycle && tmpl.columns > 0 ? wanted : Math.min(wanted, count);
  }
  L.carousel = {
    pageSize: (tmpl, count) => Math.max(1, ringSize(tmpl, count)),
    dragPixelsPerItem: (input) => input.area.w / 3,
    turnsAsARing: true,
    arrange(input) {
      const { area, tmpl, count, scroll } = input;
      const ring = Math.max(1, ringSize(tmpl, count));
      const tileH = Math.min(area.h * (tmpl.reflection ? 0.42 : 0.5), area.w * 0.3 * 0.75);
      const tileW = (tileH * 4) / 3;
      const radiusX = Math.max(0, ((area.w - tileW) / 2) * 0.96);
      const radiusY = area.h * 0.1;
      const centreX = area.x + area.w / 2;
      const centreY = area.y + area.h / 2 - (tmpl.reflection ? tileH * 0.2 : 0) - radiusY * 0.4;
      const base = Math.round(scroll);
      const firstOffset = -Math.floor((ring - 1) / 2);
      const places = [];
      let front = null;
      for (let j = firstOffset; j < firstOffset + ring; j++) {
        const position = base + j;
        const angle = (2 * Math.PI * (position - scroll)) / ring;
        const nearness = (1 + Math.cos(angle)) / 2; // 1 at the front, 0 at the back
        const scale = 0.45 + 0.55 * nearness;
        const slot = P.slot({
          key: "r" + position,
          item: G.wrapIndex(position, count),
          ...G.boxAround(centreX + radiusX * Math.sin(angle), centreY + radiusY * Math.cos(angle), tileW * scale, tileH * scale),
          depth: Math.cos(angle),
          opacity: 0.4 + 0.6 * nearness,
          reflection: tmpl.reflection,
        });
        if (slot.item === input.current && (!front || Math.abs(angle) < front.angle)) front = { slot, angle: Math.abs(angle) };
        places.push(slot);
      }
      if (front) front.slot.current = true;
      return places;
    },
  };

  // The current item flat and large in the middle; its neighbours stand turned away on both sides,
  // overlapping towards the edges. Items on each side: half the template's horizontal count.
  const FarEdgeShrink = 0.22;
  const TurnedWidth = 0.45;
  const flowSide = (tmpl) => (tmpl.columns > 0 ? Math.min(Math.max(1, Math.floor(tmpl.columns / 2)), 12) : 3);
  L.coverflow = {
    pageSize: (tmpl) => 2 * flowSide(tmpl) + 1,
    arrange(input) {
      const { area, tmpl, count, scroll } = input;
      const side = flowSide(tmpl);
      const h = Math.min(area.h * (tmpl.reflection ? 0.56 : 0.7), area.w * 0.34 * 0.75);
      const w = (h * 4) / 3;
      const centreY = area.y + area.h / 2 - (tmpl.reflection ? h * 0.14 : 0);
      // The first turned item sits just off the middle one; the rest share the room to the edge.
      const firstOffset = w * 0.68;
      const step = Math.max(w * 0.04, (area.w / 2 - firstOffset - (w * TurnedWidth) / 2) / Math.max(1, side - 1));
      const places = [];
      const last = Math.min(count - 1, Math.ceil(scroll) + side);
      for (let index = Math.max(0, Math.floor(scroll) - side); index <= last; index++) {
        const offset = index - scroll;
        const away = Math.abs(offset);
        if (away > side + 0.5) continue;
        const turn = Math.min(1, away); // 0 flat, 1 fully turned
        const direction = offset < 0 ? -1 : 1;
        const centreX = area.x + area.w / 2 + direction * (away < 1 ? away * firstOffset : firstOffset + (away - 1) * step);
        const shownW = w * (1 - (1 - TurnedWidth) * turn);
        const farHalf = (h / 2) * (1 - FarEdgeShrink * turn);
        const rect = { x: centreX - w / 2, y: centreY - h / 2, w, h };
        const nearX = centreX - (direction * shownW) / 2;
        const farX = centreX + (direction * shownW) / 2;
        const nearTop = [nearX, centreY - h / 2], nearBottom = [nearX, centreY + h / 2];
        const farTop = [farX, centreY - farHalf], farBottom = [farX, centreY + farHalf];
        const quad = direction < 0 ? [farTop, nearTop, nearBottom, farBottom] : [nearTop, farTop, farBottom, nearBottom];
        // Opaque, so the nearer item covers the one behind it; only the outermost fade in and out.
        const opacity = Math.min(1, Math.max(0, side + 1 - away));
        places.push(P.slot({ key: "f" + index, item: index, ...rect, quad, depth: -away, opacity, current: index === input.current, reflection: tmpl.reflection }));
      }
      return places;
    },
  };

  // The current item large above a strip of thumbnails that scrolls to keep it in view. The strip is
  // tall enough for thumbnails of the published thumbnail width, within sane bounds.
  const StripShare = 0.24;
  const stripCells = (tmpl) => G.statedCount(tmpl.columns, 6, 30);
  function stripHeight(input) {
    const h = input.area.h;
    if (!(input.thumbnailWidth > 0)) return h * StripShare;
    // A 4:3 thumbnail plus the room for the sprocket holes and the tile margins.
    return Math.min(Math.max(h * 0.1, (input.thumbnailWidth * 0.75) / 0.72), h * 0.4);
  }
  L.filmstrip = {
    pageSize: stripCells,
    dragPixelsPerItem: (input) => input.area.w / stripCells(input.tmpl),
    backdrop(input) {
      const h = stripHeight(input);
      const hole = Math.max(2, h * 0.045);
      return [{ className: "pv-strip-band", x: input.area.x, y: input.area.y + input.area.h - h, w: input.area.w, h, hole }];
    },
    arrange(input) {
      const { area, tmpl, count, scroll } = input;
      const stripH = stripHeight(input);
      const mainArea = { x: area.x, y: area.y, w: area.w, h: area.h - stripH };
      const places = [P.mainSlot(input, mainArea)];
      const cells = stripCells(tmpl);
      const repeat = tmpl.cycle && count < cells;
      const shown = repeat ? cells : Math.min(cells, count);
      const cellW = area.w / cells;
      // Scroll so the current item sits mid-strip, without running past either end.
      const first = count > cells ? Math.min(Math.max(0, scroll - (cells - 1) / 2), count - cells) : 0;
      const firstWhole = Math.floor(first);
      const shift = (first - firstWhole) * cellW;
      const left = area.x + (shown < cells ? ((cells - shown) * cellW) / 2 : 0);
      const drawn = shift > 0 ? shown + 1 : shown;
      const top = mainArea.y + mainArea.h;
      for (let k = 0; k < drawn; k++) {
        const index = firstWhole + k;
        if (!repeat && index >= count) break;
        // Clear of the sprocket holes above and below.
        const cell = { x: left + k * cellW - shift, y: top + stripH * 0.1, w: cellW, h: stripH * 0.8 };
        places.push(P.slot({ key: "s" + index, item: index % count, ...G.tileInCell(cell, false, 0.06), current: index === input.current }));
      }
      return places;
    },
  };

  // One item at a time, filling the area.
  L.slideshow = {
    pageSize: () => 1,
    arrange(input) {
      const away = Math.min(1, Math.abs(G.ringDistance(input.scroll, input.current, input.count)));
      return [P.mainSlot(input, input.area, { opacity: 1 - 0.85 * away })];
    },
  };

  // A loose pile of photo cards, the current item on top; moving on deals the top card off to the side.
  // Cards in the pile: the template's horizontal count, else five.
  const pileSize = (tmpl) => G.statedCount(tmpl.columns, 5, 12);
  L.stack = {
    pageSize: () => 1,
    arrange(input) {
      const { area, tmpl, count, scroll } = input;
      const h = Math.min(area.h * 0.68, area.w * 0.5 * 0.75);
      const w = (h * 4) / 3;
      const pile = Math.min(pileSize(tmpl), count);
      const top = Math.floor(scroll);
      const places = [];
      // Positions run from the card being dealt away (below 0) through the top (0) down the pile.
      for (let k = -1; k < pile; k++) {
        const position = top + k;
        if (!tmpl.cycle && (position < 0 || position >= count)) continue;
        const place = position - scroll;
        if (place <= -1 || place > pile - 1) continue;
        const item = G.wrapIndex(position, count);
        const settled = Math.min(1, Math.max(0, place));
        const dealt = Math.max(0, -place);
        const cx = area.x + area.w / 2 + G.scatterOf(item, 1) * w * 0.12 * settled - dealt * area.w * 0.7;
        const cy = area.y + area.h / 2 + G.scatterOf(item, 2) * h * 0.1 * settled - dealt * area.h * 0.1;
        places.push(P.slot({
          key: "p" + position,
          item,
          ...G.boxAround(cx, cy, w, h),
          angle: G.scatterOf(item, 3) * 16 * settled - dealt * 25,
          mount: "card",
          depth: -place,
          opacity: 1 - dealt,
          current: position === input.current,
        }));
      }
      return places;
    },
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

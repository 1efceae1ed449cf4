// Geometry the layouts share: boxes in cells, rings, pages, the stable scatter of cards, a picture
// fitted into its box and the perspective that puts a flat box onto four corners.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  /** @type {Record<string, any>} */
  const G = (P.geometry = {});

  // Room left for a reflection under each item when the template shows one (share of the slot height).
  G.ReflectionShare = 0.22;

  // The picture box inside a cell: a margin all round, and room under it for a reflection when shown.
  G.tileInCell = function (cell, reflection, marginShare = 0.06) {
    const margin = Math.min(cell.w, cell.h) * marginShare;
    const h = cell.h - 2 * margin;
    return { x: cell.x + margin, y: cell.y + margin, w: cell.w - 2 * margin, h: reflection ? h * (1 - G.ReflectionShare) : h };
  };

  // The cell-th cell (row by row) of an area divided into columns x rows.
  G.cellOf = function (area, columns, rows, cell) {
    const w = area.w / columns;
    const h = area.h / rows;
    return { x: area.x + (cell % columns) * w, y: area.y + Math.floor(cell / columns) * h, w, h };
  };

  G.boxAround = (cx, cy, w, h) => ({ x: cx - w / 2, y: cy - h / 2, w, h });

  // Shortest signed distance from a scroll position to an item on a ring of n items.
  G.ringDistance = function (scroll, item, n) {
    if (n <= 0) return 0;
    let distance = (item - scroll) % n;
    if (distance > n / 2) distance -= n;
    if (distance < -n / 2) distance += n;
    return distance;
  };

  G.wrapIndex = (value, n) => (n <= 0 ? 0 : ((value % n) + n) % n);

  // A small stable number in -1..1 per item, so scattered layouts keep each item's turn and offset.
  G.scatterOf = function (item, salt) {
    const mixed = (Math.imul(item + 1, 2654435761 | 0) ^ Math.imul(salt, 40503)) >>> 0;
    return (mixed % 2001) / 1000 - 1;
  };

  // A count the template states (0 or less: none), kept to what fits on screen, else the layout's own.
  G.statedCount = (stated, fallback, most) => (stated > 0 ? Math.min(stated, most) : fallback);

  // First item of the page that holds the current item.
  G.pageStart = (current, perPage) => (perPage > 0 ? Math.floor(current / perPage) * perPage : 0);

  // Whether the page cell of item index (counted on past the end) shows an item: past the last item
  // only when the template repeats items and the gallery fills a page, so no item shows twice.
  G.showsPageCell = (index, count, perPage, repeat) => index < count || (repeat && count >= perPage);

  // The picture's place inside its box: as large as fits, keeping its proportions, centred.
  G.fitPicture = function (box, width, height) {
    if (!(width > 0 && height > 0)) return box;
    const scale = Math.min(box.w / width, box.h / height);
    const w = width * scale;
    const h = height * scale;
    return { x: box.x + (box.w - w) / 2, y: box.y + (box.h - h) / 2, w, h };
  };

  // A CSS transform that draws a w x h box (origin at its top left) onto four corners given relative to
  // that origin: top left, top right, bottom right, bottom left.
  G.quadTransform = function (w, h, quad) {
    const [[x0, y0], [x1, y1], [x2, y2], [x3, y3]] = quad;
    const dx1 = x1 - x2, dx2 = x3 - x2, dx3 = x0 - x1 + x2 - x3;
    const dy1 = y1 - y2, dy2 = y3 - y2, dy3 = y0 - y1 + y2 - y3;
    let g = 0, k = 0;
    if (Math.abs(dx3) > 1e-9 || Math.abs(dy3) > 1e-9) {
      const det = dx1 * dy2 - dx2 * dy1;
      g = (dx3 * dy2 - dx2 * dy3) / det;
      k = (dx1 * dy3 - dx3 * dy1) / det;
    }
    const a = x1 - x0 + g * x1, b = x3 - x0 + k * x3;
    const d = y1 - y0 + g * y1, e = y3 - y0 + k * y3;
    const m = [a / w, d / w, 0, g / w, b / h, e / h, 0, k / h, 0, 0, 1, 0, x0, y0, 0, 1];
    return "matrix3d(" + m.map((v) => +v.toFixed(8)).join(",") + ")";
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

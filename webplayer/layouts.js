// Where each item of a gallery goes: one layout per kind of template. A layout gets the items area
// (stage pixels), the item count, the current item and the template's options, and gives the places of
// the items it shows: {item, x, y, w, h, z, opacity, main}.
"use strict";
(function (P) {
  const ReflectionShare = 0.22;
  const clampCount = (value, fallback, most) => (value > 0 ? Math.min(value, most) : fallback);

  function gridShape(tmpl) {
    return { columns: clampCount(tmpl.columns, 4, 60), rows: clampCount(tmpl.rows, 3, 60) };
  }
  function ringSize(tmpl, count) {
    const wanted = clampCount(tmpl.columns, 9, 40);
    return tmpl.cycle && tmpl.columns > 0 ? wanted : Math.min(wanted, count);
  }
  const stripCells = (tmpl) => clampCount(tmpl.columns, 6, 30);

  function grid(area, count, current, tmpl) {
    const { columns, rows } = gridShape(tmpl);
    const perPage = columns * rows;
    const first = Math.floor(current / perPage) * perPage;
    const gap = Math.max(4, Math.min(area.w, area.h) * 0.02);
    const cellW = (area.w - gap * (columns + 1)) / columns;
    const cellH = (area.h - gap * (rows + 1)) / rows;
    const h = tmpl.reflection ? cellH * (1 - ReflectionShare) : cellH;
    const places = [];
    for (let cell = 0; cell < perPage; cell++) {
      const index = first + cell;
      if (index >= count && !(tmpl.cycle && count > perPage)) break;
      const column = cell % columns;
      const row = Math.floor(cell / columns);
      places.push({
        item: index % count,
        key: "c" + cell,
        x: area.x + gap + column * (cellW + gap),
        y: area.y + gap + row * (cellH + gap),
        w: cellW,
        h,
        z: 1,
        opacity: 1,
      });
    }
    return places;
  }

  function carousel(area, count, current, tmpl) {
    const ring = Math.max(1, ringSize(tmpl, count));
    const tileH = Math.min(area.h * (tmpl.reflection ? 0.42 : 0.5), area.w * 0.3 * 0.75);
    const tileW = (tileH * 4) / 3;
    const radiusX = Math.max(0, ((area.w - tileW) / 2) * 0.96);
    const radiusY = area.h * 0.1;
    const centreX = area.x + area.w / 2;
    const centreY = area.y + area.h / 2 - (tmpl.reflection ? tileH * 0.2 : 0) - radiusY * 0.4;
    const places = [];
    const half = Math.floor((ring - 1) / 2);
    for (let offset = -half; offset < ring - half; offset++) {
      const angle = (offset * 2 * Math.PI) / ring;
      const depth = (Math.cos(angle) + 1) / 2;
      const scale = 0.45 + 0.55 * depth;
      const w = tileW * scale;
      const h = tileH * scale;
      const item = (((current + offset) % count) + count) % count;
      places.push({
        item,
        key: count >= ring ? "r" + item : "r" + item + "_" + offset,
        x: centreX + Math.sin(angle) * radiusX - w / 2,
        y: centreY + Math.cos(angle) * radiusY - h / 2,
        w,
        h,
        z: Math.round(depth * 100),
        opacity: 0.4 + 0.6 * depth,
      });
    }
    return places;
  }

  function filmstrip(area, count, current, tmpl) {
    const cells = stripCells(tmpl);
    const stripH = area.h * 0.24;
    const mainH = area.h - stripH - 12;
    const places = [
      {
        item: current,
        key: "main",
        main: true,
        x: area.x + area.w * 0.08,
        y: area.y + 6,
        w: area.w * 0.84,
        h: tmpl.reflection ? mainH * (1 - ReflectionShare) : mainH,
        z: 2,
        opacity: 1,
      },
    ];
    const gap = 6;
    const cellW = (area.w - gap * (cells + 1)) / cells;
    const first = Math.floor(current / cells) * cells;
    for (let cell = 0; cell < cells; cell++) {
      const index = first + cell;
      if (index >= count && !(tmpl.cycle && count > cells)) break;
      places.push({
        item: index % count,
        key: "s" + cell,
        x: area.x + gap + cell * (cellW + gap),
        y: area.y + area.h - stripH + gap,
        w: cellW,
        h: stripH - 2 * gap,
        z: 1,
        opacity: 1,
      });
    }
    return places;
  }

  function slideshow(area, count, current, tmpl) {
    const h = tmpl.reflection ? area.h * (1 - ReflectionShare) : area.h;
    return [{ item: current, key: "main", main: true, x: area.x + 8, y: area.y + 8, w: area.w - 16, h: h - 16, z: 1, opacity: 1 }];
  }

  const layouts = { grid, carousel, filmstrip, slideshow };

  P.arrange = function (area, count, current, tmpl) {
    if (count <= 0 || area.w <= 0 || area.h <= 0) return [];
    return (layouts[tmpl.layout] || grid)(area, count, current, tmpl);
  };

  // Items one page holds: what the page buttons step over.
  P.pageSize = function (tmpl, count) {
    switch (tmpl.layout) {
      case "carousel":
        return Math.max(1, ringSize(tmpl, count));
      case "filmstrip":
        return stripCells(tmpl);
      case "slideshow":
        return 1;
      default: {
        const { columns, rows } = gridShape(tmpl);
        return columns * rows;
      }
    }
  };
})((window.Pictavo = window.Pictavo || {}));

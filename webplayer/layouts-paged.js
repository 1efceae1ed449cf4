// Layouts that show one page of items at a time: grid, wall, mosaic, showcase, postcards and album.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const G = P.geometry;
  /** @type {Record<string, any>} */
  const L = (P.layouts = P.layouts || {});

  const gridColumns = (tmpl) => G.statedCount(tmpl.columns, 4, 60);
  const gridRows = (tmpl) => G.statedCount(tmpl.rows, 3, 60);
  const shows = (index, input, perPage) => G.showsPageCell(index, input.count, perPage, input.tmpl.cycle);

  // A place with the defaults of every slot.
  // A reflection is drawn only under places the layout left room for it.
  const Defaults = { depth: 0, opacity: 1, current: false, main: false, angle: 0, quad: null, mount: "bare", cover: false, reflection: false };
  P.slot = (fields) => Object.assign({}, Defaults, fields);
  // The place of the index-th item from the start of a page (past the end: from the start again); the
  // current item's lies on top.
  function pagePlace(input, key, index, fields) {
    const current = index === input.current;
    return P.slot({ key, item: index % input.count, current, depth: current ? 1 : 0, ...fields });
  }
  // The places of the page of perPage cells that holds the current item; fieldsOf(cell) places a cell.
  function pageOfCells(input, perPage, fieldsOf) {
    const first = G.pageStart(input.current, perPage);
    const places = [];
    for (let cell = 0; cell < perPage && shows(first + cell, input, perPage); cell++)
      places.push(pagePlace(input, "c" + cell, first + cell, fieldsOf(cell)));
    return places;
  }
  // The current item shown large in an area (film strip, showcase, slideshow).
  P.mainSlot = (input, area, fields) =>
    P.slot({
      key: "main", item: input.current, ...G.tileInCell(area, input.tmpl.reflection, 0.04),
      main: true, current: true, depth: 1, reflection: input.tmpl.reflection, ...fields,
    });

  // Pages of columns x rows cells, the current item's page shown.
  L.grid = {
    pageSize: (tmpl) => gridColumns(tmpl) * gridRows(tmpl),
    arrange(input) {
      const { area, tmpl } = input;
      const columns = gridColumns(tmpl);
      const rows = gridRows(tmpl);
      return pageOfCells(input, columns * rows, (cell) => ({
        ...G.tileInCell(G.cellOf(area, columns, rows, cell), tmpl.reflection),
        reflection: tmpl.reflection,
      }));
    },
  };

  // A page of grid cells on a wall seen at an angle: it stands tall on the left and recedes to the right.
  const NearHalfHeight = 0.46;
  const FarHalfHeight = 0.3;
  const WallMargin = 0.05;
  function onWall(area, centreY, u, v) {
    const half = area.h * (NearHalfHeight - (NearHalfHeight - FarHalfHeight) * u);
    // The far end is foreshortened: equal steps on the wall get narrower to the right.
    const across = (u * 1.35) / (1 + 0.35 * u);
    return [area.x + area.w * (0.04 + 0.92 * across), centreY - half + 2 * half * v];
  }
  L.wall = {
    pageSize: (tmpl) => gridColumns(tmpl) * gridRows(tmpl),
    arrange(input) {
      const { area, tmpl } = input;
      const columns = gridColumns(tmpl);
      const rows = gridRows(tmpl);
      const centreY = area.y + area.h / 2 - (tmpl.reflection ? area.h * 0.08 : 0);
      const wallRows = tmpl.reflection ? rows / (1 - G.ReflectionShare / 2) : rows;
      return pageOfCells(input, columns * rows, (cell) => {
        const column = cell % columns;
        const row = Math.floor(cell / columns);
        const u0 = (column + WallMargin) / columns, u1 = (column + 1 - WallMargin) / columns;
        const v0 = (row + WallMargin) / wallRows, v1 = (row + 1 - WallMargin) / wallRows;
        const quad = [onWall(area, centreY, u0, v0), onWall(area, centreY, u1, v0), onWall(area, centreY, u1, v1), onWall(area, centreY, u0, v1)];
        const xs = quad.map((p) => p[0]);
        const ys = quad.map((p) => p[1]);
        const x = Math.min(...xs), y = Math.min(...ys);
        return { x, y, w: Math.max(...xs) - x, h: Math.max(...ys) - y, quad, reflection: tmpl.reflection };
      });
    },
  };

  // Tiles of mixed sizes on a grid of cells: the size each tile asks for in turn; one that does not fit
  // where it falls shrinks, so the tiles fill the page without gaps.
  const MosaicPattern = [[2, 2], [1, 1], [2, 1], [1, 2], [1, 1], [1, 1], [2, 1], [1, 1], [1, 2]];
  const MosaicGap = 0.012;
  const mosaicColumns = (tmpl) => (tmpl.columns > 0 ? gridColumns(tmpl) : 6);
  const mosaicRows = (tmpl) => (tmpl.rows > 0 ? gridRows(tmpl) : 4);
  function mosaicTiles(columns, rows) {
    const taken = new Array(columns * rows).fill(false);
    const free = (column, row) => column < columns && row < rows && !taken[row * columns + column];
    const tiles = [];
    let next = 0;
    for (let row = 0; row < rows; row++)
      for (let column = 0; column < columns; column++) {
        if (!free(column, row)) continue;
        let [w, h] = MosaicPattern[next++ % MosaicPattern.length];
        if (!free(column + w - 1, row) || (w === 2 && h === 2 && !free(column + 1, row + 1))) w = 1;
        if (!free(column, row + h - 1)) h = 1;
        for (let r = row; r < row + h; r++) for (let c = column; c < column + w; c++) taken[r * columns + c] = true;
        tiles.push({ column, row, w, h });
      }
    return tiles;
  }
  L.mosaic = {
    pageSize: (tmpl) => mosaicTiles(mosaicColumns(tmpl), mosaicRows(tmpl)).length,
    arrange(input) {
      const { area, tmpl } = input;
      const columns = mosaicColumns(tmpl);
      const rows = mosaicRows(tmpl);
      const tiles = mosaicTiles(columns, rows);
      const first = G.pageStart(input.current, tiles.length);
      const gap = area.w * MosaicGap;
      const cellW = area.w / columns;
      const cellH = area.h / rows;
      const places = [];
      tiles.every((tile, k) => {
        const index = first + k;
        if (!shows(index, input, tiles.length)) return false;
        places.push(pagePlace(input, "c" + k, index, {
          x: area.x + tile.column * cellW + gap / 2,
          y: area.y + tile.row * cellH + gap / 2,
          w: tile.w * cellW - gap,
          h: tile.h * cellH - gap,
          cover: true,
        }));
        return true;
      });
      return places;
    },
  };

  // The current item large on the left beside a page of columns x rows small items.
  const ShowcaseMainShare = 0.62;
  const showcaseColumns = (tmpl) => G.statedCount(tmpl.columns, 2, 8);
  const showcaseRows = (tmpl) => G.statedCount(tmpl.rows, 3, 8);
  L.showcase = {
    pageSize: (tmpl) => showcaseColumns(tmpl) * showcaseRows(tmpl),
    arrange(input) {
      const { area, tmpl } = input;
      const mainArea = { x: area.x, y: area.y, w: area.w * ShowcaseMainShare, h: area.h };
      const places = [P.mainSlot(input, mainArea)];
      const columns = showcaseColumns(tmpl);
      const rows = showcaseRows(tmpl);
      const side = { x: mainArea.x + mainArea.w, y: area.y, w: area.w - mainArea.w, h: area.h };
      const cells = pageOfCells(input, columns * rows, (cell) => ({ ...G.tileInCell(G.cellOf(side, columns, rows, cell), false, 0.07), depth: 0 }));
      return places.concat(cells);
    },
  };

  // A page of postcards scattered over the table, each turned a little; the current card lies on top.
  const CardRatio = 0.64;
  const postcardsPerPage = (tmpl) => G.statedCount(tmpl.columns, 3, 16);
  L.postcards = {
    pageSize: postcardsPerPage,
    arrange(input) {
      const { area, tmpl } = input;
      const perPage = postcardsPerPage(tmpl);
      const first = G.pageStart(input.current, perPage);
      const shown = shows(input.count, input, perPage) ? perPage : Math.min(perPage, input.count - first);
      // The cards lie in a loose grid that overlaps a little, wider than tall like the area.
      const columns = Math.max(1, Math.ceil(Math.sqrt((shown * area.w) / Math.max(1, area.h))));
      const rows = Math.max(1, Math.ceil(shown / columns));
      const cellW = area.w / columns;
      const cellH = area.h / rows;
      const w = Math.min(cellW * 1.08, (cellH * 1.08) / CardRatio) * 0.9;
      const h = w * CardRatio;
      const places = [];
      for (let k = 0; k < shown; k++) {
        const index = first + k;
        const item = index % input.count;
        const row = Math.floor(k / columns);
        // The last row's cards are centred when it is not full.
        const inRow = row === rows - 1 ? shown - row * columns : columns;
        const rowLeft = area.x + ((columns - inRow) * cellW) / 2;
        const cx = rowLeft + ((k % columns) + 0.5) * cellW + G.scatterOf(item, 4) * cellW * 0.08;
        const cy = area.y + (row + 0.5) * cellH + G.scatterOf(item, 5) * cellH * 0.08;
        places.push(pagePlace(input, "c" + k, index, { ...G.boxAround(cx, cy, w, h), angle: G.scatterOf(item, 6) * 9, mount: "postcard" }));
      }
      return places;
    },
  };

  // An open photo album: two facing pages of columns x rows mounted photos each.
  const BookRatio = 1.5;
  const albumColumns = (tmpl) => (tmpl.columns > 1 ? Math.min(Math.floor(tmpl.columns / 2), 6) : 1);
  const albumRows = (tmpl) => G.statedCount(tmpl.rows, 1, 6);
  function book(area) {
    const room = { x: area.x + area.w * 0.05, y: area.y + area.h * 0.07, w: area.w * 0.9, h: area.h * 0.86 };
    const h = Math.min(room.h, room.w / BookRatio);
    return G.boxAround(room.x + room.w / 2, room.y + room.h / 2, h * BookRatio, h);
  }
  const pageOf = (open, side) => ({ x: open.x + (side * open.w) / 2, y: open.y, w: open.w / 2, h: open.h });
  L.album = {
    pageSize: (tmpl) => 2 * albumColumns(tmpl) * albumRows(tmpl),
    // The cover under the pages, then the two pages, each darker towards the spine.
    backdrop(input) {
      const open = book(input.area);
      const cover = open.h * 0.025;
      return [
        { className: "pv-album-cover", x: open.x - cover, y: open.y - cover, w: open.w + 2 * cover, h: open.h + 2 * cover, radius: cover },
        { className: "pv-album-page pv-album-left", ...pageOf(open, 0) },
        { className: "pv-album-page pv-album-right", ...pageOf(open, 1) },
      ];
    },
    arrange(input) {
      const columns = albumColumns(input.tmpl);
      const rows = albumRows(input.tmpl);
      const perPage = columns * rows;
      const open = book(input.area);
      return pageOfCells(input, 2 * perPage, (cell) => {
        const page = pageOf(open, Math.floor(cell / perPage));
        const inner = { x: page.x + page.w * 0.1, y: page.y + page.h * 0.09, w: page.w * 0.8, h: page.h * 0.77 };
        return { ...G.tileInCell(G.cellOf(inner, columns, rows, cell % perPage), false, 0.05), mount: "card" };
      });
    },
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

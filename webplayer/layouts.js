// Where each item of a gallery goes: one layout per kind of template. A layout is given the items area
// (stage pixels), the item count, the current item, the scroll position, the thumbnail width and the
// template's options, and gives the places of the items it shows (see P.slot) in reading order; a
// place's depth says which is drawn in front.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  /** @type {Record<string, any>} */
  const L = (P.layouts = P.layouts || {});

  P.layoutOf = (tmpl) => L[tmpl.layout] || L.grid;

  P.arrange = function (input) {
    if (input.count <= 0 || input.area.w <= 0 || input.area.h <= 0) return [];
    return P.layoutOf(input.tmpl).arrange(input);
  };

  // What the layout draws under its items (the band of a film strip, the pages of an album).
  P.backdrop = function (input) {
    const layout = P.layoutOf(input.tmpl);
    return layout.backdrop && input.count > 0 ? layout.backdrop(input) : [];
  };

  // Items one page holds: what the page buttons step over.
  P.pageSize = (tmpl, count) => Math.max(1, P.layoutOf(tmpl).pageSize(tmpl, count));

  // Pixels a drag must cover to move one item; 0: the layout is not dragged (a swipe steps instead).
  P.dragPixelsPerItem = function (input) {
    const layout = P.layoutOf(input.tmpl);
    return layout.dragPixelsPerItem ? layout.dragPixelsPerItem(input) : 0;
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

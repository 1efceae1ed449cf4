// How large the stage is drawn in the room the page gives it. In a landscape room the stage keeps its
// shape and grows or shrinks to fit; in an upright one (a phone held upright) it takes the whole room
// and the layouts fill it. The stage is never drawn below its own pixels: a smaller room gets a smaller
// stage, so buttons and text keep their size.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  // Stage pixels and the scale they are drawn at, for a published stage in a room (CSS pixels).
  P.fitStage = function (published, room) {
    if (!(room.width > 0 && room.height > 0)) return { width: published.width, height: published.height, scale: 1 };
    const wide = room.width >= room.height;
    const shown = wide
      ? { width: published.width * Math.min(room.width / published.width, room.height / published.height), height: 0 }
      : { width: room.width, height: room.height };
    if (wide) shown.height = (shown.width * published.height) / published.width;
    const scale = Math.max(1, shown.width / published.width);
    return { width: Math.round(shown.width / scale), height: Math.round(shown.height / scale), scale };
  };

  // A stage for fingers: taller buttons and menu entries.
  P.TouchWidth = 600;
  P.wantsTouchSizes = (stageSize, coarsePointer) => coarsePointer || stageSize.width < P.TouchWidth;
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

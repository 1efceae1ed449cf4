// Which published picture a screen loads: a picture item offers its thumbnail, its tile picture, its
// item file and its double-size picture with their widths, and the browser takes the one that covers
// the drawn size at the screen's pixel ratio.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  /** @type {Record<string, any>} */
  const pictures = (P.pictures = {});
  const Shown = /\.(jpe?g|png|gif)$/i;

  // [path, width] pairs, narrowest first; none for items published without their picture sizes.
  pictures.candidates = function (item, thumbnailWidth) {
    if (item.kind !== "picture" || !item.source || !(item.width > 0) || !(item.height > 0)) return [];
    const list = [[item.source, item.width]];
    if (item.sharpSource && item.sharpWidth > 0) list.push([item.sharpSource, item.sharpWidth]);
    if (item.tileSource && item.tileWidth > 0) list.push([item.tileSource, item.tileWidth]);
    // The thumbnail is the picture fitted into a square of the thumbnail width.
    if (item.thumb && Shown.test(item.thumb) && thumbnailWidth > 0)
      list.push([item.thumb, item.width >= item.height ? thumbnailWidth : Math.max(1, Math.round((thumbnailWidth * item.width) / item.height))]);
    return list.sort((a, b) => a[1] - b[1]).filter((entry, i, all) => i === 0 || entry[1] !== all[i - 1][1]);
  };

  pictures.srcset = (candidates) => candidates.map(([path, width]) => P.fileUrl(path) + " " + width + "w").join(", ");

  // Lets the browser choose for `img` (made for one of the item's pictures), drawn `cssWidth` pixels wide.
  pictures.offer = function (img, item, thumbnailWidth, cssWidth) {
    const candidates = pictures.candidates(item, thumbnailWidth);
    if (candidates.length < 2 || !(cssWidth > 0)) return;
    img.sizes = Math.max(1, Math.ceil(cssWidth)) + "px";
    img.srcset = pictures.srcset(candidates);
  };

  // Tiles just made ({tile, item, width in stage pixels}): every picture in them, the reflection too.
  pictures.offerTiles = function (made, stage, thumbnailWidth) {
    if (!made.length) return;
    const scale = pictures.drawnScale(stage);
    for (const { tile, item, width } of made)
      for (const img of tile.querySelectorAll("img")) pictures.offer(img, item, thumbnailWidth, width * scale);
  };

  // The opened picture, drawn at most as large as the view holds it with its proportions kept.
  pictures.offerOpened = function (img, item, thumbnailWidth, view) {
    const box = view.getBoundingClientRect();
    const ratio = item.width > 0 && item.height > 0 ? item.width / item.height : 1;
    pictures.offer(img, item, thumbnailWidth, Math.min(box.width, box.height * ratio));
  };

  // Screen pixels per layout pixel of an element drawn scaled (1 when it is not).
  pictures.drawnScale = function (element) {
    const width = element.offsetWidth;
    return width > 0 ? element.getBoundingClientRect().width / width : 1;
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

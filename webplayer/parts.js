// What the parts of the player (menu, bar, tiles, big view) share: names and pictures of items, boxes
// in stage pixels, the text block of an item and its video element.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  /** @type {Record<string, any>} */
  const parts = (P.parts = {});

  // What stands for an item in words: its title, its description, else the name of the user's own file
  // without its extension; the published file names are made up and say nothing.
  parts.altText = (item) =>
    item.title.trim() || item.description.trim() || (item.originalName || "").replace(/\.[^.]*$/, "").trim() || "Item " + item.id;
  // The picture that stands for an item in a large view: its own file for pictures, else its thumbnail.
  parts.displayPicture = (item) => (item.kind === "picture" && item.source ? item.source : item.thumb);
  parts.px = (value) => value + "px";
  parts.placeBox = function (node, box) {
    Object.assign(node.style, { left: parts.px(box.x), top: parts.px(box.y), width: parts.px(box.w), height: parts.px(box.h) });
  };

  parts.textBlock = function (item) {
    const title = P.element("h2", "pv-title", item.title);
    title.style.color = item.titleColour;
    title.style.fontSize = item.titleSize + "px";
    const description = P.element("p", "pv-description", item.description);
    description.style.color = item.descriptionColour;
    description.style.fontSize = item.descriptionSize + "px";
    return [title, description];
  };

  // A video item plays as soon as it is shown; Event.VideoPlaying tells whether it plays, so the music
  // can wait.
  /**
   * @param {any} item
   * @param {string} className
   * @param {PlayerListenerPool} pool
   * @param {PlayerEmitter} events
   * @param {(video: HTMLVideoElement) => void} onError
   */
  parts.makeVideo = function (item, className, pool, events, onError) {
    const video = P.element("video", "pv-video " + className);
    video.controls = true;
    video.autoplay = true;
    video.playsInline = true;
    video.preload = "metadata";
    const poster = P.fileUrl(item.poster || item.thumb);
    if (poster) video.poster = poster;
    video.src = P.fileUrl(item.source);
    video.setAttribute("aria-label", parts.altText(item));
    // Shown at the item's aspect ratio ("16:9", "4:3"); other words keep the frame's own.
    const ratio = /^\s*(\d+(?:\.\d+)?)\s*:\s*(\d+(?:\.\d+)?)\s*$/.exec(item.aspectRatio);
    if (ratio && Number(ratio[1]) > 0 && Number(ratio[2]) > 0) {
      video.style.aspectRatio = ratio[1] + " / " + ratio[2];
      video.style.objectFit = "fill";
    }
    video.listeners = [
      pool.listen(video, "play", () => events.dispatch(P.Event.VideoPlaying, true)),
      pool.listen(video, "pause", () => events.dispatch(P.Event.VideoPlaying, false)),
      pool.listen(video, "error", () => {
        events.dispatch(P.Event.VideoPlaying, false);
        onError(video);
      }),
    ];
    return video;
  };

  // Stops a video and lets its listeners go.
  parts.dropVideo = function (video) {
    video.listeners.forEach((remove) => remove());
    video.pause();
    video.remove();
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

// Small helpers for building the player's elements. Published values only ever go in as text
// (textContent) or as attributes the helpers set one by one.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  P.element = function (tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined && text !== null) node.textContent = text;
    return node;
  };

  // A button whose click listener the pool holds.
  P.button = function (pool, className, label, tip, action) {
    const node = P.element("button", "pv-button " + className);
    node.type = "button";
    node.setAttribute("aria-label", label);
    if (tip) node.title = label;
    pool.listen(node, "click", (event) => {
      event.stopPropagation();
      action();
    });
    return node;
  };

  // An anchor for a link already checked by safeLink.
  P.anchor = function (href, newWindow, className) {
    const node = P.element("a", className);
    node.href = href;
    if (newWindow) {
      node.target = "_blank";
      node.rel = "noopener noreferrer";
    }
    return node;
  };

  P.picture = function (path, alt, lazy) {
    const img = P.element("img", "pv-picture");
    img.alt = alt;
    img.decoding = "async";
    if (lazy) img.loading = "lazy";
    img.draggable = false;
    const url = P.fileUrl(path);
    if (url) img.src = url;
    return img;
  };

  P.rgba = function (hex, opacity) {
    const value = parseInt(hex.slice(1), 16);
    return "rgba(" + (value >> 16) + "," + ((value >> 8) & 255) + "," + (value & 255) + "," + opacity + ")";
  };

  // Background layer: colour and picture with the published fill type, at the published opacity.
  P.paintBackground = function (layer, background) {
    layer.style.backgroundColor = background.colour;
    layer.style.opacity = String(background.opacity);
    const url = P.fileUrl(background.file);
    layer.style.backgroundImage = url ? "url(" + JSON.stringify(new URL(url, document.baseURI).href) + ")" : "none";
    const fills = {
      tile: ["auto", "repeat", "top left"],
      stretch: ["100% 100%", "no-repeat", "center"],
      center: ["auto", "no-repeat", "center"],
    };
    const [size, repeat, position] = fills[background.fill] || ["cover", "no-repeat", "center"];
    layer.style.backgroundSize = size;
    layer.style.backgroundRepeat = repeat;
    layer.style.backgroundPosition = position;
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

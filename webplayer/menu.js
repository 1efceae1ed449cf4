// The gallery menu strip along the top of the stage: one entry per gallery, a 4:3 thumbnail over its
// name. A click asks for the gallery ("command" "gallery"); "state" shows or hides it and marks the
// gallery shown.
"use strict";
(function (P) {
  const { px } = P.parts;

  // Its height follows the thumbnail width; entries are narrower when many galleries share the strip.
  P.menuGeometry = function (stage, thumbnailWidth, galleryCount) {
    const clamp = (value, low, high) => Math.min(Math.max(value, low), high);
    const height = thumbnailWidth > 0 ? clamp(thumbnailWidth / 1.12, 36, stage.h * 0.22) : clamp(stage.h * 0.16, 36, 130);
    const gap = height * 0.08;
    const entryHeight = height - 2 * gap;
    const entryWidth = Math.min((entryHeight * 4) / 3, (stage.w - gap) / Math.max(1, galleryCount) - gap);
    return { height, gap, entryWidth, entryHeight };
  };

  P.PlayerMenu = class {
    constructor({ stage, show, settings, pool, events }) {
      const menu = (this.node = stage.appendChild(P.element("nav", "pv-menu")));
      menu.setAttribute("aria-label", "Galleries");
      const size = (this.size = P.menuGeometry({ w: settings.width, h: settings.height }, settings.thumbnailWidth, show.galleries.length));
      Object.assign(menu.style, { height: px(size.height), gap: px(size.gap), padding: px(size.gap) });
      menu.style.setProperty("--entry-width", px(size.entryWidth));
      menu.style.setProperty("--entry-height", px(size.entryHeight));
      this.entries = show.galleries.map((gallery, index) => {
        const entry = P.element("button", "pv-menu-entry");
        entry.type = "button";
        // The name beside the picture says what it shows; a gallery without one is named by its picture.
        const thumb = entry.appendChild(P.picture(gallery.thumb, gallery.name ? "" : "Gallery " + gallery.id, false));
        thumb.removeAttribute("elementtiming");
        entry.appendChild(P.element("span", "pv-menu-name", gallery.name));
        if (gallery.description) entry.title = gallery.description;
        pool.listen(entry, "click", () => events.dispatch("command", { name: "gallery", index }));
        return menu.appendChild(entry);
      });
      events.on("state", (state) => {
        menu.hidden = !state.menuShown;
        menu.inert = state.bigOpen;
        this.entries.forEach((entry, i) => entry.setAttribute("aria-current", String(i === state.gallery)));
      });
    }
  };
})((window.Pictavo = window.Pictavo || {}));

// The gallery menu strip along the top of the stage: one entry per gallery, a 4:3 thumbnail over its
// name. A click asks for the gallery (Event.Command "gallery"); Event.State shows or hides it and marks the
// gallery shown.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const { px } = P.parts;

  // Its height follows the thumbnail width; entries are narrower when many galleries share the strip.
  // For fingers an entry is never smaller than touchEntry pixels each way (the strip then scrolls).
  P.menuGeometry = function (stage, thumbnailWidth, galleryCount, touchEntry = 0) {
    const clamp = (value, low, high) => Math.min(Math.max(value, low), high);
    const lowest = Math.max(36, touchEntry / 0.84);
    const highest = (limit) => (touchEntry > 0 ? Math.max(lowest, limit) : limit);
    const height = thumbnailWidth > 0 ? clamp(thumbnailWidth / 1.12, lowest, highest(stage.h * 0.22)) : clamp(stage.h * 0.16, lowest, highest(130));
    const gap = height * 0.08;
    const entryHeight = height - 2 * gap;
    const entryWidth = Math.max(touchEntry, Math.min((entryHeight * 4) / 3, (stage.w - gap) / Math.max(1, galleryCount) - gap));
    return { height, gap, entryWidth, entryHeight };
  };

  P.PlayerMenu = class {
    /** @param {PlayerParts} parts */
    constructor({ stage, show, settings, pool, events }) {
      this.settings = settings;
      this.galleryCount = show.galleries.length;
      const menu = (this.node = stage.appendChild(P.element("nav", "pv-menu")));
      menu.setAttribute("aria-label", "Galleries");
      this.layout({ width: settings.width, height: settings.height }, 0);
      this.entries = show.galleries.map((gallery, index) => {
        const entry = P.element("button", "pv-menu-entry");
        entry.type = "button";
        // The name beside it names the entry; a gallery without a name gets it from its picture.
        entry.appendChild(P.picture(gallery.thumb, gallery.name.trim() ? "" : "Gallery " + gallery.id, false));
        entry.appendChild(P.element("span", "pv-menu-name", gallery.name));
        if (gallery.description) entry.title = gallery.description;
        pool.listen(entry, "click", () => events.dispatch(P.Event.Command, { name: "gallery", index }));
        return menu.appendChild(entry);
      });
      events.on(P.Event.State, (state) => {
        menu.hidden = !state.menuShown;
        menu.inert = state.bigOpen;
        this.entries.forEach((entry, i) => entry.setAttribute("aria-current", String(i === state.gallery)));
      });
    }

    // Sized for a stage of the given size; touchEntry: the least entry size for fingers (0: none).
    layout(stageSize, touchEntry) {
      const size = (this.size = P.menuGeometry({ w: stageSize.width, h: stageSize.height }, this.settings.thumbnailWidth, this.galleryCount, touchEntry));
      Object.assign(this.node.style, { height: px(size.height), gap: px(size.gap), padding: px(size.gap) });
      this.node.style.setProperty("--entry-width", px(size.entryWidth));
      this.node.style.setProperty("--entry-height", px(size.entryHeight));
    }
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

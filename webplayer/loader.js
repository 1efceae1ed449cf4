// Gets the texts of the published XML files: from the script the publish writes beside the player
// (pages opened from the disk may not read neighbouring files), else over the network.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  P.readText = function (path) {
    const normal = P.normalisePath(path);
    if (!normal || P.isWebAddress(normal)) return Promise.reject(new Error("The file \"" + path + "\" lies outside the gallery."));
    const texts = window.PictavoPublishedXml;
    if (texts && typeof texts === "object") {
      if (Object.prototype.hasOwnProperty.call(texts, normal)) return Promise.resolve(String(texts[normal]));
      return Promise.reject(new Error("The file \"" + normal + "\" is missing from the gallery."));
    }
    // Never from the cache: servers date files to the second, so a gallery published again within that
    // second would still read its old texts.
    return fetch(P.fileUrl(normal), { cache: "no-store" }).then((response) => {
      if (!response.ok) throw new Error("The file \"" + normal + "\" could not be loaded (" + response.status + ").");
      return response.text();
    });
  };

  P.readXml = (path) => P.readText(path).then((text) => P.parseXml(text, P.normalisePath(path)));

  // The whole show; a gallery whose own files are bad keeps a readable problem and no items, so the
  // other galleries still play. A bad gallery.xml rejects.
  P.loadShow = function (onProgress) {
    return P.readXml("gallery.xml").then((root) => {
      const show = P.readProject(root);
      let done = 0;
      const total = show.galleries.length + 1;
      const step = () => onProgress && onProgress(++done / total);
      const galleryFiles = show.galleries.map((gallery) =>
        Promise.all([
          P.readXml(gallery.templateFile).then((tmpl) => (gallery.template = P.readTemplate(tmpl))),
          P.readXml(gallery.itemsFile).then((items) => (gallery.items = P.readItems(items))),
        ])
          .catch((error) => (gallery.problem = error.message))
          .finally(step)
      );
      const preloader = P.readXml("res/loading.xml")
        .then((root) => (show.preloader = P.readPreloader(root)))
        .catch(() => (show.preloader = null))
        .finally(step);
      return Promise.all(galleryFiles.concat([preloader])).then(() => show);
    });
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

// Starts the player in the page's box: shows the preloader while the published files and the first
// pictures load, then the gallery, or a readable message when the gallery cannot be read.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  const FirstPaintWait = 8000;

  function number(text, fallback) {
    const value = parseInt(text, 10);
    return Number.isFinite(value) && value > 0 ? value : fallback;
  }

  function makePreloader() {
    const preloader = P.element("div", "pv-preloader");
    preloader.setAttribute("role", "status");
    preloader.appendChild(P.element("div", "pv-spinner"));
    const label = preloader.appendChild(P.element("p", "pv-preloader-text", "Loading…"));
    return { node: preloader, label };
  }

  function whenPicturesShown(stage) {
    const pictures = Array.from(stage.querySelectorAll(".pv-items img.pv-picture")).filter((img) => img.loading !== "lazy" || img.getBoundingClientRect().width > 0);
    const loads = pictures.map((img) => (img.complete ? Promise.resolve() : new Promise((done) => img.addEventListener("load", done) || img.addEventListener("error", done))));
    return Promise.race([Promise.all(loads), new Promise((done) => setTimeout(done, FirstPaintWait))]);
  }

  function showError(stage, message) {
    const box = P.element("div", "pv-error");
    box.setAttribute("role", "alert");
    box.appendChild(P.element("h1", "", "This gallery cannot be shown"));
    box.appendChild(P.element("p", "", message));
    stage.replaceChildren(box);
  }

  function start() {
    /** @type {(HTMLElement & { player?: any }) | null} */
    const root = document.getElementById("pictavo-player");
    if (!root) return;
    const size = { width: number(root.dataset.width, 800), height: number(root.dataset.height, 600) };
    root.classList.add("pv-root");
    const frame = root.appendChild(P.element("div", "pv-frame"));
    const stage = frame.appendChild(P.element("div", "pv-stage"));
    const coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : { matches: false };
    // The page's width and the window's height; a full screen the whole screen.
    let shown = null;
    const fit = () => {
      const full = document.fullscreenElement === root;
      const room = { width: full ? window.innerWidth : root.clientWidth, height: window.innerHeight };
      shown = P.fitStage(size, room);
      stage.style.width = shown.width + "px";
      stage.style.height = shown.height + "px";
      stage.style.transform = shown.scale === 1 ? "" : "scale(" + shown.scale + ")";
      frame.style.width = shown.width * shown.scale + "px";
      frame.style.height = shown.height * shown.scale + "px";
      if (root.player) root.player.resize(shown, coarse.matches);
    };
    fit();
    // Turning a phone resizes the window; a new pointer (a tablet's keyboard taken off) changes the sizes.
    window.addEventListener("resize", fit);
    document.addEventListener("fullscreenchange", fit);
    if ("addEventListener" in coarse && coarse.addEventListener) coarse.addEventListener("change", fit);
    const preloader = makePreloader();
    stage.appendChild(preloader.node);
    P.loadShow((share) => (preloader.label.textContent = "Loading " + Math.round(share * 100) + "%"))
      .then((show) => {
        if (show.preloader) {
          preloader.node.style.backgroundColor = P.rgba(show.preloader.colour, show.preloader.opacity);
          preloader.label.hidden = !show.preloader.showText;
        }
        if (!show.galleries.length) throw new Error("The published folder holds no gallery.");
        size.width = show.settings.width;
        size.height = show.settings.height;
        fit();
        root.player = new P.Player(stage, show, { size: shown, coarse: coarse.matches });
        stage.appendChild(preloader.node);
        return whenPicturesShown(stage);
      })
      .then(() => {
        preloader.node.remove();
        root.dataset.ready = "true";
      })
      .catch((error) => {
        showError(stage, error && error.message ? error.message : String(error));
        root.dataset.ready = "error";
      });
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));

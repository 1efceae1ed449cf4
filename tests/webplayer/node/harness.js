// Loads the installed browser player into Node the way its page does: the scripts the page lists, in
// that order (the page's list is written from the player's registry), minus the one that starts the
// page. Only the pure parts are used here: geometry, layouts, navigator, reader, music choices.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

function distDir() {
  const dir = process.env.PICTAVO_DIST_DIR || path.resolve(__dirname, "../../../build/dist");
  if (!fs.existsSync(path.join(dir, "res/html.res"))) throw new Error("No installed browser player in " + dir + " (build first)");
  return dir;
}

function pageScripts(dir) {
  const page = fs.readFileSync(path.join(dir, "res/html.res"), "utf8");
  return Array.from(page.matchAll(/<script src="([^"]+)"><\/script>/g), (match) => match[1]);
}

function loadPlayer() {
  const dir = distDir();
  const context = vm.createContext({ console, URLSearchParams });
  context.window = context;
  for (const script of pageScripts(dir)) {
    const name = path.basename(script);
    if (name === "published-xml.js" || name === "boot.js") continue;
    vm.runInContext(fs.readFileSync(path.join(dir, script), "utf8"), context, { filename: name });
  }
  return { P: context.Pictavo, scripts: pageScripts(dir) };
}

function golden() {
  const file = process.env.PICTAVO_GOLDEN || path.resolve(__dirname, "../../../build/conformance/golden.json");
  if (!fs.existsSync(file)) throw new Error("No golden table at " + file + " (run build/tests/conformance_golden " + file + ")");
  return JSON.parse(fs.readFileSync(file, "utf8"));
}

module.exports = { loadPlayer, golden, distDir };

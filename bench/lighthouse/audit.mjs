// Publishes a gallery of photos with the installed command-line tool, serves it on 127.0.0.1 and reports what
// Lighthouse (three runs per form factor, medians), axe-core and the Nu HTML checker find on the page as
// rendered: the layout, the gallery menu and an opened item.
//   node audit.mjs [--dist DIR] [--photos DIR | --make-photos] [--count N] [--runs N] [--no-lighthouse] [--check]
// --make-photos: N test pictures drawn by ffmpeg instead of a photo folder.
// --check: exit 1 when axe-core or the Nu checker report anything (Lighthouse is left out then); exit 77 when
// a tool is missing.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const Chromium = process.env.PICTAVO_CHROMIUM || "/usr/bin/chromium";
const ChromiumFlags = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--no-first-run"];

function option(name, fallback) {
  const index = process.argv.indexOf(name);
  return index > 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}
const flag = (name) => process.argv.includes(name);

const dist = path.resolve(option("--dist", path.join(here, "../../build/dist")));
const photos = path.resolve(option("--photos", "/tmp/anchors/data/jpg"));
const count = Number(option("--count", "40"));
const runs = Number(option("--runs", "3"));
const check = flag("--check");
const lighthouseToo = !check && !flag("--no-lighthouse");

// A project with the photos in one gallery and a few of them in a second, so the page has a gallery menu.
function makePhotos(folder) {
  fs.mkdirSync(folder, { recursive: true });
  for (let i = 1; i <= count; ++i)
    execFileSync("ffmpeg", ["-loglevel", "error", "-y", "-f", "lavfi", "-i", `testsrc2=s=1600x1200:r=1:d=1,hue=h=${i * 37}`,
      "-frames:v", "1", "-q:v", "4", path.join(folder, `Photo ${String(i).padStart(2, "0")}.jpg`)]);
  return folder;
}

function publish(folder) {
  const cli = (...args) => execFileSync(path.join(dist, "pictavo-cli"), args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  const from = flag("--make-photos") ? makePhotos(path.join(folder, "photos")) : photos;
  const files = fs.readdirSync(from).filter((name) => /\.(jpe?g|png)$/i.test(name)).sort().slice(0, count)
    .map((name) => path.join(from, name));
  if (!files.length) throw new Error("No photos in " + from);
  const project = path.join(folder, "Coast.kp");
  const work = path.join(folder, "work");
  cli("project", "new", project);
  cli("gallery", "add", project, "Coast", "Photos along the coast, from the harbour to the lighthouse", "--work", work);
  cli("gallery", "add", project, "Harbour", "Boats and quays", "--work", work);
  cli("import", project, "0", ...files, "--work", work);
  cli("import", project, "1", ...files.slice(0, 4), "--work", work);
  const started = process.hrtime.bigint();
  cli("publish", project, path.join(folder, "site", "Coast.swf"), "--work", work);
  return { site: path.join(folder, "site"), photos: files.length, seconds: Number(process.hrtime.bigint() - started) / 1e9 };
}

const Types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".xml": "application/xml",
  ".svg": "image/svg+xml", ".jpg": "image/jpeg", ".png": "image/png", ".gif": "image/gif", ".mp3": "audio/mpeg", ".swf": "application/x-shockwave-flash" };

// A plain static server as a host would give: text compressed, everything cached for an hour.
function serve(root) {
  const server = http.createServer((request, response) => {
    const relative = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(root, relative.endsWith("/") ? relative + "index.html" : relative);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("Not found");
      return;
    }
    const type = Types[path.extname(file).toLowerCase()] || "application/octet-stream";
    let body = fs.readFileSync(file);
    const headers = { "Content-Type": type, "Cache-Control": "public, max-age=3600" };
    if (/text|javascript|xml|svg/.test(type) && /gzip/.test(request.headers["accept-encoding"] || "")) {
      body = zlib.gzipSync(body);
      headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function lighthouseScores(url) {
  const { default: lighthouse } = await import("lighthouse");
  const { default: desktopConfig } = await import("lighthouse/core/config/desktop-config.js");
  const chromeLauncher = await import("chrome-launcher");
  const categories = ["performance", "accessibility", "best-practices", "seo"];
  const results = {};
  for (const formFactor of ["mobile", "desktop"]) {
    const scores = Object.fromEntries(categories.map((c) => [c, []]));
    const failed = new Map();
    for (let run = 0; run < runs; ++run) {
      const chrome = await chromeLauncher.launch({ chromePath: Chromium, chromeFlags: ChromiumFlags });
      try {
        const config = formFactor === "desktop" ? desktopConfig : undefined;
        const { lhr } = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: categories }, config);
        for (const c of categories) scores[c].push(Math.round(lhr.categories[c].score * 100));
        for (const c of categories)
          for (const ref of lhr.categories[c].auditRefs) {
            const audit = lhr.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1) failed.set(ref.id, audit.displayValue || String(audit.score));
          }
      } finally {
        await chrome.kill();
      }
    }
    results[formFactor] = { medians: Object.fromEntries(categories.map((c) => [c, median(scores[c])])), runs: scores, failed: Object.fromEntries(failed) };
  }
  return results;
}

// The page in its states: as it opens (a layout), with the gallery menu open, with an item opened.
async function renderedStates(url, viewport) {
  const puppeteer = require("puppeteer-core");
  const browser = await puppeteer.launch({ executablePath: Chromium, args: ChromiumFlags, headless: true });
  const states = [];
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    // The page's own policy allows no script but its own; axe-core is added from outside.
    await page.setBypassCSP(true);
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("pictavo-player").dataset.ready === "true", { timeout: 20000 });
    await page.addScriptTag({ path: require.resolve("axe-core") });
    const take = async (name) => {
      await new Promise((resolve) => setTimeout(resolve, 600));
      const violations = await page.evaluate(async () =>
        (await window.axe.run(document, { resultTypes: ["violations"] })).violations.map((v) => ({
          id: v.id, help: v.help, nodes: v.nodes.map((n) => n.html.slice(0, 160)) })));
      const html = await page.evaluate(() => "<!DOCTYPE html>\n" + document.documentElement.outerHTML);
      states.push({ name, violations, html });
    };
    await take("layout");
    const menu = await page.$(".pv-gallery");
    if (menu) {
      await menu.click();
      await take("menu");
      await menu.click();
    }
    // A layout moves a tile to the front first: the current tile is clicked until the item opens.
    for (let i = 0; i < 4 && !(await page.$(".pv-big:not([hidden])")); ++i) {
      await page.evaluate(() => (document.querySelector(".pv-tile.pv-current") || document.querySelector(".pv-tile")).click());
      await new Promise((resolve) => setTimeout(resolve, 700));
    }
    await page.waitForSelector(".pv-big:not([hidden])", { timeout: 5000 });
    await take("opened item");
    states.picked = await page.evaluate(() => Array.from(document.querySelectorAll(".pv-big img, .pv-tile img")).slice(0, 3).map((img) => img.currentSrc));
  } finally {
    await browser.close();
  }
  return states;
}

function nuErrors(files) {
  const jar = path.join(path.dirname(require.resolve("vnu-jar")), "build/dist/vnu.jar");
  // The checker writes its findings to the error stream.
  const run = spawnSync("java", ["-jar", jar, "--format", "json", "--errors-only", "--exit-zero-always", ...files], { encoding: "utf8" });
  if (run.error) throw run.error;
  const text = (run.stderr || "").trim() || "{}";
  return (JSON.parse(text).messages || []).filter((m) => m.type === "error").map((m) => ({ file: path.basename(new URL(m.url).pathname), line: m.lastLine, message: m.message }));
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "pictavo-audit-"));
  try {
    const published = publish(folder);
    const server = await serve(published.site);
    const url = `http://127.0.0.1:${server.address().port}/index.html`;
    try {
      const report = { photos: published.photos, publishSeconds: Number(published.seconds.toFixed(2)), url };
      const states = [...(await renderedStates(url, { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true })),
        ...(await renderedStates(url, { width: 1350, height: 940, deviceScaleFactor: 1 }))];
      report.axe = states.map((s) => ({ state: s.name, violations: s.violations }));
      const files = states.map((s, i) => {
        const file = path.join(folder, `rendered-${i + 1}-${s.name.replace(/ /g, "-")}.html`);
        fs.writeFileSync(file, s.html);
        return file;
      });
      files.push(path.join(published.site, "index.html"));
      report.nu = nuErrors(files);
      if (lighthouseToo) report.lighthouse = await lighthouseScores(url);
      const axeCount = report.axe.reduce((sum, s) => sum + s.violations.reduce((n, v) => n + v.nodes.length, 0), 0);
      console.log(JSON.stringify(report, null, 2));
      console.log(`axe-core violations: ${axeCount}; Nu checker errors: ${report.nu.length}`);
      if (report.lighthouse)
        for (const [formFactor, r] of Object.entries(report.lighthouse))
          console.log(`Lighthouse ${formFactor} medians of ${runs}: ` + Object.entries(r.medians).map(([c, v]) => `${c} ${v}`).join(", "));
      if (check && (axeCount || report.nu.length)) process.exitCode = 1;
    } finally {
      server.close();
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

const missing = [Chromium, path.join(dist, "pictavo-cli")].filter((file) => !fs.existsSync(file));
try {
  require.resolve("puppeteer-core");
  require.resolve("vnu-jar");
} catch {
  missing.push("node_modules (npm ci in " + here + ")");
}
if (missing.length) {
  console.error("Missing: " + missing.join(", "));
  process.exit(77);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exitCode = 2;
});

// Every template laid out by the browser player as the native player lays it out, within a pixel.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPlayer, golden } = require("./harness.js");

const { P } = loadPlayer();
const table = golden();
const Pixel = 1;

function describe(c) {
  return `${c.template} ${c.area.w}x${c.area.h}@${c.area.x},${c.area.y} count ${c.count} current ${c.current} scroll ${c.scroll} ` +
    `options ${JSON.stringify(c.tmpl)} thumbnail ${c.thumbnailWidth}`;
}

function inputOf(c) {
  const tmpl = Object.assign(P.defaultTemplate(), c.tmpl, { file: c.template + ".swf", layout: P.layoutForTemplate(c.template + ".swf") });
  return { area: c.area, count: c.count, current: c.current, scroll: c.scroll, thumbnailWidth: c.thumbnailWidth, tmpl };
}

// The differences between a native place and the browser's, as readable lines.
function slotDrift(native, browser) {
  const drift = [];
  const near = (a, b, within) => Math.abs(a - b) <= within;
  for (const key of ["x", "y", "w", "h"]) if (!near(native[key], browser[key], Pixel)) drift.push(`${key} ${native[key]} vs ${browser[key]}`);
  for (const key of ["item", "current", "main", "mount", "cover", "reflection"]) if (native[key] !== browser[key]) drift.push(`${key} ${native[key]} vs ${browser[key]}`);
  if (!near(native.depth, browser.depth, 1e-6)) drift.push(`depth ${native.depth} vs ${browser.depth}`);
  if (!near(native.opacity, browser.opacity, 0.01)) drift.push(`opacity ${native.opacity} vs ${browser.opacity}`);
  if (!near(native.angle, browser.angle, 0.1)) drift.push(`angle ${native.angle} vs ${browser.angle}`);
  const quad = native.quad || null;
  if (!quad !== !browser.quad) drift.push(`quad ${JSON.stringify(quad)} vs ${JSON.stringify(browser.quad)}`);
  else if (quad && !quad.every((point, i) => near(point[0], browser.quad[i][0], Pixel) && near(point[1], browser.quad[i][1], Pixel)))
    drift.push(`quad ${JSON.stringify(quad)} vs ${JSON.stringify(browser.quad)}`);
  return drift;
}

test("the golden table covers every installed template with several sizes, counts and pages", () => {
  const templates = new Set(table.layouts.map((c) => c.template));
  assert.equal(templates.size, 11);
  for (const name of templates) {
    const cases = table.layouts.filter((c) => c.template === name);
    assert.ok(new Set(cases.map((c) => c.area.w)).size >= 3, name);
    assert.ok(new Set(cases.map((c) => c.count)).size >= 4, name);
    assert.ok(cases.some((c) => c.pageSize > 1 && c.current >= c.pageSize) || cases.every((c) => c.pageSize <= 1), name + " pages");
  }
});

test("each template name gives the native player's layout", () => {
  for (const row of table.templateNames) assert.equal(P.layoutForTemplate(row.file), row.layout, row.file);
});

test("the places of every template match the native player's", () => {
  const failures = [];
  for (const c of table.layouts) {
    const input = inputOf(c);
    assert.equal(input.tmpl.layout, c.layout, c.template);
    const places = P.arrange(input);
    const lines = [];
    if (places.length !== c.slots.length) lines.push(`${c.slots.length} places natively, ${places.length} in the browser`);
    else c.slots.forEach((slot, i) => slotDrift(slot, places[i]).forEach((line) => lines.push(`place ${i}: ${line}`)));
    if (P.pageSize(input.tmpl, c.count) !== c.pageSize) lines.push(`page size ${c.pageSize} vs ${P.pageSize(input.tmpl, c.count)}`);
    if (Math.abs(P.dragPixelsPerItem(input) - c.dragPixelsPerItem) > Pixel) lines.push(`drag ${c.dragPixelsPerItem} vs ${P.dragPixelsPerItem(input)}`);
    if (lines.length) failures.push({ template: c.template, text: describe(c) + "\n    " + lines.slice(0, 4).join("\n    ") });
  }
  const byTemplate = {};
  for (const failure of failures) byTemplate[failure.template] = (byTemplate[failure.template] || 0) + 1;
  // The first case of each drifting template, then more of the first ones.
  const shown = Object.keys(byTemplate).map((name) => failures.find((failure) => failure.template === name).text);
  assert.equal(failures.length, 0, `${failures.length} of ${table.layouts.length} cases drift ${JSON.stringify(byTemplate)}:\n` + shown.join("\n"));
});

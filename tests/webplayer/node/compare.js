// Compares the browser player's places with the native player's golden ones. Plain script: Node
// requires it, and the Chromium test runs the same text in the page (module is then given to it).
"use strict";
(function (exports) {
  const Pixel = 1;

  function describe(c) {
    return `${c.template} ${c.area.w}x${c.area.h}@${c.area.x},${c.area.y} count ${c.count} current ${c.current} ` +
      `scroll ${c.scroll} options ${JSON.stringify(c.tmpl)} thumbnail ${c.thumbnailWidth}`;
  }

  function inputOf(P, c) {
    const file = c.template + ".swf";
    const tmpl = Object.assign(P.defaultTemplate(), c.tmpl, { file, layout: P.layoutForTemplate(file) });
    return { area: c.area, count: c.count, current: c.current, scroll: c.scroll, thumbnailWidth: c.thumbnailWidth, tmpl };
  }

  // The differences between a native place and the browser's, as readable lines.
  function slotDrift(native, browser) {
    const drift = [];
    const near = (a, b, within) => Math.abs(a - b) <= within;
    for (const key of ["x", "y", "w", "h"]) if (!near(native[key], browser[key], Pixel)) drift.push(`${key} ${native[key]} vs ${browser[key]}`);
    for (const key of ["item", "current", "main", "mount", "cover", "reflection"])
      if (native[key] !== browser[key]) drift.push(`${key} ${native[key]} vs ${browser[key]}`);
    if (!near(native.depth, browser.depth, 1e-6)) drift.push(`depth ${native.depth} vs ${browser.depth}`);
    if (!near(native.opacity, browser.opacity, 0.01)) drift.push(`opacity ${native.opacity} vs ${browser.opacity}`);
    if (!near(native.angle, browser.angle, 0.1)) drift.push(`angle ${native.angle} vs ${browser.angle}`);
    const quad = native.quad || null;
    const sameQuad = quad && browser.quad && quad.every((point, i) => near(point[0], browser.quad[i][0], Pixel) && near(point[1], browser.quad[i][1], Pixel));
    if (!quad !== !browser.quad || (quad && !sameQuad)) drift.push(`quad ${JSON.stringify(quad)} vs ${JSON.stringify(browser.quad)}`);
    return drift;
  }

  // Every case whose places, page size or drag step differ: { template, text }.
  exports.layoutDrifts = function (P, cases) {
    const failures = [];
    for (const c of cases) {
      const input = inputOf(P, c);
      const lines = [];
      if (input.tmpl.layout !== c.layout) lines.push(`layout ${c.layout} vs ${input.tmpl.layout}`);
      const places = P.arrange(input);
      if (places.length !== c.slots.length) lines.push(`${c.slots.length} places natively, ${places.length} in the browser`);
      else c.slots.forEach((slot, i) => slotDrift(slot, places[i]).forEach((line) => lines.push(`place ${i}: ${line}`)));
      if (P.pageSize(input.tmpl, c.count) !== c.pageSize) lines.push(`page size ${c.pageSize} vs ${P.pageSize(input.tmpl, c.count)}`);
      if (Math.abs(P.dragPixelsPerItem(input) - c.dragPixelsPerItem) > Pixel) lines.push(`drag ${c.dragPixelsPerItem} vs ${P.dragPixelsPerItem(input)}`);
      if (lines.length) failures.push({ template: c.template, text: describe(c) + "\n    " + lines.slice(0, 4).join("\n    ") });
    }
    return failures;
  };

  // One line per drifting template with its count, then its first case.
  exports.report = function (failures, total) {
    const byTemplate = {};
    for (const failure of failures) byTemplate[failure.template] = (byTemplate[failure.template] || 0) + 1;
    const first = Object.keys(byTemplate).map((name) => failures.find((failure) => failure.template === name).text);
    return `${failures.length} of ${total} cases drift ${JSON.stringify(byTemplate)}:\n` + first.join("\n");
  };
})(typeof module === "object" ? module.exports : (window.PictavoCompare = {}));
